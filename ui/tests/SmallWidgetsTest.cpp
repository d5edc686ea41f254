// The small widgets: value arrows that step at once, after 0.5 s and then
// every 0.075 s while held; texts that hide after their time; the loading
// bar's tween and creep; the 2.5D hover that lifts its parts with the
// eased hover; the panel tilt toward the screen's centre.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Screen.h"
#include "platform/text/TextComponent.h"
#include "platform/tween/Tween.h"
#include "testing/TestHost.h"
#include "ui/LoaderBar.h"
#include "ui/Style25D_ButtonHover.h"
#include "ui/Style25D_PanelRotation.h"
#include "ui/UITextHideTime.h"
#include "ui/UIValueArrows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::UI::Tests {
namespace {

// Plays a held arrow on a clock moved by hand: the press counts at once, the second step comes at
// 0.5 s, and the next ones follow 0.075 s apart.
TEST(UIValueArrows, HoldingStepsAtOnceAfterHalfASecondAndThenRepeatedly)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = Plat::SceneObject::Create("Arrows");
    auto* left = Plat::SceneObject::Create("Left", o)->AddComponent<UIButton>();
    auto* right = Plat::SceneObject::Create("Right", o)->AddComponent<UIButton>();
    left->enableDown = right->enableDown = true;
    auto* arrows = o->AddComponent<UIValueArrows>();
    arrows->buttonLeft = left;
    arrows->buttonRight = right;
    int l = 0, r = 0;
    arrows->onLeft += {&l, [&l] { ++l; }};
    arrows->onRight += {&r, [&r] { ++r; }};
    host.Step();
    Plat::PointerEventData e;

    left->OnPointerDown(e);
    EXPECT_EQ(l, 1);
    EXPECT_TRUE(left->sel().v());
    host.StepSeconds(0.45);
    // At 0.45 s the first delay is not over, so only the press itself has counted.
    EXPECT_EQ(l, 1);
    host.StepSeconds(0.1);  // past 0.5 s
    // The hold is now 0.55 s long: one step at 0.5 s, while the next is not due before 0.575 s.
    // The window admits exactly one repeat.
    EXPECT_EQ(l, 2);
    // One button is held at a time. A second press, while the first is still down, neither steps
    // its own side nor takes over the hold.
    right->OnPointerDown(e);  // the left one stays held
    EXPECT_EQ(r, 0);
    host.StepSeconds(0.3);  // about four more steps of 0.075 s at 60 frames a second
    // A range, since 0.075 s is 4.5 frames at 60 a second and each step has to fall on a whole
    // frame. Four more steps after the two above give 6; one lost to rounding gives 5.
    EXPECT_GE(l, 5);
    EXPECT_LE(l, 6);
    right->OnPointerUp(e);
    left->OnPointerUp(e);
    EXPECT_FALSE(left->sel().v());
    // Kept because the count may be 5 or 6 here; what matters is that a full second after the
    // release adds nothing.
    const int held = l;
    host.StepSeconds(1.0);
    EXPECT_EQ(l, held);

    arrows->autoTriggerSpeed = 0.0f;  // one step a press
    right->OnPointerDown(e);
    host.StepSeconds(1.0);
    // The press refused earlier left r at 0, so this 1 is the new press alone, though the button
    // was held well past the 0.5 s delay.
    EXPECT_EQ(r, 1);
}

