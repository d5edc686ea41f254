// The Control front end as the program builds it (BuildControlMain): a
// plain start logs no error and shows the loading text; the intro's steps
// switch what their lists name in the views' own switch sets, blink the
// Moon, select Saturn, hide the sun flare, fade the stars and the ground
// grid, keep picking off and give everything back at the end; a restart
// keeps the place, the intro's place does not outlive it; the quit
// question's solid panel is opaque; the interface size offers no size at
// which the options leave the screen; the options' rows scroll from their
// buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/UILoadingTopic.h"
#include "control/frontend/ViewSave.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/intro/IntroSteps.h"
#include "control/frontend/intro/TessorControl.h"
#include "control/frontend/intro/TessorScene.h"
#include "control/frontend/options/OptionsUI.h"
#include "control/frontend/options/Screens.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/render/sky/StarsSelection.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/render/solar/SunFlare.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/GeoControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/SolarBody.h"
#include "control/viewoptions/Options.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewStarsNear.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/ScrollAids.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/place/GeoWidgets.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "engine/location/LocationComponents.h"
#include "startup/StartupComponents.h"
#include "startup/content/TextureQuality.h"
#include "startup/audio/AudioComponents.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Status = ControlSKV3Intro::Status;
namespace Steps = IntroSteps;

class ControlStartTest : public ::testing::Test {
protected:
    ControlStartTest()
    {
        savedNow = ControlSKV3Intro::Now();
        savedHeld = ControlSKV3Intro::PointerHeld();
        savedDt = Steps::DeltaTime();
        savedAuto = ControlSKV3Intro::AutoStart();
        ControlSKV3Intro::Now() = [this] { return now; };
        ControlSKV3Intro::PointerHeld() = [this] { return held; };
        Steps::DeltaTime() = [] { return 1.0f / 60.0f; };
        ControlSKV3Intro::AutoStart() = true;
        Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
        Plat::Localization::Instance().CurrentLanguage("English");
        // The services the program registers.
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        Caelix::RegisterStartupTemplates(host.templates());
        ::RegisterStartupAudio(host.registry(), host.templates());
        Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        StarsList::ResetStatics();
    }
    ~ControlStartTest() override
    {
        ControlSKV3Intro::Now() = savedNow;
        ControlSKV3Intro::PointerHeld() = savedHeld;
        Steps::DeltaTime() = savedDt;
        ControlSKV3Intro::AutoStart() = savedAuto;
    }
    void Build()
    {
        controller = BuildControlMain(host.scene());
        ASSERT_NE(controller, nullptr);
        intro = host.scene().FindObjectOfType<ControlSKV3Intro>(true);
        ASSERT_NE(intro, nullptr);
    }
    // Through the start and the intro's preparation: the first step plays.
    void StartIntro()
    {
        Build();
        host.Step(ControlSKV3Intro::PreloadFrames + 3);
        ASSERT_EQ(intro->status, Status::Running);
    }
    // Plays step `index` from its start, `seconds` into it (its updates run
    // one frame of the fake clock at a time until then).
    void PlayStep(std::size_t index, float seconds = 0.0f)
    {
        intro->StopSteps();
        intro->steps[index]->Run();
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            now += 0.05f;
            intro->steps[index]->Update();
        }
        host.Step();
    }
    Options* SetOf(ViewConstruct* view) { return view ? view->sceneObject().GetComponent<Options>() : nullptr; }
    // Every switch `names` of the view's set turned to the opposite of what
    // a step sets, so that the step's writes show.
    void Flip(ViewConstruct* view, const std::vector<std::pair<std::string, bool>>& names)
    {
        Options* set = SetOf(view);
        ASSERT_NE(set, nullptr) << (view ? view->id : "no view");
        for (const auto& [name, on] : names) {
            Options::Value* v = set->Find(name);
            ASSERT_NE(v, nullptr) << view->id << " has no " << name;
            v->v(!on);
        }
    }
    void ExpectSwitches(ViewConstruct* view, const std::vector<std::pair<std::string, bool>>& names, const char* step)
    {
        Options* set = SetOf(view);
        ASSERT_NE(set, nullptr);
        for (const auto& [name, on] : names) EXPECT_EQ(set->Find(name)->v(), on) << step << ": " << name;
    }
    SCSolarSystem* Root() const { return Control::A ? Control::A->solarSystem.get() : nullptr; }
    SolarBody* Selected() const
    {
        SCSolarSystem* r = Root();
        return r && r->Selection ? r->Selection->bodySel.v().get() : nullptr;
    }

    Plat::Testing::TestHost host;
    ControlSKV3* controller = nullptr;
    ControlSKV3Intro* intro = nullptr;
    float now = 100.0f;
    bool held = false;
    std::function<float()> savedNow, savedDt;
    std::function<bool()> savedHeld;
    bool savedAuto = true;
};

