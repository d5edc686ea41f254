// The star group's per-frame answers: near and far planes from the star
// field's cull and the listed stars, and star radii with their fallbacks.

#include "engine/ViewCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <limits>
#include "sky/SkyComponents.h"

namespace Caelix::Stars::Tests {
namespace {

class StarsGroupFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSkyComponents(host.registry());
        group = Plat::SceneObject::Create("Stars")->AddComponent<StarsGroup>();
        camera.CheckUpdateResolution(1280.0f, 720.0f);
        camera.SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    }
    // Stars straight ahead at the given depths (catalogue = view space).
    void StarsAt(std::initializer_list<float> depths)
    {
        StarsData& d = group->stars.data;
        for (float z : depths) {
            d.starPositions.push_back(Plat::Vector3{0.0f, 0.0f, z});
            d.starAbsMags.push_back(-10.0f);
            d.starColorIndices.push_back(0.6f);
            d.starHIPIDs.push_back(100 + static_cast<int>(d.starHIPIDs.size()));
        }
    }
    void Cull()
    {
        StarsControl::CullInput in;
        in.camera = &camera;
        group->stars.AttachToView(in);
    }
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    View::Camera camera{nullptr};
    StarsGroup* group = nullptr;
};

TEST_F(StarsGroupFrame, NoDrawnStarAndNoListedStarLeavesThePlanesUnset)
{
    StarsAt({-5.0f});  // behind the camera
    Cull();
    EXPECT_FALSE(group->UpdateViewNearFar(camera));
}

TEST_F(StarsGroupFrame, PlanesFollowTheNearestAndFurthestDrawnStarWithinFourOrders)
{
    struct Case {
        float nearest, furthest, wantNear, wantFar;
    };
    for (const Case c : {Case{1.5f, 5000.0f, 1.5f, 5000.0f}, Case{2.0f, 50000.0f, 2.0f, 20000.0f}}) {
        SetUp();
        StarsAt({c.nearest, c.furthest});
        Cull();
        ASSERT_TRUE(group->UpdateViewNearFar(camera));
        EXPECT_FLOAT_EQ(group->viewNear.size(), c.wantNear);
        EXPECT_EQ(group->viewNear.space(), 16);
        EXPECT_FLOAT_EQ(group->viewFar.size(), c.wantFar);
    }
}

TEST_F(StarsGroupFrame, ListedStarsWidenThePlanesAndTheScanStartsAtTheFirstThatPasses)
{
    // Star 0 is behind (fails), 1 and 2 are clipped near (not drawn).
    StarsAt({-3.0f, 0.5f, 0.8f});
    Cull();
    group->viewNear = MDist{123.0f, 16};
    group->viewFar = MDist{456.0f, 16};
    group->manualStarIDNearFar = {0, 2, 1};
    ASSERT_TRUE(group->UpdateViewNearFar(camera));
    // Not the stale 123 and 456 of the last frame.
    EXPECT_FLOAT_EQ(group->viewNear.size(), 0.5f);
    EXPECT_FLOAT_EQ(group->viewFar.size(), 0.8f);
    // With drawn stars, the near plane is at least the clip distance.
    SetUp();
    StarsAt({0.2f, 3.0f});
    Cull();
    group->manualStarIDNearFar = {0};
    ASSERT_TRUE(group->UpdateViewNearFar(camera));
    EXPECT_FLOAT_EQ(group->viewNear.size(), 0.2f);
    EXPECT_FLOAT_EQ(group->viewFar.size(), 3.0f);
}

// A star's quad size at its place follows its distance in the group's own
// units, whatever the group's render scale.
TEST_F(StarsGroupFrame, ScreenLocalScaleOfAStarKeepsToTheGroupsUnits)
{
    StarsAt({5.0f});
    ASSERT_EQ(group->stars.starsGroup, group);
    const float want = 5.0f * group->stars.quadSizeDef * 2.0f * View::Camera::tan60 *
                       StarsControl::CalculateStarDistanceScale(-10.0f, 5.0f);
    EXPECT_NEAR(group->stars.CalculateStarScreenLocalScale(0), want, want * 1e-5f);
    // Rendered at twice the scale: the same size in the group's units.
    group->viewTransform().localScale(Plat::Vector3{2.0f, 2.0f, 2.0f});
    group->transformMatrix = Plat::Matrix4x4::TRS(Plat::Vector3{}, Plat::Quaternion::identity, Plat::Vector3{2.0f, 2.0f, 2.0f});
    EXPECT_NEAR(group->stars.CalculateStarScreenLocalScale(0), want, want * 1e-5f);
    EXPECT_EQ(group->stars.CalculateStarScreenLocalScale(7), 0.0f);  // no such star
}

TEST_F(StarsGroupFrame, RadiusFallsBackToTheSunWhenTheCatalogueHasNone)
{
    StarsAt({0.0f, 4.0f});
    group->stars.data.starColorIndices[1] = std::numeric_limits<float>::quiet_NaN();
    float size = 0.0f;
    int space = 0;
    group->GetKeyChildRadius(0, size, space);
    EXPECT_FLOAT_EQ(MDist(size, space).GetSize(0), 696.342e6f);
    group->GetKeyChildRadius(1, size, space);
    EXPECT_TRUE(logs.Contains("unable to compute star radius : key[1] hip[101]"));
    EXPECT_FLOAT_EQ(MDist(size, space).GetSize(0), 696.342e6f);
    MDist max;
    group->GetKeyChildViewDistanceMax(1, max);
    EXPECT_NEAR(max.size(), 10.0f * StarsData::ComputeDistanceSpace16FromApparentMagnitude(-10.0f, 7.0f), 1.0f);
    EXPECT_EQ(max.space(), 16);
}

}  // namespace
}  // namespace Caelix::Stars::Tests
