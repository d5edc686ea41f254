#include "ui/base/CanvasUtils.h"

#include "platform/core/FieldList.h"
#include "platform/core/Time.h"
#include "ui/base/CanvasUtils_Scaler.h"

namespace Caelix::UI {

namespace {
// Whether the head-mounted (stereo) display layer is on. There is no such
// layer on this platform yet.
bool StereoDisplayOn() { return false; }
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
    switch (resolved) {
    case PointerPositionType::EventSystem:
        // A pointer over the canvas would be cast through every canvas
        // raycaster here; there are none yet.
        if (!IsPointerOverSceneNode_EventSystem()) return;
        break;
    case PointerPositionType::ScreenCenterVR:
        // The cast at the centre of the eye image needs the canvas too.
        break;
    default: break;
    }
}

bool CanvasUtils::IsPointerOverSceneNode_EventSystem(bool isMultiTouch)
{
    (void)isMultiTouch;
    // No canvas event system yet: the pointer is never over the interface.
    return false;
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