TEST_F(ControlStartTest, APlainStartLogsNoErrorAndShowsTheStartingTextUntilTheIntroPlays)
{
    Plat::Testing::LogCapture log;
    Build();
    UILoadingTopic* loading = controller->ui ? controller->ui->loadingTopic.get() : nullptr;
    ASSERT_NE(loading, nullptr) << "the program builds the loading text";
    host.Step();
    EXPECT_TRUE(loading->sceneObject().activeInHierarchy());
    ASSERT_NE(loading->topic.get(), nullptr);
    EXPECT_EQ(loading->topic->text(), Plat::Localization::Instance().GetTranslation("ui/common/starting"));
    EXPECT_EQ(loading->topic->text(), "Starting\u2026") << "the term is in the language files";
    host.Step(ControlSKV3Intro::PreloadFrames + 2);
    EXPECT_EQ(intro->status, Status::Running);
    EXPECT_FALSE(loading->sceneObject().activeSelf()) << "released once the intro plays";
    // The intro ends on a click; the place look-up has run and failed (no
    // location service, no web host): all of it without an error line.
    held = true;
    host.Step();
    held = false;
    host.Step(30);
    EXPECT_EQ(controller->status, ControlSKV3::Status::Running);
    std::string errors;
    for (const Plat::Testing::LogLine& l : log.Lines())
        if (l.level == Plat::LogLevel::Error) errors += l.message + "\n";
    EXPECT_TRUE(errors.empty()) << errors;
    // The quality restart's loading text shows centred.
    loading->Show(this, UILoadingTopic::PositionType::Center);
    EXPECT_EQ(loading->topic->text(), "Loading\u2026");
    loading->Hide(this);
}

TEST_F(ControlStartTest, EachIntroStepSwitchesWhatItsListNamesInTheViewsOwnSets)
{
    StartIntro();
    struct Case {
        const char* step;
        std::size_t index;
        ViewConstruct* view;
        std::vector<std::pair<std::string, bool>> switches;
    };
    const Case cases[] = {
        {"stars to heliocentric (stars phase)",
         0,
         controller->view_starsNear.get(),
         {{"show_majorstars", false},
          {"show_constellation_lines", true},
          {"show_constellation_lines_local", false},
          {"show_groundGrid", true},
          {"show_screenTopics", false}}},
        {"Earth dawn",
         1,
         controller->view_planetSystem.get(),
         {{"sizes_large", false},
          {"show_moons", true},
          {"show_moon_names", false},
          {"show_moon_orbits", false},
          {"show_planets", false},
          {"show_planet_names", false},
          {"show_constellations", false},
          {"show_star_names", false},
          {"show_groundGrid", false}}},
        {"night-sky dawn",
         2,
         controller->view_nightsky.get(),
         {{"show_planets", true},
          {"show_planet_names", true},
          {"show_dwarfPlanets", false},
          {"show_comets", false},
          {"show_constellations", true},
          {"show_constellation_lines", true},
          {"show_grid_azimutal", false},
          {"show_line_ecliptic", false},
          {"show_groundAndAtmosphere", true}}},
        {"Moon in and out",
         3,
         controller->view_planetSystem.get(),
         {{"show_moons", true},
          {"show_moon_names", true},
          {"show_moon_orbits", true},
          {"show_planets", true},
          {"show_groundGrid", true}}},
        {"heliocentric near to far",
         4,
         controller->view_heliocentric.get(),
         {{"sizes_large", true},
          {"show_planet_names", true},
          {"show_dwarfPlanets", true},
          {"show_dwarfPlanet_orbits", true},
          {"show_comets", true},
          {"show_comet_names", false},
          {"show_asteroidBelt", true},
          {"show_screenTopics", false}}},
        {"Saturn system",
         5,
         controller->view_planetSystem.get(),
         {{"sizes_large", false}, {"show_moon_names", true}, {"show_moon_orbits", true}, {"show_planet_names", false}}},
    };
    for (const Case& c : cases) {
        Flip(c.view, c.switches);
        PlayStep(c.index);
        EXPECT_EQ(ViewConstruct::Current.v().get(), c.view) << c.step << ": the step's view shows";
        ExpectSwitches(c.view, c.switches, c.step);
    }
    // The Saturn step's last second turns the moon orbits and names off.
    PlayStep(5, 13.2f);
    ExpectSwitches(controller->view_planetSystem.get(), {{"show_moon_orbits", false}, {"show_moon_names", false}},
                   "Saturn system after 13 s");
}

