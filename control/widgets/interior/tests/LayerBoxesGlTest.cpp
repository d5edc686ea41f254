// The Earth's cut-away opening beside its layer boxes, rendered offscreen:
// the line boxes and the box column stand to the right of the model, the
// column starting where the body's top is seen.

#include <gtest/gtest.h>

#include <array>

#include "control/render/interior/InteriorScene.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/interior/LayerBoxesBuilder.h"
#include "control/widgets/interior/PlanetStructure_UILayerBoxes.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "render/base/CubeSphereSource.h"
#include "platform/text/TextComponents.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

class LayerBoxesGl : public Plat::Testing::OffscreenGlTest {};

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

TEST_F(LayerBoxesGl, TheCutAwayOpensBesideItsBoxes)
{
    Plat::RegisterCanvasComponents(host.registry());
    Plat::RegisterTextComponents(host.registry());
    // The program's terms: the Earth's layer names.
    Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
    Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms/encyclopedia");
    Plat::ImageData image;
    Plat::Camera* camera = nullptr;
    SC_PlanetStructure_Body* model = nullptr;
    PlanetStructure_UILayerBoxList* list = nullptr;
    std::size_t boxes = 0;
    float columnTop = 0.0f, bodyTop = 0.0f, columnHeight = 0.0f, needed = 0.0f;
    int overlapping = 0;
    Rgba line, box, centre;
    int openedAt = -1;

    Plat::HostOptions o;
    o.width = 640;
    o.height = 480;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 2000;
    o.outputFolder = (host.dataFolder() / "frames").string();
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        Plat::SceneObject* root = s.CreateObject("Control");
        Control* hub = root->AddComponent<Control>();
        camera = s.CreateObject("Camera", root)->AddComponent<Plat::Camera>();
        camera->clearFlags = Plat::CameraClearFlags::SolidColor;
        camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};
        camera->fieldOfView(40.0f);
        auto* set = root->AddComponent<CameraControl>();
        set->CamerasBase = {camera};
        hub->camera = set;
        SC_PlanetStructure* structure = AddPlanetStructure(s);
        // From the side the cut-away opens to, the body a little left of
        // the middle, the boxes on the right.
        const float side = -FirstHalfSide();
        camera->transform().position(Plat::Vector3{side * 6.0f, 1.5f, side * 6.0f});
        camera->transform().LookAt(Plat::Vector3::zero);
        camera->transform().LookAt(camera->transform().right() * 1.1f);
        Plat::SceneObject* lightObject = s.CreateObject("Light");
        auto* light = lightObject->AddComponent<Plat::Light>();
        light->type = Plat::LightType::Directional;
        lightObject->transform().rotation(camera->transform().rotation());
        list = AddLayerBoxes(s);
        SolarBody* earth = s.CreateObject("Earth")->AddComponent<SolarBody>();
        structure->body.v(earth);
        model = structure->structureBody.get();
        model->transform().localScale(Plat::Vector3::one * 1.5f);
        model->OpenBodyTween(false, false);
        model->OpenBodyTween(true, true);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (image.width == 0 || model == nullptr) return true;
        if (openedAt < 0 && model->layersOpenPercent[0] >= 1.0f) openedAt = frame;
        if (openedAt < 0 || frame < openedAt + 2) return true;
        boxes = list->boxesList.size();
        const Plat::Vector3 c = camera->WorldToScreenPoint(model->transform().position());
        const Plat::Vector3 top =
            camera->WorldToScreenPoint(model->transform().position() + camera->transform().up() * 1.5f);
        bodyTop = top.y;
        Plat::Vector3 corners[4];
        std::array<Plat::Vector3, 4> world;
        list->boxesParent->GetWorldCorners(world);
        for (int i = 0; i < 4; ++i) corners[i] = world[static_cast<std::size_t>(i)];
        columnTop = corners[1].y;
        columnHeight = corners[1].y - corners[0].y;
        // The boxes' own heights and the spacing between them, in pixels.
        const float unit = list->boxesParent->rect().height > 0.0f ? columnHeight / list->boxesParent->rect().height : 1.0f;
        needed = 0.0f;
        for (const auto& ref : list->boxesList) {
            std::array<Plat::Vector3, 4> n, d, b;
            ref->T_Name->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(n);
            ref->T_Desc->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(d);
            ref->sceneObject().GetComponent<Plat::RectTransform>()->GetWorldCorners(b);
            if (n[0].y < d[1].y - 0.5f) ++overlapping;
            needed += ref->sceneObject().GetComponent<Plat::LayoutElement>()->minHeight() * unit;
        }
        if (list->boxesList.size() > 1)
            needed += 6.0f * unit * static_cast<float>(list->boxesList.size() - 1);
        line = PixelAt(image, {0.79f * static_cast<float>(image.width), c.y, 0.0f});
        box = PixelAt(image, {0.93f * static_cast<float>(image.width), c.y, 0.0f});
        centre = PixelAt(image, c);
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_GT(openedAt, 0);
    EXPECT_EQ(boxes, 4u);
    // The orange line boxes and the dark blue boxes beside the model.
    EXPECT_GT(line.r, 150);
    EXPECT_GT(line.r, line.b + 60);
    EXPECT_GT(box.b, box.r);
    EXPECT_GE(box.b, 12);
    // The open cut-away shows its glowing cores at the centre.
    EXPECT_GT(centre.r + centre.g + centre.b, 300);
    // The column starts at the body's top, or higher where its boxes'
    // texts need more room: then it is just as tall as they need.
    EXPECT_GE(columnTop, bodyTop - 4.0f);
    if (columnTop > bodyTop + 4.0f) {
        EXPECT_NEAR(columnHeight, needed, 3.0f);
    }
    // In each box the name stands above its description.
    EXPECT_EQ(overlapping, 0);
}

}  // namespace
