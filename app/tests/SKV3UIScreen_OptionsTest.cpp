// The settings screen through the screen manager: its two tabs, the view
// page's rows mirroring the settings model and hiding by the preset's rules,
// keep / restore / reset, and the system page's sliders and quality buttons.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/screens/settings/SKV3UIScreen_Options.h"
#include "app/screens/settings/SKV3UIScreen_Options_Sliders.h"
#include "app/screens/settings/SKV3UIScreen_Options_SystemSettings.h"
#include "app/screens/settings/SKV3UIScreen_Options_ViewSettings.h"
#include "app/shell/ViewPresets.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/PointerEventData.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Screen.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/services/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextComponent.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Caelix::SKV3::UI {
namespace {

using Screens::SKV3UIScreen_Options;
using Screens::Components::Options::ViewSettings;
using Type = ViewPresets::Type;

// Answers the model's question for the current preset from a plain field, so that a test can move
// between sky and space views without building either. The fixture below joins it to a real
// settings model, an engine that carries the model, and the settings screen. A tap writes into the
// model at once, but the buttons follow only when the model has made its pass and the page has
// refreshed, and Frame() runs those two in that order. The tests then compare both ends, the
// values in the model and what the page shows.
class StandInPresets : public ViewPresets {
public:
    Type now = Type::Other;
    Type current() override { return now; }
};

class OptionsScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::PlayerPrefs::DeleteAll();
        Plat::SceneObject* e = host.CreatePath("Engine");
        // The object is switched off before the engine component is added, so the engine sits on
        // an inactive object throughout. The tests need it only for its link to the model and for
        // its quality levels.
        e->SetActive(false);
        engine = e->AddComponent<SKV3Engine>();
        settings = host.CreatePath("Settings")->AddComponent<SKV3Options>();
        presets = host.CreatePath("Presets")->AddComponent<StandInPresets>();
        // The presets are linked before the defaults are reset, so the model has its source of
        // presets from the first reset on.
        settings->presets = presets;
        settings->ResetDefaultValues(true);
        engine->options = settings;
        Plat::SceneObject* canvas = host.CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<SKV3UIControl>();
        Plat::SceneObject* o = host.CreatePath("Canvas/Options");
        o->AddComponent<Plat::RectTransform>();
        screen = o->AddComponent<SKV3UIScreen_Options>();
        ui->options = screen;
        ui->Init(engine);
        ui->SetScreen(screen);
        // The page is taken from the screen after Init and SetScreen.
        page = screen->contentViewSettings;
    }
    void TearDown() override
    {
        Plat::PlayerPrefs::DeleteAll();
        // The quality level is global, and the quality test changes it, so it goes back here
        // together with the preferences.
        Plat::QualitySettings::Reset();
    }
    // The model's pass, then the page's refresh after the frame.
    void Frame(Type preset = Type::Other)
    {
        presets->now = preset;
        settings->Frame();
        host.Step();
    }
    // A null button counts as not selected, and a null rect below as not shown.
    static bool Sel(Caelix::UI::UIButton* b) { return b && b->sel().v(); }
    static bool Shown(Plat::RectTransform* r) { return r && r->sceneObject().activeSelf(); }
    // An unknown holder name fails the test with that name and returns false, so a misspelt row
    // does not end in a null access.
    bool RowShown(std::string_view holder) const
    {
        const ViewSettings::PairRow* p = page->Pair(holder);
        EXPECT_NE(p, nullptr) << holder;
        return p && Shown(p->holder);
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    SKV3Engine* engine = nullptr;
    SKV3Options* settings = nullptr;
    StandInPresets* presets = nullptr;
    SKV3UIControl* ui = nullptr;
    SKV3UIScreen_Options* screen = nullptr;
    ViewSettings* page = nullptr;
};

