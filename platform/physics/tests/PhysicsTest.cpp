// Ray casts, layer rule and character moves against spheres and height fields.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Plat::Vector3;

// The collision matrix is reached through static calls and outlives a test, so it is reset on both
// sides: a pair of layers left ignored would change what a later test's character bumps into. The
// helpers return raw component pointers that the tests use but do not delete.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Plat::Physics::ResetCollisionMatrix(); }
    void TearDown() override { Plat::Physics::ResetCollisionMatrix(); }

    Plat::SphereCollider* Sphere(const Vector3& at, float radius, int layer = 0)
    {
        auto* o = Plat::SceneObject::Create("Sphere");
        o->layer(layer);
        o->transform().position(at);
        auto* s = o->AddComponent<Plat::SphereCollider>();
        s->radius = radius;
        return s;
    }
    // A flat 10 x 10 field at height y, corner at (-5, y, -5).
    Plat::HeightFieldCollider* Field(float y, int layer = 0)
    {
        auto* o = Plat::SceneObject::Create("Field");
        o->layer(layer);
        o->transform().position(Vector3(-5.0f, y, -5.0f));
        auto* f = o->AddComponent<Plat::HeightFieldCollider>();
        // Samples are fractions of size.y: a sample of 0.5 stands 0.5 * 4 = 2 m above the field's
        // base.
        f->size = Vector3(10.0f, 4.0f, 10.0f);
        // Eleven samples span 10 m in ten steps, so they lie 1 m apart and sample (5, 5) falls on
        // world x = 0, z = 0.
        f->SetResolution(11, 11);
        return f;
    }
    Plat::CharacterController* Character(const Vector3& at, int layer = 0)
    {
        auto* o = Plat::SceneObject::Create("Character");
        o->layer(layer);
        o->transform().position(at);
        auto* c = o->AddComponent<Plat::CharacterController>();
        // Half the height, 0.8, is the rest height of the centre above flat ground; the radius,
        // 0.4, adds to a sphere's radius for side contact. The expected numbers below depend on
        // both.
        c->height = 1.6f;
        c->radius = 0.4f;
        return c;
    }

    Plat::Testing::TestHost host;
};

// The farther sphere is created first, so returning the first collider made would fail the
// nearest-hit check. Hits lie on the near surface: 5 - 1 = 4 and 10 - 1 = 9.
TEST_F(PhysicsTest, RaycastFindsNearestColliderOnMaskedLayer)
{
    Sphere(Vector3(0, 0, 10), 1.0f, 3);
    Sphere(Vector3(0, 0, 5), 1.0f, 4);
    Plat::RaycastHit hit;
    ASSERT_TRUE(Plat::Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    // Only bit 3 is set, so the ray passes through the nearer sphere on layer 4.
    ASSERT_TRUE(Plat::Physics::Raycast(Vector3::zero, Vector3::forward, hit, Plat::Physics::Infinity, 1u << 3));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    // A limit of 3 ends short of the nearest surface at 4.
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3::zero, Vector3::forward, hit, 3.0f));
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3::zero, Vector3::back, hit));
}

// The sphere stays in the forward ray's path throughout, so each refusal comes from the bad
// argument or from the collider's state, and not from an empty scene.
TEST_F(PhysicsTest, RaycastRefusesBadInputAndSkipsDisabledAndTriggers)
{
    Plat::SphereCollider* s = Sphere(Vector3(0, 0, 5), 1.0f);
    Plat::RaycastHit hit;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3::zero, Vector3::forward, hit, nan));
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3::zero, Vector3::zero, hit));
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3(nan, 0, 0), Vector3::forward, hit));
    s->isTrigger = true;
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3::zero, Vector3::forward, hit, Plat::Physics::Infinity,
                                        Plat::Physics::AllLayers, Plat::QueryTriggerInteraction::Ignore));
    // The same trigger is hit with the default arguments: skipping triggers has to be asked for.
    EXPECT_TRUE(Plat::Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    s->isTrigger = false;
    s->enabled(false);
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3::zero, Vector3::forward, hit));
}

