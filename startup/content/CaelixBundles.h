#pragma once
// Caelix::CaelixBundles: the four places of optional content (content server,
// web site, the packed data, the writable data folder), the mapping between
// an address and its relative path, the local-copy test and the catalogue of
// named packages. Caelix::CaelixTextures: the catalogue of web images.
//
// Addresses come from catalogues and servers, so the file side is guarded:
// a relative path is turned into a file path only through SafeRelativePath
// (query and fragment stripped, percent escapes decoded once, empty, "." and
// ".." segments and characters outside [A-Za-z0-9._-~+ ] refused) and joined
// under its folder so that it stays inside it. A refused path gives an empty
// file path (logged) and counts as no local copy.
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace Caelix {

class CaelixBundles {
public:
    static constexpr const char* CloudURLPath = "/Resources/Assets/Android";
    static constexpr const char* HomepageURLPath = "";
    static constexpr const char* PostFix = "_android.bundle";
    static constexpr const char* DefaultCloudURLBase = "https://content.caelix.org";
    static constexpr const char* DefaultHomepageURLBase = "https://www.caelix.org";

    enum class Source : int { Cloud = 0, Homepage = 1, StreamingAssets = 2, PersistentData = 3 };

    enum class Protoform : int {
        ISS = 0,
        HST = 1,
        CuriosityRover = 2,
        ApolloLander = 3,
        EarthTerrain1Foliage_250m = 4,
        EarthTerrain1Foliage_1000m = 5,
        MarsTerrainGaleLevel1 = 6,
        MarsTerrainGaleLevel7 = 7,
        MoonTerrainApollo11_512m = 8,
        MoonTerrainApollo11_30km = 9,
        SkyboxMilkyWayNASA = 10,
    };

    // The configured server bases (scheme and host, no trailing "/").
    static const std::string& CloudURLBase();
    static const std::string& HomepageURLBase();
    static std::string CloudURL() { return CloudURLBase() + CloudURLPath; }
    static std::string HomepageURL() { return HomepageURLBase() + HomepageURLPath; }
    // Configuration (deployment, loopback tests); empty restores the default.
    static void SetURLBases(std::string cloudBase, std::string homepageBase);

    static std::optional<std::string> GetPathLocal(Protoform p);
    static std::string GetPath(std::string_view localPath, Source source);
    static std::string GetPath(Protoform p, Source source);
    static std::string GetLocalPathFromURL(std::string_view address);
    static std::string GetPathFromURL(std::string_view address, Source source);
    static bool CheckIfLocalFileExistsFromLocalPath(std::string_view localPath);
    static bool CheckIfLocalFileExistsFromURL(std::string_view address);
    static bool CheckIfLocalFileExists(Protoform p);
    static std::string GetPathCloudOrLocal(Protoform p);
    // The same for a package's relative path: the packed copy, else the
    // data-folder copy, else the content server; empty when the path is
    // refused (see SafeRelativePath).
    static std::string GetPathCloudOrLocal(std::string_view localPath);

    // The guarded relative path of an address's relative path (see above),
    // without a leading "/"; nothing when refused.
    static std::optional<std::string> SafeRelativePath(std::string_view localPath);
    // The file path of a relative path in a folder source (packed data or
    // writable data folder); empty when refused or the folder is missing.
    static std::string FilePath(std::string_view localPath, Source source);

    static const char* SourceName(Source s);
    static const char* ProtoformName(Protoform p);
};

class CaelixTextures {
public:
    enum class Protoform : int {
        Messier_1_64 = 0,
        Messier_65_110 = 1,
        Banner_Telvik_Lumbra = 2,
        Banner_Telvik_Ostrel = 3,
        Banner_Telvik_Varnik = 4,
    };
    static std::string WebURL() { return CaelixBundles::HomepageURL() + "/resources/Textures/"; }
    static std::string WebURLBanners() { return CaelixBundles::HomepageURL() + "/resources/Banners/"; }
    static std::optional<std::string> GetURL(Protoform p);
};

}  // namespace Caelix
