// caelix_body_shapes OUT_DIR MODELS_DIR: writes OUT_DIR/<body>.shape, the
// outline of each irregular moon from the shape model of the data (OBJ,
// plain or gzip-compressed), turned so that its long axis lies towards
// longitude 0 and its shortest is the pole (the models come in various
// axes). Files newer than their model are kept; a body
// whose model is missing is skipped (its sphere stays round).

#include "control/render/solar/shapes/BodyShape.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Source {
    const char* body;
    const char* file;
};

constexpr Source kSources[] = {
    {"phobos", "m1phobos.obj.gz"},
    {"deimos", "m2deimos.obj.gz"},
    {"hyperion", "s7hyperion_21_MLfix.obj"},
    {"proteus", "n8proteus_MLfix.obj"},
};

// 2.5 degrees a node: finer than the faces' finest vertex spacing.
constexpr std::uint32_t kLonCount = 144;
constexpr std::uint32_t kLatCount = 72;

bool ReadAll(const std::filesystem::path& path, std::string& out)
{
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    char buffer[1 << 16];
    int n = 0;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    const bool ok = n == 0;
    gzclose(f);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace CaelixControl::Shapes;
    if (argc < 3) {
        std::fprintf(stderr, "usage: caelix_body_shapes OUT_DIR MODELS_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path models = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int failed = 0;
    for (const Source& s : kSources) {
        const std::filesystem::path in = models / s.file;
        const std::filesystem::path target = out / (std::string(s.body) + ".shape");
        if (!std::filesystem::exists(in, ec)) {
            std::printf("Body shapes: no model for %s [%s]\n", s.body, in.c_str());
            continue;
        }
        // Current: newer than its model and than this converter.
        if (std::filesystem::exists(target, ec)) {
            const auto written = std::filesystem::last_write_time(target, ec);
            const auto converter = std::filesystem::last_write_time(argv[0], ec);
            if (written >= std::filesystem::last_write_time(in, ec) && (ec || written >= converter)) continue;
        }
        std::string text, error;
        std::vector<float> positions;
        std::vector<Triangle> triangles;
        BodyShape shape;
        if (!ReadAll(in, text) || !ParseObj(text, positions, triangles, error) ||
            (AlignLongestAxisToX(positions), !BodyShape::FromMesh(positions, triangles, kLonCount, kLatCount, shape))) {
            std::fprintf(stderr, "Body shapes: %s unreadable [%s] %s\n", s.body, in.c_str(), error.c_str());
            ++failed;
            continue;
        }
        const std::vector<std::uint8_t> bytes = shape.Serialize();
        const std::filesystem::path part = target.string() + ".part";
        {
            std::ofstream f(part, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!f) {
                std::fprintf(stderr, "Body shapes: cannot write [%s]\n", part.c_str());
                ++failed;
                continue;
            }
        }
        std::filesystem::rename(part, target, ec);
        if (ec) ++failed;
        std::printf("Body shapes: %s from %zu triangles, mean radius %.3f\n", s.body, triangles.size(),
                    static_cast<double>(shape.MeanRadius()));
    }
    return failed == 0 ? 0 : 1;
}
