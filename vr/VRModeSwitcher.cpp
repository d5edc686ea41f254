/*
 * Switches the stereo display on and off and carries a switch that must wait for its device over
 * several frames. SetVREnabled either completes at once or records the start time and frame and
 * leaves the rest to Frame, which compares the loaded device's name until it matches or the time
 * runs out. SetVREnabled stores its actions before anything else, so a repeated call replaces
 * those of a switch still pending.
 */
#include "vr/VRModeSwitcher.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/xr/XRDisplay.h"

#include <algorithm>
#include <string>

namespace Caelix::VR {

namespace {
bool DeviceSupported()
{
    const auto& devices = Plat::XRDisplay::supportedDevices();
    return std::find(devices.begin(), devices.end(), std::string(VRModeSwitcher::DeviceName)) != devices.end();
}
}  // namespace

void VRModeSwitcher::RunIfSet(const Action& action)
{
    if (action) {
        // A copy: the action may store a new one in its place.
        const Action run = action;
        run();
    }
}

void VRModeSwitcher::SetVREnabled(Action onComplete, Action onNotAvailable)
{
    onSwitchComplete = std::move(onComplete);
    onVRNotAvailable = std::move(onNotAvailable);
    if (!DeviceSupported() || forceVRUnavailable) {
        Plat::Log::Info(
            "VRModeSwitcher -> Trying to Switch to VREnabled which is Not Available -> Going to SetVRDisabled");
        // The not-available action is handed on as the completion action, so it runs once the
        // display is off, and onComplete is dropped.
        SetVRDisabled(onVRNotAvailable);
        return;
    }
    const bool on = Plat::XRDisplay::enabled();
    if (on && !switching) {
        Plat::Log::Info("VRModeSwitcher -> Trying to Switch to VREnabled which is already present");
    } else if (!on && switching) {
        Plat::Log::Info("VRModeSwitcher -> Trying to Switch to VREnabled which is already Switching");
        // The pending switch keeps its start time, so repeated calls do not extend the time limit.
        return;
    } else if (Plat::XRDisplay::loadedDeviceName() != DeviceName) {
        Plat::Log::Info("VRModeSwitcher -> Starting to Switch to VREnabled - Device not loaded yet / pending switch");
        Plat::XRDisplay::SetEnabled(false);
        switching = true;
        switchingTime = Plat::Time::time();
        switchingFrame = static_cast<int>(Plat::Time::frameCount());
        Plat::XRDisplay::LoadDeviceByName(DeviceName);
        return;
    } else {
        Plat::Log::Info("VRModeSwitcher -> Starting to Switch to VREnabled - Device already loaded / switch immedite");
        Plat::XRDisplay::SetEnabled(true);
        switching = false;
    }
    if (Plat::XRDisplay::enabled()) Plat::XRDisplay::positionalTracking(false);
    RunIfSet(onSwitchComplete);
}

void VRModeSwitcher::SetVRDisabled(Action onComplete)
{
    onSwitchComplete = std::move(onComplete);
    Plat::XRDisplay::SetEnabled(false);
    switching = false;
    RunIfSet(onSwitchComplete);
}

void VRModeSwitcher::Frame()
{
    // The frame that began the switch is skipped, so the device is looked for one frame later at
    // the earliest.
    if (!switching || static_cast<int>(Plat::Time::frameCount()) == switchingFrame) return;
    const float elapsed = Plat::Time::time() - switchingTime;
    // The device is tested before the time: one found loaded after a 2.5 s stall still counts as a
    // success.
    if (Plat::XRDisplay::loadedDeviceName() == DeviceName && !forceVRUnavailable) {
        Plat::Log::Info("VRModeSwitcher -> Successful Finalize Switch to VREnabled");
        switching = false;
        Plat::XRDisplay::SetEnabled(true);
        Plat::XRDisplay::positionalTracking(false);
        RunIfSet(onSwitchComplete);
    } else if (elapsed > SwitchTimeLimit) {
        Plat::Log::Info("VRModeSwitcher -> Duration Error Finalize Switch to VREnabled");
        switching = false;
        Plat::XRDisplay::SetEnabled(false);
        RunIfSet(onVRNotAvailable);
    }
    // If the action has started a new pending switch, switching is true again and the summary is
    // left out.
    if (!switching) {
        const int frames = static_cast<int>(Plat::Time::frameCount()) - switchingFrame;
        Plat::Log::Info("VRModeSwitcher -> Switch Completed :: XREnabled[{}] LoadedDevice[{}]  Time[{}] Frames[{}]",
                        Plat::XRDisplay::enabled() ? "True" : "False", Plat::XRDisplay::loadedDeviceName(), elapsed,
                        frames);
    }
}

}  // namespace Caelix::VR
