// The planet-list view drawn offscreen on the Control main scene: its 4 x 3
// grid shows the solar system's bodies inside their buttons (the lit Earth
// inside its button's picture, an empty cell dark), Jupiter's moons button
// lists Jupiter's moons, a tap on Earth opens Earth's planet menu, and the
// bodies' models get their own scale back when the list is left. The zoom
// bar on the heliocentric view shows the view's two topics and its handle
// where the camera's zoom is, and follows the camera to a new zoom. The
// planet menu's share of the screen reaches the planet views while it is
// open, and the whole screen is theirs again when it closes.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cmath>
#include <string>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/ZoomBarPlace.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/PlanetListScreen.h"
#include "control/frontend/search/PlanetMenuWidthJoin.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/frontend/search/PlanetListUIButton.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBody.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewPlanetList.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "engine/location/LocationComponents.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;

struct Share {
    int lit = 0, all = 0;
    float Of() const { return all > 0 ? static_cast<float>(lit) / static_cast<float>(all) : 0.0f; }
};

// The share of lit pixels in the middle half of a rectangle.
Share LitIn(const Plat::ImageData& image, const Plat::RectTransform& rect)
{
    std::array<Plat::Vector3, 4> c;
    rect.GetWorldCorners(c);
    const float w = c[2].x - c[0].x, h = c[2].y - c[0].y;
    Share s;
    for (float x = c[0].x + w * 0.25f; x < c[2].x - w * 0.25f; x += 1.0f)
        for (float y = c[0].y + h * 0.25f; y < c[2].y - h * 0.25f; y += 1.0f) {
            const Plat::Testing::Rgba p = PixelAt(image, {x, y, 0.0f});
            ++s.all;
            // Lit and not the selected button's blue surface.
            if (p.r + p.g + p.b > 150 && p.r > p.b / 2) ++s.lit;
        }
    return s;
}

