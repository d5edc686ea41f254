// The kit's buttons and step arrows: tints by hover and selection, the
// sounds (a refused click never plays the click), the plain button's
// content swap, and the arrows' release step and hold repeat.

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"
#include "ui/base/InterfaceSounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace CaelixControl::Tests {
namespace {

using Sounds = Caelix::UI::InterfaceSounds;

// A function-local static, so the player lambda can reach the list without capturing anything. It
// outlives each test, which is why SetUp empties it.
std::vector<Sounds::Sound>& Played()
{
    static std::vector<Sounds::Sound> played;
    return played;
}

class Buttons : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    void SetUp() override
    {
        Played().clear();
        Sounds::player = [](Sounds::Sound s, int, const void*) { Played().push_back(s); };
    }
    // The player is shared by the whole program, so it is taken away again and later tests do not
    // record into this list.
    void TearDown() override { Sounds::player = nullptr; }
};

// The green channel tells the colours apart: black and red have 0, white has 1, so a value in
// between means the fade is under way.
TEST_F(Buttons, HoverTintFadesOrJumpsAndSelectionWinsOnSharedObjects)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("Button");
    auto* image = o->AddComponent<Plat::Image>();
    image->color(Plat::Color::black);
    auto* b = o->AddComponent<TechUI_ButtonHover>();
    b->HoverColor = {Plat::Color::white};
    b->SelColor = {Plat::Color::red};
    host.Step();
    ASSERT_EQ(b->HoverColorObjects.size(), 1u);  // its own image, in both lists

    b->stats().over.v(true);
    // Two frames are enough to start the fade but not to finish it; the quarter second after that
    // takes it to its end.
    host.Step(2);
    EXPECT_GT(image->color().g, 0.0f);
    EXPECT_LT(image->color().g, 1.0f);
    host.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(image->color().g, 1.0f);

    // No frame runs between this write and the checks, so the selection colour has to be applied
    // at once, not faded in. Red is checked as well because green = 0 would also fit black.
    b->stats().sel.v(true);  // selected while hovered: the selection colour
    EXPECT_FLOAT_EQ(image->color().g, 0.0f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
    b->stats().sel.v(false);  // back to the hover tint of the moment
    EXPECT_FLOAT_EQ(image->color().g, 1.0f);
    host.Step();
    EXPECT_FALSE(b->sel);

    Plat::SceneObject* o2 = Plat::SceneObject::Create("Jump");
    auto* image2 = o2->AddComponent<Plat::Image>();
    image2->color(Plat::Color::black);
    auto* j = o2->AddComponent<TechUI_ButtonHover>();
    // With tween off, the hover colour has to be there as soon as over is written, without a step
    // in between.
    j->tween = false;
    j->HoverColor = {Plat::Color::white};
    host.Step();
    j->stats().over.v(true);
    EXPECT_FLOAT_EQ(image2->color().g, 1.0f);
}

// Two entries with an exit between them give two over sounds, so leaving is silent.
TEST_F(Buttons, SoundsOnEntryAndClickAndARefusedClickIsNeverTheClick)
{
    auto* b = Plat::SceneObject::Create("Button")->AddComponent<TechUI_ButtonHover>();
    host.Step();
    b->stats().over.v(true);
    b->stats().over.v(false);
    b->stats().over.v(true);
    EXPECT_EQ(Played(), (std::vector<Sounds::Sound>{Sounds::Sound::ButtonOver, Sounds::Sound::ButtonOver}));
    Played().clear();
    int clicks = 0;
    // The address of the counter serves as the handler's owner key.
    b->onClick += {&clicks, [&clicks] { ++clicks; }};
    b->ClickTrigger();
    // The disabled widget refuses the second click: the counter stays at 1 and the other sound is
    // played in place of the click.
    b->enabled(false);
    b->ClickTrigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played(), (std::vector<Sounds::Sound>{Sounds::Sound::ButtonClick, Sounds::Sound::ButtonClickDisabled}));
}

