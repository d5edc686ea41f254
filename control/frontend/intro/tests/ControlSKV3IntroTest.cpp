// The intro: the ten preparation frames, the end on a pointer release (also
// during the preparation) or Finish, the welcome text schedule, the loop of
// the six steps, what the end restores; and the steps' shared zoom rules,
// the Moon's blink and the clock speeds of the outward flight.

#include <gtest/gtest.h>

#include <cmath>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/UILoadingTopic.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/IntroSteps.h"
#include "control/frontend/tests/ShellFixture.h"
#include "control/views/ViewHeliocentric.h"
#include "platform/text/TextComponent.h"

namespace {

using namespace ShellTest;
using CaelixControl::ControlSKV3Intro;
namespace Steps = CaelixControl::IntroSteps;

// The fixture puts its own members in place of the intro's clock, pointer and scene hooks, so a
// test drives the intro by setting now and held and then stepping the host a known number of
// frames. Callbacks write into counters and lists that the tests read. The constructor wires a
// controller to the views and interface from Shell and gives it to the intro. Start begins the
// preparation, and StartRunning goes on until the first step plays.
class IntroTest : public ::testing::Test, public Shell {
protected:
    IntroTest()
    {
        // These functions return references to state shared by the whole test program, so the old
        // values are copied before they are replaced.
        savedNow = ControlSKV3Intro::Now();
        savedHeld = ControlSKV3Intro::PointerHeld();
        savedDt = Steps::DeltaTime();
        ControlSKV3Intro::Now() = [this] { return now; };
        ControlSKV3Intro::PointerHeld() = [this] { return held; };
        // The frame time is fixed and separate from now: stepping the host does not move the
        // intro's clock, so timed changes happen only when a test changes now.
        Steps::DeltaTime() = [] { return 1.0f / 60.0f; };
        auto& hooks = ControlSKV3Intro::Hooks();
        savedHooks = hooks;
        // Every hook is emptied first, so one left over from elsewhere cannot run here; only the
        // three set below do anything.
        hooks = {};
        hooks.setPicking = [this](bool on) { picking.push_back(on); };
        hooks.resetSwitches = [this] { ++resets; };
        hooks.selectBody = [this](const std::string& b) { selections.push_back(b); };

        controller = host.scene().CreateObject("ControlSKV3")->AddComponent<ControlSKV3>();
        controller->view_heliocentric = views.heliocentric;
        controller->view_nightsky = views.nightsky;
        controller->view_planetSystem = views.planetSystem;
        controller->view_planetStructure = views.planetStructure;
        controller->view_planetList = views.planetList;
        controller->view_starsNear = views.starsNear;
        controller->ui = ui;
        controller->link = &link;
        Plat::SceneObject* loading = host.scene().CreateObject("Loading", &ui->sceneObject());
        ui->loadingTopic = loading->AddComponent<UILoadingTopic>();
        intro = host.scene().CreateObject("Intro")->AddComponent<ControlSKV3Intro>();
        intro->controller = controller;
        intro->BuildTextPanel();
        host.Step();
    }
    ~IntroTest() override
    {
        // The replacements capture this, so they must be gone before the fixture is; a later test
        // would otherwise call into a destroyed object.
        ControlSKV3Intro::Now() = savedNow;
        ControlSKV3Intro::PointerHeld() = savedHeld;
        Steps::DeltaTime() = savedDt;
        ControlSKV3Intro::Hooks() = savedHooks;
    }
    void Start()
    {
        intro->Run([this] { ++ended; });
    }
    // Through the preparation: the first step plays.
    void StartRunning()
    {
        Start();
        // After PreloadFrames steps the intro is still Loading; the one extra frame starts the
        // first step.
        host.Step(ControlSKV3Intro::PreloadFrames + 1);
        ASSERT_EQ(intro->status, ControlSKV3Intro::Status::Running);
    }
    std::string Playing() const
    {
        const ControlSKV3Intro::IntroStep* s = intro->PlayingStep();
        return s ? s->Name() : "";
    }

