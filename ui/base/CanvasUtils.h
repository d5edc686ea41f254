#pragma once
// Caelix::UI::CanvasUtils: whether the pointer is over the interface canvas,
// and over what. The pointer state is process-wide: the hits under the
// pointer are refreshed at most once per frame (per resolved pointer source)
// and shared by every caller; SetPointerPositionType with a new source drops
// the cache.
//
// Pointer sources: AutoVR resolves to EventSystem while no head-mounted
// display layer is on (there is none on this platform yet, so it always
// does). The EventSystem test asks the canvas event system
// (Plat::EventSystem::IsPointerOverObject) about the mouse, or with
// multi-touch about the first finger (false when none touches); the hit
// list is a ray cast of every screen canvas at the first finger while one
// touches the screen, else at the mouse (Plat::Canvas::RaycastAll),
// top-most first: a button shown under a resting mouse is hovered as one
// shown under a resting finger is. The centre of the eye image
// has no stereo display to come from yet, so ScreenCenterVR casts at the
// centre of the screen. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::UI {

class CanvasUtils_Scaler;

class CanvasUtils : public Plat::Behaviour {
public:
    enum class PointerPositionType { AutoVR = 0, EventSystem = 1, ScreenCenterVR = 2, OculusVRController = 3 };

    // One hit of a canvas ray cast, nearest first.
    struct RaycastResult {
        Plat::Ref<Plat::SceneObject> sceneObject;
        float distance = 0.0f;
    };

    // The canvas's scaler (the screen manager changes its manual factor).
    Plat::Ref<CanvasUtils_Scaler> canvasScaler;

    static inline PointerPositionType pointerPositionType = PointerPositionType::AutoVR;
    static inline PointerPositionType pointerPositionTypeFinal = PointerPositionType::AutoVR;
    static inline std::int64_t pointerRaycastsFrame = -1;

    static void SetPointerPositionType(PointerPositionType type);
    static void UpdatePointerRaycasts();
    // Whether the pointer is over an interface object.
    static bool IsPointerOverSceneNode(bool isMultiTouch);
    static bool IsPointerOverSceneNode_EventSystem(bool isMultiTouch);
    static bool IsPointerOverSceneNode_EventSystem() { return IsPointerOverSceneNode_EventSystem(true); }
    // The scene object of the first hit, or null.
    static Plat::SceneObject* GetPointerSceneNode();
    // The T on the first hit's object or its nearest parent; null without a hit.
    template <class T>
    static T* GetPointerSceneNode()
    {
        Plat::SceneObject* o = GetPointerSceneNode();
        return o ? o->GetComponentInParent<T>(true) : nullptr;
    }
    // The refreshed hit list.
    static const std::vector<RaycastResult>& GetPointerRaycasts();
    // Back to the start state (the test host's reset between tests).
    static void ResetPointerState();

    static void Describe(Plat::FieldList& f);

private:
    static PointerPositionType Resolve(PointerPositionType requested);
    static inline std::vector<RaycastResult> _pointerRaycasts;
};

}  // namespace Caelix::UI
