// The widget base under the pointer: over, down and sel, clicks by type,
// hover restored after a hide, the eased followers, and the mirrored value
// managers.

#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

using Plat::Vector2;

// Checks the widget base from pointer events down to its eased values and the managers that mirror
// them. The fixture has a disabled event system, and tests pass hover, press and release to it
// directly, while scripted mouse input is set apart for the check at the end of a frame. Events
// change the booleans over, down and sel at once; the tween values follow over time and jump to
// the end when the widget is hidden. The last tests need no canvas and wire plain values together.
class WidgetBase : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Plat::EventSystem* events = nullptr;
    Plat::SceneObject* canvas = nullptr;

    void SetUp() override
    {
        Plat::Screen::SetResolution(1000, 500);
        canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        events = Plat::SceneObject::Create("EventSystem")->AddComponent<Plat::EventSystem>();
        events->enabled(false);
    }
    void TearDown() override { Plat::Screen::Reset(); }

    // The image gives the rectangle something for the pointer to hit. The component under test is
    // added last, when the rectangle and image are already there.
    template <class T = UI_Stats_Element>
    T* Widget(const char* name, Vector2 at, Vector2 size = {100, 100})
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, canvas);
        auto* rt = o->AddComponent<Plat::RectTransform>();
        rt->anchoredPosition(at);
        rt->sizeDelta(size);
        o->AddComponent<Plat::Image>();
        return o->AddComponent<T>();
    }
    static Vector2 At(float x, float y) { return {500.0f + x, 250.0f + y}; }
    void Move(Vector2 p)
    {
        Plat::Canvas::ForceUpdateCanvases();
        events->ProcessPointer(-1, p, false, false, false);
    }
    void Press(Vector2 p)
    {
        Plat::Canvas::ForceUpdateCanvases();
        events->ProcessPointer(-1, p, true, false, true);
    }
    void Release(Vector2 p)
    {
        Plat::Canvas::ForceUpdateCanvases();
        events->ProcessPointer(-1, p, false, true, false);
    }
};

TEST_F(WidgetBase, ClickTypesFireOnceOnReleaseOrOnPress)
{
    auto* onClick = Widget("Click", {-200, 0});
    auto* onDown = Widget("Down", {200, 0});
    onDown->onClickType = UI_Stats_Element::OnClickType::OnPointerDown;
    host.Step();
    int clicks = 0, downs = 0;
    // A handler is registered under a pointer as its key; the two widgets use different keys here,
    // but these are separate events.
    onClick->onClick += {this, [&clicks] { ++clicks; }};
    onDown->onClick += {&downs, [&downs] { ++downs; }};

    Move(At(-200, 0));
    EXPECT_TRUE(onClick->stats().over.v());
    Press(At(-200, 0));
    EXPECT_TRUE(onClick->stats().down.v());
    EXPECT_EQ(clicks, 0);
    Release(At(-200, 0));
    EXPECT_FALSE(onClick->stats().down.v());
    EXPECT_EQ(clicks, 1);

    Move(At(200, 0));
    EXPECT_FALSE(onClick->stats().over.v());
    // A single static pointer records the widget under the pointer, so moving to another widget
    // replaces it.
    EXPECT_EQ(UI_Stats_Element::overElement(), onDown);
    Press(At(200, 0));
    // This type fires on the press, and the release that follows must not count a second time.
    EXPECT_EQ(downs, 1);
    Release(At(200, 0));
    EXPECT_EQ(downs, 1);
}

TEST_F(WidgetBase, RefusedClicksAndSelectableToggle)
{
    auto* w = Widget("W", {0, 0});
    host.Step();
    int clicks = 0;
    w->onClick += {this, [&clicks] { ++clicks; }};
    w->stats().selectable = true;
    w->ClickTrigger();
    EXPECT_TRUE(w->stats().sel.v());
    w->ClickTrigger();
    EXPECT_FALSE(w->stats().sel.v());
    EXPECT_EQ(clicks, 2);
    // A disabled widget refuses the click as a whole: neither the handlers run nor does sel flip.
    w->enabled(false);
    w->ClickTrigger();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(w->stats().sel.v());
}

TEST_F(WidgetBase, HoverComesBackAfterAHideAndIsCheckedAtTheEndOfTheFrame)
{
    auto* a = Widget("A", {-200, 0});
    Widget("B", {200, 0});
    host.Step();
    // The mouse is set in two places: here for the end-of-frame check, and through Move for the
    // event that starts the hover.
    host.input().MoveMouse(At(-200, 0));
    host.Step();
    Move(At(-200, 0));
    Press(At(-200, 0));
    ASSERT_TRUE(a->stats().over.v());
    a->sceneObject().SetActive(false);
    EXPECT_FALSE(a->stats().over.v());
    EXPECT_FALSE(a->stats().down.v());
    // Hiding clears the booleans but leaves this pointer on A, and that is how the widget knows to
    // restore its hover when shown again.
    EXPECT_EQ(UI_Stats_Element::overElement(), a);

    // Shown again under the resting pointer: hover at once, and kept.
    a->sceneObject().SetActive(true);
    EXPECT_TRUE(a->stats().over.v());
    host.Step();
    EXPECT_TRUE(a->stats().over.v());
    EXPECT_EQ(UI_Stats_Element::overElement(), a);

    // Hidden, the pointer moves to empty screen, shown: hover for that frame only.
    a->sceneObject().SetActive(false);
    // Only the input position moves, with no pointer event, so the widget learns of it at the end
    // of the frame in which it is shown.
    host.input().MoveMouse(At(0, 200));
    host.Step();
    a->sceneObject().SetActive(true);
    EXPECT_TRUE(a->stats().over.v());
    host.Step();
    EXPECT_FALSE(a->stats().over.v());
    EXPECT_EQ(UI_Stats_Element::overElement(), nullptr);
}

