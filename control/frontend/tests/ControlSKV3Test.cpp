// The application controller: registration and its start check (kept state
// or intro), the back key, the quality restart, find by the current view and
// the outside links; and the state kept across a restart.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "control/frontend/ControlSKV3.h"
#include "control/viewoptions/Options.h"
#include "control/frontend/UILoadingTopic.h"
#include "control/frontend/ViewSave.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Screen.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace ShellTest;
using S = UIScreen;
using Target = ControlShellLink::FindTarget;

// A view's switches, on the view's object.
class TwoSwitches : public Options {
public:
    // The list holds the addresses of this object's own members. Two views each carry an instance
    // with the same two switch names, so kept switches must be told apart by view as well as by
    // name.
    TwoSwitches() { options = {&planets, &lines}; }
    Value planets{"show_planets"}, lines{"show_lines"};
};

// Shell supplies the hub, the interface, the views and the stub link; this fixture adds the
// controller wired to them. The controller is only created here and starts with the first
// host.Step(), so a test can still set inputs such as link.hasIntro before that step.
class ControlSKV3Test : public ::testing::Test, public Shell {
protected:
    ControlSKV3Test() { MakeController(); }
    // The opener is a static function pointer shared by all controllers. It is put back here, even
    // after a failed test, so that a recording opener does not stay in place for later tests.
    ~ControlSKV3Test() override { ControlSKV3::Opener() = savedOpener; }

    void MakeController()
    {
        controller = host.scene().CreateObject("ControlSKV3")->AddComponent<ControlSKV3>();
        controller->view_heliocentric = views.starsNear;  // set below in order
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
        // Only these two views get switches, which is enough to see whether the kept state of one
        // view ends up on the other.
        for (ViewConstruct* v : {views.nightsky.get(), views.heliocentric.get()})
            v->sceneObject().AddComponent<TwoSwitches>();
    }
    // A restart: everything but the objects kept across loads goes, the
    // scene is built again.
    void Reload()
    {
        // After this line the pointers to the controller, the interface and the views refer to
        // destroyed objects until the next two calls replace them. Build must come first because
        // MakeController wires the controller to the new views. A test must fetch its pointers
        // again after a reload, and needs a step before the new controller starts.
        host.scene().DestroyAll(true);
        Build();
        MakeController();
    }

    ControlSKV3* controller = nullptr;
    bool (*savedOpener)(std::string_view) = ControlSKV3::Opener();
};

TEST_F(ControlSKV3Test, RegistersTheSixViewsInOrderAndStartsWithoutAnIntro)
{
    host.Step();
    // This has to be fatal: the loop below indexes the list up to six.
    ASSERT_EQ(hub->views.size(), 6u);
    const std::vector<std::string> ids = {"heliocentric", "nightsky",   "planetSystem",
                                          "planetStructure", "planetList", "starsNear"};
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(hub->views[i]->id, ids[i]);
    EXPECT_EQ(controller->status, ControlSKV3::Status::Running);
    EXPECT_EQ(ui->Screen.v(), S::Heliocentric);
    EXPECT_EQ(hub->date->playType, DateControl::PlayType::Actual);
    EXPECT_EQ(Plat::Screen::sleepTimeout(), Plat::Screen::NeverSleep);
    EXPECT_TRUE(link.findAction);
    // The start text was held and released.
    EXPECT_TRUE(ui->loadingTopic->objs.empty());
    EXPECT_FALSE(ui->loadingTopic->sceneObject().activeSelf());

    // Disabling undoes what the start did: the archived sleep timeout is put back and the find
    // action is taken off the link, so a search can no longer call into a controller that is
    // switched off.
    controller->enabled(false);
    EXPECT_EQ(controller->status, ControlSKV3::Status::None);
    EXPECT_EQ(Plat::Screen::sleepTimeout(), controller->sleepTimeoutArchive);
    EXPECT_FALSE(link.findAction);
}

