/*
 * Shows the stereo display's and motion sensors' state as text and lets two buttons flip override
 * flags. Init comes first: it stores the switcher and hooks up the buttons, and until then
 * LateUpdate does nothing. A click changes only a flag; the next LateUpdate carries it to the
 * button.
 */
#include "vr/ui/VRUITempVRStatus.h"

#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/text/TextComponent.h"
#include "platform/xr/XRDisplay.h"
#include "ui/base/UIButton.h"
#include "vr/VRModeSwitcher.h"

namespace Caelix::VR::UI {

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
}  // namespace

// Call once: handlers are added, so a second call would make one click flip its flag twice, back
// to where it was.
void VRUITempVRStatus::Init(VRModeSwitcher& modeSwitcher)
{
    switcher = &modeSwitcher;
    if (Caelix::UI::UIButton* b = buttonForceVRModeUnavailable.get())
        b->onClick.Add([this] { SwitchForceVRUnavailable(); });
    if (Caelix::UI::UIButton* b = buttonForceDeviceOrientationUnavailable.get())
        b->onClick.Add([this] { SwitchForceDeviceOrientationUnavailable(); });
}

void VRUITempVRStatus::SwitchForceVRUnavailable()
{
    if (switcher) switcher->forceVRUnavailable = !switcher->forceVRUnavailable;
}

void VRUITempVRStatus::SwitchForceDeviceOrientationUnavailable()
{
    forceDeviceOrientationUnavailable = !forceDeviceOrientationUnavailable;
    // The callback runs only on the change to true, after the flag is set, so it already reads the
    // new value.
    if (forceDeviceOrientationUnavailable && onForceDeviceOrientationUnavailable) onForceDeviceOrientationUnavailable();
}

std::string VRUITempVRStatus::StatusText()
{
    std::string devices;
    // Two devices "A" and "B" give "A|B"; none leaves the part after the label empty.
    for (const std::string& d : Plat::XRDisplay::supportedDevices()) {
        if (!devices.empty()) devices += "|";
        devices += d;
    }
    std::string s = "XR Enabled: ";
    s += TrueFalse(Plat::XRDisplay::enabled());
    s += "\nXR Supported Devices: " + devices;
    s += "\nXR Loaded Device: " + Plat::XRDisplay::loadedDeviceName();
    s += "\nSupports: Gyro[";
    s += TrueFalse(Plat::Gyroscope::Main().supported());
    s += "] Accelerometer[";
    s += TrueFalse(Plat::Accelerometer::Main().supported());
    s += "]";
    return s;
}

void VRUITempVRStatus::LateUpdate()
{
    if (!switcher) return;
    // Read from the switcher every frame, so a change made elsewhere shows too.
    if (Caelix::UI::UIButton* b = buttonForceVRModeUnavailable.get()) b->sel().v(switcher->forceVRUnavailable);
    if (Caelix::UI::UIButton* b = buttonForceDeviceOrientationUnavailable.get())
        b->sel().v(forceDeviceOrientationUnavailable);
    // The text is made again only when what it shows changed.
    const int state = (Plat::XRDisplay::enabled() ? 1 : 0) | (Plat::Gyroscope::Main().supported() ? 2 : 0) |
                      (Plat::Accelerometer::Main().supported() ? 4 : 0) |
                      (Plat::XRDisplay::supportedDevices().empty() ? 8 : 0);
    // Display on, gyroscope present, no accelerometer and a non-empty device list give 1 | 2 = 3.
    // The loaded name is compared separately, as it can change while these bits stay equal.
    if (Plat::TextComponent* t = fieldStatus.get();
        t && (state != shownState_ || Plat::XRDisplay::loadedDeviceName() != shownDevice_)) {
        shownState_ = state;
        shownDevice_ = Plat::XRDisplay::loadedDeviceName();
        t->text(StatusText());
    }
}

}  // namespace Caelix::VR::UI
