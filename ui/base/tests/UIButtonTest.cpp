// The button: the over / down / sel rules (a table of settings against a
// press, release and click), click on release or on press, the state
// colours of every type, the eased hover, the sounds it asks for, the reset
// on disable, and the whole path through the canvas's event system.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/InterfaceSounds.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Caelix::UI::Tests {
namespace {

using Plat::Color;
using Plat::PointerEventData;
using Sound = InterfaceSounds::Sound;

// InterfaceSounds::player takes a plain function, which cannot capture the fixture, so the
// recorded sounds live in this static list. It outlasts a single test, which is why SetUp empties
// it.
std::vector<std::pair<Sound, int>>& Sounds()
{
    static std::vector<std::pair<Sound, int>> sounds;
    return sounds;
}
void Record(Sound s, int priority, const void*) { Sounds().emplace_back(s, priority); }

// Builds one button with an image and no canvas. Most rules are tested by calling the pointer
// handlers directly with the default event e; tests that need real hit testing add a canvas and an
// event system themselves.
class UIButtonTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    UIButton* button = nullptr;
    Plat::Image* image = nullptr;
    int clicks = 0;
    PointerEventData e;

    void SetUp() override
    {
        // The pointer's hit cache is process-wide and keyed by frame number,
        // which starts again with every test host.
        CanvasUtils::ResetPointerState();
        Sounds().clear();
        InterfaceSounds::player = &Record;
        Plat::SceneObject* o = Plat::SceneObject::Create("Button");
        o->AddComponent<Plat::RectTransform>();
        image = o->AddComponent<Plat::Image>();
        button = o->AddComponent<UIButton>();
        button->onClick += {this, [this] { ++clicks; }};
    }
    // The player is global, so it is taken out again before other tests run in the same process.
    void TearDown() override { InterfaceSounds::player = nullptr; }
    // Press, release and the click that completes them.
    void Click()
    {
        // Release comes before click, the same order in which the event system delivers them.
        button->OnPointerDown(e);
        button->OnPointerUp(e);
        button->OnPointerClick(e);
    }
};

