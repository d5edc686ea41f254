// The Control main scene's selection overlays rendered offscreen, driven by
// the selection hub alone: a body selected through the hub wears its
// outline, and turned out of the picture the pointer sits on the screen's
// edge toward it; a selected star does the same through the star camera,
// and a selected constellation gets the pointer toward its figure.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/render/ControlMainScene.h"
#include "control/render/overlays/SearchPointer.h"
#include "control/render/overlays/SelectionBox.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "engine/location/LocationComponents.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/storage/PackedData.h"
#include "sky/StarsGroup.h"
#include "startup/base/StartupBaseComponents.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

// The selection's colour (warm yellow), as the outline and the arrow draw it.
bool SelectionColoured(const Rgba& c) { return c.r > 150 && c.g > 100 && c.b < 120 && c.r > c.b + 80; }

class ControlSelectionOverlaysGl : public Plat::Testing::OffscreenGlTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    // Frames one step may wait for the picture it expects (generous: the
    // machine may be loaded; the step ends as soon as the picture shows it).
    static constexpr int kStepLimit = 400;

    struct Step {
        std::string what;
        std::function<void()> begin;
        std::function<bool()> shown;
    };

    // Builds the Control main scene and runs the steps in order: each
    // begins once, then waits until its picture shows what it expects.
    // Returns the name of the step that never showed it (empty when all did).
    std::string Run(std::vector<Step> steps)
    {
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        Plat::PackedData::SetRoots({std::string(CAELIX_SOURCE_DIR) + "/content",
                                    std::string(CAELIX_BUILD_DIR) + "/generated/content"});
        // The build's star catalogue (the program sets the same file).
        const std::string catalogue = Caelix::Stars::StarsGroup::CatalogueFile();
        Caelix::Stars::StarsGroup::CatalogueFile() = std::string(CAELIX_BUILD_DIR) + "/generated/stars/stars.cat";
        std::string failed;
        std::size_t step = 0;
        int waited = -1;
        Plat::HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = static_cast<int>(steps.size() + 1) * kStepLimit;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene& s) {
            BuildControlMainScene(s);
            camera = s.Find("Control/SolarSystemCamera")->GetComponent<Plat::Camera>();
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
        o.onFrame = [&](Plat::Scene&, int) {
            if (image.width == 0) return true;
            if (step >= steps.size()) return false;
            if (waited < 0) {
                steps[step].begin();
                waited = 0;
                return true;
            }
            if (steps[step].shown()) {
                ++step;
                waited = -1;
                return true;
            }
            if (++waited > kStepLimit) {
                failed = steps[step].what;
                return false;
            }
            return true;
        };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        Plat::PackedData::SetRoots({});
        Caelix::Stars::StarsGroup::CatalogueFile() = catalogue;
        if (failed.empty() && step < steps.size()) failed = steps[step].what + " (frames ran out)";
        return failed;
    }

    SelControl& Hub() { return *Control::A->sel.get(); }
    SearchPointer& Pointer() { return *host.scene().FindObjectOfType<SearchPointer>(true); }
    Plat::Camera& StarCamera() { return *Control::A->camera->Camera_Stars.get(); }

    // The view camera at the Sun's side of the picture, looking along `dir`.
    void Look(const Plat::Vector3& from, const Plat::Vector3& dir)
    {
        camera->transform().position(from);
        camera->transform().rotation(Plat::Quaternion::LookRotation(dir, Plat::Vector3::up));
    }

    // Selection-coloured pixels within `radius` of a screen point that were
    // not selection-coloured in `before`.
    int NewSelectionPixels(const Plat::ImageData& before, const Plat::Vector3& at, float radius) const
    {
        int n = 0;
        for (int y = static_cast<int>(at.y - radius); y <= static_cast<int>(at.y + radius); ++y)
            for (int x = static_cast<int>(at.x - radius); x <= static_cast<int>(at.x + radius); ++x) {
                const Plat::Vector3 p{static_cast<float>(x), static_cast<float>(y), 0.0f};
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                if (SelectionColoured(PixelAt(image, p)) && !SelectionColoured(PixelAt(before, p))) ++n;
            }
        return n;
    }

    // Whether the arrow shows on the screen's edge: active, its tip on the
    // border, and its body just inside the tip drawn in the selection's
    // colour. `e` is the edge point (-1..1 both ways).
    bool ArrowOnEdge(Plat::Vector2& e)
    {
        SearchPointer& p = Pointer();
        Plat::RectTransform* arrow = p.PointerGraphics.get();
        if (arrow == nullptr || !arrow->sceneObject().activeSelf()) return false;
        const Plat::Vector2 a = arrow->anchoredPosition();
        e = {a.x / (kWidth / 2.0f), a.y / (kHeight / 2.0f)};
        if (std::fabs(std::fabs(e.x) - 1.0f) > 0.01f && std::fabs(std::fabs(e.y) - 1.0f) > 0.01f) return false;
        // Ten pixels from the tip toward the screen's centre.
        const Plat::Vector3 tip{kWidth / 2.0f + a.x, kHeight / 2.0f + a.y, 0.0f};
        const Plat::Vector3 centre{kWidth / 2.0f, kHeight / 2.0f, 0.0f};
        const Plat::Vector3 inside = tip + (centre - tip).normalized() * 10.0f;
        return SelectionColoured(PixelAt(image, inside));
    }

    Plat::ImageData image;
    Plat::Camera* camera = nullptr;
};

