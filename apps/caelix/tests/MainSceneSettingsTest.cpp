// The view settings in the main scene: their defaults reach the add-ons at
// start, the user's saved slot is read at start, a still scene stops
// recomputing once the settings settle, schematic sizes and the belts act at
// once, and the star and constellation names are shown by their settings.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/screens/settings/SKV3UIScreen_Options.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Languages.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Resolutions.h"
#include "app/screens/settings/SKV3UIScreen_Options_SystemSettings.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "app/shell/ViewPresets.h"
#include "render/SchematicAsteroidField.h"
#include "sky/Constellation.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/topics/StarTopics.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/DisplayModes.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/services/Localization.h"
#include "platform/text/FontFace.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"
#include "platform/text/Utf8.h"
#include "platform/time/DateTime.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "ui/base/UIButton.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Caelix::Program::Tests {
namespace {

TEST_F(MainSceneTest, TheSettingsDefaultsReachTheAddonsAtStart)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    SKV3::SKV3Options* options = engine->options.get();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->initDone);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    // The scale grid on, the position lines and the body drag off (the
    // presets show them where they belong).
    EXPECT_TRUE(list->groundGrid->sceneObject().activeSelf());
    EXPECT_FALSE(list->positionLines->sceneObject().activeSelf());
    EXPECT_FALSE(list->bodyDrag->sceneObject().activeSelf());
    auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(list->pathLineVisibility.get());
    ASSERT_NE(paths, nullptr);
    EXPECT_TRUE(paths->allow);
    EXPECT_FALSE(paths->allowDistant);
    auto* dso = dynamic_cast<ViewAddons::DSOEnabler*>(list->dsoEnabler.get());
    ASSERT_NE(dso, nullptr);
    EXPECT_TRUE(dso->disableMessierObjects);
    auto* bodies = dynamic_cast<ViewAddons::BodiesEnabler*>(list->bodiesEnabler.get());
    ASSERT_NE(bodies, nullptr);
    const auto off = [&](Body::BodyType t) {
        return std::find(bodies->disableTypes.begin(), bodies->disableTypes.end(), t) != bodies->disableTypes.end();
    };
    EXPECT_TRUE(off(Body::BodyType::Comet));
    EXPECT_TRUE(off(Body::BodyType::Spacecraft));
    EXPECT_FALSE(off(Body::BodyType::Planet));
    ASSERT_NE(view->elementsAll.starsGroup, nullptr);
    EXPECT_TRUE(view->elementsAll.starsGroup->stars.enableParticles);
    EXPECT_TRUE(view->elementsAll.starsGroup->constellations.enableAsterismLines);
    EXPECT_FALSE(view->elementsAll.starsGroup->constellations.enableBoundaryLines);

    // Settled, the settings report no change and a still view stops.
    host.Step(120);
    EXPECT_FALSE(options->changed);
    int updates = 0;
    view->onUpdateView_Start.Add([&] { ++updates; });
    host.Step(30);
    EXPECT_LE(updates, 2);  // the real-time clock's once-a-second change at most
    // A change passes the gate at once.
    updates = 0;
    options->showComets.v(true);
    host.Step(1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(options->changed);
    EXPECT_FALSE(off(Body::BodyType::Comet));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneTest, TheSavedSlotIsReadAtStart)
{
    Plat::PlayerPrefs::SetString(SKV3::SKV3Options::SavedOptionsKey, "showPathLines=False|showScaleGrid=False");
    ASSERT_TRUE(Load());
    host.Step(3);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->groundGrid->sceneObject().activeSelf());
    auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(list->pathLineVisibility.get());
    ASSERT_NE(paths, nullptr);
    EXPECT_FALSE(paths->allow);
    Plat::PlayerPrefs::DeleteKey(SKV3::SKV3Options::SavedOptionsKey);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The labels of a family that show a text.
template <class Family>
int Shown(const Family* family)
{
    int n = 0;
    if (!family) return 0;
    for (const auto& item : family->items) {
        auto* topic = item.get();
        Plat::TextComponent* t = topic ? topic->text() : nullptr;
        if (t && topic->sceneObject().activeInHierarchy() && !t->text().empty()) ++n;
    }
    return n;
}