// The arrows must survive their held button being destroyed: the hold ends without a pointer-up,
// and the other side can be pressed again.
TEST(UIValueArrows, AHeldButtonDestroyedReadsAsNoneAndTheOtherStillSteps)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = Plat::SceneObject::Create("Arrows");
    auto* left = Plat::SceneObject::Create("Left", o)->AddComponent<UIButton>();
    auto* right = Plat::SceneObject::Create("Right", o)->AddComponent<UIButton>();
    left->enableDown = right->enableDown = true;
    auto* arrows = o->AddComponent<UIValueArrows>();
    arrows->buttonLeft = left;
    arrows->buttonRight = right;
    int l = 0, r = 0;
    arrows->onLeft += {&l, [&l] { ++l; }};
    arrows->onRight += {&r, [&r] { ++r; }};
    host.Step();
    Plat::PointerEventData e;
    left->OnPointerDown(e);
    EXPECT_EQ(arrows->buttonDown.get(), left);
    // Takes the whole scene object away while it is held, so no OnPointerUp ever arrives to end
    // the hold.
    Plat::Object::DestroyImmediate(&left->sceneObject());
    EXPECT_FALSE(arrows->buttonDown);
    host.StepSeconds(1.0);
    // Without a held button the repeat has to stop: one second would otherwise bring several more
    // steps.
    EXPECT_EQ(l, 1);
    // Accepted at once, unlike the right press in the test above, where the left button was still
    // alive and held.
    right->OnPointerDown(e);
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(right->sel().v());
    right->OnPointerUp(e);
    Plat::Object::DestroyImmediate(o);  // the arrows leave the gone button alone
}

// Checks the depth a hovered part reaches and gives back, then the turn and scale of a panel,
// first derived from its place on the screen and then set by hand.
TEST(Style25D, HoverLiftsThePartsAndPanelsTurnTowardTheCentre)
{
    Plat::Testing::TestHost host;
    Plat::Screen::SetResolution(1600, 900);
    Plat::SceneObject* b = Plat::SceneObject::Create("Button");
    auto* hover = b->AddComponent<Style25D::Style25D_ButtonHover>();
    Plat::SceneObject* part = Plat::SceneObject::Create("Part", b);
    hover->hoverObjects.emplace_back(part);
    hover->overTween.enable = true;
    Plat::PointerEventData e;
    hover->OnPointerEnter(e);
    host.StepSeconds(0.5);
    // Half a second is enough for the eased hover to finish, so the part stands at its full depth
    // of 10 units, and after the exit back at 0.
    EXPECT_NEAR(part->transform().localPosition().z, 10.0f, 1e-4f);
    hover->OnPointerExit(e);
    host.StepSeconds(0.5);
    EXPECT_NEAR(part->transform().localPosition().z, 0.0f, 1e-4f);

    // A panel at the right edge of a 16:9 screen: x about 1.78.
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    Plat::SceneObject* p = Plat::SceneObject::Create("Panel", canvas);
    auto* rt = p->AddComponent<Plat::RectTransform>();
    rt->anchorMin({1.0f, 0.5f});
    rt->anchorMax({1.0f, 0.5f});
    rt->sizeDelta({2.0f, 100.0f});
    // Lays the panel out before the tilt is added, so that its place at the right edge is known
    // when the tilt is worked out from it.
    Plat::Canvas::ForceUpdateCanvases();
    auto* tilt = p->AddComponent<Style25D::Style25D_PanelRotation>();
    host.Step();
    float degrees = 0.0f;
    Plat::Vector3 axis;
    // An interface panel is turned on its rectangle, which the canvas draws.
    rt->localRotation3D().ToAngleAxis(degrees, axis);
    // The turn grows with the distance from the centre, 12 degrees for each half screen height.
    // The right edge lies 800 / 450 = 1.78 of them away.
    EXPECT_NEAR(degrees, 12.0f * 1600.0f / 900.0f, 0.1f);  // about 21
    EXPECT_NEAR(axis.y, 1.0f, 1e-3f);
    // The scale is 0.75 raised to that same distance, so a panel shrinks the further out it
    // stands.
    EXPECT_NEAR(rt->localScale3D().x, std::pow(0.75f, 1600.0f / 900.0f), 1e-3f);  // about 0.6
    tilt->align = Style25D::Style25D_PanelRotation::Align25D::Vertical;
    tilt->angle = 30.0f;
    tilt->scale = 0.8f;
    // Applies the new settings directly, with no frame between. Vertical turns about the x axis
    // and takes the angle and scale as given, not multiplied by the distance.
    tilt->Update25D();
    rt->localRotation3D().ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 30.0f, 1e-3f);
    EXPECT_NEAR(axis.x, 1.0f, 1e-3f);
    EXPECT_NEAR(rt->localScale3D().y, 0.8f, 1e-5f);
    // The resolution is static and outlives this test, so it has to be put back for the tests that
    // follow.
    Plat::Screen::Reset();
}

