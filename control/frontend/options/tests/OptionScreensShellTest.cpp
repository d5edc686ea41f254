// The option screens in the Control shell: the openers reach the options
// screen and the main menu, a toggle on the options screen switches what
// the enabled view draws, the tabs and list pages, the main menu opening on
// News, and a language chosen from the list re-translating the captions.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/frontend/options/OptionsUI.h"
#include "control/frontend/options/Screens.h"
#include "control/frontend/time/GMTScreens.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/ViewConstruct.h"
#include "control/viewoptions/OptionsScene.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/place/GeoWidgets.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Exercises the option screens inside a complete Control shell, without looking at pixels. Each
// test builds its own Shell, sends clicks through the widgets' ClickTrigger or calls the ui
// directly, steps the host so that the change of screen takes effect, and then reads the current
// screen, the options page and the state of the widgets. The localization, the scene links and the
// link opener are shared by the whole process, so they have to be set before use and put back
// afterwards. The small two-language source supplies the captions that the tests compare.
Plat::Localization::Source TwoLanguages()
{
    Plat::Localization::Source source;
    source.name = "test";
    // The order counts: the language list makes its buttons in this order, and the German test
    // takes the second one.
    source.languages = {
        {"English",
         "en",
         {{"ui/options/tabs/view", "View"},
          {"ui/options/system/language/chooseLanguage", "Choose a language"},
          {"ui/options/view/constellationLines", "Constellation lines"}}},
        {"German",
         "de",
         {{"ui/options/tabs/view", "Ansicht"},
          {"ui/options/system/language/chooseLanguage", "Sprache wählen"},
          {"ui/options/view/constellationLines", "Sternbildlinien"}}}};
    return source;
}

// A fresh shell for one test, with the shared state set on construction and cleared on
// destruction. The links hold a pointer to this object, so it must stay where it was built.
struct Shell {
    Shell()
    {
        Plat::Application::Reset();
        Plat::Localization::Instance().Clear();
        // The source has to be there before English can be chosen, and both come before the
        // screens are built, so that captions find their translations from the start.
        Plat::Localization::Instance().AddSource(TwoLanguages());
        Plat::Localization::Instance().CurrentLanguage("English");
        OptionsSceneLinks::A() = OptionsSceneLinks{};
        // Installed before the shell is built, because building it already passes the default
        // switches on to the scene. A link set later would miss that first call.
        OptionsSceneLinks::A().constellationLines = [this](bool v) { lines = v; };
        BuildControlScene(host.scene());
        controller = BuildControlShell(host.scene());
        screens = BuildControlOptionScreens(host.scene(), *controller);
        host.Step(2);
    }
    ~Shell()
    {
        // This body runs before the members are destroyed, so the link that writes to lines is
        // gone before lines and the host are.
        OptionsSceneLinks::A() = OptionsSceneLinks{};
        Plat::Localization::Instance().Clear();
    }
    ControlUI& ui() { return *controller->ui; }
    static void Click(Plat::SceneObject* o)
    {
        // A failed ASSERT leaves only this function: the calling test is marked as failed but
        // carries on with its next line.
        ASSERT_NE(o, nullptr);
        UI_Stats_Element* e = o->GetComponent<UI_Stats_Element>();
        ASSERT_NE(e, nullptr);
        e->ClickTrigger();
    }
    Plat::SceneObject* Find(Plat::SceneObject& root, const std::string& path) { return root.Find(path); }
    std::string Label(Plat::SceneObject* button)
    {
        auto* t = button ? button->GetComponentInChildren<Plat::TextComponent>(true) : nullptr;
        return t ? t->text() : std::string("<none>");
    }

    // Declared first, so it is destroyed last: the pointers and screens below refer to objects in
    // its scene.
    Plat::Testing::TestHost host;
    ControlSKV3* controller = nullptr;
    ControlOptionScreens screens;
    // Starts false although the switch is on by default, so that finding it true after
    // construction proves that the link was called.
    bool lines = false;
};

