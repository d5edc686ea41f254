#pragma once
// Caelix::VR::UI::VRUIButton: a button of the stereo edition's world-space
// screens. It ignores the platform's own pointer events and is driven by
// the pointer at the centre of the eye view: over while it is the button
// under that pointer; a trigger press (a touch, or the left mouse button)
// and release within 0.5 s over it clicks it; with gaze input, resting on it
// for 1 s clicks it, and again every further second. The button under the
// pointer is found once per frame for all VR buttons (pointerButton; by
// default the interface ray cast under the pointer).
//
// A menu that opens under the gaze (RequireGazeArrival, called by every
// screen opening) counts no dwell until the gaze comes to a button: until it
// rests on no button, or turns (more than GazeArrivalDegrees from where it
// was at the opening) onto another button than the one it was on there.
// Main thread only.

#include "platform/math/Vector3.h"
#include "ui/base/UIButton.h"

#include <functional>

namespace Caelix::VR::UI {

class VRUIButton : public Caelix::UI::UIButton {
public:
    enum class InteractType : int { Click = 0, Gaze = 1 };
    static constexpr float InteractGazeTimeTrigger = 1.0f;
    static constexpr float TriggerClickSeconds = 0.5f;
    static constexpr float GazeArrivalDegrees = 1.5f;
    // The opening screen's own settling: a gaze on no button counts as
    // having left only after it.
    static constexpr float GazeArrivalSettleSeconds = 0.3f;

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
    // A screen opened: no dwell counts until the gaze comes to a button.
    static void RequireGazeArrival();
    // Whether a dwell waits for that arrival.
    static bool GazeArrivalPending() { return gazeArrivalPending_; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    static void UpdateGazeArrival();
    // Pressed by the trigger over this button.
    bool triggerDown_ = false;
    static inline bool gazeArrivalPending_ = false;
    static inline float gazeArrivalSince_ = -1.0f;
    static inline Plat::Vector3 gazeArrivalFrom_{0.0f, 0.0f, 1.0f};
    static inline VRUIButton* gazeArrivalBlocked_ = nullptr;
};

}  // namespace Caelix::VR::UI
