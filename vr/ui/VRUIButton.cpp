#include "vr/ui/VRUIButton.h"

#include "platform/canvas/PointerEventData.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/xr/XRDisplay.h"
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
    gazeArrivalPending_ = false;
    gazeArrivalBlocked_ = nullptr;
}

namespace {
Plat::Vector3 GazeDirection() { return Plat::XRDisplay::centerEyeRotation() * Plat::Vector3::forward; }
}  // namespace

void VRUIButton::RequireGazeArrival()
{
    gazeArrivalPending_ = true;
    gazeArrivalSince_ = Plat::Time::time();
    gazeArrivalFrom_ = GazeDirection();
    gazeArrivalBlocked_ = nullptr;
}

void VRUIButton::UpdateGazeArrival()
{
    if (!gazeArrivalPending_) return;
    const bool turned = Plat::Vector3::Angle(gazeArrivalFrom_, GazeDirection()) > GazeArrivalDegrees;
    const bool settled = Plat::Time::time() - gazeArrivalSince_ >= GazeArrivalSettleSeconds;
    if (!currentVRButton) {
        if (settled) {
            gazeArrivalPending_ = false;
            gazeArrivalBlocked_ = nullptr;
        }
    } else if (!turned) {
        // The button at the place of the opening (the closing screen's
        // button gives way to the opening one's there).
        gazeArrivalBlocked_ = currentVRButton;
    } else if (currentVRButton != gazeArrivalBlocked_) {
        gazeArrivalPending_ = false;
        gazeArrivalBlocked_ = nullptr;
    }
}

void VRUIButton::OnDisable()
{
    if (currentVRButton == this) currentVRButton = nullptr;
    if (prevVRButton == this) prevVRButton = nullptr;
    UIButton::OnDisable();
}

void VRUIButton::LateUpdate()
{
    // 1. The trigger arrives as a touch (or the mouse button or the space
    // key here).
    const bool touching = Plat::Input::touchCount() > 0 || Plat::Input::GetMouseButton(0) ||
                          Plat::Input::GetKey(Plat::KeyCode::Space);
    const bool touchChanged = touching != pointerDown;
    pointerDown = touching;
    // 2. Once per frame for every VR button: the button under the pointer.
    const long long frame = Plat::Time::frameCount();
    if (currentVRButtonFrame != frame) {
        currentVRButtonFrame = frame;
        prevVRButton = currentVRButton;
        currentVRButton =
            pointerButton ? pointerButton() : Caelix::UI::CanvasUtils::GetPointerSceneNode<VRUIButton>();
        UpdateGazeArrival();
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
        if (prevVRButton != this || gazeArrivalPending_) {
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