TEST_F(ControlSKV3Test, TheBackKeyActsOnceWhenItGoesDown)
{
    // This must be set before the first step, because the start check reads it there to choose
    // between the intro and a normal start.
    link.hasIntro = true;
    host.Step();
    EXPECT_EQ(controller->status, ControlSKV3::Status::Intro);
    EXPECT_TRUE(ui->SavedScreenAndViews->empty());
    // Escape during the intro ends it on the heliocentric view in real time.
    host.input().Press(Plat::KeyCode::Escape);
    // The key stays down for all ten frames, but only the frame in which it goes down counts. Were
    // a held key to act on each frame, the press that ends the intro would go on to raise the exit
    // question on the heliocentric screen; the count of zero below rules that out.
    host.Step(10);
    EXPECT_EQ(link.introFinished, 1);
    EXPECT_EQ(controller->status, ControlSKV3::Status::Running);
    EXPECT_EQ(ui->Screen.v(), S::Heliocentric);
    host.input().Release(Plat::KeyCode::Escape);
    host.Step(3);
    EXPECT_EQ(link.exitQuestions, 0);

    // At the root: the exit question; above it: one step back.
    host.input().Press(Plat::KeyCode::Escape);
    // The release is scripted one frame after the press, so the three steps see one whole tap and
    // the question is asked once.
    host.input().NextFrame().Release(Plat::KeyCode::Escape);
    host.Step(3);
    EXPECT_EQ(link.exitQuestions, 1);
    // This puts a second entry on the stack. The same key now steps back to the heliocentric
    // screen instead of asking to exit.
    ui->SetScreenTimePlay();
    controller->CheckEscape(true);
    EXPECT_EQ(ui->Screen.v(), S::Heliocentric);

    // While loading the key does nothing.
    controller->CheckEscape(false);
    // The call with false above has released the key, so the next true is a new press. The count
    // stays at 1 because of the Loading status and not because the key was still held.
    controller->status = ControlSKV3::Status::Loading;
    controller->CheckEscape(true);
    EXPECT_EQ(link.exitQuestions, 1);
}

TEST_F(ControlSKV3Test, AQualityChangeSetsTheLevelAndRestarts)
{
    host.Step();
    struct Case {
        int quality, level;
    };
    // The values 0, 1 and 2 map to the levels 0, 2 and 5; 3 has no level of its own and ends at 0.
    // The last case follows one that already set level 0, so it also shows that a restart comes
    // with each call, even when the level stays the same.
    for (Case c : {Case{2, 5}, Case{1, 2}, Case{0, 0}, Case{3, 0}}) {
        const int loads = link.startSceneLoads;
        controller->SetQuality(c.quality);
        EXPECT_EQ(Plat::QualitySettings::GetQualityLevel(), c.level) << c.quality;
        EXPECT_EQ(link.startSceneLoads, loads + 1);
        EXPECT_TRUE(ui->loadingTopic->sceneObject().activeSelf());
    }
    // The restart has left its kept state behind for the next start to pick up.
    EXPECT_TRUE(ViewSave::HasLoadVars());
}