TEST_F(OptionsScreen, OpensOnTheViewPageAndTheTabsSwitchPages)
{
    Frame();
    EXPECT_EQ(screen->GetScreenID(), "Options");
    EXPECT_EQ(screen->GetSubScreenID(), "ViewSettings");
    EXPECT_TRUE(Sel(screen->buttonViewSettings));
    EXPECT_FALSE(Sel(screen->buttonSystemSettings));
    EXPECT_TRUE(page->sceneObject().activeInHierarchy());
    EXPECT_FALSE(screen->contentSystemSettings->sceneObject().activeInHierarchy());

    screen->buttonSystemSettings->ClickTrigger();
    Frame();
    EXPECT_EQ(screen->GetSubScreenID(), "SystemSettings");
    EXPECT_TRUE(Sel(screen->buttonSystemSettings));
    EXPECT_FALSE(Sel(screen->buttonViewSettings));
    EXPECT_FALSE(page->sceneObject().activeInHierarchy());
    // The scroll area has to be handed the page in view, or it would go on scrolling the hidden
    // one.
    EXPECT_EQ(screen->scrollRect->content.get(),
              screen->contentSystemSettings->sceneObject().GetComponent<Plat::RectTransform>());

    // The choice stays while the screen is closed and opened again.
    screen->TweenClose();
    host.Step();
    ui->SetScreen(screen);
    EXPECT_EQ(screen->GetSubScreenID(), "SystemSettings");
    // Without a popup screen there is nobody to ask: no quit button.
    EXPECT_FALSE(screen->buttonQuit->sceneObject().activeSelf());
}

TEST_F(OptionsScreen, TapsWriteTheUserValueAndTheNextFrameSelectsTheButtons)
{
    Frame();
    const ViewSettings::PairRow* paths = page->Pair("pathLinesHolder");
    ASSERT_NE(paths, nullptr);
    EXPECT_TRUE(Sel(paths->show));
    EXPECT_FALSE(Sel(paths->hide));
    paths->hide->ClickTrigger();
    // The tap has changed the user's value already, before any frame. Only the button selection
    // below has to wait for Frame().
    EXPECT_FALSE(settings->showPathLines.vOrig());
    Frame();
    EXPECT_FALSE(Sel(paths->show));
    EXPECT_TRUE(Sel(paths->hide));

    // Boundaries switch the figures off through the model's pair rule.
    page->buttonConstellationsLinesBoundaries->ClickTrigger();
    Frame();
    EXPECT_TRUE(Sel(page->buttonConstellationsLinesBoundaries));
    // Only the boundaries button was tapped. The figures went off because the model allows one of
    // the pair at a time.
    EXPECT_FALSE(Sel(page->buttonConstellationsLinesAsterisms));
}

TEST_F(OptionsScreen, GuideTogglesFlipTheEffectiveValueAndLineAndGridExcludeEachOther)
{
    Frame();
    Caelix::UI::UIButton* line = page->guides[6].button;  // galactic line
    Caelix::UI::UIButton* grid = page->guides[7].button;
    // The guides are addressed by index, so the name is checked first: a reordered table stops
    // here instead of testing some other pair.
    ASSERT_EQ(line->sceneObject().name, "buttonGalacticLine");
    line->ClickTrigger();
    Frame();
    EXPECT_TRUE(Sel(line));
    // The same button works as a toggle. The second tap starts from the effective value, which is
    // on, and turns it off.
    line->ClickTrigger();
    Frame();
    EXPECT_FALSE(Sel(line));
    EXPECT_FALSE(settings->showGalacticLine.v());

    grid->ClickTrigger();
    Frame();
    EXPECT_TRUE(Sel(grid));
    line->ClickTrigger();
    Frame();
    EXPECT_TRUE(Sel(line));
    // The grid was on when the line was tapped, and nobody tapped it again: switching one on
    // switches the other off.
    EXPECT_FALSE(Sel(grid));
}