// Follows one switch the whole way: from the opener to the page, from the row's Off and On buttons
// to the value, and from the value to the scene link and back to the buttons' selection.
TEST(OptionScreensShell, TheOptionsOpenerShowsTheViewPageWhoseToggleSwitchesTheConstellationLines)
{
    Shell s;
    ASSERT_EQ(s.ui().Screen.v(), UIScreen::Heliocentric);
    EXPECT_TRUE(s.lines);  // the defaults reached the enabled view's scene
    ASSERT_NE(s.screens.openOptions, nullptr);
    s.screens.openOptions->ClickTrigger();
    // The click only asks for the new screen; the test steps the host before it reads the result.
    s.host.Step();
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsView);
    ControlUI_ScreenOptions& options = *s.screens.options;
    EXPECT_TRUE(options.sceneObject().activeSelf());
    ASSERT_NE(options.page(), nullptr);
    // The page depends on the view the options were opened from, here the heliocentric one.
    EXPECT_EQ(options.page()->name, "ContentHeliocentric");
    EXPECT_TRUE(options.ButtonView->stats().sel.v());

    Plat::SceneObject* row = options.page()->Find("Row_show_constellation_lines");
    ASSERT_NE(row, nullptr);
    Shell::Click(row->Find("Toggles/ButtonOff"));
    EXPECT_FALSE(s.lines);
    // One click on the heliocentric page changes this switch in both sets, so the night sky view
    // does not keep a different value.
    EXPECT_FALSE(s.screens.sets->heliocentric->show_constellation_lines.v());
    EXPECT_FALSE(s.screens.sets->nightsky->show_constellation_lines.v());
    EXPECT_TRUE(row->Find("Toggles/ButtonOff")->GetComponent<UI_Stats_Element>()->stats().sel.v());
    Shell::Click(row->Find("Toggles/ButtonOn"));
    EXPECT_TRUE(s.lines);
    EXPECT_TRUE(row->Find("Toggles/ButtonOn")->GetComponent<UI_Stats_Element>()->stats().sel.v());

    Shell::Click(&options.ButtonClose->sceneObject());
    s.host.Step();
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::Heliocentric);
    EXPECT_FALSE(options.sceneObject().activeSelf());
}

// Covers the two kinds of options pages: tab pages, which keep the tab buttons visible, and list
// pages such as the languages, which replace them with a topic line.
TEST(OptionScreensShell, TabsAndListPages)
{
    Shell s;
    s.ui().SetScreenOptions();
    s.host.Step();
    ControlUI_ScreenOptions& options = *s.screens.options;
    Shell::Click(&options.ButtonSystem->sceneObject());
    s.host.Step();
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsSystem);
    // ContentSystem is a component, so its scene object is what page() is compared with; the
    // location and time zone pages are held as scene objects directly.
    EXPECT_EQ(options.page(), &options.ContentSystem->sceneObject());
    EXPECT_TRUE(options.ButtonSystem->stats().sel.v());
    EXPECT_FALSE(options.ButtonView->stats().sel.v());

    Shell::Click(&options.ContentSystem->ButtonLanguage->sceneObject());
    s.host.Step();
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsLanguage);
    EXPECT_FALSE(options.ButtonView->sceneObject().activeSelf());
    EXPECT_EQ(options.T_sideTopic->text(), "Choose a language");
    EXPECT_TRUE(options.T_sideTopic->sceneObject().activeSelf());

    // Steps back through the ui's own memory of the last screen, which leads from the list to the
    // System tab and not out of the options.
    s.ui().LoadLastScreenAndView();
    s.host.Step();
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsSystem);
    EXPECT_TRUE(options.ButtonView->sceneObject().activeSelf());
    EXPECT_FALSE(options.T_sideTopic->sceneObject().activeSelf());
}

// Covers a view that has no page of switches: the View tab is still selected, but there is nothing
// to show below it.
TEST(OptionScreensShell, OptionsFromAViewWithoutSwitchesShowTheViewTabAndNoPage)
{
    Shell s;
    s.ui().SetViewPlanetList();
    s.host.Step();
    // The precondition of the test: if the heliocentric view were still enabled, its page would be
    // shown and the checks below would not fit.
    ASSERT_FALSE(s.controller->view_heliocentric->isActiveAndEnabled());
    s.ui().SetScreenOptions();
    s.host.Step();
    ControlUI_ScreenOptions& options = *s.screens.options;
    // Null is a regular result of page(), so code that uses it has to check first.
    EXPECT_EQ(options.page(), nullptr);
    EXPECT_TRUE(options.ButtonView->stats().sel.v());
    EXPECT_FALSE(options.ContentTableHolder->activeSelf());
}

