#pragma once
// Caelix::VR::VRModeSwitcher: turns the head-mounted stereo display on and
// off through the display layer (Plat::XRDisplay). Switching on may first
// have to load the device "cardboard", which completes on a later frame, so
// a switch on is a small state machine: Idle, or Pending while the device
// loads. Frame (once per frame, by the stereo edition's engine) finishes a
// pending switch when the device has loaded, or gives up when it has not
// within SwitchTimeLimit seconds (the display stays off and the not-available
// action runs). Every transition is logged. Main thread only.

#include <functional>

namespace Caelix::VR {

class VRModeSwitcher {
public:
    using Action = std::function<void()>;

    static constexpr const char* DeviceName = "cardboard";
    // Seconds a pending switch waits for the device.
    static constexpr float SwitchTimeLimit = 2.0f;

    // ---- Fields, in declaration order ------------------------------------
    // A switch on waits for the device to load.
    bool switching = false;
    // Frame-clock time (s) and frame count at which the pending switch began.
    float switchingTime = -1.0f;
    int switchingFrame = -1;
    Action onSwitchComplete;
    Action onVRNotAvailable;
    // Test switch: the device counts as unavailable.
    bool forceVRUnavailable = false;

    // Starts switching the stereo display on; onComplete runs once it is on
    // (now, or from a later Frame), onNotAvailable when it cannot be.
    void SetVREnabled(Action onComplete, Action onNotAvailable);
    // Switches the display off now (the device stays loaded), then runs the
    // action.
    void SetVRDisabled(Action onComplete);
    // Finishes or abandons a pending switch.
    void Frame();

private:
    static void RunIfSet(const Action& action);
};

}  // namespace Caelix::VR