TEST_F(ControlStartTest, TheIntroBlinksTheMoonSelectsSaturnHidesTheFlareAndFadesInTheStars)
{
    StartIntro();
    SCSolarSystem* root = Root();
    ASSERT_NE(root, nullptr);
    // Picking is off while the intro plays.
    ASSERT_NE(root->Selection.get(), nullptr);
    EXPECT_FALSE(root->Selection->enabled());

    // The first step starts at the stars: star field and sky box dark, the
    // ground grid not yet fading in.
    PlayStep(0);
    StarsParticles* particles = Control::A->stars ? Control::A->stars->particles.get() : nullptr;
    ASSERT_NE(particles, nullptr);
    EXPECT_LT(particles->opacity(), 0.1f);
    auto* near = dynamic_cast<ViewStarsNear*>(controller->view_starsNear.get());
    ASSERT_NE(near, nullptr);
    EXPECT_LT(near->skyboxOpacity(), 0.01f) << "the square of the star opacity";
    GroundGrid* grid = near->groundGrid ? near->groundGrid->GetComponent<GroundGrid>() : nullptr;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->tweenOpacity(), 0.0f);
    // A stop puts them back.
    intro->StopSteps();
    EXPECT_EQ(particles->opacity(), 1.0f);
    EXPECT_EQ(grid->tweenOpacity(), 1.0f);

    // Earth dawn hides the sun flare at once.
    ASSERT_NE(root->sunFlare.get(), nullptr);
    root->sunFlare->occlusionScale = 1.0f;
    intro->StopSteps();
    intro->steps[1]->Run();
    EXPECT_EQ(root->sunFlare->occlusionScale, 0.0f) << "without a fade";
    host.Step();

    // The night-sky dawn's Moon blinks after 9 s.
    struct Blink {
        float t;
        bool moon;
    } blinks[] = {{9.1f, true},  {9.2f, false}, {9.3f, true}, {9.45f, false},
                  {9.55f, true}, {9.7f, false}, {9.9f, true}};
    PlayStep(2, 9.0f);
    float t = 9.0f;
    auto* step = intro->steps[2].get();
    for (const Blink& b : blinks) {
        while (t < b.t) {
            now += 0.01f;
            t += 0.01f;
            step->Update();
        }
        EXPECT_EQ(Selected(), b.moon ? root->Moon.get() : nullptr) << "at " << b.t << " s";
    }
    intro->StopSteps();
    EXPECT_EQ(Selected(), nullptr) << "the stop clears the selection";

    // Out to the outer planets: Saturn is selected after 7 s.
    PlayStep(4, 7.2f);
    EXPECT_EQ(Selected(), root->Saturn.get());

    // The end gives picking back and the switches their defaults.
    Options* set = SetOf(controller->view_heliocentric.get());
    ASSERT_NE(set, nullptr);
    const bool sizesDefault = [&] {
        intro->Finish();
        return set->Find("sizes_large")->v();
    }();
    EXPECT_TRUE(root->Selection->enabled());
    ASSERT_NE(Control::A->stars->selection.get(), nullptr);
    EXPECT_TRUE(Control::A->stars->selection->enabled());
    set->Find("sizes_large")->v(!sizesDefault);
    intro->sceneObject().SetActive(true);
    intro->Run([] {});
    intro->Finish();
    EXPECT_EQ(set->Find("sizes_large")->v(), sizesDefault);
}

