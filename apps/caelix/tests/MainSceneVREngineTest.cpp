// The stereo engine on the main scene: its boot wait and mode choice, the
// intro and its end through black, the viewpoints reached through black,
// the core's refusal of a second engine, the viewpoint screen's live texts
// and the intro label's own close.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/CaelixBundleExternal.h"
#include "startup/CachedBundleLoader.h"
#include "startup/content/CaelixBundles.h"
#include "sky/Skybox.h"
#include "sky/SkyboxModel.h"
#include "sky/StarsGroup.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/canvas/RectTransform.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "platform/core/Time.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/text/TextComponent.h"
#include "platform/services/Localization.h"
#include "ui/base/BidixSwitcher.h"
#include "platform/xr/XRDisplay.h"
#include "render/Terrain.h"
#include "startup/base/ProjectSwitcher.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "vr/VRInteract.h"
#include "vr/VROptions.h"
#include "vr/VRRotation.h"
#include "vr/content/VRIntro.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRScene.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreen_Popup.h"
#include "vr/ui/VRUIScreens.h"
#include "vr/ui/VRUITempVRStatus.h"
#include "platform/canvas/RectTransform.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/gfx/Camera.h"
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <functional>

namespace Caelix::Program::Tests {
namespace {

using Type = VR::VRPoints::VRPointType;
using Status = Caelix::UI::UITweenScreen::FinalStatus;

class MainSceneVREngine : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        Plat::XRDisplay::Reset();
        VR::UI::VRUIButton::ResetShared();
        VR::VREngine::StartChoice() = {};
        ProjectSwitcher::StartProject() = ProjectSwitcher::Project::VR;
        // The elements' optional packages (the sky box) from the local
        // copies, as the program reads them.
        CaelixBundleExternal::loader = &bundles;
    }
    void TearDown() override
    {
        CaelixBundleExternal::loader = nullptr;
        ProjectSwitcher::StartProject().reset();
        VR::VREngine::StartChoice() = {};
        VR::UI::VRUIButton::ResetShared();
        Plat::XRDisplay::Reset();
        MainSceneTest::TearDown();
    }
    // The main scene with the stereo engine built on it.
    bool Start()
    {
        if (!Load()) return false;
        vr = VR::BuildVREdition(host.scene());
        ui = vr ? vr->ui.get() : nullptr;
        points = vr ? vr->points.get() : nullptr;
        black = ui ? ui->uiBlackScreen.get() : nullptr;
        return vr && ui && points && black;
    }
    // Steps frames until `done` (at most `limit` seconds of frames);
    // whether it came. `each` runs after every frame.
    bool StepUntil(const std::function<bool()>& done, double limit = 30.0, const std::function<void()>& each = {})
    {
        for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
            if (done()) return true;
            host.Step(1);
            if (each) each();
        }
        return done();
    }
    bool ModeChoiceOpen() const { return ui->screen.get() == ui->screenSelectMode.get(); }
    // Phone-held, at the solar system after the intro was skipped.
    bool StartPhoneHeldAtAViewpoint()
    {
        if (!Start() || !StepUntil([this] { return ModeChoiceOpen(); })) return false;
        vr->introFirstStartDone = true;
        vr->StartModeNonVR();
        return StepUntil([this] { return points->pointType == Type::SolarSystem && black->opacity() == 0.0f; });
    }

    CachedBundleLoader bundles;
    VR::VREngine* vr = nullptr;
    VR::UI::VRUIControl* ui = nullptr;
    VR::VRPoints* points = nullptr;
    VR::UI::VRUIBlackScreen* black = nullptr;
};

// Every button of the started edition shows its label on one line: a label
// wider than its button ("Backward" on the narrow pointer menu broke into
// "Backwar" and "d") takes a smaller size that fits.
TEST_F(MainSceneVREngine, EveryButtonsLabelFitsOnOneLine)
{
    ASSERT_TRUE(Start());
    int checked = 0;
    for (const Plat::Ref<VR::UI::VRUIButton>& b : VR::UI::VRScreenKit::Buttons()) {
        if (!b) continue;
        Plat::SceneObject* label = b->sceneObject().Find("Label");
        auto* text = label ? label->GetComponent<Plat::TextComponent>() : nullptr;
        auto* rect = label ? label->GetComponent<Plat::RectTransform>() : nullptr;
        if (!text || !rect || text->text().empty()) continue;
        ++checked;
        EXPECT_LE(text->preferredWidth(), rect->sizeDelta().x + 0.5f)
            << "\"" << text->text() << "\" at " << text->fontSize() << " on " << b->sceneObject().name;
        EXPECT_GE(text->fontSize(), 18.0f) << text->text();
    }
    EXPECT_GT(checked, 0) << "no button labels";
}

