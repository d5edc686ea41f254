// The sky box faces: every direction of a face shows the panorama's colour
// of that sky position, and the face geometry turns back into the sky
// position the star catalogue gives.

#include "sky/base/SkyboxFaces.h"
#include "tools/skybox/SkyboxConverter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Tools {
namespace {

// The ecliptic-frame direction of a sky position, as the star catalogue
// computes it (obliquity 23.4393 degrees).
Plat::Vector3 Direction(double raHours, double de)
{
    const double a = (raHours / 24.0 * 360.0 - 90.0) * -0.017453292519943295;
    const double d = de * 0.017453292519943295;
    const double ce = 0.9174820003578724, se = 0.3977772982704228;
    return {static_cast<float>(std::sin(a) * std::cos(d)),
            static_cast<float>(std::sin(d) * ce - std::cos(a) * std::cos(d) * se),
            static_cast<float>(std::sin(d) * se + std::cos(a) * std::cos(d) * ce)};
}

TEST(SkyboxFaces, DirectionsTurnBackIntoTheirSkyPositions)
{
    const double cases[][2] = {{0.0, 0.0}, {6.0, 45.0}, {17.761, -29.008}, {12.857, 27.128}, {23.5, -80.0}};
    for (const auto& c : cases) {
        const Plat::Vector2 raDe = Stars::SkyboxDirectionToRaDe(Direction(c[0], c[1]) * 3.0f);
        EXPECT_NEAR(raDe.x, c[0] * 15.0, 1e-3) << c[0];
        EXPECT_NEAR(raDe.y, c[1], 1e-3) << c[1];
    }
    // Each face's centre is its axis, corners reach the cube's corners.
    EXPECT_EQ(Stars::SkyboxFaceDirection(0, 0.5f, 0.5f), Plat::Vector3(0, 1, 0));
    EXPECT_EQ(Stars::SkyboxFaceDirection(3, 0.5f, 0.5f), Plat::Vector3(-1, 0, 0));
    EXPECT_EQ(Stars::SkyboxFaceDirection(5, 0.5f, 0.5f), Plat::Vector3(0, 0, -1));
    EXPECT_NEAR(Stars::SkyboxFaceDirection(1, 1.0f, 0.0f).magnitude(), std::sqrt(3.0f), 1e-6f);
}

TEST(SkyboxFaces, FaceTexelsShowThePanoramaAtTheirSkyPosition)
{
    // A panorama coding its column in red and its row in green.
    Plat::PackageImage pano;
    pano.width = 256;
    pano.height = 128;
    pano.rgba.resize(static_cast<std::size_t>(pano.width) * pano.height * 4);
    for (int y = 0; y < pano.height; ++y)
        for (int x = 0; x < pano.width; ++x) {
            std::uint8_t* p = &pano.rgba[(static_cast<std::size_t>(y) * pano.width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y * 2);
            p[2] = 0;
            p[3] = 255;
        }
    const int n = 32;
    for (int face = 0; face < 6; ++face) {
        const Plat::PackageImage img = MakeSkyboxFace(pano, face, n);
        ASSERT_EQ(img.width, n);
        for (int y = 3; y < n; y += 7) {
            for (int x = 3; x < n; x += 7) {
                const float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
                const Plat::Vector2 raDe = Stars::SkyboxDirectionToRaDe(Stars::SkyboxFaceDirection(face, u, v));
                const Plat::Vector2 uv = Stars::SkyboxPanoramaUV(raDe.x, raDe.y);
                const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
                // Columns wrap at the panorama's edge; away from it red follows u.
                if (uv.x > 0.02f && uv.x < 0.98f) {
                    EXPECT_NEAR(p[0], uv.x * 256.0f - 0.5f, 1.5f) << face;
                }
                if (uv.y > 0.02f && uv.y < 0.98f) {
                    EXPECT_NEAR(p[1], (uv.y * 128.0f - 0.5f) * 2.0f, 3.0f) << face;
                }
                EXPECT_EQ(p[3], 255);
            }
        }
    }
}

}  // namespace
}  // namespace Caelix::Tools
