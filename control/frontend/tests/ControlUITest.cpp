// The screen and view state machine: the back stack's drop, merge, cut and
// push rules on worked stacks, the structure redirect, the camera moves it
// prepares, the panels of each screen, the sounds, the shortcuts, the close
// and back buttons.

#include <gtest/gtest.h>

#include "ShellFixture.h"

namespace {

using namespace ShellTest;
using S = UIScreen;
using Panel = ControlUI::Panel;
using Zoom = PlanetCameraPrep::Zoom;
using ZoomMotion = PlanetCameraPrep::ZoomMotion;

// The tests drive ControlUI through its public setters and read the outcome in two places. One is
// the back stack, which StackText writes out for comparison with entries made by E from a screen,
// a view id and a body; the other is the stub link, which records camera moves, sounds and the
// bodies set on views. A call that names only a screen takes over the view and body of the current
// entry, so the order of calls is part of the input. Each test gets a new fixture, but within a
// test the stack carries on from block to block unless it is cleared.
class ControlUITest : public ::testing::Test, public Shell {};

TEST_F(ControlUITest, TheWorkedStacks)
{
    ui->SetViewHeliocentric();
    ui->SetScreenAndView(S::ViewSelectBase);
    EXPECT_EQ(StackText(), (std::vector<std::string>{E(S::Heliocentric, "heliocentric"),
                                                      E(S::ViewSelectBase, "heliocentric")}));
    // One chooser screen takes the place of the other, so the depth stays at two. The call names
    // no view, and the new top keeps the heliocentric one.
    ui->SetScreenAndView(S::ViewSelectPlanetSystem);
    EXPECT_EQ(StackText(), (std::vector<std::string>{E(S::Heliocentric, "heliocentric"),
                                                      E(S::ViewSelectPlanetSystem, "heliocentric")}));

    ui->SetViewHeliocentric();  // the chooser entry is dropped, then the cut finds H
    ui->SetScreenOptions();
    ui->SetScreenAndView(S::OptionsSystem);
    EXPECT_EQ(StackText(), (std::vector<std::string>{E(S::Heliocentric, "heliocentric"),
                                                      E(S::OptionsSystem, "heliocentric")}));
    // The language screen is not merged like the tab before it. It goes on top of OptionsSystem,
    // so the depth grows to three and a step back returns to the system tab.
    ui->SetScreenAndView(S::OptionsLanguage);
    EXPECT_EQ(StackText(),
              (std::vector<std::string>{E(S::Heliocentric, "heliocentric"), E(S::OptionsSystem, "heliocentric"),
                                        E(S::OptionsLanguage, "heliocentric")}));

    ui->SetViewHeliocentric();
    ui->SetViewPlanetMenu("Earth");
    ui->SetViewPlanetSystem("Earth");
    // Asking again for a menu that is already on the stack leaves one entry for it, not two, and
    // the planet system screen opened in between is gone.
    ui->SetViewPlanetMenu("Earth");
    EXPECT_EQ(StackText(), (std::vector<std::string>{E(S::Heliocentric, "heliocentric"),
                                                      E(S::PlanetMenu, "planetSystem", "Earth")}));
    ui->SetViewPlanetSystem("Earth");
    // A menu for another body still counts as the same screen. The Mars menu takes the place of
    // the Earth menu, and no Earth entry is left below it to step back to.
    ui->SetViewPlanetMenu("Mars");
    EXPECT_EQ(StackText(), (std::vector<std::string>{E(S::Heliocentric, "heliocentric"),
                                                      E(S::PlanetMenu, "planetSystem", "Mars")}));
    EXPECT_EQ(link.body[views.planetSystem.get()], "Mars");
}

TEST_F(ControlUITest, OptionTabsMergeAndClosingReturnsBelowThem)
{
    ui->SetViewNightsky();
    ui->SetScreenAndView(S::Heliocentric, views.heliocentric.get(), {});
    ui->SetScreenOptions();
    ui->SetScreenAndView(S::OptionsSystem);
    // The three entries are the night sky, the heliocentric view and a single options entry:
    // Options, OptionsSystem and OptionsView have each replaced the one before.
    ui->SetScreenAndView(S::OptionsView);
    ASSERT_EQ(ui->SavedScreenAndViews->size(), 3u);
    ui->SetScreenAndView(S::OptionsView);  // the same screen twice: one entry
    ASSERT_EQ(ui->SavedScreenAndViews->size(), 3u);
    // Because the tabs share one entry, a single close leaves the options altogether and does not
    // walk back through the tabs visited.
    ui->CloseFrom(S::OptionsView);
    EXPECT_EQ(ui->Screen.v(), S::Heliocentric);
    EXPECT_EQ(ui->SavedScreenAndViews->size(), 2u);
}

TEST_F(ControlUITest, TheChooserFromThePlanetMenuLeavesOnlyItsExploreEntry)
{
    ui->SetViewHeliocentric();
    ui->SetViewPlanetMenu("Earth");
    // The base chooser is gone once the explore chooser opens. The one that remains has taken over
    // the planetSystem view and Earth from the menu below, as neither call names them.
    ui->SetScreenAndView(S::ViewSelectBase);
    ui->SetScreenAndView(S::ViewSelectPlanetExplore);
    EXPECT_EQ(StackText(),
              (std::vector<std::string>{E(S::Heliocentric, "heliocentric"), E(S::PlanetMenu, "planetSystem", "Earth"),
                                        E(S::ViewSelectPlanetExplore, "planetSystem", "Earth")}));
    // Choosing a body removes the chooser before the new screen is pushed.
    ui->SetViewPlanetSystem("Mars");
    // Both upper entries use the same view object but keep their own body. The body belongs to the
    // entry, so stepping back can restore Earth after Mars was shown.
    EXPECT_EQ(StackText(),
              (std::vector<std::string>{E(S::Heliocentric, "heliocentric"), E(S::PlanetMenu, "planetSystem", "Earth"),
                                        E(S::PlanetSystem, "planetSystem", "Mars")}));
}

TEST_F(ControlUITest, AStructureRequestWithoutAnInteriorOpensThePlanetMenu)
{
    ui->SetViewHeliocentric();
    // The Moon has no interior to show, so the request is turned into the plain menu, and the view
    // changes with it from planetStructure to planetSystem.
    ui->SetViewPlanetStructure("Moon");
    EXPECT_EQ(ui->Screen.v(), S::PlanetMenu);
    EXPECT_EQ(ui->viewAct(), views.planetSystem.get());
    // Through the core step as well.
    ui->SetScreenAndView(S::PlanetMenuStructure, views.planetStructure.get(), {"Io"});
    EXPECT_EQ(StackText().back(), E(S::PlanetMenu, "planetSystem", "Io"));
    // Mars has an interior and goes through unchanged. The two checks on enabled() show that the
    // change of view also switches the previous one off.
    ui->SetViewPlanetStructure("Mars");
    EXPECT_EQ(StackText().back(), E(S::PlanetMenuStructure, "planetStructure", "Mars"));
    EXPECT_TRUE(views.planetStructure->enabled());
    EXPECT_FALSE(views.planetSystem->enabled());
}

TEST_F(ControlUITest, BackAndCloseNeverReadOutOfRangeAndCloseActsOnlyOnItsScreen)
{
    ui->LoadLastScreenAndView();  // empty stack
    ui->PlanetMenuBack();
    ui->PlanetSceneBack();
    EXPECT_TRUE(ui->SavedScreenAndViews->empty());
    // With one entry there is nothing below to return to. All three back calls leave it, so the
    // stack never loses its root this way.
    ui->SetViewHeliocentric();
    ui->LoadLastScreenAndView();
    ui->PlanetMenuBack();
    ui->PlanetSceneBack();
    EXPECT_EQ(ui->SavedScreenAndViews->size(), 1u);

    ui->SetScreenTimePlay();
    // CloseFrom acts only if the screen named is the current one. A late close from a panel that
    // is no longer on top therefore cannot remove the screen that is.
    ui->CloseFrom(S::Search);
    ui->CloseFrom(S::ViewSelectBase);
    EXPECT_EQ(ui->Screen.v(), S::TimePlay);
    ui->CloseFrom(S::TimePlay);
    EXPECT_EQ(ui->Screen.v(), S::Heliocentric);

    ui->SetScreenAndView(S::ViewSelectBase);
    ui->SetScreenAndView(S::ViewSelectPlanetExplore);
    // The base chooser was replaced when the explore chooser opened, so a plain step back would
    // land on the heliocentric screen. ViewSelectBack brings the base chooser up again first, and
    // only the second call leaves the choosers.
    ui->ViewSelectBack();
    EXPECT_EQ(ui->Screen.v(), S::ViewSelectBase);
    ui->ViewSelectBack();
    EXPECT_EQ(ui->Screen.v(), S::Heliocentric);
}

TEST_F(ControlUITest, TheWindowSoundPlaysOnlyWhenTheViewChanges)
{
    ui->SetViewHeliocentric();
    EXPECT_EQ(link.windowOpen, 1);
    // Time play and date screens open over the heliocentric view and keep it, so the count stays
    // at 1; the first entry into a view has already been counted.
    ui->SetScreenTimePlay();
    ui->SetScreenDateTime();
    EXPECT_EQ(link.windowOpen, 1);
    ui->SetViewNightsky();
    EXPECT_EQ(link.windowOpen, 2);
}

TEST_F(ControlUITest, EachScreenShowsExactlyItsPanels)
{
    struct Case {
        S screen;
        std::vector<Panel> shown;
    };
    const std::vector<Case> cases = {
        {S::Heliocentric, {Panel::LeftPanel, Panel::BottomPanel, Panel::ZoomBar, Panel::ScreenTopics,
                           Panel::SelBodyPanel, Panel::SearchPointer, Panel::TRButtons}},
        {S::StarsNear, {Panel::LeftPanel, Panel::ZoomBar, Panel::ScreenTopics, Panel::SelBodyPanel,
                        Panel::SearchPointer, Panel::TRButtons}},
        {S::PlanetSystem, {Panel::PlanetScene, Panel::BottomPanel, Panel::ZoomBar, Panel::ScreenTopics,
                           Panel::SelBodyPanel, Panel::SearchPointer}},
        {S::TimePlay, {Panel::TimePlay, Panel::SearchPointer, Panel::TRButtons}},
        {S::GMT, {Panel::GMT}},
        {S::OptionsResolution, {Panel::Options}},
        {S::PlanetMenuStructure, {Panel::PlanetMenu, Panel::LayerBoxes}},
        {S::Popup, {Panel::Popup}},
        {S::ViewSelectPlanetSystem, {Panel::ViewSelect}},
        {S::DesktopVersionUpdate, {Panel::DesktopVersion}},
        {S::None, {}},
    };
    for (const Case& c : cases) {
        // The screen value is set directly and the handler called by hand. No stack rule or
        // redirect comes in between, so even a structure screen without a body can be checked.
        ui->Screen.v(c.screen);
        ui->OnUIScreenChange();
        // All panels are checked, not only the expected ones, and the cases run on without a
        // reset. A panel left over from the case before is caught: after TimePlay, the GMT case
        // must have hidden the search pointer and the buttons again.
        for (std::size_t i = 0; i < ControlUI::PanelCount; ++i) {
            const Panel p = static_cast<Panel>(i);
            const bool want = std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end();
            EXPECT_EQ(Shown(p), want) << "screen " << static_cast<int>(c.screen) << " panel " << i;
        }
    }
    // Whole vectors are compared, so the type was passed on once for the one options screen and
    // once for the one menu screen, and no other case added to them.
    EXPECT_EQ(link.optionTypes, std::vector<S>{S::OptionsResolution});
    EXPECT_EQ(link.menuTypes, std::vector<PlanetMenuType>{PlanetMenuType::Structure});
    EXPECT_EQ(link.flareForced, 2);
}

TEST_F(ControlUITest, ThePlanetCameraMoves)
{
    // First entry on the planet-system view: a far short zoom and a turn.
    ui->SetViewPlanetSystem("Earth");
    // All five fields are compared. The last flag is set for this first entry and for the entry
    // from the planet list at the end, and clear for the moves between scene, menu and structure.
    PlanetCameraPrep far{Zoom::Far, ZoomMotion::Short, true, false, true};
    EXPECT_EQ(link.planetPreps.back(), far);
    EXPECT_EQ(link.zoomFinal[views.planetSystem.get()], 1.0f);
    // Into the menu of the same body: near, short, turning.
    ui->SetViewPlanetMenu("Earth");
    EXPECT_EQ(link.planetPreps.back(), (PlanetCameraPrep{Zoom::Near, ZoomMotion::Short, true, false, false}));
    // Menu to encyclopedia of the same body: nothing moves.
    ui->SetViewPlanetEncyclopedia("Earth");
    // A prep is recorded even when nothing moves, and it equals a default one. The check on back()
    // thus reads the result of this call and not the turn recorded before it.
    EXPECT_EQ(link.planetPreps.back(), (PlanetCameraPrep{}));
    // Another body inside the menu: it moves again.
    ui->SetViewPlanetEncyclopedia("Mars");
    EXPECT_EQ(link.planetPreps.back(), (PlanetCameraPrep{Zoom::Near, ZoomMotion::Short, true, false, false}));
    // Menu to structure: near, turning, no zoom motion.
    ui->SetViewPlanetStructure("Mars");
    EXPECT_EQ(link.planetPreps.back(), (PlanetCameraPrep{Zoom::Near, ZoomMotion::None, true, false, false}));
    // Structure back to the menu of the same body: nothing moves.
    ui->SetViewPlanetMenu("Mars");
    EXPECT_EQ(link.planetPreps.back(), (PlanetCameraPrep{}));
    // From the planet list: the zoom is not eased.
    ui->SetViewPlanetList();
    ui->SetViewPlanetMenu("Jupiter");
    EXPECT_EQ(link.planetPreps.back(), (PlanetCameraPrep{Zoom::Near, ZoomMotion::None, true, false, true}));
}

TEST_F(ControlUITest, TheHeliocentricAndNightSkyCameraMoves)
{
    using A = HeliocentricCameraPrep::Action;
    using M = HeliocentricCameraPrep::Motion;
    // First entry of an inactive view: from outside.
    ui->SetViewHeliocentric();
    EXPECT_EQ(link.helioPreps.back(), (HeliocentricCameraPrep{A::InnerPlanets, M::FromOuter}));
    ui->SetViewNightsky();
    EXPECT_EQ(link.nightPreps.back(), (NightskyCameraPrep{NightskyCameraPrep::Action::DefFOV,
                                                          NightskyCameraPrep::Motion::FromOuter}));
    ui->SetScreenTimePlay();  // same view: no new night-sky move
    EXPECT_EQ(link.nightPreps.size(), 1u);
    ui->SetViewHeliocentric();
    EXPECT_EQ(link.helioPreps.back(), (HeliocentricCameraPrep{A::InnerPlanets, M::FromInner}));
    // The view just left decides the action. Coming from the night sky the camera goes to the
    // inner planets; coming from a planet it keeps its current framing. Both arrive from the inner
    // side.
    ui->SetViewPlanetSystem("Earth");
    ui->SetViewHeliocentric();
    EXPECT_EQ(link.helioPreps.back(), (HeliocentricCameraPrep{A::Current, M::FromInner}));
    ui->SetViewPlanetSystem("Earth");
    ui->SetViewNightsky();
    EXPECT_EQ(link.nightPreps.back().cameraActionMotion, NightskyCameraPrep::Motion::FromInner);

    // First entries of an active view by its zoom.
    struct Case {
        float zoom;
        HeliocentricCameraPrep want;
    };
    // The limits set in the loop are 0.8 and 0.2. A zoom of 0.9 is beyond the outer one and moves
    // in from outside, 0.1 is below the inner one and moves out from inside, and 0.5 lies between
    // them and stays where it is.
    const std::vector<Case> cases = {{0.9f, {A::InnerPlanets, M::FromOuter}},
                                     {0.1f, {A::InnerPlanets, M::FromInner}},
                                     {0.5f, {A::None, M::None}}};
    for (const Case& c : cases) {
        // The view is already active from the steps above. Emptying the stack makes the next call
        // count as a first entry, and only then does the zoom decide the move.
        ui->SavedScreenAndViews->clear();
        link.helioZoom = ControlShellLink::HeliocentricZoom{c.zoom, 0.8f, 0.2f};
        ui->SetViewHeliocentric();
        EXPECT_EQ(link.helioPreps.back(), c.want) << c.zoom;
    }
}

TEST_F(ControlUITest, ThePlanetMenuBackButton)
{
    // From the encyclopedia back to the last planet-system screen, keeping
    // the body shown now.
    ui->SetViewHeliocentric();
    ui->SetViewPlanetSystem("Earth");
    ui->SetViewPlanetMenu("Earth");
    ui->SetViewPlanetEncyclopedia("Moon");
    // The plain menu was last opened for Earth, yet the result names the Moon: the screen goes
    // back and the body does not.
    ui->PlanetMenuBack();
    EXPECT_EQ(StackText().back(), E(S::PlanetMenu, "planetSystem", "Moon"));

    // A body of another planet than the one below: back to the heliocentric
    // entry unchanged.
    ui->SavedScreenAndViews->clear();
    ui->SetViewHeliocentric();
    ui->SetViewPlanetSystem("Earth");
    // Phobos belongs to Mars while the entry below shows Earth, so one step back would show a body
    // that has nothing to do with the one left. Both planet entries are dropped and the depth goes
    // from three to one.
    ui->SetScreenAndView(S::PlanetMenu, views.planetSystem.get(), {"Phobos"});
    ASSERT_EQ(ui->SavedScreenAndViews->size(), 3u);
    ui->PlanetMenuBack();
    EXPECT_EQ(StackText(), std::vector<std::string>{E(S::Heliocentric, "heliocentric")});

    // A moon of the body below: one step back.
    ui->SetViewPlanetSystem("Earth");
    // The Moon belongs to Earth, so the Earth entry below is a fitting target. Here the stored
    // body comes back, unlike the return from the encyclopedia above, which kept the body shown.
    ui->SetScreenAndView(S::PlanetMenu, views.planetSystem.get(), {"Moon"});
    ui->PlanetMenuBack();
    EXPECT_EQ(StackText().back(), E(S::PlanetSystem, "planetSystem", "Earth"));
}

TEST_F(ControlUITest, ThePlanetSceneBackKeepsTheBodyShown)
{
    ui->SetViewHeliocentric();
    ui->SetViewPlanetMenu("Earth");
    ui->SetViewPlanetSystem("Mars");
    // The menu below was stored for Earth but is reopened for Mars, the body on show when the
    // button is pressed.
    ui->PlanetSceneBack();
    EXPECT_EQ(StackText().back(), E(S::PlanetMenu, "planetSystem", "Mars"));
    ui->PlanetSceneBack();  // below is the heliocentric view: a step back
    EXPECT_EQ(StackText().back(), E(S::Heliocentric, "heliocentric"));
}

TEST_F(ControlUITest, ShortcutsFlipSearchListAndSelection)
{
    ui->SetViewHeliocentric();
    // The flip goes to whichever of the two views is not current, so calling it twice ends where
    // it began.
    ui->SetViewFlip();
    EXPECT_EQ(ui->Screen.v(), S::Nightsky);
    ui->SetViewFlip();
    EXPECT_EQ(ui->Screen.v(), S::Heliocentric);

    ui->SetViewPlanetSystem("Io");
    ui->SetScreenSearch();
    // The search is told which view and body it was opened over. Both come from the entry that was
    // current before the search screen.
    EXPECT_EQ(link.searchViews.back(), (std::pair<std::string, std::string>{"planetSystem", "Io"}));
    EXPECT_EQ(ui->Screen.v(), S::Search);

    link.listChoice = {"Jupiter", PlanetMenuType::Encyclopedia};
    ui->SetViewPlanetList();
    EXPECT_EQ(ui->viewAct(), views.planetList.get());
    // The body and the kind of menu both come from the list's choice. Jupiter with Encyclopedia
    // opens the encyclopedia screen directly, on the planetSystem view.
    ui->SetViewPlanetMenuFromPlanetList();
    EXPECT_EQ(StackText().back(), E(S::PlanetMenuEncyclopedia, "planetSystem", "Jupiter"));

    const std::size_t before = ui->SavedScreenAndViews->size();
    ui->SelBodyAction();  // nothing selected
    EXPECT_EQ(ui->SavedScreenAndViews->size(), before);
    // The comet flag picks the screen: a comet opens its dates, any other body its planet menu.
    // With no selection the action leaves the stack as it was.
    link.selected = ControlShellLink::SelectedBody{"Halley", true};
    ui->SelBodyAction();
    EXPECT_EQ(ui->Screen.v(), S::CometDates);
    link.selected = ControlShellLink::SelectedBody{"Mars", false};
    ui->SelBodyAction();
    EXPECT_EQ(StackText().back(), E(S::PlanetMenu, "planetSystem", "Mars"));

    ui->SetViewPlanetMenuLast("Earth");
    EXPECT_EQ(StackText().back(), E(S::PlanetMenu, "planetSystem", "Earth"));
}

TEST_F(ControlUITest, RemovingScreensAndViews)
{
    ui->SetViewHeliocentric();
    ui->SetScreenTimePlay();
    ui->SetViewNightsky();
    ui->SetScreenAudio();
    // Removal goes by view and not by screen. The time play entry was opened over the heliocentric
    // view and carries it, so it goes as well and only the two night sky entries stay.
    ui->RemoveFromSavedScreenAndViews(views.heliocentric.get());
    EXPECT_EQ(StackText(), (std::vector<std::string>{E(S::Nightsky, "nightsky"), E(S::Audio, "nightsky")}));
    // The removed screen was the current one, so the entry below it has to take over as the screen
    // shown.
    ui->RemoveScreen(S::Audio);
    EXPECT_EQ(ui->Screen.v(), S::Nightsky);
    EXPECT_EQ(ui->SavedScreenAndViews->size(), 1u);
}

TEST_F(ControlUITest, EntriesFindTheirViewByIdOnceTheOldOneIsGone)
{
    ui->SetViewNightsky();
    // The shared pointer keeps the entry itself alive; only the view it refers to is destroyed
    // below.
    ScreenAndViewPtr entry = ui->SavedScreenAndViews->back();
    ViewConstruct* old = views.nightsky.get();
    // The hub's list is emptied before the view is destroyed, so a lookup by id finds neither the
    // old object nor a replacement and the entry answers null.
    hub->views.clear();
    Plat::Object::DestroyImmediate(&old->sceneObject());
    EXPECT_EQ(entry->view(), nullptr);
    ViewConstruct* fresh = host.scene().CreateObject("View_nightsky2")->AddComponent<ViewConstruct>();
    // The id is what ties the new view to the old entry. Neither the object's name, which differs,
    // nor its address plays a part.
    fresh->id = "nightsky";
    hub->views.push_back(fresh);
    EXPECT_EQ(entry->view(), fresh);
    UIScreenAndViewValue same(S::Nightsky, fresh, {"x"});
    // The second value carries body data that the entry lacks, yet they compare equal: only screen
    // and view count. The hash has to leave the data out too, since equal values must hash alike.
    EXPECT_TRUE(same == *entry);
    EXPECT_EQ(same.Hash(), entry->Hash());
}

}  // namespace