TEST_F(ControlStartTest, TheIntrosPlaceEndsWithItAndARestartKeepsThePlace)
{
    StartIntro();
    GeoControl* geo = Control::A->geo.get();
    ASSERT_NE(geo, nullptr);
    const float lat0 = geo->lat, lon0 = geo->lon;
    PlayStep(2);
    EXPECT_NEAR(geo->lat, 48.14816f, 1e-4f) << "the night-sky dawn's place";
    // No location fix: after the intro the user's place is the one before.
    intro->Finish();
    host.Step();
    EXPECT_EQ(geo->type, GeoControl::Type::Auto);
    EXPECT_EQ(geo->lat, lat0);
    EXPECT_EQ(geo->lon, lon0);

    // A restart with an automatic place that has no fix in the new scene:
    // the place stays, and stays automatic.
    geo->SetAutoFrom(47.5f, 19.0f);
    ViewSave::Save(*controller);
    geo->SetAutoFrom(0.0f, 0.0f);  // the new scene's place before the restore
    ASSERT_TRUE(ViewSave::Load(*controller));
    EXPECT_FLOAT_EQ(geo->lat, 47.5f);
    EXPECT_FLOAT_EQ(geo->lon, 19.0f);
    EXPECT_EQ(geo->type, GeoControl::Type::Auto);
    // A manual place comes back manual.
    geo->Set(-33.9f, 18.4f, false);
    ViewSave::Save(*controller);
    geo->SetAutoFrom(0.0f, 0.0f);
    ASSERT_TRUE(ViewSave::Load(*controller));
    EXPECT_FLOAT_EQ(geo->lat, -33.9f);
    EXPECT_EQ(geo->type, GeoControl::Type::Manual);
    if (ViewSave::SavedDataObject* kept = ViewSave::SavedDataObject::A)
        Plat::Object::DestroyImmediate(&kept->sceneObject());
}

TEST_F(ControlStartTest, TheQuitQuestionsSolidPanelIsOpaque)
{
    ControlSKV3Intro::AutoStart() = false;
    Build();
    host.Step(2);
    auto* popup = host.scene().FindObjectOfType<ControlUI_PopupScreen>(true);
    ASSERT_NE(popup, nullptr);
    popup->sceneObject().SetActive(true);
    popup->ShowPreset(ControlUI_PopupScreen::Preset::ExitApp);
    host.Step();
    ASSERT_TRUE(popup->bgSolid && popup->bgTrans);
    EXPECT_TRUE(popup->bgSolid->activeSelf());
    EXPECT_FALSE(popup->bgTrans->activeSelf());
    const Plat::Image* solid = popup->bgSolid->GetComponent<Plat::Image>();
    const Plat::Image* trans = popup->bgTrans->GetComponent<Plat::Image>();
    ASSERT_TRUE(solid && trans);
    EXPECT_EQ(solid->color().a, 1.0f);
    EXPECT_LT(trans->color().a, 1.0f);
}

// The slider's largest size at a few screens keeps at least 900 x 600
// canvas units (the options panel's tabs and close button, the zoom bar
// clear of the menu button), and never goes above the scene's 2.
TEST_F(ControlStartTest, TheInterfaceSizeOffersNoSizeAtWhichTheOptionsLeaveTheScreen)
{
    struct Screen {
        int w, h;
    } screens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {3840, 2160}};
    for (const Screen& sc : screens) {
        const float fit =
            OptionsUI_SliderUISize::FittingScale(float(sc.w), float(sc.h), 96.0f, {900.0f, 600.0f}, 0.7f, 130.0f, 0.5f);
        const auto r = CanvasScalerAdvanced::Compute(float(sc.h), 96.0f, fit, 0.7f, 130.0f);
        const float units = std::min(float(sc.w) / r.scaleFactor / 900.0f, float(sc.h) / r.scaleFactor / 600.0f);
        EXPECT_NEAR(units, fit > 0.5f ? 1.0f : units, 1e-3f) << sc.w << "x" << sc.h;
        EXPECT_GE(units, 0.999f) << sc.w << "x" << sc.h;
    }

    ControlSKV3Intro::AutoStart() = false;
    // The test host's screen: 1280 x 720 at 96 dpi.
    Build();
    host.Step(2);
    std::vector<OptionsUI_SliderUISize*> sliders;
    host.scene().FindObjectsOfType(sliders, true);
    ASSERT_EQ(sliders.size(), 1u);
    OptionsUI_SliderUISize* size = sliders.front();
    ASSERT_TRUE(size->manualScale && size->slider && size->scaler);
    // A size too large for the screen (kept from a larger window) comes
    // down when the options open.
    size->manualScale->v(1.74f);
    controller->ui->SetScreenAndView(UIScreen::OptionsSystem);
    host.Step(2);
    ASSERT_TRUE(size->isActiveAndEnabled()) << "the system page shows the slider";
    const float high = size->slider->maxValue();
    EXPECT_LT(high, 1.74f);
    EXPECT_LE(size->manualScale->v(), high);
    // Dragging to the slider's end: the options panel stays on the canvas.
    size->BeginDrag();
    size->slider->value(size->slider->maxValue());
    size->EndDrag();
    host.Step(3);
    // Its tabs and its close button lie inside the window.
    auto* screen = host.scene().FindObjectOfType<ControlUI_ScreenOptions>(true);
    ASSERT_NE(screen, nullptr);
    for (UI_Stats_Element* b : {screen->ButtonView.get(), screen->ButtonSystem.get(), screen->ButtonClose.get()}) {
        ASSERT_NE(b, nullptr);
        std::array<Plat::Vector3, 4> corners;
        b->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(corners);
        for (const Plat::Vector3& c : corners) {
            EXPECT_GE(c.x, -0.5f) << b->sceneObject().name;
            EXPECT_LE(c.x, float(Plat::Screen::width()) + 0.5f) << b->sceneObject().name;
            EXPECT_GE(c.y, -0.5f) << b->sceneObject().name;
            EXPECT_LE(c.y, float(Plat::Screen::height()) + 0.5f) << b->sceneObject().name;
        }
    }
    // Auto is back at 100 %.
    size->buttonAuto->onClick();
    EXPECT_EQ(size->manualScale->v(), 1.0f);
}