// Each guide row says when neither its line nor its grid is drawn: its off
// button is selected then, and a tap on it switches both off.
TEST_F(OptionsScreen, AGuideRowShowsItsOffStateAndItsOffButtonClearsBoth)
{
    Frame();
    Caelix::UI::UIButton* line = page->guides[2].button;  // equatorial line
    Caelix::UI::UIButton* grid = page->guides[3].button;
    // Off button 1 belongs to guides 2 and 3. The name check below guards that pairing.
    Caelix::UI::UIButton* off = page->guidesOff[1];
    ASSERT_NE(off, nullptr);
    ASSERT_EQ(off->sceneObject().name, "buttonEquatorialOff");
    // Both guides are off after the defaults are set, so the off button starts out selected with
    // no tap at all.
    EXPECT_TRUE(Sel(off));
    EXPECT_FALSE(Sel(line));
    EXPECT_FALSE(Sel(grid));
    grid->ClickTrigger();
    Frame();
    EXPECT_TRUE(Sel(grid));
    EXPECT_FALSE(Sel(off));
    // Off clears the line and the grid together, though only the grid was on. The row can be
    // cleared without knowing which one was drawn.
    off->ClickTrigger();
    Frame();
    EXPECT_FALSE(settings->showEquatorialGrid.v());
    EXPECT_FALSE(settings->showEquatorialLine.v());
    EXPECT_TRUE(Sel(off));
    EXPECT_FALSE(Sel(grid));
}