    ControlSKV3* controller = nullptr;
    ControlSKV3Intro* intro = nullptr;
    float now = 100.0f;
    bool held = false;
    // A count rather than a flag, so that a second call of the end callback shows up as 2.
    int ended = 0;
    int resets = 0;
    std::vector<bool> picking;
    std::vector<std::string> selections;
    std::function<float()> savedNow, savedDt;
    std::function<bool()> savedHeld;
    ControlSKV3Intro::SceneHooks savedHooks;
};

TEST_F(IntroTest, HidesTheInterfaceAndPreparesTheHeliocentricViewForTenFrames)
{
    // Starts from a screen other than None, so the check below proves that Run changed it.
    ui->Screen.v(UIScreen::Heliocentric);
    Start();
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::Loading);
    EXPECT_EQ(ui->Screen.v(), UIScreen::None);
    EXPECT_TRUE(ui->SavedScreenAndViews->empty());
    EXPECT_EQ(ViewConstruct::Current.v(), views.heliocentric.get());
    ASSERT_FALSE(picking.empty());
    EXPECT_FALSE(picking.back()) << "no picking during the intro";
    host.Step(ControlSKV3Intro::PreloadFrames);
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::Loading);
    EXPECT_EQ(Playing(), "");
    host.Step();
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::Running);
    EXPECT_EQ(Playing(), "StepFromStarsToHelio");
    EXPECT_FLOAT_EQ(intro->timeStart, now);
    // A second Run while it plays changes nothing.
    Start();
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::Running);
}

TEST_F(IntroTest, AReleaseDuringThePreparationEndsItBeforeAnyStepPlays)
{
    Start();
    held = true;
    // The end needs a frame with the pointer held followed by one with it released; a pointer that
    // was never down lets the preparation run through, as in StartRunning.
    host.Step(2);
    EXPECT_EQ(ended, 0) << "holding does not end it";
    held = false;
    host.Step();
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::None);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Playing(), "");
    // Twenty frames exceed the ten of the preparation, so an action still pending would have
    // started the first step by now.
    host.Step(20);
    EXPECT_EQ(ended, 1) << "the preparation's action is gone with the end";
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::None);
}

TEST_F(IntroTest, ATapEndsTheRunningIntroAndTheEndRestoresTheScene)
{
    StartRunning();
    held = true;
    host.Step(30);
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::Running);
    held = false;
    host.Step();
    EXPECT_EQ(intro->status, ControlSKV3Intro::Status::None);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(resets, 1) << "the view switches back to their defaults";
    ASSERT_FALSE(picking.empty());
    EXPECT_TRUE(picking.back()) << "picking on again";
    EXPECT_FALSE(intro->sceneObject().activeSelf());
    // Finish (the back key) after the end does nothing; a new Run works.
    intro->Finish();
    EXPECT_EQ(ended, 1);
    // The end switched the intro's object off, so it is switched on again before the second Run.
    intro->sceneObject().SetActive(true);
    StartRunning();
    intro->Finish();
    EXPECT_EQ(ended, 2);
    // Two runs have passed: steps added again on the second would make this 12.
    EXPECT_EQ(intro->steps.size(), 6u) << "the steps are made once";
}

TEST_F(IntroTest, TheTextsFollowTheFixedScheduleAndTheLastStays)
{
    StartRunning();
    const float t0 = intro->timeStart;
    auto at = [&](float t) {
        // Sets the time since the start, not an increment: with timeStart at 100, at(6.0f) puts
        // the clock at 106. One frame then lets the intro see it.
        now = t0 + t;
        host.Step();
    };
    at(1.9f);
    EXPECT_EQ(intro->topicKey, -1);
    at(2.0f);
    EXPECT_EQ(intro->topicKey, 0);
    EXPECT_EQ(intro->topicLocalizedText, "ui/intro/v1/text1");
    at(5.9f);
    EXPECT_EQ(intro->topicKey, 0);
    at(6.0f);
    EXPECT_EQ(intro->topicKey, 1);
    // The third waits for the Earth-dawn step.
    at(15.0f);
    EXPECT_EQ(intro->topicKey, 1);
    intro->Next();
    ASSERT_EQ(Playing(), "StepEarthDawn");
    // Next changed the step while the clock stood at 15; the text follows only in the next frame.
    at(15.1f);
    EXPECT_EQ(intro->topicKey, 2);
    at(22.0f);
    EXPECT_EQ(intro->topicKey, 3);
    EXPECT_EQ(intro->topicLocalizedText, "ui/intro/tapToStart");
    ASSERT_TRUE(intro->topic);
    EXPECT_FLOAT_EQ(intro->topic->fontSize(), 20.0f);
    EXPECT_NEAR(intro->topic->color().g, 190.0f / 255.0f, 1e-6f);
    at(500.0f);
    EXPECT_EQ(intro->topicKey, 3) << "no text repeats in later loops";
}

