// Panels that open, hide on time and hide on an outside press.

#include "control/widgets/kit/Panels.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

using Plat::Vector2;
using Status = TechUI_HideOnTime::Status;

// Checks three ways a panel comes and goes: sliding open when enabled, hiding itself after a
// delay, and hiding on a press elsewhere. The opener tests toggle the object and read position and
// alpha while the slide runs and after it ends. The timed tests walk the status through
// Tween2Show, Show, Tween2Hide and Hide by stepping the host's clock. The press tests place
// rectangles on a screen of fixed size and feed scripted mouse input, one frame for the press and
// one for the release.
struct OpenerPanel {
    Plat::SceneObject* object;
    UI_TweenOpener* opener;
    Plat::CanvasGroup* group;
    Plat::RectTransform* rect;
};

// The open place is (10, 20) and the closed one is that plus the delta, (10, -80). The trigger
// type is set after the component is added but before the caller's first step.
OpenerPanel MakeOpener(UI_TweenOpener::TriggerType type)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("Panel");
    auto* rect = o->AddComponent<Plat::RectTransform>();
    auto* group = o->AddComponent<Plat::CanvasGroup>();
    auto* opener = o->AddComponent<UI_TweenOpener>();
    opener->triggerType = type;
    opener->deltaPosition = {0, -100};
    opener->basePosition = {10, 20};
    return {o, opener, group, rect};
}

TEST(TweenOpener, WhenEnabledSlidesInFromClosedEveryTime)
{
    Plat::Testing::TestHost host;
    OpenerPanel p = MakeOpener(UI_TweenOpener::TriggerType::WhenEnabled);
    host.Step();
    // The second round shows that the slide is replayed on a later enable and does not carry on
    // from where the first one ended.
    for (int round = 0; round < 2; ++round) {
        p.object->SetActive(false);
        host.Step();
        p.object->SetActive(true);
        host.Step(2);
        EXPECT_TRUE(p.opener->tweening());
        EXPECT_LT(p.group->alpha(), 1.0f);
        EXPECT_LT(p.rect->anchoredPosition().y, 20.0f);
        // Strictly between -80 and 20, so the panel is caught on its way and not at either end.
        EXPECT_GT(p.rect->anchoredPosition().y, -80.0f);
        host.StepSeconds(1.1);
        EXPECT_FLOAT_EQ(p.group->alpha(), 1.0f);
        EXPECT_FLOAT_EQ(p.rect->anchoredPosition().y, 20.0f);
        EXPECT_FLOAT_EQ(p.rect->anchoredPosition().x, 10.0f);
    }
}

TEST(TweenOpener, DisabledAndEnabledInOneFrameStillSlidesInFromClosed)
{
    Plat::Testing::TestHost host;
    OpenerPanel p = MakeOpener(UI_TweenOpener::TriggerType::WhenEnabled);
    host.Step();
    host.StepSeconds(1.1);
    // No step runs between the two calls, so the opener gets no frame in the closed state. It must
    // still restart from closed, which the low openPercent shows.
    p.object->SetActive(false);
    p.object->SetActive(true);
    host.Step();
    EXPECT_TRUE(p.opener->open);
    EXPECT_LT(p.opener->openPercent, 0.5f);
    EXPECT_TRUE(p.opener->tweening());
}

TEST(TweenOpener, OnceOpensOnceThenEveryLaterEnableSnapsOpen)
{
    Plat::Testing::TestHost host;
    OpenerPanel p = MakeOpener(UI_TweenOpener::TriggerType::WhenEnabledOnce);
    host.Step();
    EXPECT_TRUE(p.opener->tweening());
    // The trigger uses itself up: once it has fired, the type is None, and later enables take the
    // snapping path.
    EXPECT_EQ(p.opener->triggerType, UI_TweenOpener::TriggerType::None);
    host.StepSeconds(1.1);
    p.object->SetActive(false);
    // Disabling drops alpha to 0 at once. The enable after it must therefore restore alpha itself,
    // within the same call, as no step runs before the check.
    EXPECT_FLOAT_EQ(p.group->alpha(), 0.0f);
    p.object->SetActive(true);
    // Never an invisible panel: open at once, no slide.
    EXPECT_FLOAT_EQ(p.group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(p.rect->anchoredPosition().y, 20.0f);
    host.Step();
    EXPECT_FALSE(p.opener->tweening());
}

class HideOnTime : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    TechUI_HideOnTime* panel = nullptr;
    Plat::RectTransform* part = nullptr;
    Plat::Image* text = nullptr;

    void SetUp() override
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Topic");
        panel = o->AddComponent<TechUI_HideOnTime>();
        Plat::SceneObject* c = Plat::SceneObject::Create("Part", o);
        part = c->AddComponent<Plat::RectTransform>();
        part->anchoredPosition({0, 50});
        text = c->AddComponent<Plat::Image>();
        // An alpha other than 1 shows that the panel returns to the colour it had and not to full
        // opacity.
        text->color({1, 1, 1, 0.8f});
        panel->HidePositionObjects = {part};
        panel->HideColorObjects = {c};
        // Added to the shown place: y 50 becomes 10 when hidden.
        panel->HideVector = {0, -40};
        panel->HideOnTime = 3.0f;
        // The parts stand at their shown place and colour here, and status says so before Recreate
        // runs. Afterwards the panel is hidden and its object is off.
        panel->status = Status::Show;
        host.Step();
        panel->Recreate();
    }
};