TEST_F(ControlSKV3Test, FindSelectsAndLetsTheCurrentViewShowIt)
{
    host.Step();
    // Star and constellation targets carry only a record pointer. Here the records are plain
    // strings, so the stub link can write their text into its log, and they must outlive the calls
    // that use them.
    const std::string orion = "Orion", sirius = "Sirius";
    controller->FindObject();  // nothing selected
    EXPECT_TRUE(link.finds.empty());
    // With both a body and a star selected, the body wins: the log holds the two Mars lines and
    // nothing about Sirius.
    link.selBody = Target{Target::Kind::Body, "Mars", nullptr};
    link.selStar = Target{Target::Kind::Star, "", &sirius};
    controller->FindObject();
    EXPECT_EQ(link.finds, (std::vector<std::string>{"select Mars", "heliocentric finds Mars"}));

    link.finds.clear();
    ui->SetViewStarsNear();
    // Selecting and showing are separate steps. In this view the body is selected but not shown,
    // while the constellation is both selected and shown, so the log has three lines and not four.
    controller->FindBody({Target::Kind::Body, "Mars", nullptr});
    controller->FindConstellation({Target::Kind::Constellation, "", &orion});
    EXPECT_EQ(link.finds, (std::vector<std::string>{"select Mars", "select Orion", "starsNear finds Orion"}));

    link.finds.clear();
    ui->SetViewNightsky();
    // The call goes through the function the controller placed on the link at its start, the same
    // path a search takes. In the night sky the found object is followed, where the other views
    // log a find.
    link.findAction({Target::Kind::Star, "", &sirius});  // the search's way in
    controller->FindObject({Target::Kind::Star, "", nullptr});  // a null object: nothing
    EXPECT_EQ(link.finds, (std::vector<std::string>{"select Sirius", "follow Sirius"}));

    link.finds.clear();
    // The planet list has no way to show a found object, so the find stops after the selection.
    ui->SetViewPlanetList();
    controller->FindBody({Target::Kind::Body, "Mars", nullptr});
    EXPECT_EQ(link.finds, std::vector<std::string>{"select Mars"});
}

// The opener is a plain function pointer and cannot capture anything, so its record has to live at
// namespace scope. It outlasts a test, which is why the test clears it before use.
std::vector<std::string> opened;
bool RecordOpen(std::string_view url)
{
    opened.emplace_back(url);
    return true;
}

TEST_F(ControlSKV3Test, LinksOpenOnlyHttpsAndTheContactMail)
{
    ControlSKV3::Opener() = &RecordOpen;
    opened.clear();
    // The homepage ends in a slash and the register path is joined to it without doubling that
    // slash, as the first expected entry shows.
    controller->homepageUrl = "https://caelix.example.org/";
    EXPECT_TRUE(controller->OpenHomepageRegister());
    EXPECT_TRUE(controller->OpenHomepage());
    EXPECT_TRUE(controller->OpenContactEmail());
    // The mail scheme alone is not enough: this address differs from the contact address and is
    // refused, though OpenContactEmail has just opened a link of the same scheme.
    EXPECT_FALSE(controller->OpenURL("mailto:someone@example.org"));
    EXPECT_FALSE(controller->OpenURL("http://caelix.example.org"));
    EXPECT_FALSE(controller->OpenURL("file:///etc/passwd"));
    controller->socialUrl = "javascript:alert(1)";
    EXPECT_FALSE(controller->OpenSocialPage());
    // Three entries for seven calls: a refused link not only returns false but never reaches the
    // opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://caelix.example.org/account/register",
                                                 "https://caelix.example.org/", "mailto:contact@caelix.example.org"}));
}

