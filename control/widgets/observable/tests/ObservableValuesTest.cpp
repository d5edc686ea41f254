// The observable holders: change only on a real change, held-back notices,
// re-sending, the eased followers and the reference holders' equality and
// frame stamps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/widgets/observable/ObjectValue.h"
#include "control/widgets/observable/UI_StatsTween.h"
#include "control/widgets/observable/UI_Stats_Value.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace CaelixControl {
// Stand-ins for the scene's bodies and star records.
class SolarBody : public Plat::Behaviour {};
// Carries a key only so that two records can have equal contents at different addresses.
struct StarInfo {
    int key = 0;
};
}  // namespace CaelixControl

namespace {
// Adds no behaviour of its own; it gives the tweens a live component as owner.
class WidgetStandIn : public Plat::Behaviour {};
}  // namespace

namespace {

using namespace CaelixControl;

TEST(UI_Stats_Value, FiresOnlyOnRealChanges)
{
    UI_Stats_Value b;
    int fired = 0;
    b.change.Add([&] { ++fired; });
    // The value starts as false, so this write changes nothing and stays silent.
    b.v(false);
    EXPECT_EQ(fired, 0);
    b.v(true);
    b.v(true);
    EXPECT_EQ(fired, 1);
    b.v(false);
    b.v(true);
    EXPECT_EQ(fired, 3);
}

TEST(UI_Stats_Value, HeldBackChangesGiveOneNoticeWhenSwitchedOn)
{
    UI_Stats_Value b;
    std::vector<bool> seen;
    // Records the value at the moment of firing, which shows that the single late notice carries
    // the final state and not the first held-back one.
    b.change.Add([&] { seen.push_back(b.v()); });
    b.changeEnabled(false);
    b.v(true);
    b.v(false);
    b.v(true);
    EXPECT_TRUE(seen.empty());
    b.changeEnabled(true);
    EXPECT_EQ(seen, std::vector<bool>{true});
    // Off and on again with no write between: the earlier notice was used up, so nothing more is
    // sent.
    b.changeEnabled(false);
    b.changeEnabled(true);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(UI_Stats_Value, ChangesWithoutAHandlerLeaveNoNotice)
{
    UI_Stats_Value b;
    b.changeEnabled(false);
    // The handler is added only after this write, so no held-back notice is recorded for it to
    // receive later.
    b.v(true);
    int fired = 0;
    b.change.Add([&] { ++fired; });
    b.changeEnabled(true);
    EXPECT_EQ(fired, 0);
}

TEST(UI_Stats_Value, SendUpdatesFiresWithoutAChangeAndWhileHeldBack)
{
    UI_Stats_Value b;
    int fired = 0;
    b.sendUpdates();  // no handler: nothing
    b.change.Add([&] { ++fired; });
    b.sendUpdates();
    b.changeEnabled(false);
    b.sendUpdates();
    // The two calls made with a handler present count, including the one with notifications off.
    EXPECT_EQ(fired, 2);
}

TEST(UI_Stats_Value, HandlersRunInOrderOnTheListAsItStood)
{
    UI_Stats_Value b;
    std::string order;
    auto second = [&] { order += "b"; };
    b.change.Add([&] {
        order += "a";
        // Grows the handler list while it is being run. The new handler must wait for the next
        // firing, so the first order is "ab" without "late".
        b.change.Add([&] { order += "late"; });
    });
    Plat::Event<>::Token t = b.change.Add(second);
    b.v(true);
    EXPECT_EQ(order, "ab");
    b.change.Remove(t);
    order.clear();
    b.v(false);
    // With the second handler removed, "a" is followed by the one added in the first firing. The
    // copy added during this firing does not run yet.
    EXPECT_EQ(order, "alate");
}

TEST(UI_Stats_Value, NestedWriteCompletesBeforeTheOuterFiringGoesOn)
{
    UI_Stats_Value a, b;
    std::string order;
    a.change.Add([&] {
        order += "a1";
        b.v(true);
    });
    a.change.Add([&] { order += "a2"; });
    b.change.Add([&] { order += "b"; });
    a.v(true);
    // Firing is depth first: the write to b inside a's first handler runs b's handlers to the end
    // before a's second handler gets its turn.
    EXPECT_EQ(order, "a1ba2");
}

class StatsTweenTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so the host's scene exists and the null default of
    // owner is replaced.
    StatsTweenTest() { owner = host.scene().CreateObject("Widget")->AddComponent<WidgetStandIn>(); }
    // Steps frames until the float reaches `target` (bounded); returns the
    // seconds that took.
    double RunUntil(UI_StatsTween_Value& value, float target)
    {
        double seconds = 0.0;
        // Gives up after 600 frames, about 10 s, so a stuck tween fails the caller's check instead
        // of hanging. The exact comparison needs the tween to land precisely on its end value.
        for (int i = 0; i < 600 && value.v() != target; ++i) {
            host.Step();
            seconds += 1.0 / 60.0;
        }
        return seconds;
    }
    Plat::Testing::TestHost host;
    Plat::Component* owner = nullptr;
};

TEST_F(StatsTweenTest, AReversalTakesTheShareOfTheRunThatIsLeft)
{
    UI_Stats stats;
    UI_StatsTween tween(stats, owner);
    // Start at 0.5 with the boolean on, then turn it off: 0.5 x 0.2 s.
    stats.over.v(true);
    // Ends the upward run that the write to true has just started; otherwise it would go on moving
    // the float away from the 0.5 set next.
    tween.over.Stop(false);
    tween.over.v(0.5f);
    stats.over.v(false);
    ASSERT_TRUE(tween.over.t.isActive());
    EXPECT_NEAR(tween.over.t.duration(), 0.1f, 1e-6);
    EXPECT_EQ(tween.over.t.ease(), Plat::Ease::OutSine);
    // Time is counted in whole frames, so the end may be seen a little late or early; the
    // tolerance is two and a half frames.
    EXPECT_NEAR(RunUntil(tween.over, 0.0f), 0.1, 2.5 / 60.0);
    EXPECT_EQ(tween.over.v(), 0.0f);
    EXPECT_FALSE(tween.over.t.isActive());

    tween.over.v(0.25f);
    stats.over.v(true);
    // From 0.25 up to 1 leaves 0.75 of the run: 0.75 x 0.2 s = 0.15 s.
    EXPECT_NEAR(tween.over.t.duration(), 0.15f, 1e-6);
    RunUntil(tween.over, 1.0f);
    EXPECT_EQ(tween.over.v(), 1.0f);
}

TEST_F(StatsTweenTest, EveryStepThatMovesFiresChange)
{
    UI_Stats stats;
    UI_StatsTween tween(stats, owner);
    int fired = 0;
    tween.sel.change.Add([&] { ++fired; });
    stats.sel.v(true);
    RunUntil(tween.sel, 1.0f);
    EXPECT_GE(fired, 5);  // 0.2 s at 60 frames a second
    // The three followers are independent: running sel leaves the other two at 0.
    EXPECT_EQ(tween.over.v(), 0.0f);
    EXPECT_EQ(tween.down.v(), 0.0f);
}

TEST_F(StatsTweenTest, StopFreezesOrSnaps)
{
    UI_Stats stats;
    UI_StatsTween tween(stats, owner);
    stats.down.v(true);
    // Four frames are about 0.067 s of a 0.2 s run, so the float is strictly between its ends.
    host.Step(4);
    const float mid = tween.down.v();
    ASSERT_GT(mid, 0.0f);
    ASSERT_LT(mid, 1.0f);
    tween.down.Stop(false);
    // Half a second is longer than a full run, so a tween that was still alive would have moved
    // the float.
    host.Step(30);
    EXPECT_EQ(tween.down.v(), mid);

    int fired = 0;
    tween.down.change.Add([&] { ++fired; });
    // No tween is running any more, yet the snap to the boolean still happens and fires once. The
    // repeat below finds the float already at 1 and is silent.
    tween.down.Stop(true);
    EXPECT_EQ(tween.down.v(), 1.0f);
    EXPECT_EQ(fired, 1);
    tween.down.Stop(true);
    EXPECT_EQ(fired, 1);
}

TEST(ReferenceHolders, ADestroyedTargetCountsAsNone)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* obj = host.scene().CreateObject("Mars");
    SolarBody* body = obj->AddComponent<SolarBody>();
    SolarBodyValue value;
    int fired = 0;
    value.change.Add([&] { ++fired; });
    value.v(Plat::Ref<SolarBody>(body));
    EXPECT_EQ(fired, 1);
    // Takes effect at once, so the held reference is already dead when the null write compares
    // against it.
    Plat::Object::DestroyImmediate(obj);
    value.v(nullptr);
    EXPECT_EQ(fired, 1);
}