// The edition's screens are written in English: in a right-to-left language
// (Persian) they still read left to right, their own texts shown, with no
// right-to-left companion ("How do you watch?" showed as "?How do you
// watch"), while the scene's texts take the language as before. Both ways
// in: Persian already current when the edition is built (as --language
// starts it; its texts had companions then), and switched to afterwards.
class MainSceneVREngineBidi : public MainSceneVREngine, public testing::WithParamInterface<bool> {};

TEST_P(MainSceneVREngineBidi, ItsEnglishScreensReadLeftToRightInPersian)
{
    const bool before = GetParam();
    bool persian = false;
    bool started = Load();
    if (started && before) persian = Plat::Localization::Instance().CurrentLanguage("Persian");
    if (started) {
        vr = VR::BuildVREdition(host.scene());
        ui = vr ? vr->ui.get() : nullptr;
        started = ui && StepUntil([this] { return ModeChoiceOpen(); });
    }
    if (started && !before) persian = Plat::Localization::Instance().CurrentLanguage("Persian");
    int checked = 0;
    if (started && persian) {
        host.Step(2);
        std::vector<Plat::TextComponent*> texts;
        ui->sceneObject().GetComponentsInChildren(true, texts);
        for (Plat::TextComponent* t : texts) {
            if (t->IsRightToLeftKind() || t->text().empty()) continue;
            ++checked;
            EXPECT_EQ(t->sceneObject().GetComponent<BidixSwitcher::BidixComponent>(), nullptr)
                << "\"" << t->text() << "\" has a right-to-left companion";
            EXPECT_TRUE(t->enabled()) << "\"" << t->text() << "\" is switched off";
        }
    }
    Plat::Localization::Instance().CurrentLanguage("English");
    ASSERT_TRUE(started);
    ASSERT_TRUE(persian);
    EXPECT_GT(checked, 20) << "the screens' texts";
}
INSTANTIATE_TEST_SUITE_P(PersianAtAndAfterTheStart, MainSceneVREngineBidi, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "CurrentAtTheStart" : "SwitchedToAfterwards");
                         });

TEST_F(MainSceneVREngine, BootsBlackWithTheLoadingLabelThenOffersTheModeChoice)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(vr->initSucceeded);
    EXPECT_TRUE(vr->engineStarted);
    EXPECT_EQ(Engine::Instance(), vr);
    EXPECT_TRUE(logs.Contains("___VREngine Init() : XRSupportedDevices[cardboard]"));
    EXPECT_FLOAT_EQ(black->opacity(), 1.0f);
    EXPECT_EQ(ui->loadingLabel->finalStatus(), Status::Opened);
    const float t0 = Plat::Time::time();
    const long long f0 = Plat::Time::frameCount();
    ASSERT_TRUE(StepUntil([this] { return ModeChoiceOpen(); }));
    EXPECT_GE(Plat::Time::time() - t0, 0.25f);
    EXPECT_GE(Plat::Time::frameCount() - f0, 10);
    EXPECT_FALSE(Plat::XRDisplay::enabled());
    // The screen the application engine drew is off.
    EXPECT_FALSE(host.scene().Find("Main/Canvas")->activeSelf());
}

TEST_F(MainSceneVREngine, ASecondEngineIsRefusedByTheCoreAndItsSetUpStops)
{
    ASSERT_TRUE(Start());
    Plat::SceneObject* o = Plat::SceneObject::Create("SecondVR");
    auto* second = o->AddComponent<VR::VREngine>();
    second->date = vr->date;
    second->geo = vr->geo;
    second->view = vr->view;
    second->points = vr->points;
    second->ui = vr->ui;
    second->options = vr->options;
    second->interact = vr->interact;
    second->intro = vr->intro;
    second->vrRotation = vr->vrRotation;
    second->InitEngine(true);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "Another Caelix Instance is already running!"));
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "VREngine Init() stopped: the engine core did not start"));
    EXPECT_FALSE(second->initSucceeded);
    EXPECT_FALSE(second->engineStarted);
    EXPECT_EQ(Engine::Instance(), vr);
}

