// The application engine's frame gate and its date validator.

#include "app/AppComponents.h"
#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3ScreenHooks.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/core/SceneManager.h"
#include "engine/Body.h"
#include "engine/ElementTarget.h"
#include "engine/EngineComponents.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "engine/location/LocationComponents.h"
#include "startup/StartupComponents.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

namespace Caelix::SKV3 {
namespace {

// A body whose data begins at one date. The default of -1e9 lets the tests' dates through; a test
// raises firstJd to have earlier dates refused. The bound itself is allowed.
class DatedBody : public Body {
public:
    double firstJd = -1e9;
    bool IsJDAllowed(double jd) override { return jd >= firstJd; }
};

class OfferingEngine : public SKV3Engine {
public:
    // Ids of the offered bodies in call order. The override only records and opens no screen, so a
    // test that wants the real offer calls the SKV3Engine version by its qualified name.
    std::vector<std::string> offered;
    void ShowBodyDatesOnJDUnavailable(const Element::Target& target) override { offered.push_back(target.GetID()); }
};

// Builds a small main scene by hand: an engine with clock, place and view, and a comet under the
// Sun. The raw pointers refer to components that live in the host's scene, so they hold only until
// the host is reset or another scene replaces this one.
class AppEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        RegisterEngineComponents(host->registry());
        RegisterLocationComponents(host->registry());
        RegisterLocationTemplates(host->templates(), "caelix.test");
        RegisterUiBaseComponents(host->registry());
        RegisterUiBaseTemplates(host->templates());
        RegisterStartupComponents(host->registry());
        RegisterStartupTemplates(host->templates());
        RegisterAppComponents(host->registry());
        // The capture starts before Activate, so a test can check what the engine logged while
        // setting itself up.
        log.emplace();

        Plat::SceneObject* o = host->CreatePath("Main/Engine");
        engine = o->AddComponent<OfferingEngine>();
        date = o->AddComponent<Date>();
        geo = o->AddComponent<Geo>();
        Plat::SceneObject* vo = host->CreatePath("Main/Engine/View");
        pointer = vo->AddComponent<PointerEvents>();
        view = vo->AddComponent<View>();
        view->pointerEvents = pointer;
        Plat::SceneObject* holder = host->CreatePath("Main/Elements");
        sun = Plat::SceneObject::Create("sun", holder)->AddComponent<DatedBody>();
        sun->id = "sun";
        comet = Plat::SceneObject::Create("comet", &sun->sceneObject())->AddComponent<DatedBody>();
        comet->id = "comet";
        // Being a child in the scene is not enough here: the comet's parent target is set as well.
        comet->parentTarget().SetElement(static_cast<Element*>(sun));
        engine->elementsHolder = &holder->transform();
        engine->date = date;
        engine->geo = geo;
        engine->view = view;
        view->target().focus().SetElement(sun);
        // The hook runs once the bodies and links exist but before Activate, so an override can
        // use comet and still set engine->ui in time for the engine's set-up.
        BeforeActivate();
        engine->Activate();
        // The counter is attached after Activate, so updates made during activation are not
        // counted.
        view->onUpdateView_Start.Add([this] { ++updates; });
        // With the clock paused, time passing does not open the gate; what a test changes does.
        date->SetPlayType(Date::PlayType::Pause);
    }
    void TearDown() override
    {
        log.reset();
        host.reset();
    }
    // Scene set-up a test adds before the engine starts.
    virtual void BeforeActivate() {}
    // Stepped frames in which the view updated.
    int UpdatesOver(int frames)
    {
        // Starting from zero makes each call report its own frames only, so calls in a row can be
        // compared.
        updates = 0;
        host->Step(frames);
        return updates;
    }

    std::optional<Plat::Testing::TestHost> host;
    std::optional<Plat::Testing::LogCapture> log;
    OfferingEngine* engine = nullptr;
    Date* date = nullptr;
    Geo* geo = nullptr;
    PointerEvents* pointer = nullptr;
    View* view = nullptr;
    DatedBody* sun = nullptr;
    DatedBody* comet = nullptr;
    int updates = 0;
};