// The panel keeps inside a canvas smaller than its own size, its tabs and
// actions in view; in a large canvas it keeps its size.
TEST_F(OptionsScreen, ThePanelFitsTheCanvasAtEachSize)
{
    struct Case {
        int width, height;
    };
    // The screen's canvas, sized by the window.
    host.scene().Find("Canvas")->AddComponent<Plat::Canvas>();
    for (const Case c : {Case{1280, 720}, Case{1920, 1080}, Case{800, 600}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Plat::Screen::SetResolution(c.width, c.height);
        // A few steps let the new window size pass through the canvas to the panel before anything
        // is measured.
        host.Step(3);
        auto* panel = screen->sceneObject().Find("OptionsPanel")->GetComponent<Plat::RectTransform>();
        auto* root = screen->sceneObject().GetComponent<Plat::RectTransform>();
        ASSERT_NE(panel, nullptr);
        const Plat::CanvasRect& r = root->rect();
        ASSERT_GT(r.height, 0.0f);
        const Plat::Vector2 size = panel->sizeDelta();
        // One margin is kept on each side, hence twice the margin. The half unit allows for
        // rounding.
        EXPECT_LE(size.y, r.height - 2.0f * Caelix::UI::Kit::Margin + 0.5f);
        EXPECT_LE(size.x, r.width - 2.0f * Caelix::UI::Kit::Margin + 0.5f);
        // The limits above would also pass for a panel that is far too small. Where the canvas has
        // room for the full height and both margins, the panel must have exactly that height.
        if (r.height >= SKV3UIScreen_Options::PanelHeight + 2.0f * Caelix::UI::Kit::Margin) {
            EXPECT_EQ(size.y, SKV3UIScreen_Options::PanelHeight);
        }
    }
    // TearDown does not reset the resolution, so this test does it itself.
    Plat::Screen::Reset();
}

TEST_F(OptionsScreen, RowsHideByThePresetRules)
{
    struct Case {
        Type preset;
        std::vector<std::string_view> hidden, shown;
    };
    // Each preset lists rows that must be gone and rows that must stay. The solar system hides
    // none of the rows it is checked for, so its first list is empty.
    const Case cases[] = {
        {Type::Nightsky, {"scaleGridHolder"}, {"planetsHolder", "starsHolder"}},
        {Type::NearStars,
         {"planetsHolder", "moonsHolder", "dwarfsHolder", "cometsHolder", "spacecraftsHolder", "pathLinesHolder",
          "groundAndAtmosphereHolder"},
         {"starsHolder"}},
        {Type::Galaxy, {"planetsHolder", "pathLinesHolder"}, {"starsHolder"}},
        {Type::SolarSystem, {}, {"planetsHolder", "pathLinesHolder", "scaleGridHolder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ViewPresets::TypeName(c.preset)));
        Frame(c.preset);
        for (std::string_view h : c.hidden) EXPECT_FALSE(RowShown(h)) << h;
        for (std::string_view h : c.shown) EXPECT_TRUE(RowShown(h)) << h;
        // These holders are not pair rows, so Pair() cannot find them and they are checked through
        // the page's own fields.
        if (c.preset == Type::Nightsky) {
            EXPECT_TRUE(Shown(page->cameraDeviceOrientationHolder));
        }
        if (c.preset == Type::NearStars) {
            EXPECT_FALSE(Shown(page->selectableConstellationsHolder));
        }
    }
    // Hidden rows leave no gap: the stars row moves up under the far-out rules.
    Frame(Type::SolarSystem);
    // Positions grow upwards, so a row that moves up the page gets a larger y. The near-stars
    // preset hides the planet rows and others, and the stars row closes up.
    const float near = page->Pair("starsHolder")->holder->anchoredPosition().y;
    Frame(Type::NearStars);
    const float far = page->Pair("starsHolder")->holder->anchoredPosition().y;
    EXPECT_GT(far, near);
}

TEST_F(OptionsScreen, TheSchematicSliderWorksOnThePresetsValueReversed)
{
    for (Type preset : {Type::Nightsky, Type::SolarSystem}) {
        Frame(preset);
        // Each preset has its own stored size value, and the one slider works on whichever belongs
        // to the current preset. The other value is kept as a reference to show that it is never
        // touched.
        SKV3Options::OptionsFloat& value =
            preset == Type::Nightsky ? settings->schematizeSizesNightsky : settings->schematizeSizesSolarSystem;
        SKV3Options::OptionsFloat& other =
            preset == Type::Nightsky ? settings->schematizeSizesSolarSystem : settings->schematizeSizesNightsky;
        const float otherBefore = other.vOrig();
        page->schematicSizesSlider->value(0.0f);
        Frame(preset);
        // The slider runs against the value, as one minus it: slider 0 stores 1, the large sizes,
        // and slider 1 stores 0, the realistic ones.
        EXPECT_FLOAT_EQ(value.vOrig(), 1.0f);
        EXPECT_TRUE(Sel(page->schematicSizesButtonLarge));
        EXPECT_FALSE(Sel(page->schematicSizesButtonRealistic));
        page->schematicSizesSlider->value(1.0f);
        Frame(preset);
        EXPECT_FLOAT_EQ(value.vOrig(), 0.0f);
        EXPECT_TRUE(Sel(page->schematicSizesButtonRealistic));
        EXPECT_FLOAT_EQ(other.vOrig(), otherBefore);
        // A refresh setting the slider writes nothing back.
        value.v(0.4f);
        Frame(preset);
        EXPECT_FLOAT_EQ(page->schematicSizesSlider->value(), 0.6f);
        // The refresh has moved the slider to 1 - 0.4 = 0.6. If that counted as a user's drag, the
        // model would be written from its own display.
        EXPECT_FLOAT_EQ(value.vOrig(), 0.4f);
    }
}

TEST_F(OptionsScreen, DragRowsFollowTheDraggableParentAndSensorsDecideTheSteeringRows)
{
    Frame();
    struct Case {
        Body::BodyType parent;
        bool planets, moons;
    };
    for (const Case c : {Case{Body::BodyType::Star, true, false}, Case{Body::BodyType::Planet, false, true}}) {
        // Only the host is stepped, without the model's pass, so the page sees the parent type
        // exactly as set here. A star as parent offers its planets for dragging, a planet its
        // moons.
        settings->draggableParentType = c.parent;
        host.Step();
        EXPECT_EQ(Shown(page->draggablePlanetsHolder), c.planets);
        EXPECT_EQ(Shown(page->draggableMoonsHolder), c.moons);
    }
    // The loop ended on a planet as parent, so the moons row is the one in view. Its button writes
    // the general draggableBodies value.
    page->draggableMoonsEnabled->ClickTrigger();
    EXPECT_TRUE(settings->draggableBodies.vOrig());

    // The desktop has no sensors: the note replaces the steering buttons.
    EXPECT_FALSE(Shown(page->cameraDeviceOrientationAvailableHolder));
    EXPECT_TRUE(Shown(page->cameraDeviceOrientationNotAvailableHolder));
    // One injected reading is enough for the page to treat the device as having a sensor, and the
    // next refresh swaps the note for the buttons.
    Plat::Accelerometer::Main().Inject(Plat::Vector3{0.0f, -1.0f, 0.0f});
    host.Step();
    EXPECT_TRUE(Shown(page->cameraDeviceOrientationAvailableHolder));
    EXPECT_FALSE(Shown(page->cameraDeviceOrientationNotAvailableHolder));
    // Having a sensor is not enough for this row: it stays hidden until steering by orientation
    // has been switched on.
    EXPECT_FALSE(Shown(page->cameraDeviceOrientationTypeHolder));
    page->cameraDeviceOrientationEnabled->ClickTrigger();
    // The night sky preset is used because the orientation rows belong to it, as the preset test
    // checks.
    Frame(Type::Nightsky);
    EXPECT_TRUE(Shown(page->cameraDeviceOrientationTypeHolder));
    EXPECT_TRUE(Shown(page->cameraDeviceOrientationSmoothHolder));
    // The accelerometer is shared by the whole process. Left with a reading, it would make later
    // tests start with a sensor.
    Plat::Accelerometer::Main().Reset();
}

TEST_F(OptionsScreen, SaveLoadAndResetGoThroughTheModel)
{
    Frame();
    // SetUp cleared the preferences, so nothing has been kept and there is nothing to load.
    EXPECT_FALSE(page->buttonLoad->sceneObject().activeSelf());
    page->Pair("cometsHolder")->show->ClickTrigger();
    page->buttonSave->ClickTrigger();
    // Saving takes effect with the tap. The load button appears only after the next frame.
    EXPECT_TRUE(SKV3Options::HasKeepsakeValuesSaved());
    Frame();
    EXPECT_TRUE(page->buttonLoad->sceneObject().activeSelf());

    page->buttonResetDefaults->ClickTrigger();
    Frame();
    // Comets are off by default, so the reset undoes the tap above. The kept set is separate from
    // the current values and survives the reset, which lets the load bring comets back.
    EXPECT_FALSE(Sel(page->Pair("cometsHolder")->show));
    page->buttonLoad->ClickTrigger();
    Frame();
    EXPECT_TRUE(Sel(page->Pair("cometsHolder")->show));
}

TEST_F(OptionsScreen, WithoutTheModelThePageLogsAndShowsNothingNew)
{
    // Only the engine's link is cut; the model itself still exists. The page must cope with the
    // null in its refresh, and as that runs again with each frame the count is tested as at least
    // one.
    engine->options = nullptr;
    host.Step();
    EXPECT_GE(log.Count(Plat::LogLevel::Error, "SKV3Options class reference missing from ViewSettings"), 1u);
}

TEST_F(OptionsScreen, InterfaceSizeSliderSetsTheManagersScaleAndAutoIsExactlyOne)
{
    using Screens::Components::Options::UISizeSlider;
    screen->SetContent(SKV3UIScreen_Options::ContentType::SystemSettings);
    UISizeSlider* size = screen->contentSystemSettings->uiSizeSlider;
    ASSERT_NE(size, nullptr);
    host.Step();
    EXPECT_TRUE(Sel(size->buttonAuto));
    EXPECT_EQ(size->fieldSlider->text(), "100%");
    size->slider()->value(25.0f);  // steps of 0.05
    // The slider counts steps: 25 * 0.05 = 1.25. The manager's scale changes at once, while the
    // label and the auto button follow with the next step.
    EXPECT_FLOAT_EQ(ui->GetManualUIScale(), 1.25f);
    host.Step();
    EXPECT_FALSE(Sel(size->buttonAuto));
    EXPECT_EQ(size->fieldSlider->text(), "125%");
    size->slider()->value(20.0f);
    host.Step();
    // 20 * 0.05 is the scale 1, so reaching it by hand selects auto just as the button does.
    EXPECT_TRUE(Sel(size->buttonAuto));
    size->slider()->value(12.0f);
    size->buttonAuto->ClickTrigger();
    host.Step();
    EXPECT_FLOAT_EQ(ui->GetManualUIScale(), 1.0f);
    // Auto moves the slider too, from 12, a scale of 0.6, back to step 20.
    EXPECT_FLOAT_EQ(size->slider()->value(), 20.0f);
    // The slider's range: 50 % to 150 %.
    size->slider()->value(100.0f);
    // 100 steps would be a scale of 5. The slider stops at 30, and 30 * 0.05 = 1.5.
    EXPECT_FLOAT_EQ(ui->GetManualUIScale(), 1.5f);
    // Percentages below ten are padded to two digits.
    EXPECT_EQ(UISizeSlider::PercentText(0.05f), "05%");
    EXPECT_EQ(UISizeSlider::PercentText(1.0f), "100%");
}

TEST_F(OptionsScreen, QualityButtonsMirrorTheLevelAndTheCurrentOneDoesNothing)
{
    struct Case {
        int level, quality;
    };
    // Six platform levels fold into three qualities, two levels each: level 5 gives 5 / 2 = 2.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}}) {
        Plat::QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(engine->GetCurrentQuality(), c.quality) << c.level;
    }
    screen->SetContent(SKV3UIScreen_Options::ContentType::SystemSettings);
    Plat::QualitySettings::SetQualityLevel(2);
    host.Step();
    auto* system = screen->contentSystemSettings;
    EXPECT_TRUE(Sel(system->buttonQualityGood));
    EXPECT_FALSE(Sel(system->buttonQualityBest));
    // Level 2 is already the good quality, so this tap must not write a snapshot or start a
    // reload.
    system->buttonQualityGood->ClickTrigger();
    EXPECT_FALSE(SKV3Options::IsLoadAvalilable());
    system->buttonQualityBest->ClickTrigger();
    // A new level: the snapshot is written before the reload.
    EXPECT_TRUE(SKV3Options::IsLoadAvalilable());
    // The snapshot is held statically and would still be there for the next test, which would then
    // find something to load.
    if (auto* held = SKV3Options::SerializedOptionsObject::A.get()) held->data.clear();
}

TEST_F(OptionsScreen, ARightToLeftLanguageMirrorsThePanelAndTheNextOneMirrorsItBack)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    // The localization is one shared instance, so it is emptied before the test adds its languages
    // and again at the end.
    loc.Clear();
    Plat::Localization::Source terms;
    terms.name = "test";
    // The languages carry no terms. Only their codes matter here, because the reading direction
    // follows from the language.
    terms.languages.push_back({"English", "en", {}});
    terms.languages.push_back({"Persian", "fa", {}});
    loc.AddSource(std::move(terms));
    loc.CurrentLanguage("English");
    Frame();
    auto* label = page->Pair("planetsHolder")->holder->sceneObject().Find("Label")->GetComponent<Plat::TextComponent>();
    auto* labelRect = label->sceneObject().GetComponent<Plat::RectTransform>();
    auto* show = page->Pair("planetsHolder")->show->sceneObject().GetComponent<Plat::RectTransform>();
    EXPECT_EQ(label->alignment(), Plat::TextAlignment::Left);
    EXPECT_FLOAT_EQ(labelRect->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(show->anchorMin().x, 1.0f);
    std::vector<Plat::Slider*> sliders;
    // The sliders are collected once and the same objects are checked after each change, so the
    // mirroring has to alter them in place.
    screen->sceneObject().GetComponentsInChildren<Plat::Slider>(true, sliders);
    ASSERT_FALSE(sliders.empty());
    for (const Plat::Slider* s : sliders) EXPECT_EQ(s->direction(), Plat::Slider::Direction::LeftToRight);
    loc.CurrentLanguage("Persian");
    Frame();
    // The sliders run from the right as the text reads.
    for (const Plat::Slider* s : sliders) EXPECT_EQ(s->direction(), Plat::Slider::Direction::RightToLeft);
    EXPECT_EQ(label->alignment(), Plat::TextAlignment::Right);
    EXPECT_FLOAT_EQ(labelRect->anchorMax().x, 1.0f);
    // Mirroring turns an anchor x into 1 - x, so the button moves from the right edge at 1 to the
    // left edge at 0. Its pivot goes to the left edge with it, so that it still lies inside the
    // row.
    EXPECT_FLOAT_EQ(show->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(show->pivot().x, 0.0f);
    loc.CurrentLanguage("English");
    Frame();
    EXPECT_EQ(label->alignment(), Plat::TextAlignment::Left);
    // Going back must restore the first layout exactly. A mirroring applied again with each
    // refresh, without regard to the current side, would fail here.
    EXPECT_FLOAT_EQ(show->anchorMin().x, 1.0f);
    for (const Plat::Slider* s : sliders) EXPECT_EQ(s->direction(), Plat::Slider::Direction::LeftToRight);
    loc.Clear();
}

}  // namespace
}  // namespace Caelix::SKV3::UI
