// The Control front end's interior screen and planet-system view rendered
// offscreen with the shell, its screens and the views: opening the Earth's
// interior shows the layer boxes the shell placed, one per layer from the
// outside in, laid out to the body's span on screen while the cut-away
// opens layer by layer beside them; the planet-system view draws the ground
// grid under the planet.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/render/ControlMainScene.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/overlays/SearchPointer.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/widgets/interior/PlanetStructure_UILayerBoxes.h"
#include "engine/location/LocationComponents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"
#include "platform/storage/PackedData.h"
#include "platform/text/TextComponent.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

int Sum(const Rgba& c) { return c.r + c.g + c.b; }

class ControlInteriorScreenGl : public Plat::Testing::OffscreenGlTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // Runs the Control scene with its views, shell and screens until `step`
    // returns false (a generous frame limit; the steps wait for states and
    // pictures, never for a frame count).
    template <class F>
    void Run(F step)
    {
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
        Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms/encyclopedia");
        Plat::Localization::Instance().CurrentLanguage("English");
        Plat::PackedData::SetRoots({std::string(CAELIX_SOURCE_DIR) + "/content"});
        Plat::HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 3000;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene& s) {
            ASSERT_NE(BuildControlMainScene(s), nullptr);
            BuildControlViews(s);
            controller = BuildControlShell(s);
            ASSERT_NE(controller, nullptr);
            AddControlSearchScreens(*controller);
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
        o.onFrame = [&](Plat::Scene& s, int frame) { return image.width == 0 || step(s, frame); };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        Plat::PackedData::SetRoots({});
        // The shell published its interface scaler for the labels; it is gone now.
        ScreenTopicList::ScreenScale() = nullptr;
    }

    ControlSKV3* controller = nullptr;
    Plat::ImageData image;
};

TEST_F(ControlInteriorScreenGl, TheEarthsCutAwayOpensLayerByLayerBesideTheBoxesTheShellPlaced)
{
    PlanetStructure_UILayerBoxList* list = nullptr;
    SC_PlanetStructure_Body* model = nullptr;
    Plat::Camera* camera = nullptr;
    bool asked = false;
    // The frame each layer got half open (index: layer key, 0 the core).
    std::vector<int> halfOpenAt;
    int openedAt = -1;
    std::vector<std::string> names, descriptions;
    bool panelShown = false;
    bool pointerPanelShown = true;
    float columnTop = 0.0f, bodyTop = 0.0f, bodyCentreX = 0.0f;
    Rgba line, box, centreClosed{-1, -1, -1, -1}, centreOpen;
    Run([&](Plat::Scene& s, int frame) {
        if (!asked) {
            if (!ViewConstruct::Current.v().get() || !controller->ui) return true;
            controller->ui->SetViewPlanetStructure("Earth");
            asked = true;
            return true;
        }
        if (!list) list = s.FindObjectOfType<PlanetStructure_UILayerBoxList>(true);
        SC_PlanetStructure* interior = SC_PlanetStructure::A;
        model = interior ? interior->structureBody.get() : nullptr;
        if (!list || !model || !model->sceneObject().activeInHierarchy()) return true;
        camera = model->camera();
        if (!camera) return true;
        const Plat::Vector3 c = camera->WorldToScreenPoint(model->transform().position());
        if (centreClosed.r < 0) centreClosed = PixelAt(image, c);
        if (halfOpenAt.size() != model->layersOpenPercent.size()) halfOpenAt.assign(model->layersOpenPercent.size(), -1);
        for (std::size_t i = 0; i < halfOpenAt.size(); ++i)
            if (halfOpenAt[i] < 0 && model->layersOpenPercent[i] >= 0.5f) halfOpenAt[i] = frame;
        // The core opens last.
        const bool open = !model->layersOpenPercent.empty() && model->layersOpenPercent[0] >= 1.0f;
        if (open && openedAt < 0) openedAt = frame;
        // Two frames drawn with the model open and the column laid out.
        if (openedAt < 0 || frame < openedAt + 2) return true;

        panelShown = list->sceneObject().activeInHierarchy();
        if (const SearchPointer* pointer = s.FindObjectOfType<SearchPointer>(true))
            pointerPanelShown = pointer->sceneObject().activeInHierarchy();
        for (const auto& b : list->boxesList) {
            names.push_back(b->T_Name->text());
            descriptions.push_back(b->T_Desc->text());
        }
        const float R = (model->transform().TransformPoint({0.0f, 1.0f, 0.0f}) - model->transform().position()).magnitude();
        bodyTop = camera->WorldToScreenPoint(model->transform().position() + camera->transform().up() * R).y;
        bodyCentreX = c.x;
        std::array<Plat::Vector3, 4> corners;
        list->boxesParent->GetWorldCorners(corners);
        columnTop = corners[1].y;
        // Beside the body's centre line, a little below the top: the line
        // column and a box.
        const float y = bodyTop - 0.2f * (bodyTop - c.y);
        line = PixelAt(image, {0.79f * kWidth, y, 0.0f});
        box = PixelAt(image, {0.95f * kWidth, y, 0.0f});
        centreOpen = PixelAt(image, c);
        return false;
    });
    ASSERT_TRUE(asked);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_GE(openedAt, 0) << "the cut-away never opened";
    EXPECT_TRUE(panelShown);
    // The interior screen shows no search pointer (the views' screens do).
    EXPECT_FALSE(pointerPanelShown);
    // The Control grouping of the Earth, from the outside in, with its depths.
    EXPECT_EQ(names, (std::vector<std::string>{"Crust", "Mantle", "Outer core", "Inner core"}));
    ASSERT_EQ(descriptions.size(), 4u);
    // Thousands grouped with a space, as the body values are.
    EXPECT_EQ(descriptions[1], "from 24 to 2 891 km deep");
    // Layer by layer from the outside in: each inner layer half open later
    // than the one around it (the crust opens with the surface, as a half
    // of the body's own sphere, and is not among the turning shells).
    std::vector<int> order;
    for (std::size_t i = halfOpenAt.size(); i-- > 0;)
        if (halfOpenAt[i] >= 0) order.push_back(halfOpenAt[i]);
    ASSERT_GE(order.size(), 3u);
    for (std::size_t k = 0; k + 1 < order.size(); ++k) EXPECT_LT(order[k], order[k + 1]) << "shell " << k;
    // The column starts where the body's top is seen, or higher (still on
    // the screen) where its texts need the room, and stands right of the
    // body's centre, in the interface's colours: the warm line box, the
    // dark blue box.
    EXPECT_GE(columnTop, bodyTop - 4.0f);
    EXPECT_LE(columnTop, static_cast<float>(kHeight) + 1.0f);
    EXPECT_LT(bodyCentreX, 0.785f * kWidth);
    EXPECT_GT(line.r, 150);
    EXPECT_GT(line.r, line.b + 60);
    EXPECT_GT(box.b, box.r);
    // Opened, the cores glow at the centre, brighter than the closed surface.
    EXPECT_GT(Sum(centreOpen), Sum(centreClosed) + 60);
}