TEST_F(ControlSKV3Test, ARestartKeepsScreenViewStackDateZonePlaceScaleCameraAndSwitches)
{
    host.Step();
    ui->SetViewNightsky();
    ui->SetScreenOptions();
    ui->SetScreenAndView(S::OptionsSystem);
    hub->date->SetJDate(2451545.0);
    hub->date->SetGMTManual(5.5f);
    // At 3600 times real time the tolerance of 0.01 day used below, 864 seconds, is used up after
    // 0.24 seconds of play. The date check therefore holds only because little more than one frame
    // runs after the restore.
    hub->date->Play(3600.0f);
    hub->geo->Set(48.2f, 16.4f, false);
    link.uiScale = 1.25f;
    link.camera = ControlShellLink::OrbitCameraState{10.0f, 200.0f, 0.3f};
    // One switch is turned on in each view, and not the same one. Mixing up the views on restore
    // would set the night sky's planets switch, which is expected to be off.
    views.nightsky->sceneObject().GetComponent<TwoSwitches>()->lines.v(true);
    views.heliocentric->sceneObject().GetComponent<TwoSwitches>()->planets.v(true);
    // The stack is kept as text because its entries refer to views that the reload destroys.
    const std::vector<std::string> stack = StackText();

    // The state is captured here. The changes after this line must not get into it: the intro flag
    // shows that kept state goes before the intro, and with the scale emptied, the 1.25 read later
    // can only come from the kept state.
    controller->RestartScene();
    link.hasIntro = true;  // a fresh start would play it
    link.uiScale.reset();
    Reload();
    host.Step();

    EXPECT_EQ(controller->status, ControlSKV3::Status::Running);
    EXPECT_EQ(ui->Screen.v(), S::OptionsSystem);
    EXPECT_EQ(StackText(), stack);
    EXPECT_EQ(ui->viewAct(), views.nightsky.get());  // found again by id
    // Played on for a frame at an hour a second since the restore.
    EXPECT_NEAR(hub->date->JDate, 2451545.0, 0.01);
    EXPECT_EQ(hub->date->gmtType, DateControl::GMTType::Manual);
    EXPECT_FLOAT_EQ(hub->date->gmtManualOffset, 5.5f);
    EXPECT_EQ(hub->date->playType, DateControl::PlayType::Play);
    EXPECT_FLOAT_EQ(hub->date->playSpeed, 3600.0f);
    EXPECT_EQ(hub->geo->type, GeoControl::Type::Manual);
    EXPECT_FLOAT_EQ(hub->geo->lat, 48.2f);
    EXPECT_FLOAT_EQ(hub->geo->lon, 16.4f);
    ASSERT_TRUE(link.uiScale.has_value());
    EXPECT_FLOAT_EQ(*link.uiScale, 1.25f);
    // The count is checked first because operator[] on the next line would add a default entry for
    // a missing view. The key is the rebuilt view, so the camera must have been set on the new
    // object.
    ASSERT_EQ(link.camerasSet.count(views.nightsky.get()), 1u);
    EXPECT_FLOAT_EQ(link.camerasSet[views.nightsky.get()].rotationY, 200.0f);
    EXPECT_TRUE(views.nightsky->sceneObject().GetComponent<TwoSwitches>()->lines.v());
    EXPECT_FALSE(views.nightsky->sceneObject().GetComponent<TwoSwitches>()->planets.v());
    EXPECT_TRUE(views.heliocentric->sceneObject().GetComponent<TwoSwitches>()->planets.v());
}

TEST_F(ControlSKV3Test, AnAutomaticPlaceStaysAutomaticAcrossARestart)
{
    host.Step();
    // The kind of place is kept as well as the place. Putting it back through Set with
    // coordinates, as for the manual place above, would make it manual.
    hub->geo->SetAuto();
    ASSERT_EQ(hub->geo->type, GeoControl::Type::Auto);
    controller->RestartScene();
    Reload();
    host.Step();
    EXPECT_EQ(hub->geo->type, GeoControl::Type::Auto);
}

TEST_F(ControlSKV3Test, ARestartWithAnEmptyStackRestoresTheCurrentViewWithoutCustomData)
{
    // The first start stops in the intro, and that is what leaves the back stack empty here; a
    // normal start would have put the heliocentric screen on it.
    link.hasIntro = true;
    host.Step();
    ASSERT_TRUE(ui->SavedScreenAndViews->empty());
    // The view is enabled straight through the link, past the interface, so there is a current
    // view with no stack entry and no screen to go with it.
    link.EnableView(*views.heliocentric);
    controller->RestartScene();
    Reload();
    host.Step();
    EXPECT_EQ(controller->status, ControlSKV3::Status::Running);
    EXPECT_EQ(ui->Screen.v(), S::None);
    EXPECT_EQ(link.CurrentView(), views.heliocentric.get());
    // The kept (empty) back stack replaces the restored entry.
    EXPECT_TRUE(ui->SavedScreenAndViews->empty());
}

}  // namespace
