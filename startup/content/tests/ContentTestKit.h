#pragma once
// Helpers of the content tests: PNG images and package archives of solid
// colours, and a packed-data root (or data folder) in a temporary folder.

#include "platform/storage/ContentPackage.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PackedData.h"
#include "testing/TestFiles.h"

#include <cstdint>
#include <filesystem>
#include <string>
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

using Plat::Testing::WriteFile;

// A fresh temporary folder made the packed data root (or the writable data
// folder) for the life of the object.
class TempRoot {
public:
    enum class Kind { PackedData, DataFolder };
    explicit TempRoot(Kind kind = Kind::PackedData) : kind_(kind) { Point(folder_.path()); }
    ~TempRoot() { Point({}); }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& path() const { return folder_.path(); }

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
    Plat::Testing::TempFolder folder_{"caelix-content"};
};

using PackedRoot = TempRoot;

}  // namespace ContentTestKit
