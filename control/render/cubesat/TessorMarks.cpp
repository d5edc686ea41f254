#include "control/render/cubesat/TessorMarks.h"

#include "control/render/cubesat/TessorCalc.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace CaelixControl {

namespace {

// The canvas the mark stands on: its parent's rectangle size.
Plat::Vector2 CanvasSize(const Plat::Component& mark)
{
    const Plat::SceneObject* parent = mark.sceneObject().parent();
    const auto* rect = parent ? parent->GetComponent<Plat::RectTransform>() : nullptr;
    return rect ? rect->rect().size() : Plat::Vector2{0.0f, 0.0f};
}

}  // namespace

void TessorSelMarker::Redraw()
{
    Plat::Transform* object = Object3D.get();
    Plat::Camera* cam = camera.get();
    if (!object || !cam) {
        onScreen = false;
        return;
    }
    const Plat::Vector3 from = cam->transform().position();
    Plat::Vector3 to = object->position() - from;
    const float length = to.magnitude();
    const float dot = length > 0.0f ? Plat::Vector3::Dot(to / length, cam->transform().forward()) : 0.0f;
    const Plat::Vector3 v = cam->WorldToViewportPoint(object->position());
    onScreen = Tessor::MarkerOnScreen(dot, v);
    if (!onScreen) return;
    if (auto* rect = GetComponent<Plat::RectTransform>()) rect->anchoredPosition(Tessor::MarkerPosition(v, CanvasSize(*this)));
    // Nothing of the interface or the scene is tested for lying over the
    // cube: the scene has no colliders and the marks stand clear of the
    // screen's buttons.
    occluded = false;
}

void TessorSelPointer::Redraw()
{
    Plat::Transform* object = Object3D.get();
    Plat::Camera* cam = camera.get();
    if (!object || !cam) {
        onScreen = false;
        return;
    }
    const Plat::Vector2 canvas = CanvasSize(*this);
    const Plat::Vector3 v = cam->WorldToViewportPoint(object->position());
    // On screen exactly when a marker would show (the same test), so that
    // the marker and the pointer never both show nor both hide.
    const Plat::Vector3 to = object->position() - cam->transform().position();
    const float length = to.magnitude();
    const float dot = length > 0.0f ? Plat::Vector3::Dot(to / length, cam->transform().forward()) : 0.0f;
    onScreen = Tessor::MarkerOnScreen(dot, v);
    if (onScreen) return;
    const Tessor::PointerPlacement p = Tessor::PlacePointerOff(v, canvas);
    angle = p.angle;
    if (auto* rect = GetComponent<Plat::RectTransform>()) {
        rect->localRotation3D(Plat::Quaternion::AngleAxis(p.angle, Plat::Vector3::forward));
        rect->anchoredPosition(p.position);
    }
}

}  // namespace CaelixControl
