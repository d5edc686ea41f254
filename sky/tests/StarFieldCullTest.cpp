// The star field's per-sector results of the cull (which walked stars are
// drawn, their view-space positions, the last drawn index, the drawn count)
// and the sprite size and atlas cell of stars over the whole range of
// distances at which they are drawn, against plain computations.

#include "engine/ViewCamera.h"
#include "sky/StarsControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Caelix::Stars {
namespace {

struct Cam {
    View::Camera camera{nullptr};
    Cam()
    {
        camera.CheckUpdateResolution(1280.0f, 720.0f);
        camera.SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    }
};

void AddStar(StarsData& data, Plat::Vector3 p, float absMag)
{
    data.starPositions.push_back(p);
    data.starAbsMags.push_back(absMag);
    data.starColorIndices.push_back(0.6f);
}

// For every sector the cull walked: the stars drawn are exactly those with
// `visibles` set, each with its view-space position, `lastVisibleKey` is the
// last of them (0 when none) and the fill counts them in `starsVisible`.
TEST(StarFieldCull, SectorResultsFollowTheDrawnStars)
{
    struct Pose {
        Plat::Vector3 camera;
        float yaw;
        int budget;
    };
    const Pose views[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, 16250},
        {{20.0f, -5.0f, 10.0f}, 130.0f, 16250},
        {{0.0f, 0.0f, 0.0f}, 60.0f, 301},  // the budget runs out within a sector
    };
    Cam cam;
    for (const Pose& v : views) {
        SCOPED_TRACE(testing::Message() << "yaw " << v.yaw << ", budget " << v.budget);
        StarsControl field;
        std::mt19937 rng(3);
        std::normal_distribution<float> g(0.0f, 40.0f);
        std::uniform_real_distribution<float> mag(-3.0f, 10.0f);
        for (int i = 0; i < 6000; ++i) AddStar(field.data, Plat::Vector3{g(rng), g(rng), g(rng)}, mag(rng));
        field.maxStarsPerSector = 301;  // sectors of odd sizes
        field.maxQuadCount = v.budget;
        field.Init();
        const Plat::Matrix4x4 view =
            Plat::Matrix4x4::Rotate(Plat::Quaternion::Euler(0.0f, v.yaw, 0.0f)) * Plat::Matrix4x4::Translate(-v.camera);
        StarsControl::CullInput in;
        in.camera = &cam.camera;
        in.viewSpace16 = view;
        field.AttachToView(in);
        const int drawn = field.FinalizeView(1.0f, {});

        int budget = field.maxQuadCount;
        int total = 0;
        int sectorsWithStars = 0;
        for (const StarsControl::Sector& sec : field.sectors) {
            if (!sec.visible) continue;
            const int end = std::min(budget, sec.starsCount);
            int count = 0;
            int last = 0;
            for (int i = 0; i < end; ++i) {
                const auto ui = static_cast<std::size_t>(i);
                const Plat::Vector3 p = view.MultiplyPoint3x4(sec.positions[ui]);
                bool on = p.z > 1.0f && p.sqrMagnitude() <= sec.maxDistancesSqr[ui];
                for (const Plat::Plane& plane : cam.camera.frustumPlanes) on = on && plane.GetSide(p);
                ASSERT_EQ(sec.visibles[ui] != 0, on) << sec.name << " " << i;
                if (!on) continue;
                EXPECT_EQ(sec.positionsWorldSpace16[ui], p) << sec.name << " " << i;
                ++count;
                last = i;
            }
            budget -= count;
            total += count;
            sectorsWithStars += count > 0 ? 1 : 0;
            EXPECT_EQ(sec.starsVisible, count) << sec.name;
            EXPECT_EQ(sec.lastVisibleKey, last) << sec.name;
        }
        EXPECT_EQ(drawn, total);
        if (v.budget < 16250) {
            EXPECT_EQ(drawn, v.budget);
        }
        EXPECT_GT(sectorsWithStars, 1);
    }
}

// Stars from just past the clip distance out to tens of thousands of units
// (squared distances over more than 30 octaves), bright and faint, drawn one
// to many at a time: each sprite's size and atlas cell follow the star's
// apparent magnitude at its distance, at wide and narrow fields of view.
TEST(StarFieldCull, SpritesFollowTheMagnitudeAtEveryDistance)
{
    Cam cam;
    std::vector<Plat::Vector3> places;
    std::vector<float> mags;
    for (float d = 1.01f; d < 70000.0f; d *= 1.37f) {
        for (const float absMag : {-5.0f, -1.0f, 2.5f, 6.0f}) {
            places.push_back(Plat::Vector3{0.01f * d, -0.02f * d, d});
            mags.push_back(absMag);
        }
    }
    for (const int stars : {1, 2, 3, 5, static_cast<int>(places.size())}) {
        for (const float fov : {60.0f, 35.0f, 10.0f}) {
            SCOPED_TRACE(testing::Message() << stars << " stars, field of view " << fov);
            StarsControl field;
            field.prioritizeConstellationAbbrStars = false;
            for (int i = 0; i < stars; ++i) {
                AddStar(field.data, places[static_cast<std::size_t>(i)], mags[static_cast<std::size_t>(i)]);
            }
            field.Init();
            StarsControl::CullInput in;
            in.camera = &cam.camera;
            field.AttachToView(in);
            StarsControl::FillInput fill;
            fill.fieldOfView = fov;
            const int drawn = field.FinalizeView(1.0f, fill);

            const float t = std::clamp((fov - 10.0f) / -50.0f + 1.0f, 0.0f, 1.0f);
            const float u = std::exp(1.3862944f * t);
            const float sizeFactor = 2.0f * field.quadSizeDef * View::Camera::tan60;
            const Plat::MeshData& mesh = field.meshData();
            int n = 0;
            for (int i = 0; i < stars; ++i) {
                const Plat::Vector3& p = places[static_cast<std::size_t>(i)];
                if (p.sqrMagnitude() > field.maxDistancesSqr[static_cast<std::size_t>(i)]) continue;
                ASSERT_LT(n, drawn);
                const auto un = static_cast<std::size_t>(n++);
                ASSERT_EQ(mesh.vertices[un], p);
                const float d = p.magnitude();
                const float m =
                    StarsData::ComputeApparentMagnitudeFromDistanceSpace16(mags[static_cast<std::size_t>(i)], d);
                const float k = std::max(0.0f, (7.0f - m) / 8.0f);
                const float cell = 15.0f * std::clamp(1.0f - std::clamp(u * k, 0.0f, 1.0f), 0.0f, 1.0f);
                // A cell may differ only for a star on a cell's edge.
                if (std::fabs(cell - std::round(cell)) > 1e-3f) {
                    EXPECT_EQ(mesh.uv[un].x, std::floor(cell)) << i;
                }
                const float size = ((1.0f - t) * k * 0.7f + 0.3f) * d * sizeFactor;
                EXPECT_NEAR(mesh.uv[un].y, size, 1e-5f * size) << i;
            }
            EXPECT_EQ(drawn, n);
        }
    }
}

}  // namespace
}  // namespace Caelix::Stars