TEST_F(HideOnTime, ShowsStaysAndHidesItselfThenSwitchesOff)
{
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(part->anchoredPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(text->color().a, 0.0f);
    panel->Show(false);
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    EXPECT_EQ(panel->status, Status::Tween2Show);
    host.StepSeconds(0.3);
    EXPECT_EQ(panel->status, Status::Show);
    EXPECT_FLOAT_EQ(part->anchoredPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(text->color().a, 0.8f);
    // The 3 seconds count from the end of the slide in, not from the call. At 3.1 s the panel is
    // still up, and at 3.3 s it is already on its way out.
    host.StepSeconds(2.8);  // 3.1 s after the call: still shown
    EXPECT_EQ(panel->status, Status::Show);
    host.StepSeconds(0.2);
    EXPECT_EQ(panel->status, Status::Tween2Hide);
    host.StepSeconds(0.3);
    EXPECT_EQ(panel->status, Status::Hide);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(HideOnTime, ShowAgainRestartsTheTimerAndSetActiveGatesTheObject)
{
    panel->Show(true);
    host.StepSeconds(2.0);
    // 4 seconds pass in all, more than HideOnTime, but only 2 of them after this call.
    panel->Show(false);  // already shown: only the timer restarts
    EXPECT_EQ(panel->status, Status::Show);
    host.StepSeconds(2.0);
    EXPECT_EQ(panel->status, Status::Show);
    panel->SetActive(false);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    panel->SetActive(true);
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    // SetActive is a gate on top of the shown state: opening it again brings back a shown panel,
    // but not one that was hidden.
    panel->Hide(true);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

class AutoHide : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Plat::SceneObject* canvas = nullptr;
    void SetUp() override
    {
        Plat::Screen::SetResolution(1000, 500);
        canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
    }
    // The resolution is static state and would stay in force for later tests.
    void TearDown() override { Plat::Screen::Reset(); }
    Plat::SceneObject* Rect(const char* name, Plat::SceneObject* parent, Vector2 at, Vector2 size)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<Plat::RectTransform>();
        rt->anchoredPosition(at);
        rt->sizeDelta(size);
        o->AddComponent<Plat::Image>();
        return o;
    }
    // Press and release fall in separate frames, so a frame sees the button go down. The layout is
    // brought up to date first, since rectangles may have been added since the last step.
    void Click(Vector2 p)
    {
        Plat::Canvas::ForceUpdateCanvases();
        host.input().MoveMouse(p).PressMouse(0);
        host.Step();
        host.input().ReleaseMouse(0);
        host.Step();
    }
};

TEST_F(AutoHide, InsideAndIgnoredPressesKeepItOthersHideIt)
{
    // Positions count from the screen's centre at (500, 250), so the popup covers x 200 to 400 and
    // y 150 to 350. The handle covers x 650 to 750, and Other lies around (500, 450).
    Plat::SceneObject* popup = Rect("Popup", canvas, {-200, 0}, {200, 200});
    Rect("Child", popup, {0, 0}, {50, 50});
    Plat::SceneObject* handle = Rect("Handle", canvas, {200, 0}, {100, 100});
    Rect("Other", canvas, {0, 200}, {100, 60});
    auto* hide = popup->AddComponent<UI_AutoHide>();
    hide->IgnoreObjects = {&handle->transform()};
    int changes = 0;
    hide->WhenEnabledChange += {&changes, [&changes] { ++changes; }};
    host.Step();

    Click({300, 250});  // the child
    EXPECT_TRUE(popup->activeSelf());
    Click({700, 250});  // the ignored handle
    EXPECT_TRUE(popup->activeSelf());
    Click({500, 450});  // another panel
    EXPECT_FALSE(popup->activeSelf());
    // The handler was added after the component, and only the hide is counted.
    EXPECT_EQ(changes, 1);

    popup->SetActive(true);
    // Pressed inside, held while moving out: no second press edge.
    Plat::Canvas::ForceUpdateCanvases();
    host.input().MoveMouse({300, 250}).PressMouse(0);
    host.Step();
    // This point is outside the popup, yet only the start of a press counts, not a button that is
    // still down. The click at the same point further on does hide it.
    host.input().MoveMouse({500, 20});
    host.Step(3);
    EXPECT_TRUE(popup->activeSelf());
    host.input().ReleaseMouse(0);
    host.Step();
    Click({500, 20});  // empty screen
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace CaelixControl::Tests