TEST(ReferenceHolders, TwoBodiesInOneFrameFireTwiceWithOneStamp)
{
    Plat::Testing::TestHost host;
    SolarBody* a = host.scene().CreateObject("Earth")->AddComponent<SolarBody>();
    SolarBody* b = host.scene().CreateObject("Moon")->AddComponent<SolarBody>();
    // Moves the clock off 0, so that a real stamp can be told from the initial time of 0.
    host.Step(3);
    SolarBodyValue value;
    EXPECT_EQ(value.time, 0.0f);
    int fired = 0;
    value.change.Add([&] { ++fired; });
    value.v(Plat::Ref<SolarBody>(a));
    const float first = value.time;
    value.v(Plat::Ref<SolarBody>(b));
    EXPECT_EQ(fired, 2);
    // No frame is stepped between the two writes, so both changes carry the same time although
    // each fired.
    EXPECT_EQ(value.time, first);
    EXPECT_EQ(first, Plat::Time::time());
    value.v(Plat::Ref<SolarBody>(b));
    EXPECT_EQ(fired, 2);
}

TEST(ReferenceHolders, StarsCompareByIdentityNotContents)
{
    StarInfo s1{7}, s2{7};
    StarValue value;
    int fired = 0;
    value.change.Add([&] { ++fired; });
    value.v(&s1);
    value.v(&s2);
    value.v(&s2);
    // Equal keys do not matter: s1 to s2 is a change, and only the repeated s2 is silent.
    EXPECT_EQ(fired, 2);
}

}  // namespace