TEST_F(PhysicsTest, RaycastDownHitsHeightFieldSurface)
{
    Plat::HeightFieldCollider* f = Field(0.0f);
    f->SetHeight(5, 5, 0.5f);  // a 2 m bump at the centre
    Plat::RaycastHit hit;
    ASSERT_TRUE(Plat::Physics::Raycast(Vector3(0, 100, 0), Vector3::down, hit));
    EXPECT_NEAR(hit.distance, 98.0f, 1e-3f);
    // The bump slopes down to zero at the neighbouring samples 1 m away, so at (3, 3) the ground
    // is flat: the full 100 m and a normal straight up.
    ASSERT_TRUE(Plat::Physics::Raycast(Vector3(3, 100, 3), Vector3::down, hit));
    EXPECT_NEAR(hit.distance, 100.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // A slanted ray meets the bump's flank.
    ASSERT_TRUE(Plat::Physics::Raycast(Vector3(-4, 1, 0), Vector3::right, hit));
    // Along z = 0 the flank climbs from 0 m at x = -1 to 2 m at x = 0, so a ray at 1 m meets it
    // about halfway.
    EXPECT_GT(hit.point.x, -1.0f);
    EXPECT_LT(hit.point.x, 0.0f);
    // The field ends at x = 5, so a ray at x = 20 has nothing below it.
    EXPECT_FALSE(Plat::Physics::Raycast(Vector3(20, 100, 0), Vector3::down, hit));
}

// Rays are clipped to the field's height range, kept between rays: every
// way of changing the samples renews it (a level ray at 1 m over a flat
// field hits only while a bump reaches it).
TEST_F(PhysicsTest, HeightFieldRaysFollowTheSamplesAsTheyChange)
{
    Plat::HeightFieldCollider* f = Field(0.0f);
    const auto hits = [] {
        Plat::RaycastHit hit;
        return Plat::Physics::Raycast(Vector3(-4, 1, 0), Vector3::right, hit);
    };
    EXPECT_FALSE(hits());
    f->SetHeight(5, 5, 0.5f);  // 2 m high
    EXPECT_TRUE(hits());
    f->SetHeight(5, 5, 0.0f);
    EXPECT_FALSE(hits());
    // With equal indices, 5 * 11 + 5 is the same sample whichever axis is stored first.
    f->heights[5 * 11 + 5] = 0.5f;  // written directly, then told
    f->HeightsChanged();
    EXPECT_TRUE(hits());
    // Unlike a direct write to heights, a change of size needs no HeightsChanged call: 0.5 * 1 =
    // 0.5 m, below the ray.
    f->size.y = 1.0f;  // the bump now 0.5 m high
    EXPECT_FALSE(hits());
    f->size.y = 4.0f;
    EXPECT_TRUE(hits());
    std::vector<float> flat(11 * 11, 0.0f);
    f->heights = flat;  // replaced whole, then told
    f->HeightsChanged();
    EXPECT_FALSE(hits());
    // Three samples over 10 m lie 5 m apart, so (1, 1) is the new centre. The ray starts above the
    // wider flank, which is 0.4 m high at x = -4.
    f->SetResolution(3, 3);
    f->SetHeight(1, 1, 0.5f);
    EXPECT_TRUE(hits());
}

TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndResets)
{
    EXPECT_FALSE(Plat::Physics::GetIgnoreLayerCollision(2, 7));
    Plat::Physics::IgnoreLayerCollision(2, 7);
    // Set as (2, 7) and read as (7, 2): one call must cover both orders.
    EXPECT_TRUE(Plat::Physics::GetIgnoreLayerCollision(7, 2));
    EXPECT_EQ(Plat::Physics::GetLayerCollisionMask(2) & (1u << 7), 0u);
    // A layer out of range reads as ignored.
    EXPECT_TRUE(Plat::Physics::GetIgnoreLayerCollision(-1, 2));
    Plat::Physics::IgnoreLayerCollision(40, 2);  // ignored
    Plat::Physics::ResetCollisionMatrix();
    EXPECT_FALSE(Plat::Physics::GetIgnoreLayerCollision(2, 7));
}

TEST_F(PhysicsTest, CharacterFallsOntoGroundAndStandsThere)
{
    Field(0.0f);
    Plat::CharacterController* c = Character(Vector3(0, 3, 0));
    // The capsule has 2.2 m to fall and is pushed down 20 m in all, so most moves press on ground
    // already reached; they must not sink it.
    for (int i = 0; i < 20; ++i) c->Move(Vector3(0, -1, 0));
    // The capsule's bottom (centre - 0.8) rests on the ground.
    EXPECT_NEAR(c->transform().position().y, 0.8f, 1e-3f);
    EXPECT_TRUE(c->isGrounded());
}

TEST_F(PhysicsTest, CharacterIsBlockedBySphereAndIgnoresOtherLayers)
{
    Sphere(Vector3(0, 0, 3), 1.0f, 5);
    Plat::CharacterController* c = Character(Vector3(0, 0, 0), 5);
    c->Move(Vector3(0, 0, 5));
    // Contact is at the sum of the radii, 1 + 0.4 = 1.4, before the sphere's centre at z = 3.
    EXPECT_NEAR(c->transform().position().z, 3.0f - 1.4f, 1e-3f);
    EXPECT_NE(c->collisionFlags & Plat::CollisionSides, 0);

    Plat::Physics::IgnoreLayerCollision(5, 5);
    // With layer 5 ignoring itself the sphere no longer blocks: 1.6 + 5 = 6.6, beyond its far
    // side.
    c->Move(Vector3(0, 0, 5));
    EXPECT_NEAR(c->transform().position().z, 6.6f, 1e-3f);
}

TEST_F(PhysicsTest, CharacterClimbsGentleSlopeButNotWall)
{
    // One step of 0.025 * 4 m gives the ramp 0.1 m per metre. Sample 8 (x = 3) is 0.8 m high and
    // sample 9 (x = 4) is 4 m, so the wall rises between them.
    Plat::HeightFieldCollider* f = Field(0.0f);
    // A ramp rising 0.1 m per metre along +x, and a wall at x = 4.
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j) f->SetHeight(i, j, i >= 9 ? 1.0f : 0.025f * static_cast<float>(i));
    // At x = -4 the ramp is 0.1 m high, so the character starts just touching it.
    Plat::CharacterController* c = Character(Vector3(-4, 0.8f + 0.1f, 0));
    // Unhindered, the moves would add 10 m and end at x = 6, past the wall; the downward part
    // keeps the character pressed to the ramp.
    for (int i = 0; i < 20; ++i) c->Move(Vector3(0.5f, -0.2f, 0));
    const Vector3 p = c->transform().position();
    EXPECT_LT(p.x, 4.0f);  // stopped by the wall
    // Getting past x = 2 shows that the ramp itself did not stop it.
    EXPECT_GT(p.x, 2.0f);
    EXPECT_LT(p.y, 3.0f);  // did not climb it (its top stands at 4 m)
}

TEST_F(PhysicsTest, CharacterIgnoresNonFiniteMotion)
{
    Plat::CharacterController* c = Character(Vector3(1, 2, 3));
    // An infinite step must leave the transform as it was, not fill it with non-finite values.
    c->Move(Vector3(std::numeric_limits<float>::infinity(), 0, 0));
    EXPECT_EQ(c->transform().position(), Vector3(1, 2, 3));
}

}  // namespace