TEST_F(ControlStartTest, TheOptionsRowsScrollFromTheirButtonsAndTheSlidersKeepTheirDrag)
{
    ControlSKV3Intro::AutoStart() = false;
    Build();
    host.Step(2);
    controller->ui->SetScreenOptions();
    host.Step(2);
    std::vector<UI_ScrollRect_InteractableItemControl*> lists;
    host.scene().FindObjectsOfType(lists, true);
    UI_ScrollRect_InteractableItemControl* options = nullptr;
    for (auto* l : lists)
        if (l->sceneObject().name == "ContentTableHolder") options = l;
    ASSERT_NE(options, nullptr) << "the options' scroll view has its list";
    EXPECT_FALSE(options->items.empty());
    std::vector<OptionsUI_SliderUISize*> sliders;
    host.scene().FindObjectsOfType(sliders, true);
    ASSERT_FALSE(sliders.empty());
    UI_Stats_Element* handle = sliders.front()->sliderHandle.get();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetComponent<UI_ScrollRect_InteractableItem>(), nullptr)
        << "a slider's handle drags the slider, not the list";

    // The list opens at its top each time the options open.
    auto* scroll = options->GetComponent<Plat::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->normalizedPosition({0.0f, 0.0f});
    controller->ui->SetScreenMainMenu();
    host.Step(3);
    controller->ui->SetScreenOptions();
    host.Step(3);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // A drag on the planet maps' handle is the slider's own: its release
    // applies the map size (the handle's press no longer keeps it from the
    // slider).
    std::vector<OptionsUI_SliderTextureQuality*> maps;
    host.scene().FindObjectsOfType(maps, true);
    ASSERT_FALSE(maps.empty());
    Plat::Slider* mapSlider = maps.front()->slider.get();
    UI_Stats_Element* mapHandle = maps.front()->sliderHandle.get();
    ASSERT_TRUE(mapSlider && mapHandle && TextureQuality::Instance());
    EXPECT_NE(mapHandle->GetComponent<UI_Slider_InteractableItem>(), nullptr);
    // Its page shown, the row in the viewport.
    for (Plat::SceneObject* o = &mapHandle->sceneObject(); o; o = o->parent())
        if (!o->activeSelf()) o->SetActive(true);
    host.Step(2);
    TextureQuality::Instance()->auto_.v(false);
    TextureQuality::Instance()->type.v(TextureQuality::Type::Max);
    host.Step(2);
    ASSERT_EQ(mapSlider->value(), 0.0f);
    const auto centre = [](const Plat::Component& c) {
        std::array<Plat::Vector3, 4> k;
        c.GetComponent<Plat::RectTransform>()->GetWorldCorners(k);
        return Plat::Vector2{0.5f * (k[0].x + k[2].x), 0.5f * (k[0].y + k[2].y)};
    };
    std::array<Plat::Vector3, 4> track;
    mapSlider->GetComponent<Plat::RectTransform>()->GetWorldCorners(track);
    const Plat::Vector2 from = centre(*mapHandle);
    host.input().MoveMouse(from).PressMouse(0).NextFrame();
    host.input().MoveMouse({track[2].x - 2.0f, from.y}).NextFrame().ReleaseMouse(0);
    host.Step(4);
    EXPECT_EQ(mapSlider->value(), 2.0f);
    EXPECT_EQ(TextureQuality::Instance()->type.v(), TextureQuality::Type::Min);
}

}  // namespace