TEST_F(ControlInteriorScreenGl, ThePlanetSystemViewDrawsTheGroundGridUnderThePlanet)
{
    bool asked = false;
    GroundGrid* grid = nullptr;
    Plat::Camera* camera = nullptr;
    Plat::Matrix4x4 lastView = Plat::Matrix4x4::zero;
    int still = 0;
    Plat::ImageData withGrid;
    bool gridOff = false;
    int gridPixels = -1;
    bool pointerPanelShown = false;
    Run([&](Plat::Scene& s, int) {
        if (!asked) {
            if (!ViewConstruct::Current.v().get() || !controller->ui) return true;
            controller->ui->SetViewPlanetSystem("Jupiter");
            asked = true;
            return true;
        }
        auto* view = dynamic_cast<ViewPlanetSystem*>(ViewConstruct::Current.v().get());
        if (!view || dynamic_cast<ViewPlanetStructure*>(view)) return true;
        if (!grid) grid = s.FindObjectOfType<GroundGrid>(true);
        if (!grid || !grid->sceneObject().activeInHierarchy()) {
            if (gridOff) {
                // The same picture without the grid: what the grid drew.
                gridPixels = 0;
                for (int y = 0; y < kHeight / 2; ++y)
                    for (int x = 0; x < kWidth; ++x) {
                        const Plat::Vector3 p{static_cast<float>(x), static_cast<float>(y), 0.0f};
                        if (Sum(PixelAt(withGrid, p)) > Sum(PixelAt(image, p)) + 20) ++gridPixels;
                    }
                return false;
            }
            return true;
        }
        camera = grid->camera();
        if (!camera) return true;
        // The camera at rest (its framing tween done) for a few frames.
        const Plat::Matrix4x4 m = camera->worldToCameraMatrix();
        still = m == lastView ? still + 1 : 0;
        lastView = m;
        if (still < 3) return true;
        withGrid = image;
        if (const SearchPointer* pointer = s.FindObjectOfType<SearchPointer>(true))
            pointerPanelShown = pointer->sceneObject().activeInHierarchy();
        grid->sceneObject().SetActive(false);
        gridOff = true;
        return true;
    });
    ASSERT_TRUE(asked);
    ASSERT_NE(grid, nullptr) << "no ground grid in the scene";
    ASSERT_TRUE(gridOff) << "the planet-system view never showed the grid";
    // The grid's lines over the lower half of the picture (the plane seen
    // from above, toward the horizon).
    EXPECT_GT(gridPixels, kWidth * kHeight / 2 / 100) << gridPixels << " grid pixels";
    // The view's screen shows the search pointer's panel.
    EXPECT_TRUE(pointerPanelShown);
}

}  // namespace