TEST_F(WidgetBase, TweenFollowersJumpToTheirEndsOnEnableAndDisable)
{
    auto* w = Widget<UI_Stats_Element_Tween>("W", {0, 0});
    host.Step();
    UI_StatsTween_Value& over = w->statsTween().over;
    w->stats().over.v(true);
    host.Step(3);
    EXPECT_GT(over.v(), 0.0f);
    EXPECT_LT(over.v(), 1.0f);
    // A full run takes 0.2 s, so this is long enough to finish it.
    host.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(over.v(), 1.0f);

    // Halfway back down, then hidden: the fade ends at once at the boolean.
    w->stats().over.v(false);
    host.Step(3);
    ASSERT_GT(over.v(), 0.0f);
    w->sceneObject().SetActive(false);
    // No step runs after the hide, so the value is set during the disable itself and cannot stay
    // halfway.
    EXPECT_FLOAT_EQ(over.v(), 0.0f);
}

TEST(StatsTweenValue, AReversalTakesItsShareOfTheFullRun)
{
    Plat::Testing::TestHost host;
    auto* owner = Plat::SceneObject::Create("Owner")->AddComponent<UI_Stats_Element>();
    UI_Stats stats;
    UI_StatsTween tw(stats, owner);
    // Puts the eased value midway while its boolean is still false, so both directions start with
    // half the distance to go.
    tw.over.v(0.5f);
    stats.over.v(true);   // tween toward 1 from 0.5: 0.1 s
    stats.over.v(false);  // back toward 0 from 0.5: 0.1 s
    host.StepSeconds(0.05);
    EXPECT_GT(tw.over.v(), 0.0f);
    // 0.12 s in all: past the 0.1 s of half a run but short of the 0.2 s of a full one, which
    // would leave the value above 0.
    host.StepSeconds(0.07);
    EXPECT_FLOAT_EQ(tw.over.v(), 0.0f);
    // Stop without completing freezes the value; with complete snaps it.
    stats.over.v(true);
    host.Step(2);
    tw.over.Stop(false);
    const float frozen = tw.over.v();
    host.Step(5);
    EXPECT_FLOAT_EQ(tw.over.v(), frozen);
    int changes = 0;
    tw.over.change += {&changes, [&changes] { ++changes; }};
    tw.over.Stop(true);
    EXPECT_FLOAT_EQ(tw.over.v(), 1.0f);
    tw.over.Stop(true);
    // The first completing stop moves the frozen value to 1 and reports it; the second finds it
    // there and stays silent.
    EXPECT_EQ(changes, 1);
}

TEST(StatsValueManager, MirrorsAndReenablingLeavesOneHandlerPerMember)
{
    Plat::Testing::TestHost host;
    UI_Stats_Value master(true), a, b, c;
    auto* m = Plat::SceneObject::Create("M")->AddComponent<UI_Stats_ValueManager>();
    // An added component is enabled right away, before it has any values. It is switched off,
    // filled in and switched on again so that enabling sees the complete set.
    m->enabled(false);
    m->master = &master;
    m->all = {&a, &b, &c};
    m->enabled(true);
    EXPECT_TRUE(a.v() && b.v() && c.v());
    m->enabled(false);
    m->enabled(true);
    // The disable must remove what the enable added; otherwise a second enable would leave two
    // handlers here.
    EXPECT_EQ(a.change.Count(), 1u);
    b.v(false);
    EXPECT_FALSE(a.v());
    EXPECT_FALSE(c.v());
    // Members pass a change to each other, but it does not travel back to the master.
    EXPECT_TRUE(master.v());
    m->enabled(false);
    EXPECT_EQ(a.change.Count(), 0u);
}

TEST(StatsValueManager, TwoSwitchKeepsTheRelationFromEitherSide)
{
    Plat::Testing::TestHost host;
    UI_Stats_Value master(true), x0, y0, x1, y1;
    auto* m = Plat::SceneObject::Create("M")->AddComponent<UI_Stats_ValueManager_2Switch>();
    m->enabled(false);
    m->master = &master;
    m->values0 = {&x0, &y0};
    m->values1 = {&x1, &y1};
    int fires = 0;
    x0.change += {&fires, [&fires] { ++fires; }};
    m->enabled(true);
    // values1 take the master's true and values0 its inverse.
    EXPECT_FALSE(x0.v());
    EXPECT_FALSE(y0.v());
    EXPECT_TRUE(x1.v());
    EXPECT_TRUE(y1.v());

    y1.v(false);  // from the values1 side
    EXPECT_TRUE(x0.v());
    EXPECT_TRUE(y0.v());
    EXPECT_FALSE(x1.v());

    fires = 0;
    y0.v(false);  // from the values0 side: values0 follow it, values1 its inverse
    EXPECT_FALSE(x0.v());
    EXPECT_TRUE(x1.v());
    EXPECT_TRUE(y1.v());
    // x0 goes from true to false once. If the change in values1 were sent back to values0, the
    // count could rise.
    EXPECT_EQ(fires, 1);  // one pass, no ping-pong
    // The values are destroyed before the host, which was declared first, so the manager lets go
    // of them while they still exist.
    m->enabled(false);
}

}  // namespace
}  // namespace CaelixControl::Tests
