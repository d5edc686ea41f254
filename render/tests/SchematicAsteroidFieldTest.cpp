/*
 * Checks an asteroid belt from its date and distance blend down to the vertices and material that
 * draw it. UpdateAt advances the age by the time since the last call, blends the realistic and
 * schematic radii, and hands the age and inner radius to the attached renderer, which lays out its
 * asteroids again when the blend changed. The mesh follows only when UpdateMesh runs, so the tests
 * call UpdateAt, then UpdateMesh, then read vertices. Size factor and opacity take another path,
 * through FinalizeView_Transform into the material. The rim points used to judge visibility are
 * tested on their own against a real view.
 */
#include "render/SchematicAsteroidField.h"

#include "platform/core/SceneObject.h"
#include "platform/gfx/Material.h"
#include "render/SimpleBelt.h"
#include "render/tests/RenderTestKit.h"
#include "platform/time/DateTime.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Caelix::MDist;
using Caelix::NebraSimpleBelt_SKV3;
using Caelix::SchematicAsteroidField;

// Metres in one astronomical unit. GetSize(0) gives a size in units of 10^0 m, so dividing by this
// turns it back into the AU the radii were set in.
constexpr float kAU = 1.495978707e11f;

struct BeltTest : testing::Test {
    Plat::Testing::TestHost host;
    SchematicAsteroidField* belt = nullptr;
    Plat::DateTime start{2020, 1, 1, 0, 0, 0};
    Plat::DateTime Plus(double days) const
    {
        Plat::DateTime out;
        EXPECT_TRUE(start.TryAddDays(days, out));
        return out;
    }
    void SetUp() override
    {
        belt = Plat::SceneObject::Create("asteroidBelt")->AddComponent<SchematicAsteroidField>();
        belt->radiusRealisticInner = MDist::CreateAU(2.1f);
        belt->radiusRealisticOuter = MDist::CreateAU(3.3f);
        belt->radiusSchematicInner = MDist::CreateAU(1.26f);
        belt->radiusSchematicOuter = MDist::CreateAU(1.44f);
    }
};

TEST_F(BeltTest, AgeFollowsTheDateWithEachStepClampedToAYear)
{
    // The first call has no earlier date to measure from, so it only sets the reference and the
    // age stays 0. Later steps count from the date of the previous call: ten years on adds 1, ten
    // years back takes 1 off, and 36.52422 days, a tenth of a 365.2422-day year, adds 0.1.
    belt->UpdateAt(start, 0.0);
    EXPECT_EQ(belt->age, 0.0f);
    belt->UpdateAt(Plus(3652.5), 0.0);  // ten years at once
    EXPECT_NEAR(belt->age, 1.0f, 1e-4f);
    belt->UpdateAt(start, 0.0);  // ten years back
    EXPECT_NEAR(belt->age, 0.0f, 1e-4f);
    belt->UpdateAt(Plus(36.52422), 0.0);
    EXPECT_NEAR(belt->age, 0.1f, 1e-4f);
}

TEST_F(BeltTest, RadiusAndInnerAspectBlendByTheDistanceFactor)
{
    belt->schematizeDistances = 0.0f;
    belt->UpdateAt(start, 0.0);
    EXPECT_NEAR(belt->radius().GetSize(0) / kAU, 3.3f, 1e-4f);
    EXPECT_NEAR(belt->innerAspect, 2.1f / 3.3f, 1e-5f);
    const int rebuilds = belt->rebuilds;
    belt->UpdateAt(start, 0.0);
    EXPECT_EQ(belt->rebuilds, rebuilds);  // unchanged blend: no rebuild
    belt->schematizeDistances = 1.0f;
    belt->UpdateAt(start, 0.0);
    EXPECT_NEAR(belt->radius().GetSize(0) / kAU, 1.44f, 1e-4f);
    EXPECT_NEAR(belt->innerAspect * 1.44f, 1.26f, 1e-4f);
    EXPECT_EQ(belt->rebuilds, rebuilds + 1);
    EXPECT_EQ(belt->shape(), Caelix::Element::Shape::Plane);
}

TEST(BeltDistances, TableRisesSteeplyAtTheEndsAndSlowlyInTheMiddle)
{
    // The table is a static member shared by the whole process, so it is emptied first; entries
    // left by a belt built in another test must not count toward the 1000.
    NebraSimpleBelt_SKV3::randomDistances.clear();
    NebraSimpleBelt_SKV3::GenerateRandomDistanes();
    const std::vector<float>& t = NebraSimpleBelt_SKV3::randomDistances;
    ASSERT_EQ(t.size(), 1000u);
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_LT(t[999], 1.0f);
    EXPECT_GT(t[999], 0.99f);
    int middle = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(t[i], t[i - 1]) << i;
        }
        // The middle 400 entries stay within 0.19 of the range, where an even table would spread
        // them over 0.4. The wider band from 0.4 to 0.6 then holds about 430 of the 1000 entries
        // instead of 200.
        if (i >= 300 && i <= 699) {
            EXPECT_GE(t[i], 0.405f) << i;
            EXPECT_LE(t[i], 0.595f) << i;
        }
        if (t[i] >= 0.4f && t[i] <= 0.6f) ++middle;
    }
    EXPECT_NEAR(middle, 430, 10);
}