// The solar-system preset's default (schematic sizes 1) switches the
// schematizer on in the first frame, though it already held that value, and
// the belt setting reaches the belts.
TEST_F(MainSceneTest, SchematicSizesAndTheBeltsActAtTheFirstPass)
{
    ASSERT_TRUE(Load());
    host.Step(1);
    SKV3::SKV3Options* options = engine->options.get();
    ASSERT_NE(options, nullptr);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* schem = dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get());
    ASSERT_NE(schem, nullptr);
    ASSERT_NE(schem->asteroidBelt, nullptr);
    // The scene starts in the solar-system preset (recognised after the
    // first frame).
    for (int i = 0; i < 600 && options->preset != SKV3::ViewPresets::Type::SolarSystem; ++i) host.Step();
    ASSERT_EQ(options->preset, SKV3::ViewPresets::Type::SolarSystem);
    host.Step(1);
    EXPECT_EQ(options->schematizeSizesSolarSystem.v(), 1.0f);
    EXPECT_TRUE(schem->sceneObject().activeSelf());
    EXPECT_EQ(schem->_schematizeSizes, 1.0f);
    EXPECT_TRUE(schem->asteroidBelt->enableElement);
    options->showAsteroidBelt.v(false);
    host.Step(2);
    EXPECT_FALSE(schem->asteroidBelt->enableElement);
    if (schem->kuiperBelt) {
        EXPECT_FALSE(schem->kuiperBelt->enableElement);
    }
    options->showAsteroidBelt.v(true);
    host.Step(2);
    EXPECT_TRUE(schem->asteroidBelt->enableElement);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// In the night sky: the star names show only with their setting, the
