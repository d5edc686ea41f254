/*
 * Turns catalogue names, relative paths and addresses into one another, and finds out whether
 * content already lies on the device. An address is matched against the known server and folder
 * bases and cut down to its relative path; SafeRelativePath then checks and decodes that path, and
 * FilePath joins the checked form to a folder. The two server bases are shared state that
 * SetURLBases can change, and addresses are built from them at the time of each call. Where a copy
 * is looked for, the packed data comes before the data folder.
 */
#include "startup/content/CaelixBundles.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/SafePath.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace Caelix {

namespace {

// Built on first use, so a caller that runs during static initialisation still finds it set.
// SetURLBases writes through the returned reference.
std::string& CloudBase()
{
    static std::string s = CaelixBundles::DefaultCloudURLBase;
    return s;
}
std::string& HomeBase()
{
    static std::string s = CaelixBundles::DefaultHomepageURLBase;
    return s;
}

// Indexed by the number of CaelixBundles::Protoform and kept in step with kProtoformPaths: 2 gives
// "CuriosityRover" here and the curiosityrover bundle there. A new entry needs the same position
// in both tables and a higher limit in the range tests of ProtoformName and GetPathLocal.
constexpr const char* kProtoformNames[] = {
    "ISS",
    "HST",
    "CuriosityRover",
    "ApolloLander",
    "EarthTerrain1Foliage_250m",
    "EarthTerrain1Foliage_1000m",
    "MarsTerrainGaleLevel1",
    "MarsTerrainGaleLevel7",
    "MoonTerrainApollo11_512m",
    "MoonTerrainApollo11_30km",
    "SkyboxMilkyWayNASA",
};
constexpr const char* kProtoformPaths[] = {
    "Models/iss_android.bundle",
    "Models/hst_android.bundle",
    "Models/curiosityrover_android.bundle",
    "Models/apollolander_android.bundle",
    "Terrains/earthterrain1foliage_250m_android.bundle",
    "Terrains/earthterrain1foliage_1000m_android.bundle",
    "Terrains/marsterraingalelevel1_android.bundle",
    "Terrains/marsterraingalelevel7_android.bundle",
    "Terrains/moonterrainapollo11_512m_android.bundle",
    "Terrains/moonterrainapollo11_30km_android.bundle",
    "Skybox/skyboxmilkywaynasa_android.bundle",
};

// The folder a local path lives under: for the packed data, the root that
// holds it (the reviewed content or the build's generated content).
std::string FolderBase(CaelixBundles::Source s, std::string_view localPath = {})
{
    std::filesystem::path p;
    // The two server sources match neither branch and so give an empty string, the same answer as
    // for a folder that is not available.
    if (s == CaelixBundles::Source::StreamingAssets) {
        Plat::PackedData::Prepare();
        while (!localPath.empty() && localPath.front() == '/') localPath.remove_prefix(1);
        p = Plat::PackedData::RootOf(localPath);
    } else if (s == CaelixBundles::Source::PersistentData) {
        p = Plat::DataFolder::Path();
    }
    return p.empty() ? std::string() : p.string();
}

// Folds only A to Z, whatever the locale: "Host" equals "hOST", while other bytes must be
// identical.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The path of `address` after `base` (query and fragment stripped), when the
// address starts with the base: for an address with a scheme, its scheme
// and host are matched first (without case), then the base's path, which
// must end where a path segment ends. An address that only contains the base
// somewhere (in its path, query or fragment, or under another host) is none.
std::optional<std::string> PathAfterBase(std::string_view address, std::string_view base)
{
    std::size_t start = 0;
    if (const std::size_t scheme = base.find("://"); scheme != std::string_view::npos) {
        const std::size_t hostEnd = std::min(base.find('/', scheme + 3), base.size());
        if (address.size() < hostEnd || !EqualNoCase(address.substr(0, hostEnd), base.substr(0, hostEnd)))
            return std::nullopt;
        start = hostEnd;
    }
    // From start onwards the comparison keeps case. A folder base has no scheme, so its start is 0
    // and the whole of it is compared this way.
    if (address.size() < base.size() || address.substr(start, base.size() - start) != base.substr(start))
        return std::nullopt;
    std::string_view rest = address.substr(base.size());
    // With a base ending in "/Android", the address part "/Android/Models/x" gives "/Models/x",
    // while "/AndroidOld/x" is no match. back() needs a base that is not empty, which
    // GetLocalPathFromURL sees to.
    if (!rest.empty() && base.back() != '/' && rest.front() != '/' && rest.front() != '?' && rest.front() != '#')
        return std::nullopt;
    rest = rest.substr(0, rest.find_first_of("?#"));
    return std::string(rest);
}

// The -1 lets the caller tell a character that is no hex digit from the digit 0.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether anything stands at path: a FIFO, folder or device in a package's
// place is no missing package but a broken one, refused (and logged as what
// it is) when it is opened.
bool FileExists(const std::string& path)
{
    if (path.empty()) return false;
    // The overload with an error code does not throw; a path that cannot be queried counts as
    // absent.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

const std::string& CaelixBundles::CloudURLBase() { return CloudBase(); }
const std::string& CaelixBundles::HomepageURLBase() { return HomeBase(); }

// Both bases are set at each call, so an empty argument resets its base and does not leave the
// earlier one in place.
void CaelixBundles::SetURLBases(std::string cloudBase, std::string homepageBase)
{
    CloudBase() = cloudBase.empty() ? std::string(DefaultCloudURLBase) : std::move(cloudBase);
    HomeBase() = homepageBase.empty() ? std::string(DefaultHomepageURLBase) : std::move(homepageBase);
}

const char* CaelixBundles::SourceName(Source s)
{
    switch (s) {
    case Source::Cloud: return "Cloud";
    case Source::Homepage: return "Homepage";
    case Source::StreamingAssets: return "StreamingAssets";
    case Source::PersistentData: return "PersistentData";
    }
    // A Source can hold a number outside its four names, as AssetBundlesQueue casts one from an
    // int. GetPath then finds no base and logs the source under this name.
    return "Unknown";
}

const char* CaelixBundles::ProtoformName(Protoform p)
{
    const int i = static_cast<int>(p);
    // The enumeration can carry any int through a cast, so the range is tested before the table is
    // read.
    return (i >= 0 && i <= 10) ? kProtoformNames[i] : "Unknown";
}

std::optional<std::string> CaelixBundles::GetPathLocal(Protoform p)
{
    const int i = static_cast<int>(p);
    if (i < 0 || i > 10) {
        Plat::Log::Error("CaelixBundles Error - Trying to Get Path of Unknown Protoform[" + std::to_string(i) + "]");
        return std::nullopt;
    }
    return std::string(kProtoformPaths[i]);
}

// Joins base and path as text, adding a slash when the path does not begin with one: "Models/x"
// and "/Models/x" give the same result. Nothing is decoded or checked here; FilePath does that for
// file access.
std::string CaelixBundles::GetPath(std::string_view localPath, Source source)
{
    std::string base;
    switch (source) {
    case Source::Cloud: base = CloudURL(); break;
    case Source::Homepage: base = HomepageURL(); break;
    case Source::StreamingAssets:
    // The path goes along because the packed data can have several roots, and which one applies
    // depends on the file.
    case Source::PersistentData: base = FolderBase(source, localPath); break;
    }
    if (base.empty()) {
        Plat::Log::Error("error while trying to acquire source path for asset : pathLocal[" +
                         Plat::SafePath::Printable(localPath) + "] source[" + SourceName(source) + "]");
    }
    std::string path(localPath);
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return base + path;
}

std::string CaelixBundles::GetPath(Protoform p, Source source)
{
    const auto local = GetPathLocal(p);
    return local ? GetPath(*local, source) : std::string();
}

// The first base that matches wins: servers, then packed roots, then the data folder. An address
// under none of them is logged and comes back unchanged, so the result still has to pass
// SafeRelativePath before it names a file.
std::string CaelixBundles::GetLocalPathFromURL(std::string_view address)
{
    std::vector<std::string> bases = {CloudURL(), HomepageURL()};
    Plat::PackedData::Prepare();
    for (const std::filesystem::path& root : Plat::PackedData::Roots()) bases.push_back(root.string());
    bases.push_back(FolderBase(Source::PersistentData));
    for (const std::string& base : bases) {
        // A folder that is not available gives an empty base. As a prefix it would match any
        // address, and PathAfterBase may not ask for its last character.
        if (base.empty()) continue;
        if (const auto rest = PathAfterBase(address, base)) return *rest;
    }
    Plat::Log::Error("could not retrieve local path of asset bundle from url[" + Plat::SafePath::Printable(address) +
                     "]");
    return std::string(address);
}

std::string CaelixBundles::GetPathFromURL(std::string_view address, Source source)
{
    return GetPath(GetLocalPathFromURL(address), source);
}

// The order of steps matters. The query is cut before decoding, so an escaped "%3F" does not start
// one but becomes a '?' that the character test refuses. Segments are tested after decoding, so
// "%2e%2e" is seen as "..". Leading slashes are dropped, but a doubled slash further on or a slash
// at the end makes an empty segment and refuses the path.
std::optional<std::string> CaelixBundles::SafeRelativePath(std::string_view localPath)
{
    std::string_view raw = localPath.substr(0, localPath.find_first_of("?#"));
    std::string decoded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%') {
            // For "%20" alone, i + 2 is 2 and the size 3, so both digits are there: 2 * 16 + 0 is
            // 32, a space. A cut-off "%2" leaves both at -1 and is refused.
            const int hi = i + 2 < raw.size() ? HexValue(raw[i + 1]) : -1;
            const int lo = i + 2 < raw.size() ? HexValue(raw[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            decoded.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            decoded.push_back(raw[i]);
        }
    }
    std::string out;
    std::string_view rest = decoded;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    for (;;) {
        const std::size_t s = rest.find('/');
        const std::string_view seg = rest.substr(0, s);
        if (seg.empty() || seg == "." || seg == "..") return std::nullopt;
        for (const char c : seg) {
            // '%' is not in the set, so "%252e", decoded once to "%2e", is refused. An accepted
            // result therefore holds no escape or query mark and passes through this method again
            // unchanged, which lets callers hand it on to FilePath.
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                            c == '_' || c == '-' || c == '~' || c == '+' || c == ' ';
            if (!ok) return std::nullopt;
        }
        if (!out.empty()) out.push_back('/');
        out.append(seg);
        // The last segment has no slash after it; leaving here keeps s + 1 from wrapping round to
        // 0.
        if (s == std::string_view::npos) break;
        rest.remove_prefix(s + 1);
    }
    if (out.size() > Plat::SafePath::MaxLength) return std::nullopt;
    return out;
}

// A server source has no file path: p stays unset and the answer is empty, as when Resolve gives
// nothing, but without a log line.
std::string CaelixBundles::FilePath(std::string_view localPath, Source source)
{
    const auto safe = SafeRelativePath(localPath);
    if (!safe) {
        Plat::Log::Error("Content path refused [" + Plat::SafePath::Printable(localPath) + "]");
        return {};
    }
    std::optional<std::filesystem::path> p;
    if (source == Source::StreamingAssets) {
        Plat::PackedData::Prepare();
        p = Plat::PackedData::Resolve(*safe);
    } else if (source == Source::PersistentData) {
        p = Plat::DataFolder::Resolve(*safe);
    }
    return p ? p->string() : std::string();
}

bool CaelixBundles::CheckIfLocalFileExistsFromLocalPath(std::string_view localPath)
{
    const auto safe = SafeRelativePath(localPath);
    // A refused path is simply "not here" and is not logged, unlike in FilePath, which from here
    // on only sees the accepted form.
    if (!safe) return false;
    if (Plat::PackedData::Exists(*safe)) return true;
    if (FileExists(FilePath(*safe, Source::StreamingAssets))) return true;
    return FileExists(FilePath(*safe, Source::PersistentData));
}

bool CaelixBundles::CheckIfLocalFileExistsFromURL(std::string_view address)
{
    return CheckIfLocalFileExistsFromLocalPath(GetLocalPathFromURL(address));
}

bool CaelixBundles::CheckIfLocalFileExists(Protoform p)
{
    const auto local = GetPathLocal(p);
    return local && CheckIfLocalFileExistsFromLocalPath(*local);
}

std::string CaelixBundles::GetPathCloudOrLocal(Protoform p)
{
    const auto local = GetPathLocal(p);
    return local ? GetPathCloudOrLocal(*local) : std::string();
}

std::string CaelixBundles::GetPathCloudOrLocal(std::string_view localPath)
{
    const auto local = SafeRelativePath(localPath);
    if (!local) {
        Plat::Log::Error("Content path refused [" + Plat::SafePath::Printable(localPath) + "]");
        return {};
    }
    // The places are tried in the same order as in CheckIfLocalFileExistsFromLocalPath, so both
    // agree on whether a local copy counts.
    if (Plat::PackedData::Exists(*local) || FileExists(FilePath(*local, Source::StreamingAssets)))
        return GetPath(*local, Source::StreamingAssets);
    if (FileExists(FilePath(*local, Source::PersistentData))) return GetPath(*local, Source::PersistentData);
    return GetPath(*local, Source::Cloud);
}

std::optional<std::string> CaelixTextures::GetURL(Protoform p)
{
    switch (p) {
    case Protoform::Messier_1_64: return WebURL() + "messier_1-64.jpg";
    case Protoform::Messier_65_110: return WebURL() + "messier_65-110.jpg";
    case Protoform::Banner_Telvik_Lumbra: return WebURLBanners() + "telvik_banner_lumbra.png";
    case Protoform::Banner_Telvik_Ostrel: return WebURLBanners() + "telvik_banner_ostrel.png";
    case Protoform::Banner_Telvik_Varnik: return WebURLBanners() + "telvik_banner_varnik.png";
    }
    // The switch has no default and each known picture returns from it, so only a number outside
    // the enumeration gets here.
    Plat::Log::Error("CaelixBundles Error - Trying to Get URL of Unknown Protoform[" +
                     std::to_string(static_cast<int>(p)) + "]");
    return std::nullopt;
}

}  // namespace Caelix
