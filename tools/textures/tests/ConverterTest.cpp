#include "tools/textures/BodyTextureConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

using namespace Caelix::Tools;

// The cube-sphere faces' grid points at texture coordinate (u, v): the face
// table's formula with a = n (1 - u) or b = n v as the face reads them.
TEST(BodyTextureConverter, FaceDirectionsFollowTheCubeSphereFaces)
{
    struct Case {
        int face;
        float u, v;
        float x, y, z;
    } cases[] = {
        {0, 0.5f, 0.5f, 0, 1, 0},
        {1, 0.5f, 0.5f, 1, 0, 0},
        {2, 0.5f, 0.5f, 0, 0, 1},
        {3, 0.5f, 0.5f, -1, 0, 0},
        {4, 0.5f, 0.5f, 0, -1, 0},
        {5, 0.5f, 0.5f, 0, 0, -1},
        // Corners: texture (1 - a/n, 1 - b/n) at grid (s(a), ., s(b)).
        {0, 1.0f, 1.0f, -1, 1, -1},
        {2, 0.0f, 0.0f, 1, -1, 1},
        {1, 1.0f, 0.0f, 1, -1, 1},
        {3, 0.0f, 1.0f, -1, 1, 1},
        {4, 1.0f, 0.0f, -1, -1, -1},
        {5, 0.0f, 0.0f, 1, 1, -1},
    };
    for (const Case& c : cases) {
        float d[3];
        FaceDirection(c.face, c.u, c.v, d);
        EXPECT_FLOAT_EQ(d[0], c.x) << c.face;
        EXPECT_FLOAT_EQ(d[1], c.y) << c.face;
        EXPECT_FLOAT_EQ(d[2], c.z) << c.face;
    }
}

// A map whose left half is red and right half blue, with a white top row
// band: longitude 0 (the map's centre) lies at the front face's centre, east
// (the blue half) towards x-, which the front face shows on its right.
TEST(BodyTextureConverter, ProjectionPutsLongitudeZeroAtTheFrontAndNorthOnTop)
{
    Plat::PackageImage map;
    map.width = 64;
    map.height = 32;
    map.rgba.resize(64 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &map.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            const bool north = y >= 28;  // rows run bottom to top
            p[0] = north ? 255 : (x < 32 ? 255 : 0);
            p[1] = north ? 255 : 0;
            p[2] = north ? 255 : (x < 32 ? 0 : 255);
            p[3] = 255;
        }
    }
    const Plat::PackageImage front = ProjectFace(map, 2, 16);
    auto at = [&](const Plat::PackageImage& img, int col, int row) {
        return &img.rgba[(static_cast<std::size_t>(row) * img.width + col) * 4];
    };
    EXPECT_GT(at(front, 2, 8)[0], 200);   // west: red on the left
    EXPECT_GT(at(front, 13, 8)[2], 200);  // east: blue on the right
    const Plat::PackageImage top = ProjectFace(map, 0, 16);
    EXPECT_GT(at(top, 8, 8)[1], 200);  // the north pole is white
    const Plat::PackageImage bottom = ProjectFace(map, 4, 16);
    EXPECT_LT(at(bottom, 8, 8)[1], 50);
}

TEST(BodyTextureConverter, WritesPackagesOnceAndSkipsThemWhenCurrent)
{
    const auto dir = std::filesystem::temp_directory_path() / ("caelix-conv-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Plat::PackageImage map;
    map.width = 16;
    map.height = 8;
    map.rgba.assign(16 * 8 * 4, 128);
    const auto png = Plat::ContentPackage::EncodePng(map);
    FILE* f = std::fopen((dir / "rock.png").c_str(), "wb");
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);

    Body body{"rock", {{"dif", dir / "rock.png"}, {"nrm", dir / "missing.png"}}};
    ConvertStats first;
    ASSERT_TRUE(ConvertBody(body, dir / "out", first));
    EXPECT_EQ(first.written, 3);
    auto pkg = Plat::ContentPackage::OpenFile(dir / "out" / "linux_rock_128.bundle");
    ASSERT_NE(pkg, nullptr);
    ASSERT_EQ(pkg->assets().size(), 6u);
    EXPECT_EQ(pkg->assets()[3].name, "dif_128_3");
    Plat::PackageAsset face;
    ASSERT_TRUE(pkg->LoadAsset(0, face));
    EXPECT_EQ(face.image.width, 128);

    ConvertStats second;
    ASSERT_TRUE(ConvertBody(body, dir / "out", second));
    EXPECT_EQ(second.written, 0);
    EXPECT_EQ(second.current, 3);

    ConvertStats none;
    ASSERT_TRUE(ConvertBody(Body{"ghost", {{"dif", dir / "nothing.png"}}}, dir / "out", none));
    EXPECT_EQ(none.skipped, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
