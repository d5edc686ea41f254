// The Control scene's cut-away and overlays rendered offscreen: the Earth's
// cut-away opening layer by layer, the ground grid over the ecliptic (and
// gone from below it), a selected body's outline and, with the body off
// screen, the pointer on the screen's edge toward it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "control/render/interior/InteriorScene.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/render/overlays/ControlOverlays.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/overlays/SearchPointer.h"
#include "control/render/overlays/SelectionBox.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SolarBody.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "render/base/CubeSphereSource.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

class InteriorsAndOverlaysGl : public Plat::Testing::OffscreenGlTest {
protected:
    // A hub with its camera set and one camera under it, a light, and
    // whatever `build` adds; runs frames until `done` says so (a generous
    // limit, never a fixed count), keeping the last frame's pixels.
    void Run(const std::function<void(Plat::Scene&)>& build, const std::function<bool(int)>& done)
    {
        Plat::HostOptions o;
        o.width = 320;
        o.height = 240;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 2000;
        o.outputFolder = (host.dataFolder() / "frames").string();
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene& s) {
            Plat::SceneObject* root = s.CreateObject("Control");
            Control* hub = root->AddComponent<Control>();
            Plat::SceneObject* camObject = s.CreateObject("Camera", root);
            camera = camObject->AddComponent<Plat::Camera>();
            camera->clearFlags = Plat::CameraClearFlags::SolidColor;
            camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};
            camera->fieldOfView(40.0f);
            camera->nearClipPlane(0.05f);
            camera->farClipPlane(500.0f);
            CameraControl* set = root->AddComponent<CameraControl>();
            set->CamerasBase = {camera};
            hub->camera = set;
            Plat::SceneObject* lightObject = s.CreateObject("Light");
            light = lightObject->AddComponent<Plat::Light>();
            light->type = Plat::LightType::Directional;
            lightObject->transform().rotation(Plat::Quaternion::Euler(30.0f, -30.0f, 0.0f));
            build(s);
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
        o.onFrame = [&](Plat::Scene&, int frame) { return image.width == 0 || !done(frame); };
        o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_GT(image.width, 0);
    }
    Rgba At(const Plat::Vector3& world) const { return PixelAt(image, camera->WorldToScreenPoint(world)); }
    static int Sum(const Rgba& p) { return p.r + p.g + p.b; }
    // Pixels brighter than the background by `over` (sum of channels).
    int LitPixels(int over) const
    {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Sum(PixelAt(image, {static_cast<float>(x), static_cast<float>(y), 0.0f})) > over) ++n;
        return n;
    }

    Plat::Camera* camera = nullptr;
    Plat::Light* light = nullptr;
    Plat::ImageData image;
};

// The side of the cut plane x + z = 0 on which the store's first half lies.
float FirstHalfSide()
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    if (store == nullptr || store->CubeSideMeshHalf1LODs.size() < 2) return 1.0f;
    float sum = 0.0f;
    for (const Plat::MeshRef& m : store->CubeSideMeshHalf1LODs[1].sides)
        if (m)
            for (const Plat::Vector3& v : m->vertices()) sum += v.x + v.z;
    return sum < 0.0f ? -1.0f : 1.0f;
}

TEST_F(InteriorsAndOverlaysGl, TheEarthsCutAwayOpensLayerByLayer)
{
    SC_PlanetStructure* structure = nullptr;
    SC_PlanetStructure_Body* model = nullptr;
    Rgba closed, half, open;
    bool surfaceBShown = true;
    int openedAt = -1;
    Run(
        [&](Plat::Scene& s) {
            structure = AddPlanetStructure(s);
            SolarBody* earth = s.CreateObject("Earth")->AddComponent<SolarBody>();
            structure->body.v(earth);
            model = structure->structureBody.get();
            ASSERT_NE(model, nullptr);
            model->transform().localScale(Plat::Vector3::one * 2.0f);
            // From the side of the second halves, a little above.
            const float side = -FirstHalfSide();
            camera->transform().position(Plat::Vector3{side * 7.0f, 2.0f, side * 7.0f});
            camera->transform().LookAt(Plat::Vector3::zero);
            // Lit from over the viewer's shoulder.
            light->transform().rotation(Plat::Quaternion::LookRotation(-camera->transform().position() +
                                                                       Plat::Vector3{0.0f, -3.0f, 0.0f}));
            model->OpenBodyTween(false, false);
        },
        [&](int frame) {
            if (frame == 2) {
                closed = At(Plat::Vector3::zero);
                model->OpenBodyTween(true, true);
            }
            if (frame > 2 && half.r < 0 && model->layersOpenPercent[2] >= 1.0f) half = At(Plat::Vector3::zero);
            if (frame > 2 && openedAt < 0 && model->layersOpenPercent[0] >= 1.0f) openedAt = frame;
            if (openedAt > 0 && frame > openedAt + 1) {
                open = At(Plat::Vector3::zero);
                surfaceBShown = model->BodySphereB->sceneObject().activeSelf();
                return true;
            }
            return false;
        });
    ASSERT_GE(closed.r, 0);
    // Closed: the surface half (reddish rock); open: the glowing iron of
    // the cores shows at the centre, brighter and yellower.
    EXPECT_GT(Sum(closed), 150);
    EXPECT_GT(closed.r, closed.b + 60);
    EXPECT_GT(open.g, closed.g + 60);
    EXPECT_GT(Sum(open), Sum(closed) + 60);
    // Opening goes layer by layer: the outer layer was open before the core's turn ended.
    EXPECT_GE(half.r, 0);
    EXPECT_FALSE(surfaceBShown);
}