// Leaves the menu on Credits and opens it again, which shows that the page is reset on opening
// rather than remembered.
TEST(OptionScreensShell, TheMainMenuAlwaysOpensOnNews)
{
    Shell s;
    ASSERT_NE(s.screens.openMenu, nullptr);
    s.screens.openMenu->ClickTrigger();
    s.host.Step();
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::MainMenu);
    ControlUI_ScreenMainMenu& menu = *s.screens.menu;
    EXPECT_TRUE(menu.CntNews->activeSelf());
    EXPECT_TRUE(menu.BtnNews->stats().sel.v());
    EXPECT_FALSE(menu.BtnHomepage->sceneObject().activeSelf());
    EXPECT_FALSE(menu.BtnUpdate->sceneObject().activeSelf());
    EXPECT_TRUE(menu.BtnWeb->sceneObject().activeSelf());
    EXPECT_TRUE(menu.BtnRateUs->sceneObject().activeSelf());

    Shell::Click(&menu.BtnCredits->sceneObject());
    // Read without a step in between: the menu swaps its content within the click, unlike a change
    // of screen.
    EXPECT_TRUE(menu.CntCredits->activeSelf());
    EXPECT_FALSE(menu.CntNews->activeSelf());
    Shell::Click(&menu.BackgroundClose->sceneObject());
    s.host.Step();
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::Heliocentric);
    // Opened through the ui this time, so the return to News cannot depend on the opener button's
    // click.
    s.ui().SetScreenMainMenu();
    s.host.Step();
    EXPECT_TRUE(menu.CntNews->activeSelf());
    EXPECT_FALSE(menu.CntCredits->activeSelf());
}

// Replaces the function that opens links with one that records them, then clicks through the menu
// and compares what would have been opened.
TEST(OptionScreensShell, TheMenuLinksGoThroughTheCheckedOpener)
{
    Shell s;
    std::vector<std::string> opened;
    // The replacement captures nothing and reaches the vector through this static pointer, so it
    // also converts to a plain function pointer.
    static std::vector<std::string>* sink = nullptr;
    sink = &opened;
    auto& opener = ControlSKV3::Opener();
    // A copy, while opener is a reference to the shared function: assigning to opener changes it
    // for the whole process, and saved is what brings the old one back.
    auto saved = opener;
    opener = [](std::string_view url) {
        sink->push_back(std::string(url));
        return true;
    };
    s.ui().SetScreenMainMenu();
    s.host.Step();
    ControlUI_ScreenMainMenu& menu = *s.screens.menu;
    Shell::Click(&menu.BtnEmail->sceneObject());
    Shell::Click(&menu.BtnWeb->sceneObject());
    Shell::Click(&menu.BtnCredits->sceneObject());
    Shell::Click(&menu.CntBtnDoranth->sceneObject());
    menu.urlArvell = "http://music.example.org/arvell";  // not https: refused
    Shell::Click(&menu.CntBtnArvell->sceneObject());
    // Restored before the first ASSERT in this part, since a fatal failure would leave the test
    // and keep a recorder that points to a dead vector.
    opener = saved;
    // Five clicks give three links: Credits only switches the page, and the http address is turned
    // down before it reaches the opener.
    ASSERT_EQ(opened.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the link begins with this prefix.
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u);
    EXPECT_EQ(opened[2], menu.urlDoranth);
}