TEST_F(IntroTest, TheStepsLoopInTheirOrder)
{
    StartRunning();
    // Seven names for six steps: the repeated first one checks the wrap from last to first.
    const char* order[] = {"StepFromStarsToHelio", "StepEarthDawn",      "StepNightskyDawn",
                           "StepMoonZoomInOut",    "StepHelioNearToFar", "StepSaturnSystemToBody",
                           "StepFromStarsToHelio"};
    for (const char* name : order) {
        EXPECT_EQ(Playing(), name);
        intro->Next();
    }
    // The loop's last Next left StepEarthDawn playing. Without the stop, the following Next would
    // go on to StepNightskyDawn.
    intro->StopSteps();
    intro->Next();
    EXPECT_EQ(Playing(), "StepFromStarsToHelio") << "with none playing the first plays";
}

TEST_F(IntroTest, TimedStepsHandOverWhenTheirTimeIsUp)
{
    StartRunning();
    intro->Next();  // Earth dawn: 11 s
    ASSERT_EQ(Playing(), "StepEarthDawn");
    // 10.9 s is just short of the 11 s; the further 0.2 s makes 11.1 and hands over.
    now += 10.9f;
    host.Step();
    EXPECT_EQ(Playing(), "StepEarthDawn");
    now += 0.2f;
    host.Step();
    EXPECT_EQ(Playing(), "StepNightskyDawn");
    // The Moon blinks several times within a second.
    const float start = now;
    // Samples every 0.05 s, finer than the blink's changes, which the table in the last test shows
    // about 0.1 s apart.
    for (float t = 9.0f; t < 10.0f; t += 0.05f) {
        now = start + t;
        host.Step();
    }
    int on = 0, off = 0;
    // The conditional picks which counter to increment; any selection other than "Moon" counts as
    // off.
    for (const std::string& s : selections) (s == "Moon" ? on : off)++;
    EXPECT_GE(on, 3);
    EXPECT_GE(off, 3);
    // Saturn's step ends after 14 s and the loop starts again at step 1.
    intro->Next();
    intro->Next();
    intro->Next();
    // Three calls of Next lead from the night sky past the Moon and heliocentric steps to Saturn.
    // The clock stood still meanwhile, so Saturn's 14 s count from the present now.
    ASSERT_EQ(Playing(), "StepSaturnSystemToBody");
    now += 13.9f;
    host.Step();
    EXPECT_EQ(Playing(), "StepSaturnSystemToBody");
    now += 0.2f;
    host.Step();
    EXPECT_EQ(Playing(), "StepFromStarsToHelio");
}

TEST_F(IntroTest, TheEarthDawnLightComesBackWhenTheIntroEndsDuringIt)
{
    StartRunning();
    // The scene's own light as the step finds it.
    ViewConstruct::SetAmbientIntensity(0.6f);
    // The light must be set before this call, because the step takes the value it finds at its
    // start as the one to give back.
    intro->Next();
    ASSERT_EQ(Playing(), "StepEarthDawn");
    host.Step(3);
    EXPECT_LT(ViewConstruct::AmbientIntensity(), 0.6f);
    intro->Finish();
    EXPECT_FLOAT_EQ(ViewConstruct::AmbientIntensity(), 0.6f);
}

