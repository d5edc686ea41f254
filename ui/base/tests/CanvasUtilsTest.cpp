#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Caelix::UI::CanvasUtils;
using Caelix::UI::CanvasUtils_Scaler;

class CanvasScreen : public testing::Test {
protected:
    ~CanvasScreen() override
    {
        Plat::Screen::Reset();
        CanvasUtils::ResetPointerState();
    }
    Plat::Testing::TestHost host;
};

struct ScaleCase {
    int height;
    float dpi;
    float manualScale;
    float fromView;
    float deviceScale;
    float dpiScale;
    float scaleFactor;
    float referencePixels;
};

TEST_F(CanvasScreen, ScalerFollowsScreenHeightDensityAndManualFactors)
{
    const ScaleCase cases[] = {
        // 0.35 * 1080 / 400 = 0.945 raised to 1; 400 / 300 * 1.25 = 1.667.
        {1080, 400.0f, 1.0f, 1.0f, 1.0f, 1.6667f, 1.1667f, 130.0f},
        // A density below 96 counts as 96: 0.35 * 1080 / 96 = 3.9375.
        {1080, 50.0f, 1.0f, 1.0f, 3.9375f, 0.4f, 0.7f * 3.9375f * 0.4f, 130.0f / 3.9375f},
        // Both manual factors multiply the scale; the user's one also the pixels.
        {1080, 400.0f, 0.5f, 2.0f, 1.0f, 1.6667f, 1.1667f, 200.0f},
        // A factor that is not a positive number counts as 1.
        {1080, 400.0f, NAN, 0.0f, 1.0f, 1.6667f, 1.1667f, 130.0f},
    };
    for (const ScaleCase& c : cases) {
        Plat::Testing::LogCapture log;
        Plat::Screen::SetResolution(1920, c.height);
        Plat::Screen::SetDpi(c.dpi);
        CanvasUtils_Scaler* scaler = Plat::SceneObject::Create("Canvas")->AddComponent<CanvasUtils_Scaler>();
        EXPECT_EQ(scaler->manualScaleFromView, 1.0f);
        scaler->manualScale = c.manualScale;
        scaler->manualScaleFromView = c.fromView;
        scaler->UpdateCanvasScale();
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << " manual " << c.manualScale);
        EXPECT_NEAR(scaler->deviceScale(), c.deviceScale, 1e-3f);
        EXPECT_NEAR(scaler->dpiScale(), c.dpiScale, 1e-3f);
        EXPECT_NEAR(scaler->canvasScaleFactor(), c.scaleFactor, 1e-3f);
        EXPECT_NEAR(scaler->canvasReferencePixelsPerUnit(), c.referencePixels, 1e-2f);
        EXPECT_EQ(scaler->screenHeight(), static_cast<float>(c.height));
        EXPECT_GE(scaler->screenDPI(), 96.0f);
        EXPECT_EQ(log.Count(Plat::LogLevel::Error), std::isnan(c.manualScale) ? 2u : 0u);
    }
}

TEST_F(CanvasScreen, StaticScreenSizeIsThePlatformScreen)
{
    Plat::Screen::SetResolution(800, 600);
    EXPECT_EQ(CanvasUtils_Scaler::ScreenWidth(), 800.0f);
    EXPECT_EQ(CanvasUtils_Scaler::ScreenHeight(), 600.0f);
    // A new scaler starts with the current size.
    CanvasUtils_Scaler* scaler = Plat::SceneObject::Create("Canvas")->AddComponent<CanvasUtils_Scaler>();
    EXPECT_EQ(scaler->screenWidth(), 800.0f);
}

TEST_F(CanvasScreen, PointerIsNeverOverTheInterfaceWithoutCanvasEvents)
{
    EXPECT_FALSE(CanvasUtils::IsPointerOverSceneNode(true));
    EXPECT_FALSE(CanvasUtils::IsPointerOverSceneNode(false));
    CanvasUtils::SetPointerPositionType(CanvasUtils::PointerPositionType::ScreenCenterVR);
    EXPECT_FALSE(CanvasUtils::IsPointerOverSceneNode(true));
    EXPECT_EQ(CanvasUtils::GetPointerSceneNode(), nullptr);
    EXPECT_TRUE(CanvasUtils::GetPointerRaycasts().empty());
}

TEST_F(CanvasScreen, HitsAreRefreshedOncePerFrameAndOnANewSource)
{
    host.Step();
    CanvasUtils::UpdatePointerRaycasts();
    const auto frame = CanvasUtils::pointerRaycastsFrame;
    EXPECT_EQ(CanvasUtils::pointerPositionTypeFinal, CanvasUtils::PointerPositionType::EventSystem);
    CanvasUtils::SetPointerPositionType(CanvasUtils::PointerPositionType::AutoVR);  // unchanged: cache kept
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, frame);
    CanvasUtils::SetPointerPositionType(CanvasUtils::PointerPositionType::OculusVRController);
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, -1);
    CanvasUtils::UpdatePointerRaycasts();
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, frame);
    EXPECT_EQ(CanvasUtils::pointerPositionTypeFinal, CanvasUtils::PointerPositionType::OculusVRController);
    host.Step();
    CanvasUtils::GetPointerRaycasts();
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, frame + 1);
}

}  // namespace
