// The intro: its loop of steps, the two kinds of scripted motion, the
// overlay rule, and the intro screen's typed welcome lines and prompt.

#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3UIControl.h"
#include "app/intro/SKV3UIScreen_Intro.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <optional>

namespace Caelix::SKV3 {
namespace {

using Step = SKV3Intro::IntroStep;
using MT = Step::Motion::MotionType;

// A step that only counts what the controller does with it.
struct CountingStep : Step {
    int inits = 0, clears = 0;
    // The base version still runs, so the step keeps its normal behaviour and the count is only
    // added to it.
    void InitParams() override
    {
        Step::InitParams();
        ++inits;
    }
    void ClearParams() override
    {
        Step::ClearParams();
        ++clears;
    }
};

// Links a screen manager, the intro screen and the intro. Tests call the intro's Frame by hand
// after a host step, which gives it a frame time of 1/60 s.
class Intro : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        Plat::SceneObject* canvas = host->CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<UI::SKV3UIControl>();
        Plat::SceneObject* s = host->CreatePath("Canvas/Intro");
        s->AddComponent<Plat::RectTransform>();
        screen = s->AddComponent<UI::Screens::SKV3UIScreen_Intro>();
        // The screen is entered before Init, so the manager knows it when it sets itself up. There
        // is no scene view here; the test that needs one adds it and calls Init again.
        ui->intro = screen;
        ui->Init(nullptr);
        intro = host->CreatePath("Intro")->AddComponent<SKV3Intro>();
        intro->introScreen = screen;
        intro->Init(nullptr);
    }

    std::optional<Plat::Testing::TestHost> host;
    UI::SKV3UIControl* ui = nullptr;
    UI::Screens::SKV3UIScreen_Intro* screen = nullptr;
    SKV3Intro* intro = nullptr;
};

TEST_F(Intro, LoopsThroughTheFiveStepsAndShowsTheWelcomeOnlyOnTheFirstPass)
{
    intro->SetActiveAndBegin();
    EXPECT_TRUE(intro->running);
    EXPECT_EQ(intro->stepKey, 0);
    EXPECT_TRUE(intro->stepShowSolar.firstRun);
    // The intro begins fully black, and the first step fades in from there.
    EXPECT_FLOAT_EQ(intro->blackOverlayPercent(), 1.0f);
    EXPECT_TRUE(intro->sceneObject().activeSelf());
    for (int k = 1; k <= 4; ++k) {
        intro->NextStep();
        EXPECT_EQ(intro->stepKey, k);
    }
    // The fifth call wraps from step 4 to step 0. firstRun is false from then on, which keeps the
    // welcome to the first pass.
    intro->NextStep();
    EXPECT_EQ(intro->stepKey, 0);
    EXPECT_FALSE(intro->stepShowSolar.firstRun);

    // Beginning again while running keeps the step and cancels a stop.
    intro->NextStep();
    // A stop without an action is under way here; beginning again must cancel it and stay at step
    // 1, not go back to 0.
    intro->SetStopTween(nullptr);
    intro->SetActiveAndBegin();
    EXPECT_EQ(intro->stepKey, 1);
    EXPECT_FALSE(intro->stopping);

    intro->UnsetActiveAndStop();
    EXPECT_FALSE(intro->running);
    // -1 means that no step is running.
    EXPECT_EQ(intro->stepKey, -1);
    EXPECT_FALSE(intro->sceneObject().activeSelf());
}

TEST_F(Intro, TheStopFadesToBlackThenEndsAndRunsItsAction)
{
    intro->SetActiveAndBegin();
    intro->stepKey = -1;  // no step running: only the stop fades
    intro->blackOverlayPercent(0.0f);
    bool ran = false;
    intro->SetStopTween([&] { ran = true; });
    // Each frame adds 2/60 to the overlay. After 29 frames it stands at about 0.97, so the intro
    // must still run and the action must not have been called.
    for (int i = 0; i < 29; ++i) {
        host->Step();
        intro->Frame();
    }
    EXPECT_TRUE(intro->running) << "2 per second from clear: half a second to black";
    EXPECT_FALSE(ran);
    // Black is reached around frame 30; going on to frame 32 leaves room for rounding.
    for (int i = 0; i < 3; ++i) {
        host->Step();
        intro->Frame();
    }
    EXPECT_FALSE(intro->running);
    EXPECT_TRUE(ran);
}

