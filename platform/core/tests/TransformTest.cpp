#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

using Plat::Quaternion;
using Plat::SceneObject;
using Plat::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct Transforms : testing::Test {
    Plat::Testing::TestHost host;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    void SetUp() override
    {
        parent = host.scene().CreateObject("P");
        child = host.scene().CreateObject("C", parent);
        parent->transform().localPosition(Vector3(10, 0, 0));
        parent->transform().localRotation(Quaternion::Euler(0, 90, 0));
        parent->transform().localScale(Vector3(2, 2, 2));
        child->transform().localPosition(Vector3(0, 0, 1));
    }
};

TEST_F(Transforms, WorldFollowsParentChain)
{
    // +z turned 90 degrees about y is +x; scaled by 2; offset by the parent.
    ExpectNear(child->transform().position(), Vector3(12, 0, 0));
    ExpectNear(child->transform().forward(), Vector3(1, 0, 0));
    ExpectNear(child->transform().lossyScale(), Vector3(2, 2, 2));
    ExpectNear(parent->transform().TransformPoint(Vector3(0, 0, 1)), Vector3(12, 0, 0));
    ExpectNear(parent->transform().TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    ExpectNear(parent->transform().TransformVector(Vector3(0, 0, 1)), Vector3(2, 0, 0));
}

TEST_F(Transforms, InverseOperationsRoundTrip)
{
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.5f, 100}};
    const Plat::Transform& t = child->transform();
    for (const Vector3& p : points) {
        ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
        ExpectNear(t.InverseTransformDirection(t.TransformDirection(p)), p);
        ExpectNear(t.InverseTransformVector(t.TransformVector(p)), p);
    }
    // Setting the world position writes the matching local one.
    child->transform().position(Vector3(10, 4, 0));
    ExpectNear(child->transform().localPosition(), Vector3(0, 2, 0));
    ExpectNear(child->transform().position(), Vector3(10, 4, 0));
}

TEST_F(Transforms, SetParentKeepsOrResetsWorldPlacement)
{
    SceneObject* other = host.scene().CreateObject("O");
    other->transform().localPosition(Vector3(0, 5, 0));
    const Vector3 world = child->transform().position();
    const Quaternion rot = child->transform().rotation();

    child->SetParent(other, true);
    ExpectNear(child->transform().position(), world);
    EXPECT_NEAR(Quaternion::Angle(child->transform().rotation(), rot), 0.0f, 0.05f);
    ExpectNear(child->transform().lossyScale(), Vector3(2, 2, 2));

    child->SetParent(parent, false);  // local values kept: world changes
    ExpectNear(child->transform().position(), Vector3(10, 0, 0) + Quaternion::Euler(0, 90, 0) * (Vector3(12, -5, 0) * 2.0f));

    child->SetParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(host.scene().GetRoot(host.scene().rootCount() - 1), child);
}

TEST_F(Transforms, HasChangedIsSetOnSelfAndDescendants)
{
    parent->transform().hasChanged = false;
    child->transform().hasChanged = false;
    child->transform().localPosition(Vector3(1, 1, 1));
    EXPECT_FALSE(parent->transform().hasChanged);
    EXPECT_TRUE(child->transform().hasChanged);
    child->transform().hasChanged = false;
    parent->transform().Rotate(Vector3(0, 10, 0));
    EXPECT_TRUE(child->transform().hasChanged);
}

TEST_F(Transforms, CachedMatricesRefreshAfterParentMoves)
{
    const Plat::Matrix4x4 before = child->transform().localToWorldMatrix();
    parent->transform().position(Vector3(0, 0, 0));
    EXPECT_NE(before, child->transform().localToWorldMatrix());
    ExpectNear(child->transform().position(), Vector3(2, 0, 0));
    ExpectNear(child->transform().worldToLocalMatrix().MultiplyPoint3x4(Vector3(4, 0, 0)), Vector3(0, 0, 1));
}

TEST_F(Transforms, LookAtAndRotateTurnTheAxes)
{
    SceneObject* o = host.scene().CreateObject("L");
    o->transform().LookAt(Vector3(0, 0, -10));
    ExpectNear(o->transform().forward(), Vector3(0, 0, -1));
    o->transform().LookAt(Vector3(0, 0, 0));  // at its own position: unchanged
    ExpectNear(o->transform().forward(), Vector3(0, 0, -1));
    o->transform().rotation(Quaternion::identity);
    o->transform().Rotate(Vector3(0, 90, 0));
    ExpectNear(o->transform().forward(), Vector3(1, 0, 0));
    o->transform().Rotate(Vector3(1, 0, 0), 90.0f, Plat::Space::World);
    ExpectNear(o->transform().up(), Vector3(0, 0, 1));
}

}  // namespace