// Adds a renderer and links it to the belt, so that UpdateAt drives it. The inner radius of 1 is a
// placeholder that the first UpdateAt overwrites with the inner aspect; speeds of 2 and 1 make the
// expected speed simply 2 - d.
struct BeltRenderTest : BeltTest {
    NebraSimpleBelt_SKV3* renderer = nullptr;
    void SetUp() override
    {
        BeltTest::SetUp();
        renderer = belt->sceneObject().AddComponent<NebraSimpleBelt_SKV3>();
        renderer->asteroidCount = 500;
        renderer->outerRadius = 1.0f;
        renderer->innerRadius = 1.0f;
        renderer->innerSpeed = 2.0f;
        renderer->outerSpeed = 1.0f;
        belt->nebraBelt = renderer;
    }
};

TEST_F(BeltRenderTest, AsteroidsLieBetweenTheRadiiDensestInTheMiddleAndRepeatWithTheSeed)
{
    belt->schematizeDistances = 0.0f;
    belt->UpdateAt(start, 0.0);
    const float inner = 2.1f / 3.3f;
    EXPECT_NEAR(renderer->innerRadius, inner, 1e-5f);
    const auto& a = renderer->asteroids();
    ASSERT_EQ(a.size(), 500u);
    int middle = 0;
    double radii = 0.0;
    for (const auto& x : a) {
        EXPECT_GE(x.orbitDistance, inner - 1e-5f);
        EXPECT_LE(x.orbitDistance, 1.0f);
        // Distances are in units of the outer radius, so d runs from 0 at the inner rim to 1 at
        // the outer. An asteroid at 0.818 has d = 0.5 and a speed of 1.5.
        const float d = (x.orbitDistance - inner) / (1.0f - inner);
        EXPECT_NEAR(x.orbitSpeed, 2.0f - d, 1e-4f);
        EXPECT_LE(std::fabs(x.height), renderer->thickness);
        EXPECT_GE(x.radius, renderer->asteroidRadiusMin);
        EXPECT_LE(x.radius, renderer->asteroidRadiusMax);
        radii += (x.radius - renderer->asteroidRadiusMin) / (renderer->asteroidRadiusMax - renderer->asteroidRadiusMin);
        if (d >= 0.4f && d <= 0.6f) ++middle;
    }
    // For 500 asteroids the table predicts about 215 in this band and an even spread about 100, so
    // 150 tells the two apart with room for chance.
    EXPECT_GT(middle, 150);          // 43 % of the table, 20 % of an even spread
    EXPECT_LT(radii / 500.0, 0.35);  // w^3: mostly small asteroids (mean 1/4)
    const float first = a[0].orbitDistance;

    // Unchanged blend: no rebuild; a new blend rewrites the inner radius.
    belt->UpdateAt(start, 0.0);
    EXPECT_EQ(renderer->asteroids()[0].orbitDistance, first);
    belt->schematizeDistances = 1.0f;
    belt->UpdateAt(start, 0.0);
    EXPECT_NEAR(renderer->innerRadius, 1.26f / 1.44f, 1e-5f);
    belt->schematizeDistances = 0.0f;
    belt->UpdateAt(start, 0.0);
    EXPECT_EQ(renderer->asteroids()[0].orbitDistance, first);  // the same seed, the same ring
}

TEST_F(BeltRenderTest, RingAgesWithTheDateAndItsAsteroidsMoveAlongTheirOrbits)
{
    belt->UpdateAt(start, 0.0);
    EXPECT_EQ(renderer->age, 0.0f);
    ASSERT_TRUE(renderer->mesh());
    renderer->UpdateMesh();
    const Plat::Vector3 before = renderer->mesh()->vertices()[0];
    belt->UpdateAt(Plus(36.52422), 0.0);
    EXPECT_NEAR(renderer->age, 0.1f, 1e-4f);
    renderer->UpdateMesh();
    const Plat::Vector3 after = renderer->mesh()->vertices()[0];
    const auto& x = renderer->asteroids()[0];
    // The angle turned about the ring's axis is speed times age, in radians: at speed 1.5 a tenth
    // of a year gives 0.15. atan2 jumps by a full turn at the -x axis, and the remainder removes
    // that jump.
    const float turned = std::atan2(after.z, after.x) - std::atan2(before.z, before.x);
    EXPECT_NEAR(std::remainder(turned - x.orbitSpeed * 0.1f, 6.2831855f), 0.0f, 2e-3f);
}