namespace {

// The cube-satellite scene as the program builds it: its date and place
// handles set the date and the place, close from their own buttons and
// their close buttons, and the night sky shows either the ring or the edge
// pointer, never both nor neither.
class TessorSceneTest : public ControlStartTest {
protected:
    ControlTessor* BuildTessor()
    {
        ControlTessor* t = BuildTessorScene(host.scene());
        EXPECT_NE(t, nullptr);
        host.Step(3);
        return t;
    }
    // A press and release on the widget where the screen shows it, through
    // the scene's pointer events.
    void Click(UI_Stats_Element* b)
    {
        ASSERT_NE(b, nullptr);
        std::array<Plat::Vector3, 4> c;
        b->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
        const Plat::Vector2 at{0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y)};
        host.input().MoveMouse(at).PressMouse(0).NextFrame().ReleaseMouse(0);
        host.Step(3);
    }
};

// The cube's view menu: its three choices share the height below its title.
TEST_F(TessorSceneTest, TheViewMenusChoicesFillItsHeight)
{
    ControlTessor* tessor = BuildTessor();
    ASSERT_TRUE(tessor && tessor->ui);
    TessorControlUI* ui = tessor->ui.get();
    ASSERT_TRUE(ui->menuShown);
    const Plat::RectTransform* choices =
        ui->ButtonViewDetails->sceneObject().parent()->GetComponent<Plat::RectTransform>();
    ASSERT_NE(choices, nullptr);
    float rows = 0.0f;
    for (UI_Stats_Element* b : {ui->ButtonViewDetails.get(), ui->ButtonViewOrbit.get(), ui->ButtonViewNightsky.get()}) {
        const float h = b->GetComponent<Plat::RectTransform>()->rect().height;
        EXPECT_GT(h, 88.0f);
        rows += h;
    }
    const auto* stack = choices->sceneObject().GetComponent<Plat::VerticalLayoutGroup>();
    ASSERT_NE(stack, nullptr);
    EXPECT_NEAR(rows + 2.0f * stack->spacing(), choices->rect().height, 1.0f);
}

TEST_F(TessorSceneTest, TheDateAndPlaceHandlesSetTheDateAndThePlace)
{
    ControlTessor* tessor = BuildTessor();
    ASSERT_TRUE(tessor && tessor->ui);
    TessorControlUI& ui = *tessor->ui;
    DateControl* date = Control::A->date.get();
    GeoControl* geo = Control::A->geo.get();
    ASSERT_TRUE(date && geo);

    // The scene opens on its view menu; the orbit view shows the buttons.
    Click(ui.ButtonViewOrbit.get());
    ASSERT_FALSE(ui.menuShown);
    // The date handle opens from its button, and its arrows step the date.
    Click(ui.TopButtonDateTime.get());
    ASSERT_TRUE(ui.DateTimeHandle->sceneObject().activeSelf());
    std::vector<TechUI_ValueArrow*> arrows;
    ui.DateTimeHandle->sceneObject().GetComponentsInChildren(true, arrows);
    ASSERT_EQ(arrows.size(), 4u) << "month, day, hour, minute";
    struct Step {
        const char* what;
        std::size_t arrow;
        bool right;
        double days;
    } steps[] = {{"a day on", 1, true, 1.0},
                 {"an hour back", 2, false, -1.0 / 24.0},
                 {"a minute on", 3, true, 1.0 / 1440.0}};
    for (const Step& s : steps) {
        const double before = date->JDate;
        if (s.right)
            arrows[s.arrow]->onRight();
        else
            arrows[s.arrow]->onLeft();
        EXPECT_NEAR(date->JDate - before, s.days, 2e-5) << s.what;  // within two seconds
        EXPECT_NE(date->playType, DateControl::PlayType::Actual) << s.what << ": an edit stops the clock";
    }
    const double beforeMonth = date->JDate;
    arrows[0]->onRight();
    EXPECT_GE(date->JDate - beforeMonth, 28.0);
    EXPECT_LE(date->JDate - beforeMonth, 31.0);
    // Its own button closes it again (the press on it does not count as one
    // outside the handle), and so does its close button.
    Click(ui.TopButtonDateTime.get());
    EXPECT_FALSE(ui.DateTimeHandle->sceneObject().activeSelf()) << "closed by its own button";
    Click(ui.TopButtonDateTime.get());
    ASSERT_TRUE(ui.DateTimeHandle->sceneObject().activeSelf()) << "and opened again";
    Plat::SceneObject* close = ui.DateTimeHandle->sceneObject().Find("ButtonClose");
    ASSERT_NE(close, nullptr);
    Click(close->GetComponent<UI_Stats_Element>());
    EXPECT_FALSE(ui.DateTimeHandle->sceneObject().activeSelf());
    EXPECT_TRUE(ui.LeftMenu->activeSelf()) << "the left menu is back";

    // The place handle's arrows move the observer.
    Click(ui.BottomButtonLocation.get());
    ASSERT_TRUE(ui.LatLonHandle->sceneObject().activeSelf());
    auto* latLon = ui.LatLonHandle->sceneObject().GetComponentInChildren<UIGeoLatLonValueArrows>(true);
    ASSERT_NE(latLon, nullptr);
    const float lat = geo->lat;
    latLon->arrowLatDeg->onRight();
    EXPECT_NE(geo->lat, lat);
}