class PlanetListScreenGl : public Plat::Testing::OffscreenGlTest {
protected:
    void SetUp() override
    {
        OffscreenGlTest::SetUp();
        if (IsSkipped()) return;
        // A shell of an earlier test may have left its interface scale
        // published after its scaler went.
        ScreenTopicList::ScreenScale() = nullptr;
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        Plat::Localization::Instance().CurrentLanguage("English");
    }
    // Runs the Control scene with its screens, starting in `view`, until
    // `step` returns false (a generous frame limit).
    template <class F>
    void Run(const char* view, F step)
    {
        Plat::HostOptions o;
        o.width = 800;
        o.height = 450;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 3000;
        o.scene = &host.scene();
        if (const char* out = std::getenv("K69_FRAMES")) o.outputFolder = out;
        o.onStart = [&](Plat::Scene& s) {
            ASSERT_NE(BuildControlMainScene(s), nullptr);
            BuildControlViews(s, view);
            controller = BuildControlShell(s);
            ASSERT_NE(controller, nullptr);
            AddControlSearchScreens(*controller);
            AddControlPlanetListScreen(*controller);
            JoinPlanetMenuWidth(*controller);
            AddControlZoomBar(s, *controller->ui);
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
        o.onFrame = [&](Plat::Scene& s, int frame) { return step(s, frame); };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        // The shell publishes its interface scale for the body labels; the
        // scaler went with the scene.
        ScreenTopicList::ScreenScale() = nullptr;
    }

    ControlSKV3* controller = nullptr;
    Plat::ImageData image;
};

PlanetListUIButton* ButtonOf(Plat::Scene& s, const char* body)
{
    std::vector<PlanetListUIButton*> all;
    s.FindObjectsOfType(all, false);
    for (PlanetListUIButton* b : all)
        if (b->BodyMain && b->BodyMain->sceneObject().name == body) return b;
    return nullptr;
}

TEST_F(PlanetListScreenGl, TheGridShowsTheBodiesAndATapOpensOne)
{
    ViewPlanetList* view = nullptr;
    int shownAt = -1, stage = 0, stageAt = 0;
    Share earthShare, emptyShare, plutoShare;
    bool dwarfList = false;
    std::string listedAfterJupiter, menuBody;
    bool onMenu = false;
    Plat::Vector3 earthScaleInList, earthScaleAfter;
    Run("planetList", [&](Plat::Scene& s, int frame) {
        if (!view) view = dynamic_cast<ViewPlanetList*>(controller->view_planetList.get());
        if (!view || ViewConstruct::Current.v().get() != view) return true;
        if (shownAt < 0) shownAt = frame;
        // The grid laid out and drawn a few frames.
        if (frame < shownAt + 5 || image.width == 0) return true;
        if (stage == 0) {
            PlanetListUIButton* earth = ButtonOf(s, "Earth");
            Plat::SceneObject* empty = s.Find("ControlCanvas/PlanetListScreen/GridUI/Cell2");
            if (!earth || !empty) return false;
            earthShare = LitIn(image, *earth->BodyMainRect);
            emptyShare = LitIn(image, *empty->GetComponent<Plat::RectTransform>());
            earthScaleInList = earth->BodyMain->Model->localScale();
            // Jupiter's moons button lists its moons.
            if (PlanetListUIButton* jupiter = ButtonOf(s, "Jupiter"); jupiter && jupiter->OnButtonSub) jupiter->OnButtonSub();
            if (view->listType == ViewPlanetList::ListType::PlanetSystem)
                for (int i = 0; i < ViewPlanetList::kButtons; ++i)
                    if (const CalcOrbital* b = view->entries[static_cast<std::size_t>(i)].body.get())
                        listedAfterJupiter += (listedAfterJupiter.empty() ? "" : " ") + b->sceneObject().name;
            // Back to the solar system, then the dwarf planets.
            view->ButtonMainClick(0);
            view->ButtonMainClick(1);
            ++stage;
            stageAt = frame;
            return true;
        }
        if (stage == 1) {
            if (frame < stageAt + 5) return true;
            dwarfList = view->listType == ViewPlanetList::ListType::Dwarfs;
            if (PlanetListUIButton* pluto = ButtonOf(s, "Pluto")) {
                plutoShare = LitIn(image, *pluto->BodyMainRect);
            }
            // Back to the solar system, then a tap on Earth.
            view->ButtonMainClick(0);
            ++stage;
            stageAt = frame;
            return true;
        }
        if (stage == 2) {
            if (frame < stageAt + 2) return true;
            PlanetListUIButton* earth = ButtonOf(s, "Earth");
            if (!earth || !earth->OnButtonMain) return false;
            SolarBody* body = earth->BodyMain.get();
            earth->OnButtonMain();
            onMenu = controller->ui->Screen.v() == UIScreen::PlanetMenu;
            if (const UIScreenAndViewValue* v = controller->ui->vAct()) menuBody = v->bodyName();
            earthScaleAfter = body->Model->localScale();
            return false;
        }
        return false;
    });
    ASSERT_NE(view, nullptr);
    // The lit Earth fills much of its picture; an empty cell is dark (the
    // stars behind it a few points).
    EXPECT_GT(earthShare.Of(), 0.3f) << earthShare.lit << " of " << earthShare.all;
    EXPECT_LT(emptyShare.Of(), 0.05f) << emptyShare.lit << " of " << emptyShare.all;
    EXPECT_EQ(listedAfterJupiter.rfind("Jupiter ", 0), 0u) << listedAfterJupiter;
    for (const char* moon : {" Io", " Europa", " Ganymede", " Callisto"})
        EXPECT_NE(listedAfterJupiter.find(moon), std::string::npos) << listedAfterJupiter;
    EXPECT_TRUE(dwarfList);
    EXPECT_GT(plutoShare.Of(), 0.2f) << plutoShare.lit << " of " << plutoShare.all;
    EXPECT_TRUE(onMenu);
    EXPECT_EQ(menuBody, "Earth");
    // In the list the model carries the picture's size; after it, its own.
    EXPECT_GT(earthScaleInList.x, 1.5f);
    EXPECT_NEAR(earthScaleAfter.x, 1.0f, 1e-4f);
    EXPECT_NEAR(earthScaleAfter.y, 1.0f, 1e-4f);
}

TEST_F(PlanetListScreenGl, TheZoomBarShowsTheViewsTopicsAndFollowsItsCamera)
{
    ViewHeliocentric* view = nullptr;
    ControlUI_Zoombar* bar = nullptr;
    int stage = 0, still = 0;
    std::vector<std::string> topics;
    float handleYBefore = 0.0f, handleYAfter = 0.0f, zoomBefore = 0.0f, zoomAfter = 0.0f;
    Plat::Testing::Rgba handleBefore, handleAfter;
    Run("", [&](Plat::Scene& s, int) {
        if (!view) view = dynamic_cast<ViewHeliocentric*>(controller->view_heliocentric.get());
        if (!bar) bar = s.FindObjectOfType<ControlUI_Zoombar>(true);
        if (!view || !bar || ViewConstruct::Current.v().get() != view || image.width == 0) return true;
        if (!bar->sceneObject().activeInHierarchy()) return true;
        CameraOrbitMotion* orbit = view->orbitMotion.get();
        still = std::abs(orbit->Zoom - orbit->ZoomFinal) < 1e-4f ? still + 1 : 0;
        if (still < 5) return true;
        Plat::Slider* slider = bar->sliderControl->slider();
        const Plat::Vector2 handle = [&] {
            std::array<Plat::Vector3, 4> c;
            slider->handleRect->GetWorldCorners(c);
            return Plat::Vector2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        }();
        if (stage == 0) {
            for (const auto& t : bar->topics->topics)
                if (t && t->topic) topics.push_back(t->topic->text() + (t->sel() ? "*" : ""));
            zoomBefore = orbit->Zoom;
            handleYBefore = handle.y;
            handleBefore = PixelAt(image, {handle.x, handle.y, 0.0f});
            // What a drag of the slider does: the number changes.
            bar->value.v(0.9f);
            stage = 1;
            still = 0;
            return true;
        }
        zoomAfter = orbit->Zoom;
        handleYAfter = handle.y;
        handleAfter = PixelAt(image, {handle.x, handle.y, 0.0f});
        return false;
    });
    ASSERT_TRUE(view && bar);
    ASSERT_EQ(topics.size(), 2u);
    // The camera starts on the inner system: the first topic is current.
    EXPECT_EQ(topics[0], "Inner system*");
    EXPECT_EQ(topics[1], "Outer system");
    EXPECT_LT(zoomBefore, 0.5f);
    EXPECT_NEAR(zoomAfter, 0.9f, 1e-3f);
    // Zero at the top: the handle went down with the zoom, and shows there.
    EXPECT_GT(handleYBefore - handleYAfter, 100.0f);
    EXPECT_GT(handleBefore.b, 200);
    EXPECT_GT(handleAfter.b, 200);
}

TEST_F(PlanetListScreenGl, ThePlanetMenusShareOfTheScreenReachesThePlanetViews)
{
    ViewPlanetSystem* view = nullptr;
    ControlUI_PlanetViewMenu* menu = nullptr;
    int stage = 0, stageAt = 0;
    float menuShare = 0.0f, viewShareOpen = 0.0f, structureShareOpen = 0.0f, viewShareClosed = 0.0f;
    Run("", [&](Plat::Scene&, int frame) {
        ControlUI& ui = *controller->ui;
        if (stage == 0) {
            if (!ViewConstruct::Current.v() || ui.Screen.v() != UIScreen::Heliocentric) return true;
            view = dynamic_cast<ViewPlanetSystem*>(controller->view_planetSystem.get());
            Plat::SceneObject* panel = ui.panels[static_cast<std::size_t>(ControlUI::Panel::PlanetMenu)].get();
            menu = panel ? panel->GetComponent<ControlUI_PlanetViewMenu>() : nullptr;
            if (!view || !menu) return false;
            ui.SetViewPlanetMenu("Earth");
            stage = 1;
            stageAt = frame;
            return true;
        }
        if (frame < stageAt + 5) return true;
        if (stage == 1) {
            menuShare = menu->sceneWidthPercent;
            viewShareOpen = view->widthPercent;
            if (auto* s = dynamic_cast<ViewPlanetSystem*>(controller->view_planetStructure.get()))
                structureShareOpen = s->widthPercent;
            ui.LoadLastScreenAndView();
            stage = 2;
            stageAt = frame;
            return true;
        }
        viewShareClosed = view->widthPercent;
        return false;
    });
    ASSERT_TRUE(view && menu);
    EXPECT_LT(menuShare, 0.9f);
    EXPECT_GT(menuShare, 0.0f);
    EXPECT_FLOAT_EQ(viewShareOpen, menuShare);
    EXPECT_FLOAT_EQ(structureShareOpen, menuShare);
    EXPECT_FLOAT_EQ(viewShareClosed, 1.0f);
}

}  // namespace