TEST_F(MainSceneVREngine, AMissingPartStopsTheSetUpWithItsLine)
{
    ASSERT_TRUE(Start());
    Plat::SceneObject* o = Plat::SceneObject::Create("PartialVR");
    auto* partial = o->AddComponent<VR::VREngine>();
    partial->points = vr->points;
    partial->ui = vr->ui;
    partial->InitEngine(true);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "VROptions Missing!"));
    EXPECT_FALSE(partial->engineStarted);
}

TEST_F(MainSceneVREngine, TheFirstPhoneHeldStartRunsTheIntroUntilATapThenShowsTheSolarSystem)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(StepUntil([this] { return ModeChoiceOpen(); }));
    vr->StartModeNonVR();
    ASSERT_TRUE(StepUntil([this] { return vr->IntroRunning(); }));
    EXPECT_EQ(points->pointType, Type::None);
    EXPECT_EQ(points->pointTypePending, Type::SolarSystem);
    EXPECT_EQ(ui->introLabel->finalStatus(), Status::Opened);
    // The first step clears the black over its first seconds.
    ASSERT_TRUE(StepUntil([this] { return black->opacity() == 0.0f; }, 10.0));
    // A tap: the flight goes on while the screen darkens, then ends once.
    host.input().MoveMouse({640.0f, 360.0f}).PressMouse(0).NextFrame().ReleaseMouse(0);
    ASSERT_TRUE(StepUntil([this] { return vr->intro->IsStopping(); }, 1.0));
    EXPECT_EQ(ui->introLabel->finalStatus(), Status::Closed);
    float darkest = 0.0f;
    ASSERT_TRUE(StepUntil([this] { return points->pointType == Type::SolarSystem; }, 10.0,
                          [&] { darkest = std::max(darkest, black->opacity()); }));
    EXPECT_FLOAT_EQ(darkest, 1.0f);
    EXPECT_FALSE(vr->IntroRunning());
    EXPECT_EQ(logs.CountContaining("___VREngine viewpoint [SolarSystem]"), 1u);
    // The phone-held help the first time, then the view clears.
    ASSERT_TRUE(StepUntil([this] { return black->opacity() == 0.0f; }));
    EXPECT_TRUE(vr->helpNonVRFirstShowDone);
}

TEST_F(MainSceneVREngine, AViewpointIsSetAtFullBlackAndShownOnceItsPackagesAreReady)
{
    ASSERT_TRUE(StartPhoneHeldAtAViewpoint());
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* schematic = dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get());
    ASSERT_NE(schematic, nullptr);
    EXPECT_TRUE(schematic->sceneObject().activeSelf());
    vr->StartView_VRPoint(Type::ISS);
    EXPECT_EQ(points->pointTypePending, Type::ISS);
    EXPECT_EQ(points->pointType, Type::SolarSystem);
    EXPECT_EQ(ui->loadingLabel->finalStatus(), Status::Opened);
    // The choice becomes current only once the screen is black.
    bool blackWhenSet = false;
    ASSERT_TRUE(StepUntil([this] { return points->pointType == Type::ISS; }, 5.0,
                          [&] {
                              if (points->pointType == Type::ISS && !blackWhenSet)
                                  blackWhenSet = black->opacity() == 1.0f;
                          }));
    EXPECT_TRUE(blackWhenSet);
    EXPECT_EQ(points->pointTypePending, Type::None);
    ASSERT_TRUE(StepUntil([this] { return black->opacity() == 0.0f; }));
    // Nothing of the orrery stays behind.
    EXPECT_FALSE(schematic->sceneObject().activeSelf());
    for (Body* b : view->elementsAll.bodies) EXPECT_FALSE(b->enablePathLine) << b->id;
    Element* focus = view->target().focus().element.get();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->id, "iss");
    EXPECT_NEAR(view->target().position().GetLogSize(), std::log10(20.0f), 0.01f);
    EXPECT_EQ(ui->screen.get(), ui->screenControlsNonVR.get());
}