TEST_F(ControlSelectionOverlaysGl, ABodySelectedThroughTheHubWearsItsOutlineAndOffScreenThePointerSitsOnTheEdge)
{
    const Plat::Vector3 from{0.0f, 4.5f, -6.5f};
    Plat::ImageData before;
    Plat::Vector3 marsOnScreen;
    Plat::Vector2 edge;
    int outlinePixels = 0;
    bool arrowBeforeSelection = true;
    const std::string failed = Run({
        {"the picture before the selection",
         [&] { Look(from, -from); },
         [&] {
             before = image;
             arrowBeforeSelection = Pointer().PointerGraphics->sceneObject().activeSelf();
             return true;
         }},
        {"Mars's outline",
         [&] { Hub().origSelBody().v(Control::A->solarSystem->Mars.get()); },
         [&] {
             marsOnScreen = camera->WorldToScreenPoint(Control::A->solarSystem->Mars->transform().position());
             outlinePixels = NewSelectionPixels(before, marsOnScreen, 0.3f * kHeight);
             return outlinePixels > 12;
         }},
        {"the pointer toward Mars off to the right",
         [&] {
             // Looking a quarter turn left of Mars: Mars lies off the right
             // side of the picture.
             const Plat::Vector3 toMars = Control::A->solarSystem->Mars->transform().position() - from;
             Look(from, Plat::Quaternion::Euler(0.0f, -90.0f, 0.0f) * toMars);
         },
         [&] { return ArrowOnEdge(edge) && edge.x > 0.99f; }},
        {"the pointer gone with the selection",
         [&] { Hub().origSelBody().v(nullptr); },
         [&] { return !Pointer().PointerGraphics->sceneObject().activeSelf(); }},
    });
    EXPECT_TRUE(failed.empty()) << "never shown: " << failed << " (outline pixels " << outlinePixels << ")";
    EXPECT_FALSE(arrowBeforeSelection);
    EXPECT_GE(marsOnScreen.x, 0.0f);
    EXPECT_LE(marsOnScreen.x, static_cast<float>(kWidth));
}

TEST_F(ControlSelectionOverlaysGl, ASelectedStarGetsItsOutlineAndAStarOrConstellationBehindThePointer)
{
    const Plat::Vector3 from{0.0f, 4.5f, -6.5f};
    const StarInfo* star = nullptr;
    const ConstellationInfo* constellation = nullptr;
    Plat::ImageData before;
    Plat::Vector2 edge;
    int outlinePixels = 0;
    // The brightest catalogue star with a constellation.
    auto pick = [&] {
        for (const StarInfo& s : StarsList::Stars())
            if (s.ID_Con >= 0 && s.Dist > 0.0f && (star == nullptr || s.VMag < star->VMag)) star = &s;
        if (star != nullptr)
            constellation = &StarsList::Constellations().at(static_cast<std::size_t>(star->ID_Con));
    };
    const std::string failed = Run({
        {"the star in the picture",
         [&] {
             pick();
             if (star != nullptr) Look(from, star->Pos3DN);
         },
         [&] {
             if (star == nullptr) return false;
             // The star camera follows the view camera's turn.
             before = image;
             return Plat::Quaternion::Angle(StarCamera().transform().rotation(), camera->transform().rotation()) <
                    0.5f;
         }},
        {"the star's outline",
         [&] { Hub().origSelStar().v(star); },
         [&] {
             const Plat::Vector3 at = StarCamera().WorldToScreenPoint(star->Pos3D);
             outlinePixels = NewSelectionPixels(before, at, 0.06f * kHeight);
             return outlinePixels > 12 && !Pointer().PointerGraphics->sceneObject().activeSelf();
         }},
        {"the pointer toward the star behind the camera",
         [&] { Look(from, -star->Pos3DN); },
         [&] { return ArrowOnEdge(edge); }},
        {"the pointer toward the constellation behind the camera",
         [&] {
             Hub().origSelStar().v(nullptr);
             Hub().origSelConst().v(constellation);
         },
         [&] {
             Plat::Vector2 e;
             return Pointer().SearchCamera.get() == &StarCamera() && ArrowOnEdge(e);
         }},
        {"the pointer gone with the constellation in the picture",
         [&] { Look(from, constellation->LineStarsCenterN); },
         [&] { return !Pointer().PointerGraphics->sceneObject().activeSelf() && Pointer().SearchTargetOnScreen; }},
    });
    ASSERT_NE(star, nullptr) << "no catalogue star";
    EXPECT_TRUE(failed.empty()) << "never shown: " << failed << " (outline pixels " << outlinePixels << ")";
}