TEST_F(AppEngine, UntouchedSceneWithAPausedClockStopsSteppingAfterTheWindow)
{
    ASSERT_EQ(Engine::Instance(), engine);
    host->Step(1);                   // the first read sees the new target: a change
    EXPECT_EQ(UpdatesOver(60), 60);  // still within 1.5 s of that change
    // At 60 frames a second 1.5 s is 90 frames, and the frame that saw the change is the first of
    // them: 1 + 60 + 29 = 90.
    EXPECT_EQ(UpdatesOver(60), 29);  // the window closes after 1.5 s
    EXPECT_EQ(UpdatesOver(120), 0);

    // A view change reopens it.
    view->target().focus().SetElement(comet);
    EXPECT_EQ(UpdatesOver(60), 60);
}

TEST_F(AppEngine, PlayingClockOpensTheGateByItsOwnPace)
{
    host->Step(200);  // past any window
    date->SetPlayType(Date::PlayType::Play);
    date->Play(120.0f);  // two simulated seconds per frame
    EXPECT_EQ(UpdatesOver(30), 30);

    date->SetPlayType(Date::PlayType::Actual);
    host->Step(5);
    // At real pace the clock opens the gate about once a second and not in every frame. The range
    // of 2 to 4 leaves one update either way, depending on where the seconds fall within the 180
    // frames.
    const int n = UpdatesOver(180);  // three seconds of real time
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 4);
}

TEST_F(AppEngine, ChangeOnlyOffStepsEveryFrame)
{
    host->Step(200);
    // The window is closed by now, so these ten updates show that the gate is no longer asked.
    // Turning autoUpdate off then stops the stepping altogether.
    engine->autoUpdateOnlyOnChange = false;
    EXPECT_EQ(UpdatesOver(10), 10);
    engine->autoUpdate = false;
    EXPECT_EQ(UpdatesOver(10), 0);
}

TEST_F(AppEngine, RefusedDateOffersTheBodysDatesAndKeepsTheClock)
{
    // The comet's data begins ten days ahead, so jd + 1 is refused and jd + 11 is accepted. The
    // check concerns the focused body, which is why the focus moves to the comet first.
    comet->firstJd = date->jd + 10.0;
    view->target().focus().SetElement(comet);
    const double jd = date->jd;
    date->SetJDate(jd + 1.0);
    // A refused date must leave the clock exactly as it was, hence the comparison without a
    // tolerance.
    EXPECT_EQ(date->jd, jd);
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    ASSERT_EQ(engine->offered.size(), 1u);
    EXPECT_EQ(engine->offered[0], "comet");

    date->SetJDate(jd + 11.0);
    EXPECT_NEAR(date->jd, jd + 11.0, 1e-6);
    // The accepted date adds no second offer.
    EXPECT_EQ(engine->offered.size(), 1u);
}

// A settings change passes the gate in its frame and reopens the 1.5 s
// window; settings that stay as they are keep it closed.
TEST_F(AppEngine, ASettingsChangeReopensTheWindow)
{
    // The settings join after Activate, so both directions are linked by hand: the engine reads
    // the options, and the options know their engine.
    SKV3Options* options = host->CreatePath("Main/Settings")->AddComponent<SKV3Options>();
    engine->options = options;
    options->engine = engine;
    options->Init();
    host->Step(200);
    // Proves that settings merely being present do not hold the window open, so the updates below
    // come from the change.
    EXPECT_EQ(UpdatesOver(60), 0);
    options->showPathLines.v(false);
    EXPECT_EQ(UpdatesOver(60), 60);
    // The flag has been taken back by now; if it stayed set, every frame would count as a new
    // change and the window would not close.
    EXPECT_FALSE(options->changed);
    EXPECT_EQ(UpdatesOver(60), 30);  // the change's frame, then 1.5 s
    EXPECT_EQ(UpdatesOver(60), 0);
    // A change of a pinned setting's own value is no change.
    options->cameraDeviceOrientation.v(true);
    EXPECT_TRUE(options->cameraDeviceOrientation.isFixed());
    EXPECT_EQ(UpdatesOver(60), 0);
}

