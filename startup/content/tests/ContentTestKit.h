#pragma once
// Small helpers of the content tests: a package archive with one PNG face,
// and a packed-data root in a temporary folder.

#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackedData.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace ContentTestKit {

inline void Append(void* ctx, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A side x side PNG of one colour.
inline std::vector<std::uint8_t> Png(int side = 2, std::uint8_t red = 200)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(side) * side * 4, 255);
    for (std::size_t i = 0; i < px.size(); i += 4) px[i] = red;
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(&Append, &out, side, side, 4, px.data(), side * 4);
    return out;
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

// Points the packed data at a fresh temporary folder for one test.
class PackedRoot {
public:
    PackedRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "caelix-packed-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        Plat::PackedData::SetRoot(path_);
    }
    ~PackedRoot()
    {
        Plat::PackedData::SetRoot({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace ContentTestKit