TEST_F(TessorSceneTest, TheNightSkyShowsEitherTheRingOrTheEdgePointer)
{
    ControlTessor* tessor = BuildTessor();
    ASSERT_TRUE(tessor && tessor->ui);
    tessor->ui->SetViewNightsky();
    host.Step(3);
    Plat::SceneObject* ring = host.scene().Find("TessorCanvas/TessorMarks/TessorSkyMarker/Ring");
    Plat::SceneObject* arrow = host.scene().Find("TessorCanvas/TessorMarks/TessorSelPointer/Arrow");
    ASSERT_TRUE(ring && arrow);
    auto* sky = dynamic_cast<ViewNightsky*>(tessor->view_nightsky.get());
    ASSERT_TRUE(sky && sky->orbitMotion);
    // Turn the sky all the way round: at every heading one mark shows.
    int ringShown = 0, arrowShown = 0;
    for (int yaw = 0; yaw < 360; yaw += 15) {
        for (int pitch : {-60, 0, 45}) {
            sky->orbitMotion->SetRotation(float(yaw), float(pitch), 0.0f, true);
            sky->updatePending = true;
            host.Step(2);
            const bool r = ring->activeInHierarchy(), a = arrow->activeInHierarchy();
            EXPECT_NE(r, a) << "yaw " << yaw << " pitch " << pitch;
            ringShown += r;
            arrowShown += a;
        }
    }
    EXPECT_GT(ringShown, 0);
    EXPECT_GT(arrowShown, 0);
}

}  // namespace

namespace {

// Opening the cube satellite from the Earth's menu keeps the way back: the
// main scene that starts again after Escape restores the Earth's menu (not
// the heliocentric view) with the date and place the cube scene ended on.
TEST_F(ControlStartTest, TheCubeSatelliteReturnsToTheEarthsMenu)
{
    ControlSKV3Intro::AutoStart() = false;
    Build();
    host.Step(2);
    ControlUI& ui = *controller->ui;
    ui.SetViewHeliocentric();
    ui.SetViewPlanetMenu("Earth");
    host.Step(2);
    ASSERT_TRUE(IsPlanetMenuScreen(ui.Screen.v()));
    const UIScreen menu = ui.Screen.v();
    OpenTessorScene();
    ViewSave::SavedDataObject* kept = ViewSave::SavedDataObject::A;
    ASSERT_NE(kept, nullptr) << "the way back is kept when the cube opens";
    EXPECT_EQ(kept->screen, menu);
    ASSERT_FALSE(kept->custom.empty());
    EXPECT_EQ(kept->custom.front(), "Earth");
    // What the main scene does when it starts again from the kept state.
    ui.SetViewHeliocentric();
    ASSERT_TRUE(ViewSave::Load(*controller));
    EXPECT_EQ(ui.Screen.v(), menu);
    EXPECT_EQ(ViewConstruct::Current.v().get(), controller->view_planetSystem.get());
    Plat::Object::DestroyImmediate(&kept->sceneObject());
}

}  // namespace
