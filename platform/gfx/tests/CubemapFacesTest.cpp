// Cube-map faces: the direction of every face's texels and back, and the
// longitude-latitude reading of a direction.

#include "platform/gfx/CubemapFaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Plat {
namespace {

TEST(CubemapFaces, FaceCentresLookAlongTheAxesAndEveryTexelFindsItsFaceAgain)
{
    // The order fixes the face numbers: 0 and 1 are +x and -x, 2 and 3 are +y and -y, 4 and 5 are
    // +z and -z.
    const Vector3 centres[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < CubemapFaces::kCount; ++face) {
        SCOPED_TRACE(face);
        const Vector3 c = CubemapFaces::FaceDirection(face, 0.5f, 0.5f);
        EXPECT_NEAR(c.x, centres[face].x, 1e-6f);
        EXPECT_NEAR(c.y, centres[face].y, 1e-6f);
        EXPECT_NEAR(c.z, centres[face].z, 1e-6f);
        // Off-centre samples with s unlike t, so swapped or flipped axes show. All stay clear of 0
        // and 1, where neighbouring faces meet and the face would be ambiguous.
        for (const float s : {0.1f, 0.4f, 0.9f})
            for (const float t : {0.15f, 0.5f, 0.85f}) {
                int f = -1;
                float s2 = 0.0f;
                float t2 = 0.0f;
                // Three times the length must give the same face, s and t: only the direction
                // counts.
                ASSERT_TRUE(CubemapFaces::FaceOf(CubemapFaces::FaceDirection(face, s, t) * 3.0f, f, s2, t2));
                EXPECT_EQ(f, face);
                EXPECT_NEAR(s2, s, 1e-5f);
                EXPECT_NEAR(t2, t, 1e-5f);
            }
    }
    int f = 0;
    float s = 0.0f;
    float t = 0.0f;
    // Neither a zero vector nor one with a NaN component points at a face, so both return false.
    EXPECT_FALSE(CubemapFaces::FaceOf(Vector3::zero, f, s, t));
    EXPECT_FALSE(CubemapFaces::FaceOf({std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f}, f, s, t));
}

TEST(CubemapFaces, EquirectMapPutsLongitudeZeroAtTheMiddleAndNorthAtTheTop)
{
    const struct {
        Vector3 d;
        float u, v;
    } cases[] = {{{1, 0, 0}, 0.5f, 0.5f}, {{0, 0, 1}, 0.25f, 0.5f}, {{0, 0, -1}, 0.75f, 0.5f},
                 {{0, 2, 0}, 0.5f, 1.0f}, {{0, -1, 0}, 0.5f, 0.0f}, {{1, 1, 0}, 0.5f, 0.75f}};
    // The expected values follow u = 0.5 - longitude / 360 and v = 0.5 + latitude / 180. Direction
    // +z has longitude 90, so u is 0.25; (1, 1, 0) has latitude 45, so v is 0.75.
    for (const auto& c : cases) {
        const Vector2 uv = CubemapFaces::EquirectUv(c.d);
        EXPECT_NEAR(uv.x, c.u, 1e-5f) << c.d.x << " " << c.d.y << " " << c.d.z;
        EXPECT_NEAR(uv.y, c.v, 1e-5f) << c.d.x << " " << c.d.y << " " << c.d.z;
    }
}

}  // namespace
}  // namespace Plat
