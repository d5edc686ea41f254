#pragma once
// Plat::ContentPackage: a content package is a zip archive holding a
// "manifest.json" and the files it lists, in order:
//
//   {"format": 1,
//    "assets": [{"name": "dif_1024_0", "type": "texture", "file": "faces/dif_1024_0.jpg"},
//               {"name": "ring", "type": "texture", "file": "ring.png"},
//               {"name": "layout", "type": "json", "file": "layout.json"}]}
//
// Packages are data only: the asset types are "texture" (PNG or JPEG),
// "sound", "font" and "json" (node trees); anything else (code, shaders) is
// refused. A material in a node tree names one of the app's own shaders.
//
// Every archive comes from outside (packed with the app, or downloaded), so
// reading checks it: the manifest must parse and list at most MaxAssets
// assets with names of [A-Za-z0-9_.-] (at most 128 bytes), a known type and
// a safe relative file (SafePath rules) present in the archive; no entry may
// unpack to more than MaxEntryBytes, nor all assets together to more than
// MaxTotalBytes; images are at most TextureDesc-sized (16384 px a side) and
// 64 M pixels. Failures are logged ("[Package] ...") and give no package or
// false; nothing throws.
//
// A package is immutable once open and may be read from any thread.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace Plat {

enum class PackageAssetType { Texture = 0, Sound = 1, Font = 2, Json = 3 };

// Pixels of a decoded image: RGBA8, rows bottom to top (row 0 is the bottom
// of the picture, as in textures).
struct PackageImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Mip levels 1 and down to 1 x 1, RGBA rows bottom to top, each pixel the
    // rounded mean of the 2 x 2 above it (a side of 1 uses its one pixel
    // twice). Made with the pixels of a package's textures whose sides are
    // powers of two (on the loading threads); empty otherwise.
    std::vector<std::vector<std::uint8_t>> mips;
    // A compact map's levels as blocks (Plat::TextureBlocks), level 0
    // first, made on the loading threads for a device that keeps such maps
    // in blocks; rgba and mips are empty then.
    std::vector<std::vector<std::uint8_t>> blocks;
};

// Fills image.mips when both sides are powers of two; clears them otherwise.
void MakeMipLevels(PackageImage& image);

struct PackageAssetInfo {
    std::string name;
    PackageAssetType type = PackageAssetType::Texture;
    std::string file;
};

// One loaded asset: a texture's decoded pixels, or the raw bytes of the others.
struct PackageAsset {
    std::string name;
    PackageAssetType type = PackageAssetType::Texture;
    PackageImage image;
    std::vector<std::uint8_t> bytes;
};

class ContentPackage {
public:
    static constexpr const char* ManifestName = "manifest.json";
    static constexpr int Format = 1;
    static constexpr std::size_t MaxAssets = 4096;
    static constexpr std::size_t MaxNameBytes = 128;
    static constexpr std::size_t MaxManifestBytes = std::size_t{1} << 20;
    static constexpr std::size_t MaxEntryBytes = std::size_t{128} << 20;
    static constexpr std::size_t MaxTotalBytes = std::size_t{1} << 30;
    static constexpr std::int64_t MaxImagePixels = std::int64_t{64} << 20;
    static constexpr int MaxImageSide = 16384;

    ~ContentPackage();
    ContentPackage(const ContentPackage&) = delete;
    ContentPackage& operator=(const ContentPackage&) = delete;

    // The largest package file read (the largest real one is a few tens of
    // MB); a larger one is refused on its size, before a byte is read.
    static constexpr std::size_t MaxFileBytes = std::size_t{256} << 20;

    // Opens an archive from a file (read whole) or from bytes; null when the
    // archive or its manifest is refused. A file that is no regular file (a
    // FIFO, folder, device) or is larger than maxBytes is refused and
    // logged as such ("Content package is not a regular file [path]",
    // "Content package too large [path]").
    static std::shared_ptr<ContentPackage> OpenFile(const std::filesystem::path& path,
                                                    std::size_t maxBytes = MaxFileBytes);
    static std::shared_ptr<ContentPackage> OpenBytes(std::vector<std::uint8_t> bytes, std::string label = "memory");

    // The manifest's assets in order.
    const std::vector<PackageAssetInfo>& assets() const { return assets_; }
    const std::string& label() const { return label_; }

    // The unpacked bytes of asset i; false (logged) when it cannot be read.
    bool ReadAsset(std::size_t index, std::vector<std::uint8_t>& out) const;
    // Reads asset i and, for textures, decodes it.
    bool LoadAsset(std::size_t index, PackageAsset& out) const;

    // Parses a manifest text into its asset list (no archive checks).
    static bool ParseManifest(std::string_view text, std::vector<PackageAssetInfo>& out, std::string_view label);
    static bool IsValidAssetName(std::string_view name);
    static const char* TypeName(PackageAssetType type);

    // PNG or JPEG bytes to pixels under the size limits above.
    static bool DecodeImage(std::span<const std::uint8_t> bytes, PackageImage& out);
    // PNG file bytes of an image (empty when it has no pixels).
    static std::vector<std::uint8_t> EncodePng(const PackageImage& image);

private:
    struct Archive;
    ContentPackage() = default;

    std::string label_;
    std::vector<std::uint8_t> bytes_;
    std::vector<PackageAssetInfo> assets_;
    std::vector<std::int64_t> entryIndex_;
    std::unique_ptr<Archive> archive_;
};

// Writes a package archive: the manifest first, then each asset file, stored
// (image files are compressed already) or deflated. Written to a temporary
// file beside path and renamed over it when complete.
class ContentPackageWriter {
public:
    void Add(std::string name, PackageAssetType type, std::string file, std::vector<std::uint8_t> bytes,
             bool compress = false);
    bool Write(const std::filesystem::path& path) const;
    // The archive as bytes (tests, fuzz seeds).
    std::vector<std::uint8_t> ToBytes() const;

    // An extra raw entry outside the manifest (tests of refused archives).
    void AddRawEntry(std::string file, std::vector<std::uint8_t> bytes);
    // Replaces the generated manifest text.
    void SetManifestText(std::string text) { manifestOverride_ = std::move(text); }

private:
    struct Entry {
        std::string name;
        PackageAssetType type;
        std::string file;
        std::vector<std::uint8_t> bytes;
        bool compress;
        bool inManifest;
    };
    std::string ManifestText() const;
    bool WriteTo(const std::filesystem::path& path) const;
    // Adds every entry to an open archive and closes it (discarded on failure).
    bool Fill(zip* archive) const;

    std::vector<Entry> entries_;
    std::string manifestOverride_;
};

}  // namespace Plat