// Follows one caption through its states: shown at once, fading when its time is up, brought back
// half-way, then hidden to the end.
TEST(UITextHideTime, ShownAtOnceFadesAwayAfterItsTimeAndTurnsBackMidWay)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = Plat::SceneObject::Create("Captions");
    auto* hide = o->AddComponent<UITextHideTime>();
    Plat::SceneObject* block = Plat::SceneObject::Create("Block", o);
    hide->hideTransform = block->AddComponent<Plat::RectTransform>();
    auto* text = block->AddComponent<Plat::TextComponent>();
    hide->hideTexts.emplace_back(text);
    // One alpha for each entry of hideTexts, in the same order. With 0.8 instead of 1 the test can
    // tell a return to the text's own alpha from a return to full opacity.
    hide->originalTextAlphas = {0.8f};
    // The offset of the hidden state: shown, the block stands at y 0; hidden, at y -50.
    hide->deltaPosition = {0.0f, -50.0f, 0.0f};
    hide->Show(false);
    host.Step();
    EXPECT_FLOAT_EQ(text->color().a, 0.8f);
    EXPECT_FLOAT_EQ(hide->hideTransform->anchoredPosition().y, 0.0f);
    host.StepSeconds(1.4);
    EXPECT_FLOAT_EQ(text->color().a, 0.8f);
    host.StepSeconds(0.2);  // past 1.5 s: hiding
    EXPECT_LT(text->color().a, 0.8f);
    hide->Show(true);  // turns back from where it stands
    // Long enough for the way back to finish, and far short of the 1.5 s after which it would hide
    // again.
    host.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(text->color().a, 0.8f);
    EXPECT_TRUE(block->activeSelf());
    hide->Hide(true);
    host.StepSeconds(0.5);
    // Once the hiding is done the block is switched off, not just transparent, and it stays at its
    // hidden offset.
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FLOAT_EQ(hide->hideTransform->anchoredPosition().y, -50.0f);
}

// The first bar checks the tween and the direct set, the second the creep that runs with no
// percent given.
TEST(LoaderBar, EasedOnceAtOnceToFullAndTheCreepStopsBelowEightyPercent)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = Plat::SceneObject::Create("Bar");
    auto* bar = o->AddComponent<LoaderBar>();
    bar->topicPercent = o->AddComponent<Plat::TextComponent>();
    bar->SetPercent(0.5f, true);
    const std::size_t running = Plat::Tween::RunningCount();
    bar->SetPercent(0.5f, true);
    // Asking again for the percent already being eased to must not start a second tween. The count
    // covers all running tweens, so it is compared with the one taken just before.
    EXPECT_EQ(Plat::Tween::RunningCount(), running);
    host.StepSeconds(1.2);
    EXPECT_FLOAT_EQ(bar->percentTween, 0.5f);
    EXPECT_EQ(bar->topicPercent->text(), "50%");
    bar->SetPercent(1.0f, false);
    // Without easing the text is right straight after the call; no frame has run in between.
    EXPECT_EQ(bar->topicPercent->text(), "100%");

    auto* creeping = Plat::SceneObject::Create("Creeping")->AddComponent<LoaderBar>();
    creeping->enableAutoIncrement = true;
    host.StepSeconds(5.0);
    // The creep covers about 0.1 a second at first.
    EXPECT_NEAR(creeping->percentAutoIncrement, 0.5f, 0.02f);
    host.StepSeconds(5.0);
    EXPECT_LT(creeping->percentAutoIncrement, 0.8f);
    // At that pace ten seconds would give 1.0. The bar is held just under 0.8 instead, leaving the
    // rest to real progress.
    EXPECT_GT(creeping->percentAutoIncrement, 0.78f);
}

}  // namespace
}  // namespace Caelix::UI::Tests
