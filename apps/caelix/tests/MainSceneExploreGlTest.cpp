// The explore road over the main scene, rendered offscreen through OpenGL,
// each step driven through the screens' own buttons: "Other planets" on Io
// opens the planets grid of Jupiter's moons with Io marked; the interior
// page follows the selection (the Moon's texts after the Earth's, nothing
// and no Interior button for Venus, which has no interior texts); the star
// pages of Polaris and Capella have a temperature row and icons coloured
// from their class; M31's card shows its picture and its menu's title, its
// list button opens the Messier grid on M31, and a tap on M42 there opens
// M42's page; "Other stars" on Sirius opens the star grid at Sirius and a
// wheel notch moves it by a row; a body chosen from the search in the
// solar-system view is turned to. Every step waits for what the screens
// show, within a generous frame limit. Skipped only when no GL context can
// be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"
#include "apps/caelix/tests/ViewSelectListKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/explore/MessierSelectList.h"
#include "app/explore/MessierSelectListButton.h"
#include "app/explore/MessierSelectListRow.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/TRButtons.h"
#include "app/explore/Zoombar.h"
#include "app/explore/StarNodeTable.h"
#include "app/explore/StarSelectList.h"
#include "app/explore/StarSelectListButton.h"
#include "app/explore/StarSelectListRow.h"
#include "app/explore/TitleButtonMessier.h"
#include "app/explore/TitleButtonPlanet.h"
#include "app/explore/ViewSelectListViewsList.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/PointerEventData.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScreenRect.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Scene.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/DSO.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "sky/base/StarGradientMapIcon.h"
#include "ui/base/UIButton.h"
#include "view_addons/overlays/SearchPointer.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::Screens::SKV3UIScreen_SceneView;
namespace SV = SKV3::UI::Screens::Components::SceneView;
namespace Addons = SV::PlanetMenuAddons;
namespace StarPage = Addons::ContentStarsEncyclopedia;
using SKV3::UI::Screens::Components::MessierSelectList::MessierListRow;
using SKV3::UI::Screens::Components::StarSelectList::StarListRow;
using Content = ViewSelectScreen::ContentType;
using MenuContent = SV::PlanetMenu::ContentType;

// Writes the picture as a PNG so a person can look at it after the run; no check reads it back.
// Callers hand it over before their first ASSERT, so a run that stopped half way still leaves its
// last frame.
void Keep(const Plat::ImageData& image, const std::string& name)
{
    const char* dir = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
    // The division binds tighter than the conditional, so the subfolder is added only to the
    // temporary directory; a directory given by the environment is used as it stands.
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path() / "caelix_explore";
    std::filesystem::create_directories(out);
    Plat::ImageFile::WritePng((out / name).string(), image.width, image.height, image.rgba);
}

// The texts shown (active in the hierarchy, not empty) below an object.
std::vector<std::string> ShownTexts(Plat::SceneObject& root)
{
    // Collects every text component first and filters afterwards. Empty texts are dropped, so
    // looking for an empty string in the result never succeeds.
    std::vector<Plat::TextComponent*> all;
    root.GetComponentsInChildren<Plat::TextComponent>(false, all);
    std::vector<std::string> out;
    for (Plat::TextComponent* t : all)
        if (t->sceneObject().activeInHierarchy() && !t->text().empty()) out.push_back(t->text());
    return out;
}

// Compares whole strings, not parts of them: a page that adds a single character to a translated
// text no longer counts as showing it.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

// A null button counts as not shown, so callers can pass a pointer straight from the menu.
bool Shown(const Caelix::UI::UIButton* b) { return b && b->sceneObject().activeInHierarchy(); }