TEST_F(Intro, OverlayIsClampedAndTheFirstFrameOfAStepAddsNoTime)
{
    intro->blackOverlayPercent(1.5f);
    // The value is set through the intro and read from the screen, so this checks the clamping and
    // the passing on together.
    EXPECT_FLOAT_EQ(screen->blackOverlayPercent(), 1.0f);
    intro->blackOverlayPercent(-0.2f);
    EXPECT_FLOAT_EQ(screen->blackOverlayPercent(), 0.0f);

    CountingStep step;
    step.InitParams();
    // The first Frame after InitParams leaves time at 0, so a step starts at its very beginning;
    // the next one adds the frame's 1/60 s.
    step.Frame();
    EXPECT_FLOAT_EQ(step.time, 0.0f);
    host->Step();
    step.Frame();
    EXPECT_NEAR(step.time, 1.0f / 60.0f, 1e-6f);
}

TEST_F(Intro, OverlayRuleFadesInAfterATenthAndOutBeforeTheEnd)
{
    CountingStep step;
    // The rule changes the overlay through the step's intro, so the link is needed before the
    // call.
    step.intro = intro;
    step.InitParams();
    intro->blackOverlayPercent(1.0f);
    step.time = 0.05f;
    host->Step();
    // The step lasts 9 s, with 2 s to fade in and 0.5 s to fade out. At 0.05 s the first tenth is
    // not over, so the overlay stays black.
    step.SetBlackOverlayPercentFromTime(true, 9.0f, 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(intro->blackOverlayPercent(), 1.0f);
    step.time = 1.0f;
    step.SetBlackOverlayPercentFromTime(true, 9.0f, 2.0f, 0.5f);
    // The overlay moves on from its present value by one frame's share and is not computed from
    // the time: 1 - (1/60)/2 is about 0.992.
    EXPECT_NEAR(intro->blackOverlayPercent(), 1.0f - (1.0f / 60.0f) / 2.0f, 1e-5f);
    // The fade out begins at 9 - 0.5 = 8.5 s, so at 8.6 s one frame adds (1/60)/0.5, taking 0.5 to
    // about 0.533.
    step.time = 8.6f;
    intro->blackOverlayPercent(0.5f);
    const float before = intro->blackOverlayPercent();
    step.SetBlackOverlayPercentFromTime(true, 9.0f, 2.0f, 0.5f);
    EXPECT_NEAR(intro->blackOverlayPercent(), before + (1.0f / 60.0f) / 0.5f, 1e-5f);
}

TEST_F(Intro, MotionsMoveTheViewTargetByTheirRules)
{
    View::Target target;
    target.position().space(11);
    target.position().SetSphere(10.0f, 20.0f, 1.0f);
    host->Step();  // a frame time of 1/60 s

    // A zero full speed does nothing, started or not.
    Step::LinearSpeedMotion still;
    still.Init(&target, MT::Orbit);
    still.speedPercentFinal = 1.0f;
    // The ramp is ended at once, so the speed share is full; the target stays put because the full
    // speed itself is zero.
    still.TweenFinish();
    still.Frame();
    EXPECT_NEAR(target.position().sphere().x, 10.0f, 1e-3f);

    // Full speed at once: 60 degrees a second for one frame.
    Step::LinearSpeedMotion spin;
    spin.Init(&target, MT::Orbit);
    // In one frame the angle gains 60/60 = 1 degree, from 10 to 11. The third part works on the
    // logarithm of the size: 0.6/60 = 0.01.
    spin.linearSpeedFinal = Plat::Vector3(60.0f, 0.0f, 0.6f);
    spin.speedPercentFinal = 1.0f;
    spin.TweenFinish();
    const float logBefore = target.position().GetLogSize();
    spin.Frame();
    EXPECT_NEAR(target.position().sphere().x, 11.0f, 1e-2f);
    EXPECT_NEAR(target.position().GetLogSize() - logBefore, 0.01f, 1e-4f);

    // A ramp reaches its goal and stops there; stopping with no ramp drops at once.
    Step::LinearSpeedMotion ramp;
    ramp.Init(&target, MT::Look);
    ramp.linearSpeedFinal = Plat::Vector3(1.0f, 0.0f, 0.0f);
    ramp.durationToFullSpeed = 0.05f;
    ramp.speedPercentFinal = 1.0f;
    // Five calls at 1/60 s make about 0.083 s, past the 0.05 s of the ramp, so the share must stop
    // at 1 and not run over.
    for (int i = 0; i < 5; ++i) ramp.Frame();
    EXPECT_FLOAT_EQ(ramp.speedPercent, 1.0f);
    ramp.Stop(0.0f);
    EXPECT_FLOAT_EQ(ramp.speedPercent, 0.0f);
    EXPECT_EQ(ramp.GetSpeedAct(), Plat::Vector3::zero);
}

TEST_F(Intro, ADeltaMotionWithoutSpeedOnAnAxisLeavesItAlone)
{
    CountingStep step;
    Step::DeltaValueMotion* m =
        step.AddDeltaValueMotion(MT::Orbit, Plat::Vector3(30.0f, 10.0f, 0.0f), ::EaseOne::Base::Linear,
                                 ::EaseOne::Base::Linear, 0.0f, 0.0f, Plat::Vector3(30.0f, 0.0f, 0.0f));
    View::Target target;
    target.position().space(11);
    target.position().SetSphere(0.0f, 0.0f, 1.0f);
    // The motion did not go through Init with a target, so it gets one here before its first
    // Frame.
    m->viewTarget = &target;
    // The y axis asks for 10 degrees at speed 0. It counts as finished from the start, as
    // otherwise the motion could never end, and its 10 degrees are not applied.
    EXPECT_TRUE(m->percentLerpY->finished);
    EXPECT_FALSE(m->finished());
    // 30 degrees at 30 a second take 60 frames; ten more are spare.
    for (int i = 0; i < 70; ++i) {
        host->Step();
        m->Frame();
    }
    EXPECT_TRUE(m->finished());
    EXPECT_NEAR(target.position().sphere().x, 30.0f, 0.05f);
    EXPECT_NEAR(target.position().sphere().y, 0.0f, 1e-3f);
}

TEST_F(Intro, WelcomeLinesAreTypedAt28CharactersASecondThenThePromptFadesIn)
{
    ui->SetScreen(screen);
    host->Step();
    // The holders carry the full lines; the fields beside them show what has been typed so far.
    screen->fieldWelcomeHolder->text("0123456789");
    screen->fieldToTheSolarSystemHolder->text("abcdefghijklmnopqrst");
    screen->ShowWelcomeText();
    // 10 + 20 characters: both lines complete after 30/28 s; the first
    // line completes before the second starts.
    for (int i = 0; i < 22; ++i) host->Step();
    // 22 frames at 28 characters a second give 22/60 * 28, about 10.3: the ten characters of the
    // first line and none yet of the second.
    EXPECT_EQ(screen->fieldWelcome->text(), "0123456789");
    EXPECT_EQ(screen->fieldToTheSolarSystem->text(), "");
    // 66 frames in all are 1.1 s, just past the 30/28 s, about 1.07 s, that both lines take. The
    // timer then reads -1, its idle value.
    for (int i = 0; i < 44; ++i) host->Step();
    EXPECT_EQ(screen->fieldToTheSolarSystem->text(), "abcdefghijklmnopqrst");
    EXPECT_FLOAT_EQ(screen->welcomeTextTimeShow, -1.0f);

    screen->ShowRunText();
    host->Step(60);
    // Half visible after one second, so the fade takes two.
    EXPECT_NEAR(screen->fieldTapToStart->alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(screen->fieldTapToStart->sceneObject().activeSelf());
    EXPECT_FALSE(screen->fieldClickToRun->sceneObject().activeSelf());
}

TEST_F(Intro, HidingWhileTypingStopsAndFadesWhatWasTyped)
{
    ui->SetScreen(screen);
    host->Step();
    screen->ShowWelcomeText();
    host->Step(10);
    // Ten frames type about four characters; this part must stay unchanged while it fades.
    const std::string typed = screen->fieldWelcome->text();
    EXPECT_FALSE(typed.empty());
    screen->HideWelcomeText();
    host->Step(60);
    EXPECT_EQ(screen->fieldWelcome->text(), typed);
    EXPECT_NEAR(screen->fieldWelcome->alpha(), 0.5f, 0.02f);
    // 121 frames complete the two-second fade, and only then is the holder switched off.
    host->Step(61);
    EXPECT_FALSE(screen->fieldWelcomeHolder->sceneObject().activeSelf());
}

TEST_F(Intro, TappingTheScreenEndsTheIntroAndGoesBack)
{
    Plat::SceneObject* sv = host->CreatePath("Canvas/SceneView");
    sv->AddComponent<Plat::RectTransform>();
    ui->sceneView = sv->AddComponent<UI::Screens::SKV3UIScreen>();
    ui->Init(nullptr);
    // The scene view is made current first, so there is a screen to go back to when the intro
    // ends.
    ui->SetScreen(UI::SKV3UIControl::Managed::SceneView);
    intro->SetActiveAndBegin();
    EXPECT_EQ(ui->screen(), screen);
    screen->backgroundCloser->ClickTrigger();
    // The tap ends the intro within the click itself; no frame passes and no fade to black is
    // waited for.
    EXPECT_FALSE(intro->running);
    EXPECT_EQ(ui->screen(), ui->sceneView.get());
}

}  // namespace
}  // namespace Caelix::SKV3
