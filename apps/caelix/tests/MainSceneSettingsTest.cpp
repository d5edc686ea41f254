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

}  // namespace
}  // namespace Caelix::Program::Tests