// Fixture for the tests below. A test builds a list of steps and hands it to RunSteps, which loads
// the scene, fills `screen` and drives the steps frame by frame. The helpers are asked again on
// each waiting frame, so they look up the present state every time and keep nothing.
class MainSceneExploreGl : public MainSceneGl {
protected:
    void SetUp() override
    {
        // The interface flag and both catalogue paths are set before the base SetUp, so they are
        // in place for whatever it prepares. The paths are reached through static functions and
        // outlive this fixture object.
        withInterface = true;
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
        MainSceneGl::SetUp();
    }
    void TearDown() override
    {
        // The base goes down first, while the catalogue paths still hold; they are then cleared so
        // that a later test in the same process does not inherit them.
        MainSceneGl::TearDown();
        Stars::StarsGroup::CatalogueFile().clear();
        DeepSpace::DSOMaker::CatalogueFile().clear();
    }
    SKV3UIScreen_SceneView* Screen()
    {
        // Gives null when the object or its component is absent. RunSteps then ends the run on its
        // first frame with no step done.
        Plat::SceneObject* o = host.scene().Find("Main/Canvas/SceneView");
        return o ? o->GetComponent<SKV3UIScreen_SceneView>() : nullptr;
    }
    // Null until the run has started and found the screen, so conditions built on it must test the
    // pointer, as MenuOpenOn does.
    SV::PlanetMenu* Menu() { return screen ? screen->planetMenu.get() : nullptr; }
    ViewSelectScreen* Select() const
    {
        // The cast gives null when the control holds another kind of screen under this key;
        // SelectOpen relies on that and tests it before use.
        return dynamic_cast<ViewSelectScreen*>(engine->ui->Get(SKV3::UI::SKV3UIControl::Managed::ViewSelectList));
    }
    // The id must be in the dictionary: the entry is dereferenced with no check.
    Element::Target Of(const char* id) { return view->elementsAll.bodyIDDict.at(id)->selfTarget(); }
    Element::Target MessierTarget(int n)
    {
        // Messier numbers count from 1 and the array from 0, so M31 is read at index 30. n must be
        // at least 1, as 0 would turn into a huge unsigned index.
        return view->elementsAll.messier[static_cast<std::size_t>(n - 1)]->dso()->selfTarget();
    }
    Element::Target Star(const std::string& name)
    {
        // Walks the primary stars and takes the first whose combined name is exactly the one asked
        // for. With no match it returns an empty target, which the Polaris test uses to wait for
        // the star to be there.
        Stars::StarsGroup* g = view->elementsAll.starsGroup;
        for (int id : g->stars.data.primaryStarIDs)
            if (g->stars.data.GetStarNameCombined(id, true) == name) return Element::Target(g, id);
        return {};
    }
    // The menu stands fully open on the target.
    bool MenuOpenOn(const Element::Target& t)
    {
        // The exact comparison with 1 keeps a menu that is still sliding open from counting, so a
        // step never presses a button in mid-movement.
        SV::PlanetMenu* m = Menu();
        return m && m->openedPercent == 1.0f && m->target.EqualsCountingWithCreatedGroupChild(&t);
    }
    // The card shows the target: its tap opens the menu.
    bool CardOn(const Element::Target& t)
    {
        // Only the screen and the card are tested for null; the controls are expected to exist
        // once the screen does. A true result therefore also tells the caller that the card
        // pointer is valid.
        SV::SelPanel* card = screen ? screen->controls->selPanel.get() : nullptr;
        return card && card->validOpen && card->target.EqualsCountingWithCreatedGroupChild(&t);
    }
    bool SelectOpen(Content content)
    {
        // All conditions are needed: the list must be the current screen, its opening movement
        // must have ended, and it must show the wanted content, since the same screen serves
        // planets, stars, Messier objects and the column of views.
        ViewSelectScreen* s = Select();
        return s && engine->ui->screen() == s && s->tweenStatus() == ViewSelectScreen::TweenStatus::Opened &&
               s->contentType == content;
    }