TEST_F(MainSceneVREngine, TheLandingSitesHoldTheClockAtTheirMoments)
{
    ASSERT_TRUE(StartPhoneHeldAtAViewpoint());
    struct Case {
        Type type;
        Plat::DateTime utc;
        const char* ground;
    };
    for (const Case& c : {Case{Type::MoonApollo11, VR::LandingMoments::MoonApollo11FirstStep(), "apollo11Landscape"},
                          Case{Type::MarsCuriosity, VR::LandingMoments::MarsCuriosityLanding(), "marsLandscape"}}) {
        vr->StartView_VRPoint(c.type);
        ASSERT_TRUE(StepUntil([&] { return points->pointType == c.type && black->opacity() == 0.0f; }));
        EXPECT_EQ(vr->date->playType, Date::PlayType::Pause) << VR::VRPoints::Name(c.type);
        EXPECT_NEAR(vr->date->jd, Date::CalcJDDateFromDate(c.utc), 1e-6) << VR::VRPoints::Name(c.type);
        Element* focus = view->target().focus().element.get();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->id, c.ground);
        EXPECT_TRUE(focus->enableElement);
    }
}

// The exit question's Exit ends the program and says so.
TEST_F(MainSceneVREngine, ExitOnTheExitQuestionQuitsWithALogLine)
{
    ASSERT_TRUE(StartPhoneHeldAtAViewpoint());
    ui->SetPopup(VR::UI::Screens::PopupType::ExitApp);
    ASSERT_TRUE(StepUntil([this] { return ui->screen.get() == ui->screenPopup.get(); }));
    VR::UI::Screens::VRUIScreen_Popup* popup = ui->screenPopup.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->contentExitApp && popup->contentExitApp->buttonExit);
    Plat::Testing::LogCapture log;
    Plat::Application::Reset();
    popup->contentExitApp->buttonExit->onClick();
    EXPECT_TRUE(Plat::Application::quitRequested());
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "VR: quit"));
    Plat::Application::Reset();
}

TEST_F(MainSceneVREngine, TheBackKeyDuringTheIntroStopsItAtOnceBehindBlack)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(StepUntil([this] { return ModeChoiceOpen(); }));
    vr->StartModeNonVR();
    ASSERT_TRUE(StepUntil([this] { return vr->IntroRunning() && black->opacity() < 1.0f; }));
    host.input().Press(Plat::KeyCode::Escape).NextFrame().Release(Plat::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([this] { return !vr->IntroRunning(); }, 1.0));
    EXPECT_TRUE(ModeChoiceOpen());
    EXPECT_FLOAT_EQ(black->opacity(), 1.0f);
    EXPECT_EQ(points->pointType, Type::None);
    EXPECT_EQ(points->pointTypePending, Type::None);
    // The look interaction waits for a viewpoint.
    host.Step(3);
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->interactLook->sceneObject().activeSelf());
}

TEST_F(MainSceneVREngine, TheViewpointScreenShowsTheStationNowAndMarksTheChoiceAtOnce)
{
    ASSERT_TRUE(StartPhoneHeldAtAViewpoint());
    vr->SetScreenViewSelect();
    auto* screen = dynamic_cast<VR::UI::Screens::VRUIScreen_ViewSelect*>(ui->screenViewSelect.get());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StepUntil([&] { return screen->fieldISS1 && !screen->fieldISS1->text().empty(); }, 2.0));
    const std::string altitude = screen->fieldISS1->text();
    EXPECT_NE(altitude.find("km above Earth"), std::string::npos) << altitude;
    EXPECT_EQ(screen->fieldISS2->text().rfind("Lat ", 0), 0u) << screen->fieldISS2->text();
    EXPECT_TRUE(screen->buttonSolarSystem->sel().v());
    screen->buttonISS->ClickTrigger();
    host.Step(1);
    EXPECT_EQ(points->pointTypePending, Type::ISS);
    EXPECT_NE(ui->screen.get(), screen);
    // Opened again during the fade, the screen marks the pending choice.
    vr->SetScreenViewSelect();
    host.Step(1);
    EXPECT_EQ(points->pointType, Type::SolarSystem);
    EXPECT_TRUE(screen->buttonISS->sel().v());
    EXPECT_FALSE(screen->buttonSolarSystem->sel().v());
}

