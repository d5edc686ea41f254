#include "ui/base/CanvasUtils.h"

#include "platform/canvas/EventSystem.h"
#include "platform/core/FieldList.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"
#include "ui/base/CanvasUtils_Scaler.h"

namespace Caelix::UI {

namespace {
// Whether the head-mounted (stereo) display layer is on. There is no such
// layer on this platform yet.
bool StereoDisplayOn() { return false; }

// Where the event system's pointer is: the first finger with multi-touch
// (false when none touches), else the mouse.
bool PointerPosition(bool isMultiTouch, Plat::Vector2& at)
{
    if (isMultiTouch) {
        if (Plat::Input::touchCount() == 0) return false;
        at = Plat::Input::GetTouch(0).position;
        return true;
    }
    if (!Plat::Input::mousePresent()) return false;
    at = Plat::Input::mousePosition();
    return true;
}

std::vector<Plat::CanvasHit>& HitScratch()
{
    static std::vector<Plat::CanvasHit> hits;
    return hits;
}
}  // namespace

CanvasUtils::PointerPositionType CanvasUtils::Resolve(PointerPositionType requested)
{
    if (requested != PointerPositionType::AutoVR) return requested;
    // With a stereo display the VR engine's controller mode would choose
    // between OculusVRController and ScreenCenterVR.
    return StereoDisplayOn() ? PointerPositionType::ScreenCenterVR : PointerPositionType::EventSystem;
}

void CanvasUtils::SetPointerPositionType(PointerPositionType type)
{
    if (type == pointerPositionType) return;
    pointerPositionType = type;
    pointerRaycastsFrame = -1;
}

void CanvasUtils::UpdatePointerRaycasts()
{
    const PointerPositionType resolved = Resolve(pointerPositionType);
    const std::int64_t frame = Plat::Time::frameCount();
    if (pointerRaycastsFrame == frame && pointerPositionTypeFinal == resolved) return;
    pointerRaycastsFrame = frame;
    pointerPositionTypeFinal = resolved;
    _pointerRaycasts.clear();
    Plat::Vector2 at;
    switch (resolved) {
    case PointerPositionType::EventSystem:
        // The first finger while one touches the screen; with none, the mouse
        // where there is one, so that a button shown under a resting mouse
        // finds itself under the pointer as it does under a resting finger.
        if (Plat::Input::touchCount() > 0) {
            if (!IsPointerOverSceneNode_EventSystem(true) || !PointerPosition(true, at)) return;
        } else if (!IsPointerOverSceneNode_EventSystem(false) || !PointerPosition(false, at)) {
            return;
        }
        break;
    case PointerPositionType::ScreenCenterVR:
        at = {static_cast<float>(Plat::Screen::width()) * 0.5f, static_cast<float>(Plat::Screen::height()) * 0.5f};
        break;
    default: return;
    }
    std::vector<Plat::CanvasHit>& hits = HitScratch();
    Plat::Canvas::RaycastAll(at, hits);
    for (const Plat::CanvasHit& h : hits) _pointerRaycasts.push_back({h.object, h.distance});
}

bool CanvasUtils::IsPointerOverSceneNode_EventSystem(bool isMultiTouch)
{
    if (isMultiTouch) {
        if (Plat::Input::touchCount() == 0) return false;
        return Plat::EventSystem::IsPointerOverObject(Plat::Input::GetTouch(0).fingerId);
    }
    return Plat::EventSystem::IsPointerOverObject(Plat::PointerEventData::kMousePointerId);
}

bool CanvasUtils::IsPointerOverSceneNode(bool isMultiTouch)
{
    const PointerPositionType requested = pointerPositionType;
    if (requested == PointerPositionType::EventSystem ||
        (requested == PointerPositionType::AutoVR && !StereoDisplayOn())) {
        return IsPointerOverSceneNode_EventSystem(isMultiTouch);
    }
    UpdatePointerRaycasts();
    return !_pointerRaycasts.empty();
}

Plat::SceneObject* CanvasUtils::GetPointerSceneNode()
{
    UpdatePointerRaycasts();
    return _pointerRaycasts.empty() ? nullptr : _pointerRaycasts.front().sceneObject.get();
}

const std::vector<CanvasUtils::RaycastResult>& CanvasUtils::GetPointerRaycasts()
{
    UpdatePointerRaycasts();
    return _pointerRaycasts;
}

void CanvasUtils::ResetPointerState()
{
    pointerPositionType = PointerPositionType::AutoVR;
    pointerPositionTypeFinal = PointerPositionType::AutoVR;
    pointerRaycastsFrame = -1;
    _pointerRaycasts.clear();
}

void CanvasUtils::Describe(Plat::FieldList& f) { f.Add("canvasScaler", &CanvasUtils::canvasScaler); }

}  // namespace Caelix::UI