// After the first frame the default content is shown and the hover image is fully transparent.
// Both writes then act without a further step, so alpha goes from 0 to 1 with no fade.
TEST_F(Buttons, PlainButtonSwapsContentAndShowsTheHoverImageWithoutAFade)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("Button");
    auto* b = o->AddComponent<UI_Button>();
    Plat::SceneObject* def = Plat::SceneObject::Create("Def", o);
    Plat::SceneObject* sel = Plat::SceneObject::Create("Sel", o);
    auto* over = Plat::SceneObject::Create("Over", o)->AddComponent<Plat::Image>();
    b->ContentDef = {def};
    b->ContentSel = {sel};
    b->ImageOver = over;
    host.Step();
    EXPECT_TRUE(def->activeSelf());
    EXPECT_FALSE(sel->activeSelf());
    EXPECT_FLOAT_EQ(over->color().a, 0.0f);
    b->stats().over.v(true);
    b->stats().sel.v(true);
    EXPECT_FALSE(def->activeSelf());
    EXPECT_TRUE(sel->activeSelf());
    EXPECT_FLOAT_EQ(over->color().a, 1.0f);
}

TEST_F(Buttons, SimpleButtonColoursOnlyOnAChange)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("Simple");
    auto* image = o->AddComponent<Plat::Image>();
    // Switched off beforehand, so the check after AddComponent proves that adding the button turns
    // it on by itself, before any frame has run.
    image->raycastTarget(false);
    image->color(Plat::Color::red);
    auto* b = o->AddComponent<SimpleButton>();
    EXPECT_TRUE(image->raycastTarget());
    // The image was made red so that a repaint to the hover white would show up as green = 1.
    b->over(false);
    EXPECT_FLOAT_EQ(image->color().g, 0.0f);  // equal value: untouched
    b->over(true);
    EXPECT_FLOAT_EQ(image->color().g, 1.0f);
    b->over(false);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
}

class Arrows : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    TechUI_ValueArrow* arrow = nullptr;
    UI_Stats_Element* left = nullptr;
    UI_Stats_Element* right = nullptr;
    int lefts = 0, rights = 0;

    // The arrow's buttons are assigned before the step, so they are in place when the arrow has
    // its first frame.
    void SetUp() override
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Arrows");
        arrow = o->AddComponent<TechUI_ValueArrow>();
        left = Plat::SceneObject::Create("Left", o)->AddComponent<UI_Stats_Element>();
        right = Plat::SceneObject::Create("Right", o)->AddComponent<UI_Stats_Element>();
        arrow->ButtonLeft = left;
        arrow->ButtonRight = right;
        arrow->onLeft += {&lefts, [this] { ++lefts; }};
        arrow->onRight += {&rights, [this] { ++rights; }};
        host.Step();
    }
    // Holds the left arrow for `seconds` of frames, then releases it.
    int Hold(double seconds)
    {
        // Counting from zero makes each hold independent of the ones before. The press is written
        // straight to down, not sent as a pointer event, and sel has to follow it at once both
        // ways.
        lefts = 0;
        left->stats().down.v(true);
        EXPECT_TRUE(left->stats().sel.v());
        if (seconds > 0) host.StepSeconds(seconds);
        left->stats().down.v(false);
        EXPECT_FALSE(left->stats().sel.v());
        return lefts;
    }
};

// Each hold ends in one step on release, plus one step for each repeat reached while holding: the
// first after 0.5 s, the next ones 0.2 s apart.
TEST_F(Arrows, StepOnReleaseAndRepeatWhileHeld)
{
    EXPECT_EQ(Hold(0.0), 1);  // a tap: once, on release
    EXPECT_EQ(Hold(0.1), 1);
    EXPECT_EQ(Hold(0.6), 2);  // at 0.5 s and on release
    // The next repeat would come at 1.1 s, so releasing at 1.0 s leaves 0.1 s of room on either
    // side and the count does not hang on a single frame.
    EXPECT_EQ(Hold(1.0), 4);  // at 0.5, 0.7, 0.9 s and on release
    // A speed of zero turns the repeat off, so even two seconds of holding give just the release
    // step.
    arrow->autoIncrementSpeed = 0.0f;
    EXPECT_EQ(Hold(2.0), 1);
    EXPECT_EQ(rights, 0);
}

// The hold belongs to one arrow at a time, the one in buttonDown; the press of the other arrow
// takes it over.
TEST_F(Arrows, PressingTheOtherArrowSwitchesWithoutAStep)
{
    left->stats().down.v(true);
    host.Step();
    right->stats().down.v(true);
    EXPECT_FALSE(left->stats().sel.v());
    EXPECT_TRUE(right->stats().sel.v());
    // The left arrow lost the hold when the right one was pressed, so its late release counts for
    // nothing, while the right one still steps on its own release.
    left->stats().down.v(false);
    EXPECT_EQ(lefts, 0);
    right->stats().down.v(false);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(arrow->buttonDown, nullptr);
}

}  // namespace
}  // namespace CaelixControl::Tests