TEST_F(AppEngine, WithoutAScreenManagerTheSetUpStops)
{
    // The plain fixture leaves engine->ui unset and its BeforeActivate empty, so Activate itself
    // has written this line.
    EXPECT_TRUE(log->Contains(Plat::LogLevel::Error, "SKV3UIControl Missing!"));
}

// A body-dates screen that has dates for the comet only.
class DatesScreen : public UI::Screens::SKV3UIScreen, public UI::Screens::BodyDatesOffer {
public:
    // The one body that has dates, and below it the last body offered. With dated set to null no
    // body has dates, and a null body is turned down even then.
    Body* dated = nullptr;
    Body* shown = nullptr;
    bool OfferHasDates(Body* body, bool) override { return body && body == dated; }
    void OfferBody(Body* body, bool) override { shown = body; }
};

// Adds the screens the engine expects: a screen manager with scene view, main menu, options, body
// dates and popup, all in place before Activate runs.
class AppEngineWithScreens : public AppEngine {
protected:
    using M = UI::SKV3UIControl::Managed;
    void BeforeActivate() override
    {
        Plat::SceneObject* canvas = host->CreatePath("Main/Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<UI::SKV3UIControl>();
        for (M m : {M::SceneView, M::MainMenu, M::Options}) {
            // The object names come from the manager's own table, so they follow it if an id
            // changes.
            Plat::SceneObject* o =
                host->CreatePath("Main/Canvas/" + std::string(UI::SKV3UIControl::ManagedTable()[int(m)].id));
            o->AddComponent<Plat::RectTransform>();
            (*ui)[m] = o->AddComponent<UI::Screens::SKV3UIScreen>();
        }
        Plat::SceneObject* d = host->CreatePath("Main/Canvas/BodyDates");
        d->AddComponent<Plat::RectTransform>();
        dates = d->AddComponent<DatesScreen>();
        // The comet already exists here because the base SetUp calls this hook after creating the
        // bodies.
        dates->dated = comet;
        (*ui)[M::BodyDates] = dates;
        Plat::SceneObject* p = host->CreatePath("Main/Canvas/Popup");
        p->AddComponent<Plat::RectTransform>();
        popup = p->AddComponent<UI::Screens::SKV3UIScreen_Popup>();
        (*ui)[M::Popup] = popup;
        engine->ui = ui;
    }
    // Counts the engine's core steps by the difference of its running counter, where UpdatesOver
    // counts the view's updates.
    std::int64_t StepsOver(int frames)
    {
        const std::int64_t before = engine->coreSteps();
        host->Step(frames);
        return engine->coreSteps() - before;
    }

    UI::SKV3UIControl* ui = nullptr;
    DatesScreen* dates = nullptr;
    UI::Screens::SKV3UIScreen_Popup* popup = nullptr;
};

TEST_F(AppEngineWithScreens, MenusAndPopupsHoldTheCoreStepBackUnlessTheScreensAreHidden)
{
    EXPECT_FALSE(log->Contains(Plat::LogLevel::Error, "SKV3UIControl Missing!"));
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    host->Step(1);
    // The start is still within the change window, so nothing but a screen could hold a step back,
    // and the scene view does not.
    EXPECT_EQ(StepsOver(30), 30);
    struct Case {
        M top;
        bool steps;
    };
    // Each case goes through the scene view first, so the tested screen is opened from the same
    // place. The main menu and the popup hold the step back; the options let it run.
    for (const Case c : {Case{M::MainMenu, false}, Case{M::Popup, false}, Case{M::Options, true}}) {
        ui->SetScreen(M::SceneView);
        ui->SetScreen(c.top);
        view->target().focus().SetElement(c.steps ? sun : comet);  // a change: the gate passes
        EXPECT_EQ(StepsOver(10) > 0, c.steps) << UI::SKV3UIControl::ManagedTable()[int(c.top)].id;
    }
    // Hidden for a flight, the view steps under the main menu.
    ui->SetScreen(M::MainMenu);
    // The main menu stays the current screen; hiding alone lifts the hold.
    ui->HideScreens(true);
    view->target().focus().SetElement(sun);
    EXPECT_GT(StepsOver(10), 0);
}

TEST_F(AppEngineWithScreens, TheBackKeyIsReadEvenInAStillWindow)
{
    host->Step(300);  // the change window has long closed
    // Confirms that the core stands still, so the key below must be read outside the gated step.
    EXPECT_EQ(StepsOver(30), 0);
    // The press and the release lie in separate frames, and the two steps below play both.
    host->input().Press(Plat::KeyCode::Escape).NextFrame().Release(Plat::KeyCode::Escape);
    host->Step(2);
    EXPECT_EQ(ui->screen(), popup);
    EXPECT_EQ(popup->preset, UI::Screens::SKV3UIScreen_Popup::Preset::ExitApp);
    EXPECT_TRUE(log->Contains(Plat::LogLevel::Info, "SKV3UIControl: back, history [SceneView > Popup]"));
    // The window's close is the same back action: under the question it
    // returns.
    engine->RequestBack();
    // The request is carried out in the next frame, not inside the call. With the exit question on
    // top, going back closes it.
    host->Step(1);
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
}

TEST_F(AppEngineWithScreens, ActionsOnTargets)
{
    using A = SKV3Engine::TargetActionType;
    // The comet has dates on the body-dates screen: both tables set the time.
    comet->type = Body::BodyType::Comet;
    // The answer depends on the body's type and on whether the body-dates screen has dates for it.
    // Clearing dated further down turns the comet's double click from SetTime into None.
    EXPECT_EQ(engine->GetTargetSelPanelActionType(comet->selfTarget()), A::SetTime);
    EXPECT_EQ(engine->GetTargetDoubleClickActionType(comet->selfTarget()), A::SetTime);
    sun->type = Body::BodyType::Star;
    EXPECT_EQ(engine->GetTargetSelPanelActionType(sun->selfTarget()), A::Info);
    EXPECT_EQ(engine->GetTargetDoubleClickActionType(sun->selfTarget()), A::Visit);
    dates->dated = nullptr;
    EXPECT_EQ(engine->GetTargetDoubleClickActionType(comet->selfTarget()), A::None);
    dates->dated = comet;

    engine->ActionElementTarget(comet->selfTarget(), A::SetTime);
    // Setting the time goes through the offer interface: the screen receives the body and also
    // becomes current.
    EXPECT_EQ(dates->shown, comet);
    EXPECT_EQ(ui->screen(), dates);
    // Visit on a comet does nothing, the screen stays.
    engine->ActionElementTarget(comet->selfTarget(), A::Visit);
    EXPECT_EQ(ui->screen(), dates);
    // Info on the Sun selects it and makes the scene view current.
    engine->ActionElementTarget(sun->selfTarget(), A::Info);
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    EXPECT_EQ(pointer->GetElementSel().GetElement(), sun);
    // Empty targets end silently.
    engine->ActionElementTarget(Element::Target::Empty(), A::Info);
    EXPECT_EQ(engine->GetTargetSelPanelActionType(Element::Target::Empty()), A::None);
}

TEST_F(AppEngineWithScreens, ASearchForABodyWithoutDataOffersItsDates)
{
    // The comet has no data at the present date, so the search ends in an offer and selects
    // nothing.
    comet->firstJd = date->jd + 10.0;
    ui->SetScreen(M::MainMenu);
    engine->SearchActionFromUI(comet->selfTarget());
    ASSERT_EQ(engine->offered, std::vector<std::string>{"comet"});
    EXPECT_EQ(pointer->GetElementSel().GetElement(), nullptr);
    // The engine's own offer opens the body-dates screen with the body.
    engine->SKV3Engine::ShowBodyDatesOnJDUnavailable(comet->selfTarget());
    // The qualified call passes by the recording override and runs the engine's own version.
    EXPECT_EQ(ui->screen(), dates);
    EXPECT_EQ(dates->shown, comet);
    // With data: the scene view, the body selected.
    engine->SearchActionFromUI(sun->selfTarget());
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    EXPECT_EQ(pointer->GetElementSel().GetElement(), sun);
}

TEST_F(AppEngineWithScreens, QualityLevelsAndTheSwitch)
{
    struct Case {
        int level;
        int quality;
    };
    // Two platform levels share one quality: level / 2 in whole numbers, so 3 gives 1 and 5 gives
    // 2.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}}) {
        Plat::QualitySettings::SetQualityLevel(c.level, false);
        EXPECT_EQ(SKV3Engine::GetCurrentQuality(), c.quality) << c.level;
    }
    // Already at the level: nothing without a restart.
    Plat::QualitySettings::SetQualityLevel(2, false);
    // Level 2 already counts as quality 1, so no popup appears.
    engine->CheckAvailableAndSetQuality(1, false);
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    // A change: the loading popup, then the level after a second.
    Plat::QualitySettings::SetQualityLevel(0, false);
    engine->CheckAvailableAndSetQuality(1, false);
    EXPECT_EQ(ui->screen(), popup);
    EXPECT_EQ(popup->preset, UI::Screens::SKV3UIScreen_Popup::Preset::Loading);
    ui->CheckScreenBack();
    EXPECT_EQ(ui->screen(), popup) << "the loading popup does not close by the back key";
    // The level is still the old one while the popup shows; it changes only after the wait.
    EXPECT_EQ(Plat::QualitySettings::GetQualityLevel(), 0);
    // 90 frames are 1.5 s, enough to pass the one-second wait. Quality 1 is then set as level 2,
    // the lower of its two levels.
    host->Step(90);
    EXPECT_EQ(Plat::QualitySettings::GetQualityLevel(), 2);
    // The level is static and outlives the host, so it is put back for the tests that follow.
    Plat::QualitySettings::Reset();
}