// constellation names only with theirs, in Latin by default in English.
TEST_F(MainSceneTest, StarAndConstellationNamesFollowTheirSettings)
{
    host.SetUtcNow(Plat::DateTime(2024, 1, 15, 22, 0, 0, Plat::DateTimeKind::Utc));
    // The program's catalogue, with the named bright stars.
    Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    struct Catalogue {
        ~Catalogue() { Stars::StarsGroup::CatalogueFile().clear(); }
    } catalogue;
    ASSERT_TRUE(Load());
    host.Step(1);
    SKV3::SKV3Options* options = engine->options.get();
    ASSERT_NE(options, nullptr);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    auto* topics =
        list ? dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
    ASSERT_NE(topics, nullptr);
    ASSERT_NE(topics->starTopics, nullptr) << "the scene has no star labels";
    ASSERT_NE(topics->constellationTopics, nullptr) << "the scene has no constellation labels";
    engine->viewPresets->SetPreset(SKV3::ViewPresets::Type::Nightsky, nullptr);
    host.StepSeconds(4.0);
    ASSERT_EQ(options->preset, SKV3::ViewPresets::Type::Nightsky);
    const int starsOff = Shown(topics->starTopics.get());
    EXPECT_EQ(Shown(topics->constellationTopics.get()), 0);
    EXPECT_LE(starsOff, 2);

    options->showStarsTopicsMain.v(true);
    options->showConstellationNames.v(true);
    host.Step(3);
    EXPECT_GE(Shown(topics->starTopics.get()), starsOff + 5);
    EXPECT_GE(Shown(topics->constellationTopics.get()), 3);
    ASSERT_TRUE(options->constellationNamesLatin.v());
    int latin = 0;
    for (const auto& item : topics->constellationTopics->items) {
        const Stars::Constellation* c = item ? item->constellation() : nullptr;
        if (c && item->text() && item->text()->text() == c->latinName) ++latin;
    }
    EXPECT_GE(latin, 3);
    options->constellationNamesLatin.v(false);
    host.Step(2);
    EXPECT_EQ(topics->constellationTopics->nameSource, Stars::ConstellationsData::NameSource::Localized);

    options->showStarsTopicsMain.v(false);
    options->showConstellationNames.v(false);
    host.Step(3);
    EXPECT_LE(Shown(topics->starTopics.get()), starsOff);
    EXPECT_EQ(Shown(topics->constellationTopics.get()), 0);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Settings > Quit asks before quitting: the exit question opens over the
// settings.
TEST_F(MainSceneTest, TheSettingsQuitButtonAsksBeforeQuitting)
{
    ASSERT_TRUE(Load());
    host.Step(2);
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(ui, nullptr);
    auto* options = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_Options*>(ui->options.get());
    ASSERT_NE(options, nullptr);
    ui->SetScreen(options);
    host.Step(2);
    ASSERT_TRUE(options->buttonQuit->sceneObject().activeSelf());
    options->buttonQuit->ClickTrigger();
    host.Step(1);
    auto* popup = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_Popup*>(ui->popup.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui->screen(), popup);
    EXPECT_EQ(popup->preset, SKV3::UI::Screens::SKV3UIScreen_Popup::Preset::ExitApp);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Whatever the interface language, the language list names every language
// by its own name in letters the text stack has a face for (the Korean and
// Chinese names were empty boxes without those languages' fonts), and the
// settings button names the current language by its own name.
TEST_F(MainSceneTest, TheLanguageListDrawsEveryOwnNameAndTheButtonNamesTheLanguageItsOwnWay)
{
    ASSERT_TRUE(Load());
    host.Step(2);
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(ui, nullptr);
    auto* options = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_Options*>(ui->options.get());
    auto* lists = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_OptionsVList*>(ui->optionsVList.get());
    ASSERT_NE(options, nullptr);
    ASSERT_NE(lists, nullptr);
    const auto drawable = [](const std::string& text) {
        const Plat::FontChain& chain = Plat::TextContext::Shared().chain();
        for (char32_t cp : Plat::Utf8::Decode(text)) {
            bool found = false;
            for (const auto& face : chain.faces()) found = found || (face && face->HasGlyph(cp));
            if (!found) return false;
        }
        return !text.empty();
    };
    struct Case {
        const char* language;
        const char* button;
    };
    const Case cases[] = {{"English", "Language: English"}, {"German", "Sprache: Deutsch"}, {"Persian", nullptr}};
    Plat::Localization& loc = Plat::Localization::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(loc.CurrentLanguage(c.language));
        ui->SetScreen(options);
        options->ActionContentSystemSettings();
        host.Step(3);
        auto* system = options->contentSystemSettings;
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->buttonLanguageField, nullptr);
        const std::string own =
            SKV3::UI::Screens::Components::OptionsVList::SelectLanguage::LanguagesList::OwnName(c.language);
        if (c.button) {
            EXPECT_EQ(system->buttonLanguageField->text(), c.button);
        }
        EXPECT_NE(system->buttonLanguageField->text().find(own), std::string::npos);
        system->ActionButtonLanguage();
        host.Step(3);
        ASSERT_EQ(ui->screen(), lists);
        ASSERT_NE(lists->contentSelectLanguage, nullptr);
        const auto& data = lists->contentSelectLanguage->data;
        ASSERT_EQ(data.size(), 5u);
        for (const auto& d : data) {
            EXPECT_EQ(d.label,
                      SKV3::UI::Screens::Components::OptionsVList::SelectLanguage::LanguagesList::OwnName(d.name));
            EXPECT_TRUE(drawable(d.label)) << d.name << " [" << d.label << "] has letters no face draws";
        }
        ui->SetScreenBack();
        host.Step(2);
    }
    loc.CurrentLanguage("English");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The screen modes through the settings as a user picks them: the system
// page's screen button opens the list of the display's sizes (each once,
// the resizable window first and marked); a tap on a size asks the window
// host for full screen at it, goes back to the settings and keeps the
// choice; the list then marks that size; the next start applies the kept
// choice again.
class MainSceneDisplayModes : public MainSceneTest {
protected:
    struct Asked {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
    };
    void SetUp() override
    {
        MainSceneTest::SetUp();
        Plat::DisplayModes::Reset();
        // As the window host: the request is recorded and then shown.
        Plat::DisplayModes::Handler() = [this](int w, int h, bool fs) {
            asked.push_back({w, h, fs});
            Plat::DisplayModes::SetCurrent(w, h, fs);
        };
    }
    void TearDown() override
    {
        Plat::DisplayModes::Reset();
        for (std::string_view key : {List::PrefWidth, List::PrefHeight, List::PrefFullscreen})
            Plat::PlayerPrefs::DeleteKey(key);
        MainSceneTest::TearDown();
    }
    using List = SKV3::UI::Screens::Components::OptionsVList::SelectResolution::ResolutionsList;
    std::vector<Asked> asked;
};

Plat::SceneObject* FindNamed(Plat::SceneObject& root, const std::string& name)
{
    if (root.name == name && root.activeInHierarchy()) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (Plat::SceneObject* found = FindNamed(*root.GetChild(i), name)) return found;
    return nullptr;
}

TEST_F(MainSceneDisplayModes, AChosenSizeGoesFullScreenThroughTheHostAndIsKeptForTheNextStart)
{
    ASSERT_TRUE(Load());
    host.Step(2);
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(ui, nullptr);
    auto* options = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_Options*>(ui->options.get());
    auto* lists = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_OptionsVList*>(ui->optionsVList.get());
    ASSERT_NE(options, nullptr);
    ASSERT_NE(lists, nullptr);
    ui->SetScreen(options);
    options->ActionContentSystemSettings();
    host.Step(3);
    auto* system = options->contentSystemSettings;
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->buttonDesktopResolution, nullptr);
    EXPECT_TRUE(system->buttonDesktopResolution->sceneObject().activeInHierarchy());
    EXPECT_EQ(system->buttonDesktopResolutionField->text(), "Screen: Resizable window");

    system->buttonDesktopResolution->ClickTrigger();
    host.Step(3);
    ASSERT_EQ(ui->screen(), lists);
    EXPECT_EQ(lists->GetSubScreenID(), "SelectDesktopResolution");
    List* list = lists->contentSelectDesktopResolution;
    ASSERT_NE(list, nullptr);
    // The fixed display lists 1920 x 1080 at two rates: one entry.
    std::vector<std::string> names;
    for (const auto& d : list->data) names.push_back(d.name + (d.sel ? " *" : ""));
    const std::vector<std::string> expected = {"Resizable window *", "800 x 600",   "1024 x 768", "1280 x 720",
                                               "1600 x 900",         "1680 x 1050", "1920 x 1080"};
    EXPECT_EQ(names, expected);

    Plat::SceneObject* cell = FindNamed(lists->sceneObject(), "Cell_1600x900");
    ASSERT_NE(cell, nullptr) << "no cell of 1600 x 900 on the list";
    auto* face = cell->GetComponent<SKV3::UI::Screens::Components::OptionsVList::SelectResolution::ResolutionCell>();
    ASSERT_NE(face, nullptr);
    face->button->ClickTrigger();
    host.Step(3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].width, 1600);
    EXPECT_EQ(asked[0].height, 900);
    EXPECT_TRUE(asked[0].fullScreen);
    EXPECT_EQ(ui->screen(), options) << "the list did not go back to the settings";
    EXPECT_EQ(system->buttonDesktopResolutionField->text(), "Screen: 1600 x 900");
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(List::PrefWidth), 1600);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(List::PrefHeight), 900);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(List::PrefFullscreen), 1);

    // Reopened, the list marks the size; the same size again asks nothing.
    system->ActionButtonDesktopResolution();
    host.Step(3);
    ASSERT_EQ(ui->screen(), lists);
    for (const auto& d : list->data) EXPECT_EQ(d.sel, d.name == "1600 x 900") << d.name;
    list->DataAction(list->data[4]);
    host.Step(2);
    EXPECT_EQ(asked.size(), 1u);
    ui->SetScreenBack();
    host.Step(2);

    // The full-screen switch goes back to a window of that size.
    system->buttonWebglFullscreen->ClickTrigger();
    host.Step(2);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[1].fullScreen);
    EXPECT_EQ(asked[1].width, 1600);
    EXPECT_EQ(system->buttonDesktopResolutionField->text(), "Screen: Resizable window");
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(List::PrefFullscreen), 1 - 1);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneDisplayModes, TheKeptFullScreenSizeIsAppliedAtStart)
{
    Plat::PlayerPrefs::SetInt(List::PrefWidth, 1680);
    Plat::PlayerPrefs::SetInt(List::PrefHeight, 1050);
    Plat::PlayerPrefs::SetInt(List::PrefFullscreen, 1);
    ASSERT_TRUE(Load());
    host.Step(2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].width, 1680);
    EXPECT_EQ(asked[0].height, 1050);
    EXPECT_TRUE(asked[0].fullScreen);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// A size kept from another display is not forced on this one.
TEST_F(MainSceneDisplayModes, AKeptSizeTheDisplayDoesNotOfferIsLeftWithAWarning)
{
    Plat::PlayerPrefs::SetInt(List::PrefWidth, 1366);
    Plat::PlayerPrefs::SetInt(List::PrefHeight, 768);
    Plat::PlayerPrefs::SetInt(List::PrefFullscreen, 1);
    ASSERT_TRUE(Load());
    host.Step(2);
    EXPECT_TRUE(asked.empty());
    EXPECT_NE(logs.Dump().find("1366 x 768 is not offered by this display"), std::string::npos) << logs.Dump();
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