TEST_F(ControlSelectionOverlaysGl, TheSelectedSunWearsItsOutlineAroundItsDisc)
{
    const Plat::Vector3 from{0.0f, 1.5f, -2.5f};
    Plat::ImageData before;
    int outlinePixels = 0;
    // The outline's diameter on screen, pixels.
    float diameter = -1.0f;
    const std::string failed = Run({
        {"the picture before the selection", [&] { Look(from, -from); },
         [&] {
             before = image;
             return true;
         }},
        {"the Sun's outline", [&] { Hub().origSelBody().v(Control::A->solarSystem->Sun.get()); },
         [&] {
             const Plat::Vector3 sun = Control::A->solarSystem->Sun->transform().position();
             outlinePixels = NewSelectionPixels(before, camera->WorldToScreenPoint(sun), 0.3f * kHeight);
             const SelectionBox* sel = host.scene().FindObjectOfType<SelectionBoxControl>(true)->CircSel.get();
             if (sel != nullptr)
                 diameter = 2.0f * sel->transform().localScale().x *
                            CameraControl::CameraQuadSizePer(camera->fieldOfView(), (sun - from).magnitude()) * kHeight;
             return outlinePixels > 12;
         }},
    });
    EXPECT_TRUE(failed.empty()) << "never shown: " << failed << " (outline pixels " << outlinePixels << ")";
    // The outline hugs the disc, not the whole picture.
    EXPECT_LT(diameter, 0.25f * kWidth);
    EXPECT_GT(diameter, 0.03f * kHeight);
}

TEST_F(ControlSelectionOverlaysGl, ThePointerMovesInAlongItsLineToClearAPanelAtTheEdge)
{
    // A panel where the zoom bar stands: along the right edge.
    constexpr float kPanelWidth = 70.0f;
    const Plat::Vector3 from{0.0f, 4.5f, -6.5f};
    Plat::Vector2 tip;
    bool onLine = false, drawn = false;
    const std::string failed = Run({
        {"the panel",
         [&] {
             Plat::SceneObject* canvas = host.scene().CreateObject("PanelCanvas");
             canvas->AddComponent<Plat::Canvas>();
             Plat::SceneObject* panel = host.scene().CreateObject("ZoomBarLike", canvas);
             auto* rect = panel->AddComponent<Plat::RectTransform>();
             rect->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-kPanelWidth, 0.0f}, {0.0f, 0.0f});
             panel->AddComponent<Plat::Image>()->color({0.1f, 0.1f, 0.2f, 0.9f});
             Look(from, -from);
         },
         [&] {
             return Plat::Canvas::CoversPoint({kWidth - 10.0f, kHeight / 2.0f});
         }},
        {"the pointer toward Mars off to the right, clear of the panel",
         [&] {
             Hub().origSelBody().v(Control::A->solarSystem->Mars.get());
             const Plat::Vector3 toMars = Control::A->solarSystem->Mars->transform().position() - from;
             Look(from, Plat::Quaternion::Euler(0.0f, -90.0f, 0.0f) * toMars);
         },
         [&] {
             Plat::RectTransform* arrow = Pointer().PointerGraphics.get();
             if (arrow == nullptr || !arrow->sceneObject().activeSelf()) return false;
             Plat::Vector2 e;
             if (!SearchPointer::GetScreenCorners(Control::A->solarSystem->Mars->transform().position(), *camera, e,
                                                  false))
                 return false;
             tip = arrow->anchoredPosition();
             // On the line from the centre through the edge point.
             onLine = std::fabs(tip.x * e.y * (kHeight / 2.0f) - tip.y * e.x * (kWidth / 2.0f)) <
                      2.0f * kWidth * kHeight / 4.0f * 0.01f;
             // The arrow's body, just inside its tip, in the selection colour.
             const float m = std::sqrt(tip.x * tip.x + tip.y * tip.y);
             if (!(m > 0.0f)) return false;
             const Plat::Vector3 at{kWidth / 2.0f + tip.x * (1.0f - 8.0f / m),
                                    kHeight / 2.0f + tip.y * (1.0f - 8.0f / m), 0.0f};
             drawn = SelectionColoured(PixelAt(image, at));
             return tip.x < kWidth / 2.0f - kPanelWidth && drawn;
         }},
    });
    EXPECT_TRUE(failed.empty()) << "never shown: " << failed << " (tip at " << tip.x << ", " << tip.y << ")";
    EXPECT_TRUE(onLine);
    EXPECT_GT(tip.x, kWidth / 2.0f - kPanelWidth - 2.0f * SearchPointer::kClearStep - 34.0f)
        << "no further in than needed";
}

}  // namespace