// A restart loads the start-up scene (which opens the main scene again);
// a second request, or a quality switch, while it waits is dropped: one
// reload, and the quality level the first request left.
TEST_F(AppEngineWithScreens, ARestartLoadsTheStartUpSceneOnceForRequestsInARow)
{
    const std::string rootBefore = Plat::SceneManager::ContentRoot();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("caelix-restart-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "EnginePreloader.json") << R"({"objects": [{"name": "StartUp"}]})";
    // The content root and the quality level are static. Undoing them in a destructor restores
    // both however the test body is left, and removes the folder.
    struct Restore {
        std::string root;
        std::filesystem::path dir;
        ~Restore()
        {
            Plat::SceneManager::SetContentRoot(root);
            std::error_code e;
            std::filesystem::remove_all(dir, e);
            Plat::QualitySettings::Reset();
        }
    } restore{rootBefore, root};
    Plat::SceneManager::SetContentRoot(root.string());
    Plat::QualitySettings::SetQualityLevel(2, false);

    // The reference turns false once its object is destroyed, which lets the test see the engine
    // go without touching the raw pointer.
    Plat::Ref<SKV3Engine> first(engine);
    engine->RestartScene();
    EXPECT_TRUE(engine->reloadPending());
    EXPECT_EQ(ui->screen(), popup);
    // Half a second later the first reload is still waiting, so both requests below meet it and
    // log one refusal each.
    host->Step(30);
    engine->RestartScene();
    engine->CheckAvailableAndSetQuality(2, false);
    EXPECT_EQ(log->CountContaining("SKV3Engine: a reload is already under way; the request is dropped"), 2u);
    // Steps until the start-up scene is active, for at most 600 frames (10 s), so a reload that
    // never comes fails the check below and does not hang.
    for (int i = 0; i < 600 && Plat::SceneManager::activeSceneName() != "EnginePreloader"; ++i) host->Step();
    EXPECT_EQ(Plat::SceneManager::activeSceneName(), "EnginePreloader");
    EXPECT_NE(host->scene().Find("StartUp"), nullptr);
    EXPECT_FALSE(first) << "the main scene's engine is gone with its scene";
    // Two seconds more would let a wrongly accepted switch take effect: quality 2 means level 4 or
    // 5, so the level would no longer read 2.
    host->Step(120);
    EXPECT_EQ(Plat::QualitySettings::GetQualityLevel(), 2) << "the dropped quality switch ran";
    // The engine went with its scene, so the fixture's pointer is cleared.
    engine = nullptr;
}

}  // namespace
}  // namespace Caelix::SKV3
