// caelix_world_map OUT_FILE SOURCE_MAP: the location screen's world map, an
// equirectangular Earth map (longitude -180 at the left, north at the top)
// scaled to at most 1024 px wide and written as JPEG. Skipped when OUT_FILE
// is newer than the source.

#include "platform/core/Log.h"
#include "platform/storage/ContentPackage.h"
#include "tools/textures/BodyTextureConverter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

// Scales one source map down and stores the encoded result, unless the output is already at least
// as new as the source. The bytes go to a temporary file beside the output, which is renamed over
// it at the end, so a failed write leaves the previous map in place. Being up to date counts as
// success; a missing or unreadable source and a failed write or rename return 1.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: caelix_world_map OUT_FILE SOURCE_MAP\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path source = argv[2];
    std::error_code ec;
    const auto sourceTime = std::filesystem::last_write_time(source, ec);
    if (ec) {
        std::fprintf(stderr, "World map source missing [%s]\n", source.string().c_str());
        return 1;
    }
    // A missing output sets ec, so the conversion goes ahead.
    if (const auto outTime = std::filesystem::last_write_time(out, ec); !ec && outTime >= sourceTime) return 0;

    std::ifstream in(source, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Plat::PackageImage map;
    if (bytes.empty() || !Plat::ContentPackage::DecodeImage(bytes, map)) {
        std::fprintf(stderr, "World map source unreadable [%s]\n", source.string().c_str());
        return 1;
    }
    const Plat::PackageImage small = Caelix::Tools::FitWidth(map, 1024);
    bool png = false;
    const std::vector<std::uint8_t> file = Caelix::Tools::Encode(small, png);
    // A bare file name has an empty parent path; the error this gives is ignored and the file
    // lands in the working directory.
    std::filesystem::create_directories(out.parent_path(), ec);
    const std::filesystem::path temp = out.string() + ".tmp";
    {
        // The stream has its own block so that it is closed before the rename.
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!o) {
            std::fprintf(stderr, "World map not written [%s]\n", out.string().c_str());
            return 1;
        }
    }
    std::filesystem::rename(temp, out, ec);
    if (ec) {
        std::fprintf(stderr, "World map not written [%s]\n", out.string().c_str());
        return 1;
    }
    std::printf("World map written [%s] %dx%d\n", out.string().c_str(), small.width, small.height);
    return 0;
}