TEST(IntroSteps, TheEasedApproachAndTheMinimumSpeeds)
{
    struct Case {
        float z, g, s, dt, want;
    };
    // Worked values: the second case moves by 0.1 * 10 * 0.016 = 0.016 to 0.984. In the third the
    // full step would be 1.0, far past 0.01, so it stops at the target. In the fourth the full
    // step of 0.01 shrinks to about 0.0057.
    const Case cases[] = {
        {0.5f, 0.5f + 1e-7f, 0.1f, 0.016f, 0.5f + 1e-7f},              // within s x 0.00001: taken
        {1.0f, 0.0f, 0.1f, 0.016f, 1.0f - 0.1f * 10.0f * 0.016f},      // far: full step
        {0.0f, 0.01f, 0.1f, 1.0f, 0.01f},                               // never past the target
        {0.0f, 0.05f, 0.1f, 0.01f, 0.1f * 10.0f * 0.01f * std::pow(0.5f, 0.8f)},  // near: slowed
    };
    for (const Case& c : cases) EXPECT_NEAR(Steps::EaseZoom(c.z, c.g, c.s, c.dt), c.want, 1e-6f) << c.z << "->" << c.g;
    bool applied = false;
    // The zoom moved by only 0.0001, less than 0.01 * 1.0, so the minimum replaces it: 0.5 - 0.01
    // = 0.49.
    EXPECT_FLOAT_EQ(Steps::MinSpeedIn(0.5f, 0.4999f, 0.01f, 1.0f, &applied), 0.49f);
    EXPECT_TRUE(applied);
    // A move of 0.1 already beats the minimum and is kept. The flag was true from the call before,
    // so this also shows that it is written as false.
    EXPECT_FLOAT_EQ(Steps::MinSpeedIn(0.5f, 0.4f, 0.01f, 1.0f, &applied), 0.4f);
    EXPECT_FALSE(applied);
    // 0.005 - 0.01 would be -0.005, hence the limit at 0; the next line mirrors it, with 1.005
    // limited to 1.
    EXPECT_FLOAT_EQ(Steps::MinSpeedIn(0.005f, 0.01f, 0.01f, 1.0f), 0.0f) << "grown: pushed in, not below 0";
    EXPECT_FLOAT_EQ(Steps::MinSpeedOut(0.995f, 0.9f, 0.01f, 1.0f), 1.0f) << "shrunk: pushed out, not above 1";
    EXPECT_FLOAT_EQ(Steps::MinSpeedOut(0.5f, 0.6f, 0.01f, 1.0f), 0.6f);
}

TEST(IntroSteps, TheMoonBlinkAndTheOutwardClockSpeeds)
{
    using N = Steps::StepNightskyDawn;
    const std::pair<float, bool> blink[] = {{9.1f, true},  {9.2f, false}, {9.3f, true},  {9.4f, true},
                                            {9.45f, false}, {9.55f, true}, {9.7f, false}, {9.8f, true}};
    // The blink depends on the step's time alone, so it can be checked without a scene or a clock.
    for (const auto& [t, on] : blink) EXPECT_EQ(N::MoonSelectedAt(t), on) << t;
    using H = Steps::StepHelioNearToFar;
    using CaelixControl::ViewHeliocentric;
    const float inner = ViewHeliocentric::SOLARCAMERA_ZOOM_INNER;
    const float mid = 0.5f * (inner + ViewHeliocentric::SOLARCAMERA_ZOOM_OUTER);
    EXPECT_FLOAT_EQ(H::PlaySpeedAt(0.0f), 691200.0f);
    EXPECT_FLOAT_EQ(H::PlaySpeedAt(inner), 691200.0f);
    // The whole increase is reached halfway between the inner and outer zoom, giving 31536000, and
    // the speed at zoom 1 is the same.
    EXPECT_FLOAT_EQ(H::PlaySpeedAt(mid), 691200.0f + 30844800.0f);
    EXPECT_FLOAT_EQ(H::PlaySpeedAt(1.0f), 691200.0f + 30844800.0f);
}

}  // namespace
