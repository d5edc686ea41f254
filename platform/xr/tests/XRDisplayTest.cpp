#include "platform/xr/XRDisplay.h"

#include <gtest/gtest.h>

namespace Plat {
namespace {

class XRDisplayTest : public ::testing::Test {
protected:
    void TearDown() override { XRDisplay::Reset(); }
};

TEST_F(XRDisplayTest, OffOnTheDesktopAndRefusedWithoutDevice)
{
    XRDisplay::Reset();
    EXPECT_FALSE(XRDisplay::enabled());
    EXPECT_FALSE(XRDisplay::SetEnabled(true));
    EXPECT_FALSE(XRDisplay::enabled());
    EXPECT_TRUE(XRDisplay::loadedDeviceName().empty());
}

TEST_F(XRDisplayTest, LoadedDeviceSwitchesOnAndUnloadSwitchesOff)
{
    XRDisplay::LoadDevice("cardboard");
    EXPECT_EQ(XRDisplay::loadedDeviceName(), "cardboard");
    EXPECT_TRUE(XRDisplay::SetEnabled(true));
    EXPECT_TRUE(XRDisplay::enabled());
    XRDisplay::LoadDevice("");
    EXPECT_FALSE(XRDisplay::enabled());
}

TEST_F(XRDisplayTest, NegativeEyeSizesStoredAsZero)
{
    XRDisplay::SetEyeTextureSize(-5, 900);
    EXPECT_EQ(XRDisplay::eyeTextureWidth(), 0);
    EXPECT_EQ(XRDisplay::eyeTextureHeight(), 900);
}

}  // namespace
}  // namespace Plat