// Changes the language while the list is open, then checks the open page at once and the View page
// when it is shown again.
TEST(OptionScreensShell, ChoosingGermanInTheLanguageListReTranslatesTheCaptions)
{
    Shell s;
    s.ui().SetScreenAndView(UIScreen::OptionsLanguage);
    s.host.Step(2);
    ControlUI_ScreenOptions& options = *s.screens.options;
    auto* list = options.ContentLanguage->GetComponent<Options_System_Language>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->buttons.size(), 2u);
    OptionsUI_VListButton* german = list->buttons[1].get();
    ASSERT_EQ(german->id, "German");
    // English, chosen in the Shell's constructor, must be marked before the click, so that the
    // later change of selection means something.
    EXPECT_TRUE(list->buttons[0]->statsElement()->stats().sel.v());
    german->statsElement()->ClickTrigger();
    s.host.Step();
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "German");
    EXPECT_TRUE(german->statsElement()->stats().sel.v());
    EXPECT_FALSE(list->buttons[0]->statsElement()->stats().sel.v());
    EXPECT_EQ(options.T_sideTopic->text(), "Sprache wählen");
    // The view page, shown again, speaks German.
    s.ui().SetScreenOptions();
    s.host.Step();
    EXPECT_EQ(s.Label(&options.ButtonView->sceneObject()), "Ansicht");
    // Looks in the heliocentric page itself rather than in page(), and reads the caption with
    // inactive texts included.
    Plat::SceneObject* row = options.ContentHeliocentric->Find("Row_show_constellation_lines");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find("Caption")->GetComponentInChildren<Plat::TextComponent>(true)->text(), "Sternbildlinien");
}

}  // namespace

namespace {

// The buttons of a kind below a page, in order.
template <class T>
std::vector<T*> Below(Plat::SceneObject* page)
{
    // The search includes inactive objects, so widgets on a hidden page count too. A null page
    // gives an empty list, which lets a size check fail instead of a crash.
    std::vector<T*> out;
    if (page) page->GetComponentsInChildren<T>(true, out);
    return out;
}

}  // namespace

// Goes to the Location tab by its button and picks a city, then compares the observer's position
// with the coordinates stored in that button.
TEST(OptionScreensShell, TheLocationTabShowsThePlaceWidgetsAndACityMovesTheObserver)
{
    Shell s;
    s.screens.openOptions->ClickTrigger();
    s.host.Step();
    ControlUI_ScreenOptions& options = *s.screens.options;
    options.ButtonLocation->ClickTrigger();
    s.host.Step(2);
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsLocation);
    ASSERT_EQ(options.page(), options.ContentLocation.get());
    EXPECT_TRUE(options.ContentLocation->activeInHierarchy());
    EXPECT_TRUE(options.ButtonLocation->stats().sel.v());
    EXPECT_EQ(Below<UIGeoLatLonValueArrows>(options.page()).size(), 1u);
    // The my-location button and the 29 cities.
    const std::vector<UIGeoCityButton*> cities = Below<UIGeoCityButton>(options.page());
    // The my-location button derives from the city button, so a search for city buttons finds it
    // as well: 1 + 29 = 30. Adding a city changes this number.
    ASSERT_EQ(cities.size(), 30u);
    // The last entry is an ordinary city with fixed coordinates; the first is the my-location
    // button, as the cast below confirms.
    UIGeoCityButton* city = cities.back();
    ASSERT_NE(dynamic_cast<UIGeoActualLocationButton*>(cities.front()), nullptr);
    ASSERT_NE(city->statsElement(), nullptr);
    city->statsElement()->ClickTrigger();
    s.host.Step();
    // The shared control and its geo part are checked before they are read, so a missing one ends
    // the test instead of crashing it.
    ASSERT_TRUE(Control::A && Control::A->geo);
    EXPECT_FLOAT_EQ(Control::A->geo->lat, city->city.lat);
    EXPECT_FLOAT_EQ(Control::A->geo->lon, city->city.lon);
}