// Each row sets the five settings and then runs two full clicks: the first handler by handler, to
// look at the state in between, the second through Click.
TEST_F(UIButtonTest, PressReleaseAndClickFollowTheSelectionRules)
{
    // selAfterOne and selAfterTwo are the sel value after the first and the second complete click,
    // which tells a toggle from a value that stays.
    struct Case {
        const char* name;
        bool enableSel, enableDown, selOnClick, selOnDown;
        UIButton::ClickType type;
        bool downWhilePressed, selWhilePressed, selAfterOne, selAfterTwo;
        int clicksAfterTwo;
    };
    using CT = UIButton::ClickType;
    // Without enableSel the two sel flags have no effect, though both are true. With enableSel,
    // selOnClick alone alternates (true, then false), selOnDown alone lasts no longer than the
    // press, and both together show sel during the press and keep it after either click.
    const Case cases[] = {
        {"default", false, false, true, true, CT::Click, false, false, false, false, 2},
        {"down shown", false, true, true, true, CT::Click, true, false, false, false, 2},
        {"held and toggled", true, false, true, true, CT::Click, false, true, true, true, 2},
        {"toggled", true, false, true, false, CT::Click, false, false, true, false, 2},
        {"held only", true, false, false, true, CT::Click, false, true, false, false, 2},
        {"fires on press", false, false, true, true, CT::Down, false, false, false, false, 2},
        {"never fires", false, false, true, true, CT::None, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->enableSel = c.enableSel;
        button->enableDown = c.enableDown;
        button->selOnClick = c.selOnClick;
        button->selOnDown = c.selOnDown;
        button->clickType = c.type;
        // The rows share one button, so state has to be put back: "held and toggled" leaves sel
        // true, and "toggled" would otherwise start from that and end its first click on false.
        button->sel().v(false);
        clicks = 0;
        button->OnPointerDown(e);
        EXPECT_EQ(button->down().v(), c.downWhilePressed);
        EXPECT_EQ(button->sel().v(), c.selWhilePressed);
        EXPECT_EQ(clicks, c.type == CT::Down ? 1 : 0);
        button->OnPointerUp(e);
        EXPECT_FALSE(button->down().v());
        button->OnPointerClick(e);
        EXPECT_EQ(button->sel().v(), c.selAfterOne);
        Click();
        EXPECT_EQ(button->sel().v(), c.selAfterTwo);
        // The Down row also expects 2 after two cycles, so the click event that follows a press
        // must not fire it a second time.
        EXPECT_EQ(clicks, c.clicksAfterTwo);
    }
}

TEST_F(UIButtonTest, SoundsForOverOutAndClick)
{
    button->OnPointerEnter(e);
    EXPECT_TRUE(button->over().v());
    button->OnPointerExit(e);
    Click();
    using P = std::pair<Sound, int>;
    // The second number is the priority handed to the player. Nothing is recorded for the leave,
    // since enableAudioOut is still off at this point.
    EXPECT_EQ(Sounds(), (std::vector<P>{{Sound::ButtonOver, 11}, {Sound::ButtonClick, 21}}));
    Sounds().clear();
    button->enableAudioOut = true;
    button->OnPointerEnter(e);
    button->OnPointerExit(e);
    EXPECT_EQ(Sounds(), (std::vector<P>{{Sound::ButtonOver, 11}, {Sound::ButtonOut, 10}}));
    // Hover off and not over: a leave does nothing at all.
    Sounds().clear();
    button->enableOver = false;
    button->OnPointerEnter(e);
    EXPECT_FALSE(button->over().v());
    button->OnPointerExit(e);
    EXPECT_TRUE(Sounds().empty());
    // Turning audio off silences the click but must not suppress it: the final count of 2 is the
    // earlier click plus this one.
    button->enableAudio = false;
    Click();
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIButtonTest, StateColoursOfEveryType)
{
    // The colours use separate channels, so in the result red is the weight of one and blue the
    // weight of two.
    const Color base{0, 0, 0, 1}, one{1, 0, 0, 1}, two{0, 0, 1, 1};
    struct Case {
        UIButton::StatType type;
        float vOver, vSel;
        Color expect;
    };
    using ST = UIButton::StatType;
    // OverAndSelSame turns 0.2 and 0.6 into 0.6, not into their sum. For SelThenOver with over 0.5
    // and sel 1, sel first gives pure red, then over goes half the way to blue, leaving 0.5 of
    // each.
    const Case cases[] = {
        {ST::None, 1, 1, base},
        {ST::OverOnly, 0.5f, 1, {0.5f, 0, 0, 1}},
        {ST::SelOnly, 1, 0.25f, {0.25f, 0, 0, 1}},
        {ST::OverAndSelSame, 0.2f, 0.6f, {0.6f, 0, 0, 1}},
        {ST::SelThenOver, 1, 1, two},
        {ST::OverThenSel, 1, 1, one},
        {ST::SelThenOver, 0.5f, 1, {0.5f, 0, 0.5f, 1}},
        {ST::OverOnly, 2.0f, 0, one},  // the factor is clamped
    };
    for (const Case& c : cases) {
        // The stat object is built on its own and not added to button->statObjects, so what the
        // image shows comes from this one UpdateStats call.
        UIButton::StatObject s{&button->sceneObject(), c.type, base, one, two};
        s.UpdateStats(c.vOver, c.vSel);
        const Color got = image->color();
        EXPECT_NEAR(got.r, c.expect.r, 1e-5f) << static_cast<int>(c.type);
        EXPECT_NEAR(got.b, c.expect.b, 1e-5f) << static_cast<int>(c.type);
    }
    // Neither image nor text: white, and nothing written.
    EXPECT_EQ(UIButton::StatObject::GetColor(nullptr), Color::white);
}

TEST_F(UIButtonTest, EasedHoverRisesAndFallsOverItsDurationsAndDisableResets)
{
    button->overTween.enable = true;
    button->statObjects.push_back(
        {&button->sceneObject(), UIButton::StatType::OverOnly, {0, 0, 0, 1}, {1, 1, 1, 1}, {}});
    button->enableDown = true;
    host.Step();
    EXPECT_EQ(button->overPercent(), 0.0f);
    button->OnPointerEnter(e);
    host.StepSeconds(0.1);
    // 0.1 s is half the rise, where out-sine stands at about 0.71; a linear rise would be near
    // 0.5. The next 0.15 s carries it past the end.
    const float mid = button->overPercent();
    EXPECT_GT(mid, 0.5f);  // out-sine: past half at half time
    EXPECT_LT(mid, 1.0f);
    // The stat object runs from black to white, so the red channel equals the eased percentage.
    EXPECT_NEAR(image->color().r, mid, 1e-5f);
    host.StepSeconds(0.15);
    EXPECT_EQ(button->overPercent(), 1.0f);
    button->OnPointerExit(e);
    host.StepSeconds(0.1);
    // One frame of 1/60 s is worth about 0.083 of this fall, so the tolerance of 0.1 leaves room
    // for a frame's difference.
    EXPECT_NEAR(button->overPercent(), 0.5f, 0.1f);  // linear fall
    host.StepSeconds(0.15);
    EXPECT_EQ(button->overPercent(), 0.0f);

    // Neither an exit nor a release follows, so it is the disabling that has to clear both flags.
    // The percentage and the colour are read without another step: the reset must write them at
    // once.
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    host.StepSeconds(0.3);
    button->enabled(false);
    EXPECT_FALSE(button->over().v());
    EXPECT_FALSE(button->down().v());
    EXPECT_EQ(button->overPercent(), 0.0f);
    EXPECT_EQ(image->color().r, 0.0f);
}

TEST_F(UIButtonTest, ThroughTheEventSystemTheClickRunsOnceOnRelease)
{
    Plat::Screen::SetResolution(400, 400);
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    button->sceneObject().SetParent(canvas);
    Plat::CanvasElement::MarkChanged();
    auto* events = Plat::SceneObject::Create("EventSystem")->AddComponent<Plat::EventSystem>();
    // The component is switched off so that stepping the host does not feed it the host's own
    // pointer; the button sees just the ProcessPointer calls made below.
    events->enabled(false);
    button->statObjects.push_back(
        {&button->sceneObject(), UIButton::StatType::OverOnly, {0, 0, 0, 1}, {0, 1, 0, 1}, {}});
    std::vector<std::string> order;
    // onChange fires in both directions, so the handler reads the value to tell a press from a
    // release.
    button->down().onChange += {this, [&] { order.push_back(button->down().v() ? "down" : "up"); }};
    button->onClick += {this, 1, [&] { order.push_back("click"); }};
    button->enableDown = true;
    host.Step();
    const Plat::Vector2 centre{200, 200};
    // The three flags stand for pressed in this frame, released in this frame, and held, as the
    // sequence below shows: true false true, then false false true, then false true false.
    events->ProcessPointer(-1, centre, false, false, false);
    host.Step();
    EXPECT_EQ(image->color().g, 1.0f);
    events->ProcessPointer(-1, centre, true, false, true);
    // A frame in which the pointer is merely held must add nothing to the order.
    events->ProcessPointer(-1, centre, false, false, true);
    EXPECT_EQ(order, (std::vector<std::string>{"down"}));
    events->ProcessPointer(-1, centre, false, true, false);
    EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(clicks, 1);
    events->ProcessPointer(-1, {390, 390}, false, false, false);
    // The button needs a frame to bring the new hover state into the image colour.
    host.Step();
    EXPECT_EQ(image->color().g, 0.0f);
    Plat::Screen::Reset();
}

// A button in a group that is not interactable (a panel still opening or
// already closing) is neither pressed nor clicked; hover still shows.
TEST_F(UIButtonTest, AGroupThatIsNotInteractableTakesNoPressOrClick)
{
    Plat::SceneObject* panel = Plat::SceneObject::Create("Panel");
    // The group sits on the parent, so the button has to take its ancestors into account. The
    // handlers are called directly here, which means the button itself must refuse; no raycast
    // filters the events first.
    auto* group = panel->AddComponent<Plat::CanvasGroup>();
    button->sceneObject().SetParent(panel);
    button->enableDown = true;
    group->interactable(false);
    button->OnPointerDown(e);
    EXPECT_FALSE(button->down().v());
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Sounds().empty());
    // No step follows: the button has to read the group's state at the time of the press and
    // click, not a value kept from before.
    group->interactable(true);
    Click();
    EXPECT_EQ(clicks, 1);
}