TEST_F(InteriorsAndOverlaysGl, TheGroundGridShowsFromAboveAndNotFromBelow)
{
    GroundGrid* grid = nullptr;
    int above = -1;
    int below = -1;
    bool quadShown = true;
    Run(
        [&](Plat::Scene& s) {
            ControlOverlays overlays = AddControlOverlays(s, camera);
            grid = overlays.groundGrid;
            grid->SetOpacity(1.0f);
            camera->transform().position({0.0f, 20.0f, -20.0f});
            camera->transform().LookAt(Plat::Vector3::zero);
        },
        [&](int frame) {
            if (frame == 3) {
                above = LitPixels(60);
                camera->transform().position({0.0f, -20.0f, -20.0f});
                camera->transform().LookAt(Plat::Vector3::zero);
            }
            if (frame == 6) {
                below = LitPixels(60);
                quadShown = grid->quad0->activeSelf();
                return true;
            }
            return false;
        });
    // Lines over a good part of the picture from above, none from below.
    EXPECT_GT(above, image.width * image.height / 50);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(quadShown);
}

TEST_F(InteriorsAndOverlaysGl, ASelectedBodyWearsItsOutlineAndOffScreenThePointerShowsOnTheEdge)
{
    ControlOverlays overlays;
    SolarBody* mars = nullptr;
    int ring = -1, inside = -1;
    Rgba edge, middle;
    bool arrowShown = false;
    float arrowRotation = 0.0f;
    Run(
        [&](Plat::Scene& s) {
            overlays = AddControlOverlays(s, camera);
            overlays.groundGrid->sceneObject().SetActive(false);
            Plat::SceneObject* marsObject = s.CreateObject("Mars");
            Plat::SceneObject* modelObject = s.CreateObject("Model", marsObject);
            modelObject->transform().localScale(Plat::Vector3::one * 0.5f);
            mars = marsObject->AddComponent<SolarBody>();
            mars->Model = &modelObject->transform();
            camera->transform().position({0.0f, 0.0f, -10.0f});
            camera->transform().LookAt(Plat::Vector3::zero);
            overlays.selection->source = [&] {
                SelectionBoxControl::Selection sel;
                sel.selBody = mars;
                return sel;
            };
            overlays.searchPointer->source = [&] {
                SearchPointer::Target t;
                t.object = mars;
                return t;
            };
        },
        [&](int frame) {
            if (frame == 3) {
                // The outline around Mars: lit pixels only on a ring about
                // its drawn size (no body model is drawn inside).
                const SelectionBox& box = *overlays.selection->CircSel;
                const Plat::Vector3 c = camera->WorldToScreenPoint(Plat::Vector3::zero);
                const float r =
                    (camera->WorldToScreenPoint(camera->transform().right() * box.transform().localScale().x) - c)
                        .magnitude();
                ring = 0;
                inside = 0;
                for (int y = 0; y < image.height; ++y)
                    for (int x = 0; x < image.width; ++x) {
                        const Plat::Vector3 p{static_cast<float>(x), static_cast<float>(y), 0.0f};
                        if (Sum(PixelAt(image, p)) <= 120) continue;
                        const float d = (Plat::Vector3{p.x - c.x, p.y - c.y, 0.0f}).magnitude();
                        if (d > 0.6f * r && d < 1.7f * r)
                            ++ring;
                        else
                            ++inside;
                    }
            }
            // Mars off to the right of the screen.
            if (frame == 5) mars->transform().position({30.0f, 0.0f, 0.0f});
            if (frame == 9) {
                arrowShown = overlays.searchPointer->PointerGraphics->sceneObject().activeSelf();
                arrowRotation = overlays.searchPointer->PointerGraphics->localRotation();
                edge = PixelAt(image, {static_cast<float>(image.width) - 6.0f, static_cast<float>(image.height) / 2.0f, 0.0f});
                middle = PixelAt(image, {static_cast<float>(image.width) / 2.0f, static_cast<float>(image.height) / 2.0f, 0.0f});
                return true;
            }
            return false;
        });
    EXPECT_GT(ring, 16);
    EXPECT_EQ(inside, 0);
    EXPECT_GT(edge.r, 150);
    EXPECT_GT(edge.g, 100);
    EXPECT_LT(edge.b, 120);
    EXPECT_LT(Sum(middle), 30);
    EXPECT_TRUE(arrowShown);
    EXPECT_NEAR(arrowRotation, -90.0f, 0.5f);
}

}  // namespace