TEST_F(MainSceneVREngine, TheIntroLabelClosesByItselfAfterFourSeconds)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(StepUntil([this] { return ModeChoiceOpen(); }));
    vr->StartModeNonVR();
    ASSERT_TRUE(StepUntil([this] { return ui->introLabel->finalStatus() == Status::Opened; }));
    const float opened = Plat::Time::time();
    ASSERT_TRUE(StepUntil([this] { return ui->introLabel->finalStatus() == Status::Closed; }, 10.0));
    EXPECT_GE(Plat::Time::time() - opened, 4.0f);
    EXPECT_LT(Plat::Time::time() - opened, 4.5f);
    EXPECT_TRUE(vr->IntroRunning());
}

TEST_F(MainSceneVREngine, TheStereoModeSpreadsTheEyesByTheEyeScaleInEachGroup)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(StepUntil([this] { return ModeChoiceOpen(); }));
    vr->introFirstStartDone = true;
    vr->StartModeVR();
    ASSERT_TRUE(StepUntil([this] { return Plat::XRDisplay::enabled() && points->pointType == Type::SolarSystem; }));
    host.Step(2);
    ASSERT_FALSE(view->groups.empty());
    int checked = 0;
    for (ViewGroup* g : view->groups) {
        if (!g || !g->cameraHolder) continue;
        EXPECT_FLOAT_EQ(g->cameraHolder->localScale().x, VR::VREngine::EyeScaleInSpace(vr->eyesScale, g->space));
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // The stereo input runs at a viewpoint; the look interaction does not.
    EXPECT_TRUE(vr->interact->enabled());
}

TEST_F(MainSceneVREngine, TheIntroLoopsItsFourStepsAndABeginWhileStoppingOnlyCancelsTheStop)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(StepUntil([this] { return ModeChoiceOpen(); }));
    vr->StartModeNonVR();
    ASSERT_TRUE(StepUntil([this] { return vr->IntroRunning(); }));
    ASSERT_TRUE(StepUntil([this] { return black->opacity() == 0.0f; }, 10.0));
    VR::VRIntro& intro = *vr->intro;
    ASSERT_EQ(intro.steps.size(), 4u);
    EXPECT_EQ(intro.stepKey, 0);
    // EarthOrbit darkens the ambient light and gives it back on leaving.
    const Plat::Color ambient = Plat::RenderSettings::ambientLight();
    intro.NextStep();
    EXPECT_EQ(intro.stepKey, 1);
    EXPECT_EQ(Plat::RenderSettings::ambientLight(), Plat::Color::black);
    Element* focus = view->target().focus().element.get();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->id, "earth");
    intro.NextStep();
    EXPECT_EQ(intro.stepKey, 2);
    EXPECT_EQ(Plat::RenderSettings::ambientLight(), ambient);
    intro.NextStep();
    EXPECT_EQ(intro.stepKey, 3);
    intro.NextStep();
    EXPECT_EQ(intro.stepKey, 0) << "after the fourth step the loop starts over";
    // A stop asked for, then a new beginning: the flight goes on where it is.
    int stopped = 0;
    intro.SetStopTween([&] { ++stopped; });
    host.Step(5);
    EXPECT_TRUE(intro.IsStopping());
    intro.SetActiveAndBegin();
    EXPECT_FALSE(intro.IsStopping());
    EXPECT_EQ(intro.stepKey, 0);
    host.Step(90);
    EXPECT_EQ(stopped, 0);
    EXPECT_TRUE(vr->IntroRunning());
    // A stop runs its action exactly once, at full black.
    intro.SetStopTween([&] { ++stopped; });
    ASSERT_TRUE(StepUntil([&] { return !vr->IntroRunning(); }, 2.0));
    host.Step(30);
    EXPECT_EQ(stopped, 1);
    EXPECT_FLOAT_EQ(black->opacity(), 1.0f);
}

