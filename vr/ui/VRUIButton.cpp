#include "vr/ui/VRUIButton.h"

#include "platform/canvas/PointerEventData.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "ui/base/CanvasUtils.h"

#include <algorithm>

namespace Caelix::VR::UI {

void VRUIButton::ResetShared()
{
    interactType = InteractType::Click;
    prevVRButton = nullptr;
    currentVRButton = nullptr;
    currentVRButtonFrame = -1;
    interactGazePercent = 0.0f;
    pointerButton = nullptr;
}

void VRUIButton::OnDisable()
{
    if (currentVRButton == this) currentVRButton = nullptr;
    if (prevVRButton == this) prevVRButton = nullptr;
    UIButton::OnDisable();
}

void VRUIButton::LateUpdate()
{
    // 1. The trigger arrives as a touch (or the mouse button here).
    const bool touching = Plat::Input::touchCount() > 0 || Plat::Input::GetMouseButton(0);
    const bool touchChanged = touching != pointerDown;
    pointerDown = touching;
    // 2. Once per frame for every VR button: the button under the pointer.
    const long long frame = Plat::Time::frameCount();
    if (currentVRButtonFrame != frame) {
        currentVRButtonFrame = frame;
        prevVRButton = currentVRButton;
        currentVRButton =
            pointerButton ? pointerButton() : Caelix::UI::CanvasUtils::GetPointerSceneNode<VRUIButton>();
    }
    Plat::PointerEventData e;
    // 3. Over.
    const bool over = currentVRButton == this;
    if (over != this->over().v()) {
        if (over) {
            UIButton::OnPointerEnter(e);
        } else {
            UIButton::OnPointerExit(e);
        }
    }
    // 4. The trigger: a press and release within 0.5 s over the button.
    const bool wantDown = !touching ? false : touchChanged ? over : triggerDown_;
    if (wantDown != triggerDown_) {
        triggerDown_ = wantDown;
        if (wantDown) {
            downTime = Plat::Time::time();
            UIButton::OnPointerDown(e);
        } else {
            UIButton::OnPointerUp(e);
            if (Plat::Time::time() < downTime + TriggerClickSeconds) ClickTrigger();
        }
    }
    // 5. Gaze dwell: 1 s on the button clicks it.
    if (interactType != InteractType::Gaze) {
        interactGazePercent = 0.0f;
    } else if (over) {
        if (prevVRButton != this) {
            interactGazePercent = 0.0f;
        } else {
            interactGazePercent = std::clamp(interactGazePercent + Plat::Time::deltaTime() / InteractGazeTimeTrigger,
                                             0.0f, 1.0f);
            if (interactGazePercent >= 1.0f) {
                interactGazePercent = 0.0f;
                ClickTrigger();
            }
        }
    } else if (prevVRButton == this && !currentVRButton) {
        interactGazePercent = 0.0f;
    }
    // 6. The base button's own step.
    UIButton::LateUpdate();
}

}  // namespace Caelix::VR::UI