// Follows a time zone from the button on the location page to the table, from a cell to the clock,
// and back to automatic.
TEST(OptionScreensShell, TheTimeZoneButtonOpensTheTableWhoseCellsSetTheClock)
{
    Shell s;
    s.screens.openOptions->ClickTrigger();
    s.host.Step();
    ControlUI_ScreenOptions& options = *s.screens.options;
    options.ButtonLocation->ClickTrigger();
    s.host.Step(2);
    auto* zone = options.ContentLocation->GetComponentInChildren<ControlUI_GMTButton>(true);
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(s.Label(&zone->sceneObject()).find("GMT"), std::string::npos) << s.Label(&zone->sceneObject());
    zone->ClickTrigger();
    s.host.Step(2);
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsGMT);
    ASSERT_EQ(options.page(), options.ContentGMT.get());
    EXPECT_FALSE(options.ButtonView->sceneObject().activeInHierarchy());  // list pages hide the tabs

    auto* table = options.ContentGMT->GetComponentInChildren<ControlUI_GMTTable>(true);
    ASSERT_NE(table, nullptr);
    ControlUI_GMTTableCell* plusThree = nullptr;
    int cells = 0;
    // A slot in the table may be empty, so only filled ones are counted, and the count must then
    // match the table's full size.
    for (const Plat::Ref<ControlUI_GMTTableCell>& c : table->cells)
        if (c) {
            ++cells;
            // An exact comparison works here because 3 has an exact float value; an offset such as
            // 3.1 would not be a good choice for it.
            if (c->value == 3.0f) plusThree = c.get();
        }
    EXPECT_EQ(cells, ControlUI_GMTTable::CellCount);
    ASSERT_NE(plusThree, nullptr);
    EXPECT_EQ(s.Label(&plusThree->sceneObject()), DateTimeTexts::GMTText(3.0f, false));
    ASSERT_TRUE(Control::A && Control::A->date);
    DateControl& clock = *Control::A->date;
    plusThree->ClickTrigger();
    s.host.Step();
    // Choosing a cell does two things: it takes the clock out of automatic and sets the offset.
    // Either one alone would leave the wrong time zone in force.
    EXPECT_EQ(clock.gmtType, DateControl::GMTType::Manual);
    EXPECT_FLOAT_EQ(clock.GetGMTOffset(), 3.0f);
    EXPECT_TRUE(plusThree->sel);
    // Back to automatic with the table's own button; the button tells so.
    table->buttonAuto->ClickTrigger();
    s.host.Step();
    EXPECT_EQ(clock.gmtType, DateControl::GMTType::Auto);

    // Back one step: the location page again.
    options.OnCloseAction();
    s.host.Step(2);
    // Closing a list page goes back to the tab it was opened from, not to the view behind the
    // options.
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsLocation);
}

// The scene's popup: the language list's loading notice opens the popup
// screen over the options, its Cancel stops the load and goes back.
TEST(OptionScreensShell, TheLanguageListsLoadingNoticeShowsInThePopupAndCancelGoesBack)
{
    Shell s;
    s.screens.openOptions->ClickTrigger();
    s.host.Step();
    ControlUI_ScreenOptions& options = *s.screens.options;
    // Taken from the language page although the View page is the open one: the component exists
    // and holds its popup without being shown.
    auto* languages = options.ContentLanguage->GetComponent<Options_System_Language>();
    ASSERT_NE(languages, nullptr);
    ControlUI_PopupScreen* popup = languages->popup.get();
    ASSERT_NE(popup, nullptr);
    // The popup has to start hidden, otherwise seeing it after ShowPreset would prove nothing.
    EXPECT_FALSE(popup->sceneObject().activeInHierarchy());

    popup->ShowPreset(ControlUI_PopupScreen::Preset::LoadingWithCancel);
    s.host.Step(2);
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::Popup);
    EXPECT_TRUE(popup->sceneObject().activeInHierarchy());
    ASSERT_NE(popup->cntLoadingWithCancel.get(), nullptr);
    EXPECT_TRUE(popup->cntLoadingWithCancel->sceneObject().activeInHierarchy());
    // A preset shows one content of the popup, so the exit question must stay off while the
    // loading notice is up.
    EXPECT_FALSE(popup->cntExitApp->sceneObject().activeSelf());
    bool cancelled = false;
    // Set in place of a real load's cancel handler, so the test sees only that the button calls
    // it.
    popup->cntLoadingWithCancel->ButtonCancelAction = [&] { cancelled = true; };
    ControlUI_Popup_Button* cancel = popup->cntLoadingWithCancel->buttonCancel.get();
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(cancel->statsElement(), nullptr);
    cancel->statsElement()->ClickTrigger();
    s.host.Step(2);
    EXPECT_TRUE(cancelled);
    // The popup was opened over the View page, so cancelling leads back there and not to the
    // heliocentric view.
    EXPECT_EQ(s.ui().Screen.v(), UIScreen::OptionsView);
    EXPECT_FALSE(popup->sceneObject().activeInHierarchy());
}
