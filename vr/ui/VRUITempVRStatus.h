#pragma once
// Caelix::VR::UI::VRUITempVRStatus: a status panel for trying the stereo
// edition out: the display layer's state and the device's sensors as text,
// and two switches that make the stereo display or the device orientation
// count as unavailable. The switches act on the mode switcher and on
// forceDeviceOrientationUnavailable (the stereo engine's switch, which
// reaches it through onForceDeviceOrientationUnavailable when it turns on).
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace Plat {
class TextComponent;
}
namespace Caelix::UI {
class UIButton;
}

namespace Caelix::VR {
class VRModeSwitcher;
}

namespace Caelix::VR::UI {

class VRUITempVRStatus : public Plat::Behaviour {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonForceVRModeUnavailable;
    Plat::Ref<Caelix::UI::UIButton> buttonForceDeviceOrientationUnavailable;
    Plat::Ref<Plat::TextComponent> fieldStatus;
    VRModeSwitcher* switcher = nullptr;
    bool forceDeviceOrientationUnavailable = false;
    std::function<void()> onForceDeviceOrientationUnavailable;

    void Init(VRModeSwitcher& modeSwitcher);
    void SwitchForceVRUnavailable();
    void SwitchForceDeviceOrientationUnavailable();
    // "XR Enabled: True\nXR Supported Devices: cardboard\n..." as shown.
    static std::string StatusText();

protected:
    void LateUpdate() override;

private:
    int shownState_ = -1;
    std::string shownDevice_;
};

}  // namespace Caelix::VR::UI
