#include "control/render/overlays/ControlOverlays.h"

#include "control/render/overlays/GroundGrid.h"
#include "control/render/overlays/SearchPointer.h"
#include "control/render/overlays/SelectionBox.h"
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

}  // namespace

ControlOverlays AddControlOverlays(Plat::Scene& scene, Plat::Camera* camera, Plat::SceneObject* parent)
{
    ControlOverlays out;
    Plat::SceneObject* gridObject = scene.CreateObject("GroundGrid", parent);
    out.groundGrid = gridObject->AddComponent<GroundGrid>();
    out.groundGrid->SetOpacity(kGroundGridOpacity);
    if (camera != nullptr) out.groundGrid->camera(camera);

    out.selection = scene.CreateObject("SelectionBoxControl", parent)->AddComponent<SelectionBoxControl>();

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
    arrowObject->SetActive(false);
    return out;
}

}  // namespace CaelixControl