    // Runs the steps in order: each waits (frame after frame) until its
    // condition holds, then runs its action; the run ends after the last
    // step or at `limit` frames. Returns how many steps ran.
    struct Step {
        // Called once per frame until it returns true, so it should be cheap and bear being
        // repeated.
        std::function<bool()> ready;
        // Called once, in the same frame in which the condition held, so it may use pointers the
        // condition has just tested.
        std::function<void()> act;
    };
    int RunSteps(std::vector<Step> steps, int limit, Plat::ImageData* image = nullptr)
    {
        // The callbacks below hold references to these locals and to the parameters, so they must
        // not be called after Host::Run returns.
        std::size_t next = 0;
        bool loaded = false;
        Plat::HostOptions o = Offscreen(limit);
        // Loading happens inside the run. Steps are built earlier, so they must reach the view and
        // the screen through the fixture when they execute and not copy them beforehand.
        o.onStart = [&](Plat::Scene&) {
            loaded = Load();
            screen = loaded ? Screen() : nullptr;
        };
        o.onFrame = [&](Plat::Scene&, int) {
            // A failed load ends the run at once and does not spend the whole frame limit; the
            // result is then 0 steps.
            if (!loaded || !screen) return false;
            // At most one step runs per frame. A step whose condition is simply true thus holds
            // the next one back by a frame, which gives the screens time to settle.
            if (next < steps.size() && steps[next].ready()) {
                steps[next].act();
                ++next;
            }
            return next < steps.size();
        };
        // Each picture overwrites the one before, so the caller is left with the last one
        // delivered.
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            if (image) *image = pixels;
        };
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns int.
        EXPECT_EQ(Plat::Host::Run(o), 0);
        EXPECT_TRUE(loaded);
        // A stuck run returns the index of the step whose condition never held: 3 means that the
        // fourth step was still waiting.
        return static_cast<int>(next);
    }

    // Set when the run starts. GoogleTest makes a new fixture object for each test, so it begins
    // as null every time.
    SKV3UIScreen_SceneView* screen = nullptr;
};

