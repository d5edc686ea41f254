#include "render/SchematicAsteroidField.h"

#include "platform/core/SceneObject.h"
#include "platform/time/DateTime.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using Caelix::MDist;
using Caelix::SchematicAsteroidField;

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

}  // namespace
