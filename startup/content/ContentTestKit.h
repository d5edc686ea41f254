#pragma once
// Helpers of the content tests and benchmarks: PNG images and package
// archives of solid colours, and a packed-data root in a temporary folder.

#include "platform/storage/ContentPackage.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PackedData.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace ContentTestKit {

// A side x side PNG of one colour.
inline std::vector<std::uint8_t> Png(int side = 2, std::uint8_t red = 200)
{
    Plat::PackageImage img;
    img.width = img.height = side;
    img.rgba.assign(static_cast<std::size_t>(side) * side * 4, 255);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red;
    return Plat::ContentPackage::EncodePng(img);
}

// A package with textures of the given names.
inline std::vector<std::uint8_t> Package(const std::vector<std::string>& names)
{
    Plat::ContentPackageWriter w;
    for (const std::string& n : names) w.Add(n, Plat::PackageAssetType::Texture, n + ".png", Png());
    return w.ToBytes();
}

inline std::string AsText(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

inline void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A fresh temporary folder made the packed data root (or the writable data
// folder) for the life of the object.
class TempRoot {
public:
    enum class Kind { PackedData, DataFolder };
    explicit TempRoot(Kind kind = Kind::PackedData) : kind_(kind)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "caelix-content-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        Point(path_);
    }
    ~TempRoot()
    {
        Point({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    void Point(const std::filesystem::path& p)
    {
        if (kind_ == Kind::PackedData) {
            Plat::PackedData::SetRoot(p);
        } else {
            Plat::DataFolder::SetOverride(p);
        }
    }
    Kind kind_;
    std::filesystem::path path_;
};

using PackedRoot = TempRoot;

}  // namespace ContentTestKit
