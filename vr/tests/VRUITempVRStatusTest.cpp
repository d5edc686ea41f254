/*
 * Checks the status panel's text against a display and an accelerometer set up by hand, then its
 * two test switches. The text is read after a host step, which is when it takes up a changed
 * state.
 */
#include "vr/ui/VRUITempVRStatus.h"

#include "platform/core/SceneObject.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/text/TextComponent.h"
#include "platform/xr/XRDisplay.h"
#include "testing/TestHost.h"
#include "vr/VRModeSwitcher.h"

#include <gtest/gtest.h>

namespace Caelix::VR::UI {
namespace {

TEST(VRUITempVRStatus, ShowsTheDisplayAndTheSensorsAndSwitchesTheTestFlags)
{
    Plat::Testing::TestHost host;
    Plat::XRDisplay::Reset();
    Plat::Accelerometer::Main().Inject(Plat::Vector3{0.0f, -1.0f, 0.0f});
    Plat::XRDisplay::LoadDevice("cardboard");
    Plat::XRDisplay::SetEnabled(true);
    Plat::SceneObject* o = Plat::SceneObject::Create("Status");
    auto* status = o->AddComponent<VRUITempVRStatus>();
    status->fieldStatus = Plat::SceneObject::Create("Text", o)->AddComponent<Plat::TextComponent>();
    // Init ties the status to this object, and the switch below changes its flag directly.
    VRModeSwitcher switcher;
    status->Init(switcher);
    host.Step();
    EXPECT_EQ(status->fieldStatus->text(),
              "XR Enabled: True\nXR Supported Devices: cardboard\nXR Loaded Device: cardboard\n"
              "Supports: Gyro[False] Accelerometer[True]");
    status->SwitchForceVRUnavailable();
    EXPECT_TRUE(switcher.forceVRUnavailable);
    int off = 0;
    status->onForceDeviceOrientationUnavailable = [&] { ++off; };
    status->SwitchForceDeviceOrientationUnavailable();
    // Two switches bring the flag back to false, yet the action runs for just one of them.
    status->SwitchForceDeviceOrientationUnavailable();
    EXPECT_FALSE(status->forceDeviceOrientationUnavailable);
    EXPECT_EQ(off, 1);
    Plat::XRDisplay::SetEnabled(false);
    host.Step();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this line.
    EXPECT_EQ(status->fieldStatus->text().rfind("XR Enabled: False", 0), 0u);
    // There is no fixture here, so the shared sensor and display are put back by hand.
    Plat::Accelerometer::Main().Reset();
    Plat::XRDisplay::Reset();
}

}  // namespace
}  // namespace Caelix::VR::UI
