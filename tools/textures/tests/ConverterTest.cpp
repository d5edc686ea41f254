#include "tools/textures/BodyTextureConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

namespace {

using namespace Caelix::Tools;

Plat::PackageImage Pixels(int w, int h, std::initializer_list<std::array<std::uint8_t, 4>> px)
{
    Plat::PackageImage img;
    img.width = w;
    img.height = h;
    for (const auto& p : px) img.rgba.insert(img.rgba.end(), p.begin(), p.end());
    return img;
}

// Open water is glossy; land, desert, ice and cloud are not.
TEST(BodyTextureConverter, OceanMaskMarksOnlyOpenWater)
{
    const Plat::PackageImage day = Pixels(5, 1,
                                          {{{10, 30, 90, 255}},       // deep ocean
                                           {{40, 90, 160, 255}},      // shallow sea
                                           {{60, 110, 40, 255}},      // forest
                                           {{200, 170, 120, 255}},    // desert
                                           {{235, 240, 250, 255}}});  // ice
    const Plat::PackageImage mask = OceanMask(day);
    ASSERT_EQ(mask.rgba.size(), day.rgba.size());
    const int want[5] = {255, 255, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(mask.rgba[i * 4], want[i]) << i;
        EXPECT_EQ(mask.rgba[i * 4 + 3], 255) << i;
    }
}

// Uranus's ring strip holds single opaque texels among clear black ones:
// shrunk as it came, a ring kept an eighth of its alpha and went dark grey.
// Widened and with its colour spread, it keeps its grey and half its alpha.
TEST(BodyTextureConverter, HairlineRingsKeepTheirColourAndSomeAlphaWhenShrunk)
{
    Plat::PackageImage strip;
    strip.width = 32;
    strip.height = 1;
    strip.rgba.assign(32 * 4, 0);
    for (int x : {5, 20}) {
        strip.rgba[x * 4] = strip.rgba[x * 4 + 1] = strip.rgba[x * 4 + 2] = 114;
        strip.rgba[x * 4 + 3] = 127;
    }
    const Plat::PackageImage before = Shrink(strip, 8);
    EXPECT_LT(before.rgba[3], 20);
    EXPECT_LT(before.rgba[0], 20);
    const Plat::PackageImage rings = HairlineRings(strip, 4);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(rings.rgba[x * 4], 114) << x;  // the nearest ring's colour everywhere
        const bool near = std::abs(x - 5) <= 4 || std::abs(x - 20) <= 4;
        EXPECT_EQ(rings.rgba[x * 4 + 3], near ? 127 : 0) << x;
    }
    const Plat::PackageImage after = Shrink(rings, 8);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(after.rgba[x * 4], 114) << x;
    EXPECT_GE(after.rgba[3], 60);
    EXPECT_GE(after.rgba[2 * 4 + 3], 60);
}

// Two normals tilted opposite ways average to straight up at full length
// (a colour average would leave a vector shorter than 1: a flatter shading).
TEST(BodyTextureConverter, NormalMapsShrinkAsUnitVectors)
{
    const float s = std::sqrt(0.5f);
    const auto enc = [](float v) { return static_cast<std::uint8_t>(std::lround((v + 1.0f) * 127.5f)); };
    Plat::PackageImage img = Pixels(2, 1, {{{enc(s), 128, enc(s), 255}}, {{enc(-s), 128, enc(s), 255}}});
    Plat::PackageImage small = Shrink(img, 2);
    ASSERT_EQ(small.width, 1);
    RenormaliseNormals(small);
    float len = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const float v = small.rgba[c] / 127.5f - 1.0f;
        len += v * v;
    }
    EXPECT_NEAR(std::sqrt(len), 1.0f, 0.01f);
    EXPECT_NEAR(small.rgba[2], 255, 1);
    // A zero vector turns straight up.
    Plat::PackageImage flat = Pixels(1, 1, {{{128, 128, 128, 255}}});
    RenormaliseNormals(flat);
    EXPECT_EQ(flat.rgba[2], 255);
}

// The prominences stand on the limb: nothing inside the disc or in the
// corners, light in a ring just outside the disc, in the source's tint.
TEST(BodyTextureConverter, ProminencesStandOnTheLimb)
{
    const Plat::PackageImage sun = Pixels(1, 1, {{{255, 200, 80, 255}}});
    const int n = 256;
    const Plat::PackageImage p = RenderProminences(sun, n, 2.6f);
    ASSERT_EQ(p.width, n);
    ASSERT_EQ(p.height, n);
    const auto alphaAt = [&](float rx, float ry) {
        const int col = std::clamp(static_cast<int>((rx / 1.3f * 0.5f + 0.5f) * n), 0, n - 1);
        const int row = std::clamp(static_cast<int>((ry / 1.3f * 0.5f + 0.5f) * n), 0, n - 1);
        return p.rgba[(static_cast<std::size_t>(row) * n + col) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(0.0f, 0.0f), 0) << "the disc";
    EXPECT_EQ(alphaAt(0.9f, 0.0f), 0) << "inside the limb";
    EXPECT_LT(alphaAt(1.28f, 1.28f), 8) << "the corner";
    int lit = 0, total = 0;
    for (int k = 0; k < 360; ++k) {
        const float a = k * 3.14159265f / 180.0f;
        ++total;
        if (alphaAt(1.02f * std::cos(a), 1.02f * std::sin(a)) > 40) ++lit;
    }
    EXPECT_GT(lit, total / 2) << "the limb glows";
    // Warm like its source: red over blue where lit.
    std::size_t i = 0;
    for (; i < p.rgba.size(); i += 4)
        if (p.rgba[i + 3] > 100) break;
    ASSERT_LT(i, p.rgba.size());
    EXPECT_GT(p.rgba[i], p.rgba[i + 2]);
}

}  // namespace