// Goes from the card to the menu to the grid by the buttons. Jupiter is checked beside Io to show
// that the mark sits on the selected moon and not on its planet.
TEST_F(MainSceneExploreGl, OtherPlanetsOnIoShowsTheGridOfJupitersMoonsWithIoMarked)
{
    Plat::ImageData image;
    PlanetsList::ContentType grid = PlanetsList::ContentType::None;
    // Both flags start at the opposite of what is expected, so a value that was never read cannot
    // pass.
    bool ioMarked = false, jupiterMarked = true;
    // The lambdas capture by reference, so what they record lands in the locals above and can be
    // checked after the run.
    std::vector<Step> steps = {
        {[] { return true; }, [&] { view->Select(Of("io")); }},
        {[&] { return CardOn(Of("io")); }, [&] { screen->controls->ClickSelPanel(); }},
        {[&] { return MenuOpenOn(Of("io")); }, [&] { Menu()->contentPlanetMenu->buttonSwitchPlanet->ClickTrigger(); }},
        {[&] {
             // Leaves before touching the list while the grid is still opening. The cell may be
             // absent for some frames too, hence the null test before its mark is read.
             if (!SelectOpen(Content::SelectPlanetExplore)) return false;
             PlanetButton* io = CellOf(*Select()->planetsList, view->elementsAll.bodyIDDict.at("io"));
             return io && io->buttonMain->sel().v();
         },
         [&] {
             PlanetsList& list = *Select()->planetsList;
             grid = list.contentType;
             ioMarked = CellOf(list, view->elementsAll.bodyIDDict.at("io"))->buttonMain->sel().v();
             PlanetButton* jupiter = CellOf(list, view->elementsAll.bodyIDDict.at("jupiter"));
             // A grid without a Jupiter cell gives false here, so the later check accepts both an
             // absent and an unmarked Jupiter.
             jupiterMarked = jupiter && jupiter->buttonMain->sel().v();
         }},
        // A few frames more for the picture.
        {[] { return true; }, [] {}},
    };
    const int ran = RunSteps(std::move(steps), 1500, &image);
    Keep(image, "explore_other_planets.png");
    // The step count is asserted first, since the recorded values mean something only when all
    // steps ran; the log is printed to show where it stopped.
    ASSERT_EQ(ran, 5) << logs.Dump();
    EXPECT_EQ(grid, PlanetsList::ContentType::PlanetExplore_Moons);
    EXPECT_TRUE(ioMarked);
    EXPECT_FALSE(jupiterMarked);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The menu stays open while the selection goes from the Earth to the Moon to Venus. No card is
// tapped in between, so the page has to follow the selection by itself.
TEST_F(MainSceneExploreGl, TheInteriorPageFollowsTheSelectionAndVenusShowsNoOtherBodysTexts)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    std::string earthText, moonText;
    std::vector<std::string> onEarth, onMoon, onVenus;
    MenuContent moonContent = MenuContent::None, venusContent = MenuContent::None;
    // The starting values are the reverse of the expected ones, so both have to be overwritten by
    // a step.
    bool venusInterior = true, earthInterior = false;
    std::vector<Step> steps = {
        {[] { return true; }, [&] { view->Select(Of("earth")); }},
        {[&] { return CardOn(Of("earth")); }, [&] { screen->controls->ClickSelPanel(); }},
        {[&] { return MenuOpenOn(Of("earth")); },
         [&] {
             // The expected texts come from the translation keys, not from literals, so the test
             // does not depend on the wording. They are fetched before the click because the next
             // step waits for the Earth's text.
             earthText = loc.GetTranslation("enc_planet_structure/earth/texts/array0/text");
             moonText = loc.GetTranslation("enc_planet_structure/moon/texts/array0/text");
             // Read before the click, while the action column with its Interior button is still
             // the page shown.
             earthInterior = Shown(Menu()->contentPlanetMenu->buttonStructure.get());
             Menu()->contentPlanetMenu->buttonStructure->ClickTrigger();
         }},
        {[&] { return Menu()->isPlanetStructure && Contains(ShownTexts(Menu()->panel->sceneObject()), earthText); },
         [&] {
             onEarth = ShownTexts(Menu()->panel->sceneObject());
             view->Select(Of("moon"));
         }},
        {[&] { return MenuOpenOn(Of("moon")) && Contains(ShownTexts(Menu()->panel->sceneObject()), moonText); },
         [&] {
             onMoon = ShownTexts(Menu()->panel->sceneObject());
             // Taken before Venus is selected, as the menu's content type changes with the
             // selection.
             moonContent = Menu()->contentType;
             view->Select(Of("venus"));
         }},
        {[&] { return MenuOpenOn(Of("venus")) && !Menu()->isPlanetStructure; },
         [&] {
             onVenus = ShownTexts(Menu()->panel->sceneObject());
             venusContent = Menu()->contentType;
             venusInterior = Shown(Menu()->contentPlanetMenu->buttonStructure.get());
         }},
    };
    const int ran = RunSteps(std::move(steps), 2000);
    ASSERT_EQ(ran, 6) << logs.Dump();
    // An empty text would never be found among the shown ones, so the checks below that a text is
    // absent would prove nothing.
    ASSERT_FALSE(earthText.empty());
    ASSERT_FALSE(moonText.empty());
    EXPECT_TRUE(earthInterior);
    EXPECT_TRUE(Contains(onEarth, earthText));
    // The Moon's page replaces the Earth's.
    EXPECT_EQ(moonContent, MenuContent::PlanetStructure);
    EXPECT_FALSE(Contains(onMoon, earthText));
    // Venus has layers but no interior texts: no Interior button, the action
    // column, no text of another body.
    EXPECT_EQ(venusContent, MenuContent::PlanetMenu);
    EXPECT_FALSE(venusInterior);
    EXPECT_FALSE(Contains(onVenus, earthText));
    EXPECT_FALSE(Contains(onVenus, moonText));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Reads the page of one star, then selects the second with the menu still open, so the second
// reading also covers the change from star to star.
TEST_F(MainSceneExploreGl, StarPagesOfPolarisAndCapellaHaveATemperatureRowAndColouredIcons)
{
    // What one reading of a star page found, summed over its visible tables.
    struct Seen {
        int tables = 0;
        std::vector<std::string> temperatures;
        bool coloured = false;
        bool appMagKnown = false;
    };
    Plat::ImageData image;
    Seen polaris, capella;
    // Adds what it finds to the record, so each star needs its own fresh one.
    const auto read = [&](Seen& seen) {
        std::vector<StarPage::StarNodeTable*> tables;
        Menu()->contentStarEncyclopediaRect->GetComponentsInChildren<StarPage::StarNodeTable>(false, tables);
        for (StarPage::StarNodeTable* t : tables) {
            // Tables that are not visible are skipped, so they cannot supply a temperature or a
            // colour the user does not see.
            if (!t->sceneObject().activeInHierarchy()) continue;
            ++seen.tables;
            if (t->rowTemperature.holder && t->rowTemperature.holder->activeInHierarchy())
                seen.temperatures.push_back(t->rowTemperature.field->text());
            // Either form of the title will do, provided its holder is switched on and its icon
            // carries a gradient; one such icon in any visible table is enough.
            for (auto* title : {&t->titleWithIcon, &t->titleIconOnly})
                if (title->holder && title->holder->activeSelf() && title->icon && title->icon->gradient)
                    seen.coloured = true;
            // NaN stands for an unknown magnitude, and it has to be tested with isnan because it
            // compares unequal even to itself.
            if (!std::isnan(t->appMag)) seen.appMagKnown = true;
        }
    };
    const auto pageOn = [&](const char* name) {
        return MenuOpenOn(Star(name)) && Menu()->contentType == MenuContent::StarEncyclopedia;
    };
    // The first step waits until Polaris can be found by name. The steps with an empty action let
    // one frame pass between the page opening and its reading.
    std::vector<Step> steps = {
        {[&] { return Star("Polaris").IsNonEmpty(); }, [&] { view->Select(Star("Polaris")); }},
        {[&] { return CardOn(Star("Polaris")); }, [&] { screen->controls->ClickSelPanel(); }},
        {[&] { return pageOn("Polaris"); }, [] {}},
        {[] { return true; },
         [&] {
             read(polaris);
             view->Select(Star("Capella"));
         }},
        {[&] { return pageOn("Capella"); }, [] {}},
        {[] { return true; }, [&] { read(capella); }},
    };
    const int ran = RunSteps(std::move(steps), 1500, &image);
    // The picture shows Capella's page, the last one opened.
    Keep(image, "explore_star_page.png");
    ASSERT_EQ(ran, 6) << logs.Dump();
    for (const Seen* s : {&polaris, &capella}) {
        const char* name = s == &polaris ? "Polaris" : "Capella";
        EXPECT_GE(s->tables, 1) << name;
        // ASSERT is needed here: the next line takes the first element, which an empty vector does
        // not have.
        ASSERT_FALSE(s->temperatures.empty()) << name;
        // Looks for the kelvin sign followed by an opening bracket anywhere in the first
        // temperature, so the figures themselves are left free.
        EXPECT_NE(s->temperatures.front().find("K ("), std::string::npos) << name << ": " << s->temperatures.front();
        EXPECT_TRUE(s->coloured) << name;
        EXPECT_TRUE(s->appMagKnown) << name;
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Goes from the card through the menu title into the Messier grid and back to the scene view by a
// tap, so it covers the way in as well as the return with a new object.
TEST_F(MainSceneExploreGl, M31sCardShowsItsPictureItsListOpensOnItAndATapOnM42OpensItsPage)
{
    Plat::ImageData image;
    bool pictureShown = false;
    std::string word, number, common;
    int m31Row = -1;
    bool m31Marked = false;
    MenuContent after = MenuContent::None;
    std::string afterNumber;
    std::vector<Step> steps = {
        {[] { return true; }, [&] { view->Select(MessierTarget(31)); }},
        {[&] {
             // The card is fetched first but used only after CardOn has returned true, which rules
             // out null.
             SV::SelPanel* card = screen->controls->selPanel.get();
             return CardOn(MessierTarget(31)) && card->galleryImageHolder->activeInHierarchy() &&
                    card->galleryImage->sprite().valid();
         },
         [&] {
             pictureShown = true;
             screen->controls->ClickSelPanel();
         }},
        {[&] { return MenuOpenOn(MessierTarget(31)) && Menu()->contentType == MenuContent::Messier; },
         [&] {
             // The title texts are copied before the click, because the menu is later filled with
             // M42.
             Addons::TitleButtonMessier* t = Menu()->titleMessierTitle.get();
             word = t->topicMessierName->text();
             number = t->topicMessierID->text();
             common = t->topicDSOName->text();
             Menu()->titleMessierButtonCenter->ClickTrigger();
         }},
        {[&] {
             if (!SelectOpen(Content::SelectMessierObject)) return false;
             // Rows and buttons count from 0, three to a row: M31 is row 10, button 0 (10 * 3 + 0
             // + 1 = 31), and M42 is row 13, button 2 (13 * 3 + 2 + 1 = 42). Another column count
             // would need both places changed.
             Plat::RectTransform* cell = Select()->messierList->scrollList->VisibleCell(10);
             MessierListRow* row = cell ? cell->GetComponent<MessierListRow>() : nullptr;
             return row && row->buttons[0]->sel().v();
         },
         [&] {
             m31Row = 10;
             m31Marked = true;
             // Row 13 has to be visible together with row 10. If it is not, or the button holds
             // another number, nothing is tapped, the last step never becomes ready and the run
             // ends with 4 steps.
             Plat::RectTransform* cell = Select()->messierList->scrollList->VisibleCell(13);
             MessierListRow* row = cell ? cell->GetComponent<MessierListRow>() : nullptr;
             if (row && row->buttons[2]->messierID == 42) row->buttons[2]->ClickTrigger();
         }},
        {[&] {
             // Asking for the scene view as current screen makes sure that the grid has closed,
             // not merely that the menu behind it has changed.
             return engine->ui->screen() == screen && MenuOpenOn(MessierTarget(42)) &&
                    Menu()->contentType == MenuContent::Messier;
         },
         [&] {
             after = Menu()->contentType;
             afterNumber = Menu()->titleMessierTitle->topicMessierID->text();
         }},
    };
    const int ran = RunSteps(std::move(steps), 2000, &image);
    Keep(image, "explore_messier.png");
    ASSERT_EQ(ran, 5) << logs.Dump();
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(word, "Messier");
    EXPECT_EQ(number, "31");
    // Only presence is checked, as the common name may differ with the language.
    EXPECT_FALSE(common.empty());
    EXPECT_EQ(m31Row, 10);
    EXPECT_TRUE(m31Marked);
    EXPECT_EQ(after, MenuContent::Messier);
    EXPECT_EQ(afterNumber, "42");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Opens the star grid by two ways, from the menu and from the column of views, and expects Sirius
// marked each time. The wheel notch between them moves the list away first.
TEST_F(MainSceneExploreGl, OtherStarsOnSiriusOpensTheGridAtSiriusAndAWheelNotchMovesARow)
{
    bool siriusShown = false, siriusMarked = false;
    // The offset starts far above its limit, so it passes only when it has really been measured.
    float centreOffset = 1e9f, before = 0.0f, moved = 0.0f, row = 0.0f, end = 0.0f, again = -1.0f;
    // Finds the button of Sirius among the rows that have a cell now, or gives null when its row
    // has none. The return type is written out because the two return statements have different
    // types.
    const auto siriusButton = [&]() -> Caelix::UI::UIButton* {
        Plat::RecycledScrollList& list = *Select()->starList->scrollList;
        // The list's buttons carry star ids, so the search compares the key within the star group
        // and not the name.
        const int sirius = Star("Sirius").GetElementGroupKey();
        for (int r = 0; r < list.cellCount(); ++r)
            if (Plat::RectTransform* cell = list.VisibleCell(r))
                if (auto* rowView = cell->GetComponent<StarListRow>())
                    for (auto& b : rowView->buttons)
                        if (b && b->starID == sirius) return b.get();
        return nullptr;
    };
    std::vector<Step> steps = {
        {[] { return true; }, [&] { view->Select(Star("Sirius")); }},
        {[&] { return CardOn(Star("Sirius")); }, [&] { screen->controls->ClickSelPanel(); }},
        // Sirius is not visited: its page shows; the grid button of the
        // action column is run as the column would.
        {[&] { return MenuOpenOn(Star("Sirius")); },
         [&] { Menu()->contentPlanetMenu->buttonSwitchStar->ClickTrigger(); }},
        {[&] { return SelectOpen(Content::SelectStarExplore) && siriusButton() && siriusButton()->sel().v(); },
         [&] {
             // The condition of this step has already proved both, so they are simply set.
             siriusShown = siriusMarked = true;
             Plat::RecycledScrollList& list = *Select()->starList->scrollList;
             row = Select()->starList->rowHeight;
             // The furthest scroll position: with a content length of 5000 and a view of 800 the
             // list ends at 4200.
             end = list.ContentLength() - list.ViewLength();
             const auto* rect = siriusButton()->GetComponent<Plat::RectTransform>();
             std::array<Plat::Vector3, 4> c, v;
             rect->GetWorldCorners(c);
             list.scrollRect->viewport()->GetWorldCorners(v);
             // Distance between the middle of the button and the middle of the view, in view
             // heights. For a view from 0 to 800 and a button centred at 600 it is |600 - 400| /
             // 800 = 0.25; 0.5 is the edge. The lower bound of 1 avoids a division by zero.
             centreOffset =
                 std::fabs((c[0].y + c[1].y) * 0.5f - (v[0].y + v[1].y) * 0.5f) / std::max(1.0f, v[1].y - v[0].y);
             // Must be read before the wheel event, or the movement measured in the next step
             // would be lost.
             before = list.ScrollPosition();
             Plat::PointerEventData wheel;
             // One notch down is a negative y, and it makes the scroll position grow.
             wheel.scrollDelta = {0.0f, -1.0f};
             list.scrollRect->OnScroll(wheel);
         }},
        {[] { return true; },
         [&] {
             // Measured one frame after the event, and before the back button leaves the grid.
             moved = Select()->starList->scrollList->ScrollPosition() - before;
             // Back to the column of views, then its star list: it opens at
             // Sirius again.
             Select()->buttonBack->ClickTrigger();
         }},
        {[&] { return SelectOpen(Content::SelectView); },
         [&] { Select()->viewsList->buttonStarExplore->ClickTrigger(); }},
        {[&] { return SelectOpen(Content::SelectStarExplore) && siriusButton() && siriusButton()->sel().v(); },
         [&] { again = Select()->starList->scrollList->ScrollPosition(); }},
    };
    const int ran = RunSteps(std::move(steps), 1500);
    ASSERT_EQ(ran, 7) << logs.Dump();
    // On the second opening the list must again stand more than one row short of its end.
    EXPECT_LT(again, end - row);
    EXPECT_TRUE(siriusShown);
    EXPECT_TRUE(siriusMarked);
    // Sirius stands in the upper part of the view, the list far from its end.
    EXPECT_LT(centreOffset, 0.5f);
    // Leaves room for a full row below, so the notch cannot be cut short by the end of the list.
    EXPECT_LT(before, end - row);
    // One notch down: a row or more.
    EXPECT_GE(moved, row);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The planet is picked at run time because where the planets stand at the start is not fixed here.
// The test also checks that the search pointer's area keeps clear of the controls.
TEST_F(MainSceneExploreGl, ABodyChosenFromTheSearchInTheSolarSystemViewIsTurnedTo)
{
    // A planet off the screen at start is chosen in the search screen: back
    // on the scene view the camera turns until it stands on the screen.
    std::string chosen, selected;
    // Kept outside the steps so that a failed run can report where the planet was last seen.
    Pixel at;
    // Starts as the whole screen. If the addon or its area is not found it stays so, and the
    // checks against the controls fail.
    Plat::Vector2 area{1.0f, 1.0f};
    float trBottom = 0.0f, zoomLeft = 0.0f;
    // Demands a margin of 5% on each side: at a width of 1000 the x must lie between 50 and 950.
    // The test for being in front is needed because a body behind the camera can also project to a
    // point inside the picture.
    const auto onScreen = [](const Pixel& p) {
        return p.inFront && p.x > kWidth * 0.05f && p.x < kWidth * 0.95f && p.y > kHeight * 0.05f &&
               p.y < kHeight * 0.95f;
    };
    // Projects afresh with the present field of view on every call, as the camera is turning while
    // the last step waits.
    const auto project = [&](const std::string& id) {
        return Project(*view->elementsAll.bodyIDDict.at(id), view->camera().fov);
    };
    std::vector<Step> steps = {
        {[&] { return view->camera().fov > 0.0f; },
         [&] {
             // Takes the first planet that is off the screen and skips null entries. If all are on
             // the screen, the name stays empty.
             for (Body* b : view->elementsAll.planets)
                 if (b && !onScreen(project(b->id))) {
                     chosen = b->id;
                     break;
                 }
             engine->ui->SetScreen(SKV3::UI::SKV3UIControl::Managed::Search);
         }},
        {[&] { return engine->ui->screen() == engine->ui->Get(SKV3::UI::SKV3UIControl::Managed::Search); },
         [&] {
             if (!chosen.empty()) engine->SearchActionFromUI(Of(chosen.c_str()));
         }},
        {[&] {
             // With no planet chosen there is nothing to wait for; the run is let through to its
             // end so that the assertion below can say why.
             if (chosen.empty()) return true;
             // Updated before the screen is tested, so the failure message has the latest position
             // in either case.
             at = project(chosen);
             return engine->ui->screen() == screen && onScreen(at);
         },
         [&] {
             selected = view->pointerEvents->GetElementSel().GetID();
             // The off-screen pointer's area, against the controls on the right.
             auto* list = ViewAddons::ViewAddonsList::ForView(view);
             auto* addon = list
                               ? dynamic_cast<ViewAddons::SearchPointer::SearchPointerAddon*>(list->searchPointer.get())
                               : nullptr;
             // Anchors are fractions of the parent's size, which is why the corners of the
             // controls are divided by the picture's size below before being compared.
             if (addon && addon->pointerArea) area = addon->pointerArea->anchorMax;
             std::array<Plat::Vector3, 4> c;
             screen->trButtons->GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
             // Corner 0 is the lower left one, so its y is the bottom edge of the buttons as a
             // share of the height.
             trBottom = c[0].y / kHeight;
             screen->controls->zoomBar->sceneObject().Find("Bar")->GetComponent<Plat::RectTransform>()->GetWorldCorners(
                 c);
             // The same corner of the bar gives its left edge as a share of the width; the array
             // is used again, so the buttons' value has to be taken before.
             zoomLeft = c[0].x / kWidth;
         }},
    };
    const int ran = RunSteps(std::move(steps), 900);
    // Checked before the step count, because all three steps run even when no planet was chosen.
    ASSERT_FALSE(chosen.empty()) << "every planet is on the screen at start";
    ASSERT_EQ(ran, 3) << chosen << " last at " << at.x << "," << at.y << " in front " << at.inFront << "\n"
                      << logs.Dump();
    EXPECT_EQ(selected, chosen);
    // The arrow's area ends below the top-right buttons and left of the zoom bar.
    EXPECT_LT(area.y, trBottom);
    EXPECT_LT(area.x, zoomLeft);
    // A lower limit on both sides, as an area shrunk to nothing would also keep clear of the
    // controls.
    EXPECT_GT(area.x, 0.5f);
    EXPECT_GT(area.y, 0.5f);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
