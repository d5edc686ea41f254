/*
 * Checks the arithmetic of a parent and child transform, and the change tracking behind it. The
 * fixture gives the parent an offset, a quarter turn and a scale of 2, so a step left out or done
 * in the wrong order shows up in the results. World values are derived from the chain of local
 * ones, while matrices are cached and must be refreshed whenever an ancestor changes. Several
 * tests therefore read a value first, change something above it, and then read again.
 */
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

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
    // The parent moves after the child is attached, so the child's world placement has to follow
    // from the chain. The child's own position is local: one unit along the parent's z.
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
    // The three conversions differ in what they apply. A point gets scale, rotation and offset,
    // giving (12, 0, 0); a direction gets rotation only and keeps its length; a vector gets scale
    // and rotation but no offset, giving (2, 0, 0).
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
    // Both are taken before the parent changes, as the values to be kept.
    const Vector3 world = child->transform().position();
    const Quaternion rot = child->transform().rotation();

    // The new parent is only offset by (0, 5, 0), so to stay at (12, 0, 0) the child's local
    // position becomes (12, -5, 0), and its local rotation and scale take over what the old parent
    // supplied.
    child->SetParent(other, true);
    ExpectNear(child->transform().position(), world);
    EXPECT_NEAR(Quaternion::Angle(child->transform().rotation(), rot), 0.0f, 0.05f);
    ExpectNear(child->transform().lossyScale(), Vector3(2, 2, 2));

    child->SetParent(parent, false);  // local values kept: world changes
    // The local (12, -5, 0) is doubled to (24, -10, 0), turned to (0, -10, -24) and offset, which
    // gives (10, -10, -24).
    ExpectNear(child->transform().position(),
               Vector3(10, 0, 0) + Quaternion::Euler(0, 90, 0) * (Vector3(12, -5, 0) * 2.0f));

    child->SetParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    // A detached object goes to the end of the root list.
    EXPECT_EQ(host.scene().GetRoot(host.scene().rootCount() - 1), child);
}

TEST_F(Transforms, HasChangedIsSetOnSelfAndDescendants)
{
    // The setup has already moved both transforms, so the flags are cleared before anything is
    // checked.
    parent->transform().hasChanged = false;
    child->transform().hasChanged = false;
    child->transform().localPosition(Vector3(1, 1, 1));
    // A change is passed down to descendants and never up to the parent.
    EXPECT_FALSE(parent->transform().hasChanged);
    EXPECT_TRUE(child->transform().hasChanged);
    child->transform().hasChanged = false;
    parent->transform().Rotate(Vector3(0, 10, 0));
    EXPECT_TRUE(child->transform().hasChanged);
}

// A second change made while the subtree is still marked from the first one
// walks nothing, so whatever happened in between must leave it marked and
// its matrices fresh.
TEST_F(Transforms, ChangeAfterAChangeMarksWhatHappenedInBetween)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below can't capture anything and work only on
        // the two objects passed in.
        void (*between)(SceneObject& child, SceneObject& grandchild);
    };
    const Case cases[] = {
        {"nothing", [](SceneObject&, SceneObject&) {}},
        {"child flag cleared", [](SceneObject& c, SceneObject&) { c.transform().hasChanged = false; }},
        {"grandchild flag cleared", [](SceneObject&, SceneObject& g) { g.transform().hasChanged = false; }},
        {"flag cleared by copy",
         [](SceneObject& c, SceneObject&) {
             // Clears the flag by assigning another flag object instead of a bool, which is a
             // separate way in that must be noticed too.
             Plat::Transform::ChangedFlag unchanged;
             c.transform().hasChanged = unchanged;
         }},
        {"object made below", [](SceneObject& c, SceneObject&) { SceneObject::Create("N", &c); }},
        {"grandchild matrix read", [](SceneObject&, SceneObject& g) { (void)g.transform().localToWorldMatrix(); }},
        {"grandchild inverse read", [](SceneObject&, SceneObject& g) { (void)g.transform().worldToLocalMatrix(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* g = host.scene().CreateObject("G", child);
        g->transform().localPosition(Vector3(0, 3, 0));
        Plat::Transform& p = parent->transform();
        (void)g->transform().worldToLocalMatrix();
        // The matrix read just above leaves the caches fresh, so this first change has a clean
        // subtree to mark.
        p.localPosition(Vector3(10, 0, 1));
        c.between(*child, *g);
        // The change under test: it must reach everything below even though the subtree was marked
        // a moment ago and then disturbed.
        p.localPosition(Vector3(10, 0, 2));

        std::vector<SceneObject*> below{child};
        // Goes by index because the vector grows while it is walked, which would invalidate
        // iterators. Walking the real children also picks up the object one of the cases adds.
        for (std::size_t i = 0; i < below.size(); ++i) {
            for (std::size_t k = 0; k < below[i]->childCount(); ++k) below.push_back(below[i]->GetChild(k));
        }
        for (SceneObject* o : below) EXPECT_TRUE(o->transform().hasChanged) << o->name;
        // Rebuilt from the local values, parent first, without reading a cached matrix of the
        // child or grandchild. A stale cache therefore can't agree with it by accident.
        const Plat::Matrix4x4 expected =
            p.localToWorldMatrix() *
            Plat::Matrix4x4::TRS(child->transform().localPosition(), child->transform().localRotation(),
                                 child->transform().localScale()) *
            Plat::Matrix4x4::TRS(Vector3(0, 3, 0), Quaternion::identity, Vector3::one);
        EXPECT_EQ(g->transform().localToWorldMatrix(), expected);
        EXPECT_EQ(g->transform().worldToLocalMatrix(), expected.inverse());
        Plat::Object::DestroyImmediate(g);
    }
}

TEST_F(Transforms, CachedMatricesRefreshAfterParentMoves)
{
    // Stored as a copy, so it keeps the old values. The read also fills the cache that the
    // parent's move must then make stale.
    const Plat::Matrix4x4 before = child->transform().localToWorldMatrix();
    parent->transform().position(Vector3(0, 0, 0));
    EXPECT_NE(before, child->transform().localToWorldMatrix());
    ExpectNear(child->transform().position(), Vector3(2, 0, 0));
    // Undoing the parent's turn and scale takes (4, 0, 0) to (0, 0, 2), and subtracting the
    // child's own offset leaves (0, 0, 1).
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
    // The axis is the world's x, which turns up from +y to +z. After the quarter turn the object's
    // own x points along -z, so a turn about that axis would give a different result.
    o->transform().Rotate(Vector3(1, 0, 0), 90.0f, Plat::Space::World);
    ExpectNear(o->transform().up(), Vector3(0, 0, 1));
}

}  // namespace