// The hidden status panel of the started edition: its switch makes the
// phone's own turns unavailable (the engine stops using them and a request
// for them opens the popup that says so); switched back, they can be used
// again.
TEST_F(MainSceneVREngine, TheStatusPanelsSwitchMakesThePhonesTurnsUnavailable)
{
    // A phone that follows its own turns.
    Plat::Accelerometer::Main().Inject(Plat::Vector3{0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(StartPhoneHeldAtAViewpoint());
    VR::UI::VRUITempVRStatus* status = ui->tempVRStatus.get();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->buttonForceDeviceOrientationUnavailable.get(), nullptr);
    EXPECT_TRUE(vr->useDeviceOrientationInNonVRMode);
    status->buttonForceDeviceOrientationUnavailable->ClickTrigger();
    EXPECT_TRUE(vr->forceDeviceOrientationUnavailable);
    EXPECT_FALSE(vr->useDeviceOrientationInNonVRMode);
    vr->SetDeviceOrientationOnNonVRMode(true);
    EXPECT_FALSE(vr->useDeviceOrientationInNonVRMode);
    EXPECT_EQ(ui->screen.get(), ui->screenPopup.get()) << "the popup that the turns are unavailable";
    status->buttonForceDeviceOrientationUnavailable->ClickTrigger();
    vr->SetDeviceOrientationOnNonVRMode(true);
    EXPECT_FALSE(vr->forceDeviceOrientationUnavailable);
    EXPECT_TRUE(vr->useDeviceOrientationInNonVRMode);
    Plat::Accelerometer::Main().Reset();
}

// In the headset with click input, a press while the viewpoint menu is
// open closes it when the eye's centre rests on the panel between its
// buttons, and keeps it when the eye rests on one of them (the button
// found under the eye at the press itself).
TEST_F(MainSceneVREngine, APressOnTheHeadsetsMenuKeepsItOnlyOverAButton)
{
    Plat::Quaternion head = Plat::Quaternion::identity;
    Plat::XRDisplay::SetPoseSource([&head] { return head; });
    VR::VREngine::StartChoice().mode = VR::VRStartChoice::Mode::Stereo;
    VR::VREngine::StartChoice().point = Type::SolarSystem;
    ASSERT_TRUE(Start());
    ASSERT_TRUE(StepUntil([this] {
        return Plat::XRDisplay::enabled() && points->pointType == Type::SolarSystem && black->opacity() == 0.0f;
    }));
    auto* menu = static_cast<VR::UI::Screens::VRUIScreen_ViewSelect*>(ui->screenViewSelectVR.get());
    ASSERT_NE(menu, nullptr);
    const auto lookAt = [&](const Plat::SceneObject& o) {
        // The canvas lays itself out when drawn; nothing draws here.
        Plat::Canvas::ForceUpdateCanvases();
        std::array<Plat::Vector3, 4> c;
        o.GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
        const Plat::Vector3 eye = ui->canvasCamera->transform().position();
        return Plat::Quaternion::LookRotation(((c[0] + c[2]) * 0.5f - eye).normalized());
    };
    // The head's pose reaches the display as the program's host gives it
    // in each frame.
    const auto turn = [&](const Plat::Quaternion& to) {
        head = to;
        for (int i = 0; i < 2; ++i) {
            Plat::XRDisplay::Frame(1.0f / 60.0f);
            host.Step(1);
        }
    };
    const auto open = [&] {
        ui->SetCanvas3DRotation(Plat::Quaternion::identity);
        vr->SetScreenViewSelect();
        return StepUntil([&] { return menu->GetTweenOpenedPercentLinear() >= 1.0f; });
    };
    const auto press = [&] {
        // The trigger (the space key on a desktop).
        host.input().Press(Plat::KeyCode::Space);
        host.Step(1);
        const bool kept = ui->screen.get() == menu;
        host.input().Release(Plat::KeyCode::Space);
        host.Step(1);
        return kept;
    };
    // Between the buttons, on the panel's title.
    ASSERT_TRUE(open());
    const Plat::SceneObject* title = menu->sceneObject().Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    turn(lookAt(*title));
    EXPECT_FALSE(press()) << "a press off the buttons kept the menu";
    // On the night sky's button (whose click, on the release, then
    // chooses it).
    ASSERT_TRUE(open());
    ASSERT_NE(menu->buttonNightSky, nullptr);
    turn(lookAt(menu->buttonNightSky->sceneObject()));
    EXPECT_TRUE(press()) << "a press over a button closed the menu";
    EXPECT_EQ(points->pointTypePending, Type::Nightsky);
}

// The stereo edition's sky box through the content cache: on a first start
// from the copy packed with the program (nothing copied into the data
// folder), on a start where only the data folder keeps it (no request),
// and with a damaged copy kept there, which is refused with a logged error,
// fetched again from the content server and shown.
struct SkyBoxStart {
    const char* name;
    bool packed;
    enum class Kept { None, Whole, Damaged } kept;
};

class MainSceneVRSkyBox : public MainSceneVREngine, public ::testing::WithParamInterface<SkyBoxStart> {};

TEST_P(MainSceneVRSkyBox, TheSkyBoxShowsFromThePackedOrKeptCopyAndADamagedCopyIsFetchedAgain)
{
    const SkyBoxStart& c = GetParam();
    const std::string relative = "Skybox/skyboxmilkywaynasa_android.bundle";
    const auto packedFile = Plat::PackedData::Resolve(relative);
    ASSERT_TRUE(packedFile) << "the build makes the sky box package";
    const auto bytes = Plat::FileIO::ReadBytes(*packedFile);
    ASSERT_TRUE(bytes && !bytes->empty());
    if (!c.packed) {
        // The program without the generated packages: only the data folder
        // or the content server can give it.
        std::vector<std::filesystem::path> roots;
        for (const auto& r : Plat::PackedData::BuildRoots())
            if (!std::filesystem::exists(r / relative)) roots.push_back(r);
        Plat::PackedData::SetRoots(roots);
        ASSERT_FALSE(Plat::PackedData::Exists(relative));
    }
    const std::filesystem::path kept = host.dataFolder() / relative;
    if (c.kept == SkyBoxStart::Kept::Whole) {
        ASSERT_TRUE(Plat::FileIO::WriteAtomic(kept, *bytes));
    } else if (c.kept == SkyBoxStart::Kept::Damaged) {
        ASSERT_TRUE(Plat::FileIO::WriteAtomic(kept, std::span(bytes->data(), bytes->size() / 3)));
    }
    const std::string url = CaelixBundles::GetPath(relative, CaelixBundles::Source::Cloud);
    host.web().Add(url, Plat::FakeReply::Body(200, std::string(bytes->begin(), bytes->end())));

    VR::VREngine::StartChoice().mode = VR::VRStartChoice::Mode::Phone;
    VR::VREngine::StartChoice().point = Type::Nightsky;
    ASSERT_TRUE(Start());
    Stars::StarsGroup* stars = view->elementsAll.starsGroup;
    ASSERT_TRUE(stars && stars->skybox);
    auto* sky = dynamic_cast<Stars::Skybox*>(stars->skybox.get());
    ASSERT_NE(sky, nullptr);
    const auto faces = [&] {
        std::vector<Stars::SkyboxModel*> models;
        sky->sceneObject().GetComponentsInChildren<Stars::SkyboxModel>(true, models);
        return models.empty() ? 0 : models.front()->facesMade();
    };
    ASSERT_TRUE(StepUntil([&] { return sky->IsLoadedAndAttached() && faces() == 6; }, 60.0, [&] { bundles.WaitAll(); }))
        << c.name << "\n"
        << logs.Dump();
    const std::size_t requests = std::count(host.web().requestedUrls().begin(), host.web().requestedUrls().end(), url);
    EXPECT_EQ(requests, c.kept == SkyBoxStart::Kept::Damaged ? 1u : 0u) << c.name;
    if (c.packed) {
        EXPECT_FALSE(std::filesystem::exists(kept)) << "a packed package is not copied";
    } else {
        EXPECT_EQ(Plat::FileIO::ReadBytes(kept), bytes) << "the whole package is kept";
    }
    EXPECT_EQ(logs.CountContaining("Content package copy refused; it is fetched again"),
              c.kept == SkyBoxStart::Kept::Damaged ? 1u : 0u)
        << logs.Dump();
}

INSTANTIATE_TEST_SUITE_P(Starts, MainSceneVRSkyBox,
                         ::testing::Values(SkyBoxStart{"FirstStart", true, SkyBoxStart::Kept::None},
                                           SkyBoxStart{"KeptInTheDataFolder", false, SkyBoxStart::Kept::Whole},
                                           SkyBoxStart{"DamagedInTheDataFolder", false, SkyBoxStart::Kept::Damaged}),
                         [](const ::testing::TestParamInfo<SkyBoxStart>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace Caelix::Program::Tests