// A frame at real time ages the ring by about 5e-10 years: the asteroids
// drift by nothing visible and the mesh is not rebuilt each frame; the
// drift counts from the last build, so small steps add up to a rebuild.
TEST_F(BeltRenderTest, AnInvisibleDriftKeepsTheMeshAndSmallStepsAddUpToARebuild)
{
    belt->UpdateAt(start, 0.0);
    renderer->UpdateMesh();
    const std::vector<Plat::Vector3> built(renderer->mesh()->vertices().begin(), renderer->mesh()->vertices().end());
    const auto same = [&] {
        const auto now = renderer->mesh()->vertices();
        return std::equal(now.begin(), now.end(), built.begin(), built.end(),
                          [](const Plat::Vector3& a, const Plat::Vector3& b) { return a.x == b.x && a.z == b.z; });
    };
    // The fastest drift a unit of age, as the mesh's own asteroids have it.
    float fastest = 0.0f, smallest = 1.0f;
    for (const auto& a : renderer->asteroids()) {
        fastest = std::max(fastest, std::fabs(a.orbitSpeed * a.orbitDistance));
        smallest = std::min(smallest, a.radius);
    }
    ASSERT_GT(fastest, 0.0f);
    // Age that moves the fastest asteroid by a tenth of the drift that counts as visible, measured
    // against the smallest asteroid. Ten such steps reach the limit; the bound of 11 below leaves
    // one for rounding, and the cap of 100 ends the loop if no rebuild comes.
    const float step = 0.1f * Caelix::SimpleBelt::VisibleDriftOfRadius * smallest * renderer->sizeScale / fastest;
    int steps = 0;
    while (same() && steps < 100) {
        renderer->age += step;
        renderer->UpdateMesh();
        ++steps;
    }
    EXPECT_GT(steps, 5) << "a tenth of the visible drift a step is kept";
    EXPECT_LE(steps, 11) << "ten of them add up to a rebuild";
    // A new asteroid scale rebuilds at once.
    const std::vector<Plat::Vector3> scaled(renderer->mesh()->vertices().begin(), renderer->mesh()->vertices().end());
    // The age is left alone here, so a moved vertex can come only from the new scale.
    renderer->sizeScale *= 1.5f;
    renderer->UpdateMesh();
    EXPECT_NE(renderer->mesh()->vertices()[1].x, scaled[1].x);
}

TEST_F(BeltRenderTest, MaterialTakesTheSizeFactorAndTheOpacity)
{
    belt->UpdateAt(start, 0.0);
    belt->schematizeSizes = 0.5f;
    belt->opacity = 0.0f;
    belt->FinalizeView_Transform();
    EXPECT_FLOAT_EQ(renderer->material->GetFloat("_Scale"), 0.5f * belt->transformScale());
    // Opacity reaches this material through the colour channels: at 0 the red and green are 0, at
    // 1 the red is 1.
    const Plat::Color c = renderer->material->GetColor("_Color");
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.g, 0.0f);
    belt->opacity = 1.0f;
    belt->FinalizeView_Transform();
    EXPECT_EQ(renderer->material->GetColor("_Color").r, 1.0f);
}

TEST(BeltRims, RingIsVisibleBetweenItsNearestAndFarthestRimPointsOnScreen)
{
    Plat::Testing::TestHost host;
    Caelix::RenderTests::RenderScene world(host);
    world.Start();
    Caelix::View& view = *world.view;
    SchematicAsteroidField::CircPoints rim;
    // The ring's centre 5 units ahead, radius 1, flat in the xz plane.
    rim.UpdateViewNearFar(view, 1.0f, Plat::Vector3(0.0f, 0.0f, -5.0f), Plat::Quaternion::identity);
    EXPECT_TRUE(rim.onScreen);
    EXPECT_NEAR(rim.nearDist, 4.0f, 1e-4f);
    EXPECT_NEAR(rim.farDist, 6.0f, 1e-4f);
    // Behind the camera: no point on screen.
    rim.UpdateViewNearFar(view, 1.0f, Plat::Vector3(0.0f, 0.0f, 5.0f), Plat::Quaternion::identity);
    EXPECT_FALSE(rim.onScreen);
    const auto& p = SchematicAsteroidField::CircPoints::points();
    EXPECT_NEAR((p[32] - Plat::Vector3::right).magnitude(), 0.0f, 1e-6f);
    // Entry 64 is the -z point, the farthest one in the first case above. Since the table holds it
    // exactly, the distance of 6 is met without a sampling error.
    EXPECT_NEAR((p[64] + Plat::Vector3::forward).magnitude(), 0.0f, 1e-6f);
}

}  // namespace
