/*
 * Requests the VR display on and off through a VRModeSwitcher and checks the display's state, the
 * log and which callback ran. A request either ends inside the call or leaves switching set; in
 * that case host.Step() must advance the frame before Frame() can finish it. The outcome reaches
 * the caller through one of two actions, completed or not available. XRDisplay is static state
 * shared by all tests here, so the fixture resets it before and after each one.
 */
#include "vr/VRModeSwitcher.h"

#include "platform/xr/XRDisplay.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix::VR {
namespace {

using Plat::LogLevel;
using Plat::XRDisplay;

class VRModeSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override { XRDisplay::Reset(); }
    void TearDown() override { XRDisplay::Reset(); }
    // Counts the two actions separately, so that a test can prove not only that the right one ran
    // but also that it ran once and the other did not.
    void Enable()
    {
        switcher.SetVREnabled([this] { ++completed; }, [this] { ++notAvailable; });
    }
    // Declared first and so destroyed last: the log capture and the switcher are gone before the
    // host goes.
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    VRModeSwitcher switcher;
    int completed = 0;
    int notAvailable = 0;
};

// The device loads on a later frame: the switch waits, then finalises with
// the display on and positional tracking off.
TEST_F(VRModeSwitcherTest, PendingSwitchCompletesOnceTheDeviceHasLoaded)
{
    host.Step();
    Enable();
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "VRModeSwitcher -> Starting to Switch to VREnabled - Device not loaded yet / pending switch"));
    EXPECT_TRUE(switcher.switching);
    EXPECT_FALSE(XRDisplay::enabled());
    // The same frame never finalises, even with the device there.
    XRDisplay::LoadDevice("cardboard");
    switcher.Frame();
    EXPECT_TRUE(switcher.switching);
    EXPECT_EQ(completed, 0);
    host.Step();
    switcher.Frame();
    EXPECT_FALSE(switcher.switching);
    EXPECT_TRUE(XRDisplay::enabled());
    EXPECT_FALSE(XRDisplay::positionalTracking());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(notAvailable, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VRModeSwitcher -> Successful Finalize Switch to VREnabled"));
    // One host step lies between the request and its end, so the summary reports one frame and
    // 1/60 s, printed as a float.
    EXPECT_TRUE(log.Contains(
        LogLevel::Info, "VRModeSwitcher -> Switch Completed :: XREnabled[True] LoadedDevice[cardboard]  Time[0.016666668] "
                        "Frames[1]"));
    // Further frames do nothing.
    host.Step();
    switcher.Frame();
    EXPECT_EQ(completed, 1);
}

TEST_F(VRModeSwitcherTest, AsynchronousLoadByNameFinalisesOnTheNextFrame)
{
    host.Step();
    Enable();
    // No test code loads a device here: the request itself starts the load by name, and the host
    // step that follows lets it finish.
    EXPECT_TRUE(XRDisplay::loadPending());
    host.Step();
    switcher.Frame();
    EXPECT_TRUE(XRDisplay::enabled());
    EXPECT_EQ(completed, 1);
}

// A viewer that never loads: after 2 s the switch gives up, the display is
// off and the not-available action runs.
TEST_F(VRModeSwitcherTest, GivesUpAfterTwoSecondsWithTheDisplayOff)
{
    XRDisplay::testNeverLoads = true;
    host.Step();
    Enable();
    int frames = 0;
    // The cap of 1000 frames ends the loop even if the switcher never gives up; the exact count is
    // checked afterwards.
    while (switcher.switching && frames < 1000) {
        host.Step();
        switcher.Frame();
        ++frames;
    }
    // 2 s of 1/60 s frames, then the first frame beyond the limit.
    EXPECT_EQ(frames, 121);
    EXPECT_FALSE(XRDisplay::enabled());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(notAvailable, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VRModeSwitcher -> Duration Error Finalize Switch to VREnabled"));
    // The device name is empty because nothing was loaded. The text is cut before the time value,
    // and a count of one shows that the summary is not repeated.
    EXPECT_TRUE(log.CountContaining("VRModeSwitcher -> Switch Completed :: XREnabled[False] LoadedDevice[]  Time[") == 1u);
    EXPECT_TRUE(log.CountContaining("] Frames[121]") == 1u);
}

// Unsupported, or the test switch: fails at once through the not-available
// action, with the display off.
TEST_F(VRModeSwitcherTest, UnsupportedOrForcedUnavailableFailsAtOnce)
{
    for (int forced = 0; forced < 2; ++forced) {
        XRDisplay::Reset();
        // Each pass has a single cause: the first an unsupported display, the second a supported
        // one with only the switcher's own flag set.
        XRDisplay::testUnsupported = forced == 0;
        switcher.forceVRUnavailable = forced == 1;
        // Only this counter starts again in each pass. The completed count and the log run on over
        // both, hence 0 completions and two log entries at the end.
        notAvailable = 0;
        Enable();
        EXPECT_EQ(notAvailable, 1);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(switcher.switching);
        EXPECT_FALSE(XRDisplay::enabled());
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "VRModeSwitcher -> Trying to Switch to VREnabled which is Not Available -> "
                                        "Going to SetVRDisabled"),
              2u);
}

TEST_F(VRModeSwitcherTest, AlreadyOnCompletesAtOnceAndOnlySwitchesTrackingOff)
{
    XRDisplay::LoadDevice("cardboard");
    XRDisplay::SetEnabled(true);
    // Switching the display on leaves tracking on. Without this precondition the later check for
    // tracking off would prove nothing.
    ASSERT_TRUE(XRDisplay::positionalTracking());
    Enable();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VRModeSwitcher -> Trying to Switch to VREnabled which is already present"));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(XRDisplay::positionalTracking());
    EXPECT_TRUE(XRDisplay::enabled());
}

TEST_F(VRModeSwitcherTest, LoadedDeviceSwitchesOnImmediately)
{
    XRDisplay::LoadDevice("cardboard");
    // No host step or Frame() follows: with the device already loaded, the request finishes inside
    // the call, unlike the pending path, which needs a later frame.
    Enable();
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "VRModeSwitcher -> Starting to Switch to VREnabled - Device already loaded / switch immedite"));
    EXPECT_TRUE(XRDisplay::enabled());
    EXPECT_FALSE(switcher.switching);
    EXPECT_EQ(completed, 1);
}

// A second request while one is pending only replaces the actions.
TEST_F(VRModeSwitcherTest, SecondRequestDuringAPendingSwitchReplacesTheActions)
{
    host.Step();
    Enable();
    int second = 0;
    // The second caller gives no not-available action; this switch succeeds, so only its completed
    // action is needed.
    switcher.SetVREnabled([&] { ++second; }, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VRModeSwitcher -> Trying to Switch to VREnabled which is already Switching"));
    host.Step();
    switcher.Frame();
    // The first caller's action is dropped and not queued, so a caller whose request is replaced
    // hears nothing.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(VRModeSwitcherTest, DisableSwitchesOffKeepsTheDeviceAndRunsItsAction)
{
    XRDisplay::LoadDevice("cardboard");
    Enable();
    int off = 0;
    switcher.SetVRDisabled([&] { ++off; });
    EXPECT_FALSE(XRDisplay::enabled());
    // Switching off does not unload the device, so a later request can take the immediate path for
    // a loaded device.
    EXPECT_EQ(XRDisplay::loadedDeviceName(), "cardboard");
    EXPECT_EQ(off, 1);
}

}  // namespace
}  // namespace Caelix::VR