// A button hidden and shown again under a resting pointer (a panel closed
// and opened in one frame) is hovered again, though the pointer never left
// it; one shown away from the pointer is not.
TEST_F(UIButtonTest, ShownUnderARestingMouseOrFingerItIsHovered)
{
    Plat::Screen::SetResolution(400, 400);
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    button->sceneObject().SetParent(canvas);
    Plat::CanvasElement::MarkChanged();
    // This event system stays enabled, so the pointer comes from the simulated mouse and touches
    // through the normal frame update.
    Plat::SceneObject::Create("EventSystem")->AddComponent<Plat::EventSystem>();
    struct Case {
        const char* pointer;
        bool finger;
        Plat::Vector2 at;
        bool hovered;
    };
    const Case cases[] = {
        {"mouse on the button", false, {200, 200}, true},
        {"finger on the button", true, {200, 200}, true},
        {"mouse away from it", false, {390, 390}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        if (c.finger) {
            // The mouse is parked in a corner, so a hover in this case can come from the finger
            // alone.
            host.input().MoveMouse({390, 390});
            host.input().TouchBegin(3, c.at);
        } else {
            host.input().MoveMouse(c.at);
        }
        host.Step();
        host.Step();
        EXPECT_EQ(button->over().v(), c.hovered);
        button->sceneObject().SetActive(false);
        // Hiding must clear the hover at once; otherwise the check after showing the button again
        // could pass on a leftover value.
        EXPECT_FALSE(button->over().v());
        button->sceneObject().SetActive(true);
        host.Step();
        host.Step();
        EXPECT_EQ(button->over().v(), c.hovered);
        if (c.finger) {
            // The finger is lifted and a frame run, so that it cannot hover the button in the
            // mouse case that follows.
            host.input().TouchEnd(3, c.at);
            host.Step();
        }
    }
    Plat::Screen::Reset();
}

}  // namespace
}  // namespace Caelix::UI::Tests
