// Writes that store what is already there change nothing: the change flag,
// the cached matrices and the component look-up stay as they were.

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Plat::Quaternion;
using Plat::SceneObject;
using Plat::Vector3;

namespace {

class Marker : public Plat::Behaviour {};
class OtherMarker : public Plat::Behaviour {};

struct UnchangedWrites : testing::Test {
    // The parent gets a position, rotation and scale that are all non-trivial, so a wrong or stale
    // matrix would show in the child's world position.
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
        child->transform().localPosition(Vector3(1, 2, 3));
        (void)child->transform().position();
        // The flags are cleared last because the writes above set them; from here on each test
        // sees only what its own writes do.
        parent->transform().hasChanged = false;
        child->transform().hasChanged = false;
    }
};

TEST_F(UnchangedWrites, SameValuesLeaveHasChangedClearOnSelfAndChildren)
{
    Plat::Transform& p = parent->transform();
    p.localPosition(Vector3(10, 0, 0));
    p.localRotation(p.localRotation());
    p.localScale(Vector3(2, 2, 2));
    p.SetLocalPositionAndRotation(p.localPosition(), p.localRotation());
    // Here the values come from the world-space getters, so reading a pose and writing it back has
    // to count as no change too.
    p.SetPositionAndRotation(p.position(), p.rotation());
    EXPECT_FALSE(p.hasChanged);
    EXPECT_FALSE(child->transform().hasChanged);
}

TEST_F(UnchangedWrites, AnyDifferentComponentStillMarksTheSubtree)
{
    struct Case {
        const char* what;
        void (*write)(Plat::Transform&);
    };
    // All cases run in order on the same parent, which is not reset: each write is compared with
    // what the case before it left behind. The 1e-30 step has to count as a change, so a
    // comparison with a tolerance would fail here. The "pair" case hands back the current rotation
    // and alters only the position, so one differing half is enough.
    const Case cases[] = {
        {"position y", [](Plat::Transform& t) { t.localPosition(Vector3(10, 1e-30f, 0)); }},
        {"position -0", [](Plat::Transform& t) { t.localPosition(Vector3(10, -0.0f, 0)); }},
        {"rotation", [](Plat::Transform& t) { t.localRotation(Quaternion::Euler(0, 91, 0)); }},
        {"scale z", [](Plat::Transform& t) { t.localScale(Vector3(2, 2, 2.5f)); }},
        {"pair", [](Plat::Transform& t) { t.SetLocalPositionAndRotation(Vector3(10, 0, 1), t.localRotation()); }},
        {"NaN", [](Plat::Transform& t) { t.localPosition(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared on every pass, since the case before has set both flags.
        parent->transform().hasChanged = false;
        child->transform().hasChanged = false;
        c.write(parent->transform());
        EXPECT_TRUE(parent->transform().hasChanged);
        EXPECT_TRUE(child->transform().hasChanged);
    }
}

TEST_F(UnchangedWrites, WorldPositionFollowsAChangeAfterAnUnchangedWrite)
{
    Plat::Transform& p = parent->transform();
    p.localPosition(Vector3(10, 0, 0));
    const Vector3 before = child->transform().position();
    p.localPosition(Vector3(20, 0, 0));
    const Vector3 after = child->transform().position();
    // The parent's own translation is added after its rotation and scale, so moving it by 10 moves
    // the child by 10 whatever those are.
    EXPECT_NEAR(after.x - before.x, 10.0f, 1e-4f);
}

TEST_F(UnchangedWrites, MissingComponentIsFoundOnceAdded)
{
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    // The second look-up may be answered from a remembered miss, which AddComponent then has to
    // drop.
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    Marker* added = child->AddComponent<Marker>();
    EXPECT_EQ(child->GetComponent<Marker>(), added);
    // A miss for another type sits between two hits, so remembering it must not hide Marker.
    EXPECT_EQ(child->GetComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(child->GetComponent<Marker>(), added);
    // A component that is not the one remembered missing is still looked for.
    EXPECT_EQ(child->GetComponent<Plat::Behaviour>(), added);
}

TEST_F(UnchangedWrites, LayerWriteOfTheSameValueKeepsIt)
{
    child->layer(5);
    child->layer(5);
    EXPECT_EQ(child->layer(), 5);
    // The capture has to exist before the refused write, or its message would be missed.
    Plat::Testing::LogCapture log;
    child->layer(40);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_TRUE(log.Contains("Layer out of range [40] on [C]"));
}

}  // namespace
