#include "control/render/overlays/ControlOverlays.h"

#include "control/render/overlays/GroundGrid.h"
#include "control/render/overlays/SearchPointer.h"
#include "control/render/overlays/SelectionBox.h"
#include "control/render/sky/ControlSky.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SelControl.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {

// The arrow: a narrow upright mark (rotation 0 points up), in the outline's
// selection colour so that the two read as one.
constexpr Plat::Vector2 kArrowSize{18.0f, 30.0f};
constexpr Plat::Color kArrowColor{1.0f, 0.8f, 0.2f, 1.0f};
// Above the screens' panels.
constexpr int kPointerSortingOrder = 50;

Plat::RectTransform* Stretch(Plat::SceneObject& o)
{
    auto* rect = o.AddComponent<Plat::RectTransform>();
    rect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return rect;
}

SelControl* Hub()
{
    return Control::A != nullptr ? Control::A->sel.get() : nullptr;
}

Plat::Camera* StarCamera()
{
    CameraControl* cameras = Control::A != nullptr ? Control::A->camera.get() : nullptr;
    return cameras != nullptr ? cameras->Camera_Stars.get() : nullptr;
}

std::optional<SelectionBoxControl::StarTarget> StarOutline(const StarInfo* star)
{
    Plat::Camera* camera = star != nullptr ? StarCamera() : nullptr;
    if (camera == nullptr) return std::nullopt;
    return SelectionBoxControl::StarTarget{star->Pos3D, camera, ControlStarsLayer(), star};
}

// A constellation is pointed at through the centre of its figure (the
// centre of its member stars for one without a figure).
Plat::Vector3 ConstellationPoint(const ConstellationInfo& c)
{
    return c.LineStarsCenter == Plat::Vector3::zero ? c.Center : c.LineStarsCenter;
}

}  // namespace

SelectionBoxControl::Selection SelectionFromHub()
{
    SelectionBoxControl::Selection s;
    const SelControl* hub = Hub();
    if (hub == nullptr) return s;
    s.selBody = hub->selBody.v();
    s.overBody = hub->overBody.v();
    // A body outranks a star (the hub keeps them apart already).
    if (s.selBody.get() == nullptr) s.selStar = StarOutline(hub->selStar.v());
    if (s.overBody.get() == nullptr) s.overStar = StarOutline(hub->overStar.v());
    return s;
}

SearchPointer::Target SearchTargetFromHub()
{
    SearchPointer::Target t;
    const SelControl* hub = Hub();
    if (hub == nullptr) return t;
    if (SolarBody* body = hub->selBody.v().get()) {
        t.object = body;
        return t;
    }
    Plat::Camera* camera = StarCamera();
    if (camera == nullptr) return t;
    if (const StarInfo* star = hub->selStar.v()) {
        t.point = star->Pos3D;
        t.camera = camera;
    } else if (const ConstellationInfo* c = hub->selConst.v()) {
        t.point = ConstellationPoint(*c);
        t.camera = camera;
    }
    return t;
}

Plat::SceneObject* FindSearchPointerPanel(Plat::Scene& scene)
{
    SearchPointer* pointer = scene.FindObjectOfType<SearchPointer>(true);
    return pointer != nullptr ? &pointer->sceneObject() : nullptr;
}

ControlOverlays AddControlOverlays(Plat::Scene& scene, Plat::Camera* camera, Plat::SceneObject* parent)
{
    ControlOverlays out;
    Plat::SceneObject* gridObject = scene.CreateObject("GroundGrid", parent);
    out.groundGrid = gridObject->AddComponent<GroundGrid>();
    out.groundGrid->SetOpacity(kGroundGridOpacity);
    if (camera != nullptr) out.groundGrid->camera(camera);

    out.selection = scene.CreateObject("SelectionBoxControl", parent)->AddComponent<SelectionBoxControl>();
    out.selection->source = SelectionFromHub;

    Plat::SceneObject* canvasObject = scene.CreateObject("SearchPointerCanvas", parent);
    Stretch(*canvasObject);
    canvasObject->AddComponent<Plat::Canvas>()->sortingOrder(kPointerSortingOrder);
    Plat::SceneObject* pointerObject = scene.CreateObject("SearchPointer", canvasObject);
    Stretch(*pointerObject);
    out.searchPointer = pointerObject->AddComponent<SearchPointer>();
    Plat::SceneObject* arrowObject = scene.CreateObject("Arrow", pointerObject);
    auto* arrow = arrowObject->AddComponent<Plat::RectTransform>();
    arrow->anchorMin({0.5f, 0.5f});
    arrow->anchorMax({0.5f, 0.5f});
    arrow->sizeDelta(kArrowSize);
    // The tip at the screen's edge, the body of the arrow inside it.
    arrow->pivot({0.5f, 1.0f});
    arrowObject->AddComponent<Plat::Image>()->color(kArrowColor);
    out.searchPointer->PointerGraphics = arrow;
    out.searchPointer->source = SearchTargetFromHub;
    arrowObject->SetActive(false);
    return out;
}

}  // namespace CaelixControl
