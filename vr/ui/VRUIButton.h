#pragma once
// Caelix::VR::UI::VRUIButton: a button of the stereo edition's world-space
// screens. It ignores the platform's own pointer events and is driven by
// the pointer at the centre of the eye view: over while it is the button
// under that pointer; a trigger press (a touch, or the left mouse button)
// and release within 0.5 s over it clicks it; with gaze input, resting on it
// for 1 s clicks it, and again every further second. The button under the
// pointer is found once per frame for all VR buttons (pointerButton; by
// default the interface ray cast under the pointer). Main thread only.

#include "ui/base/UIButton.h"

#include <functional>

namespace Caelix::VR::UI {

class VRUIButton : public Caelix::UI::UIButton {
public:
    enum class InteractType : int { Click = 0, Gaze = 1 };
    static constexpr float InteractGazeTimeTrigger = 1.0f;
    static constexpr float TriggerClickSeconds = 0.5f;

    bool pointerDown = false;
    float downTime = -1.0f;

    static inline InteractType interactType = InteractType::Click;
    static inline VRUIButton* prevVRButton = nullptr;
    static inline VRUIButton* currentVRButton = nullptr;
    static inline long long currentVRButtonFrame = -1;
    // The dwell progress, 0..1.
    static inline float interactGazePercent = 0.0f;
    // The VR button under the eye-centre pointer (tests and the world-space
    // cast replace it); empty: the interface ray cast under the pointer.
    static inline std::function<VRUIButton*()> pointerButton;

    // The platform's pointer events do nothing here.
    void OnPointerEnter(Plat::PointerEventData&) override {}
    void OnPointerExit(Plat::PointerEventData&) override {}
    void OnPointerDown(Plat::PointerEventData&) override {}
    void OnPointerUp(Plat::PointerEventData&) override {}
    void OnPointerClick(Plat::PointerEventData&) override {}

    // Back to no button, click input, no progress (between tests).
    static void ResetShared();

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Pressed by the trigger over this button.
    bool triggerDown_ = false;
};

}  // namespace Caelix::VR::UI
