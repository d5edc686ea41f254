/*
 * Checks how the canvas scale is derived from screen height, density and manual factors, and how
 * the pointer is matched against canvas objects. The scaler tests set the platform screen first,
 * call UpdateCanvasScale and then read the results from the scaler or the canvas. The pointer
 * tests feed mouse or touch input through the test host and step a frame before asking
 * CanvasUtils. Screen settings and pointer state are static, so the fixture resets them after each
 * test.
 */
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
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
    // The body runs before the members are destroyed, so the host still exists during both resets.
    // Without them a resolution or pointer source set by one test would carry over to the next.
    ~CanvasScreen() override
    {
        Plat::Screen::Reset();
        CanvasUtils::ResetPointerState();
    }
    Plat::Testing::TestHost host;
};

// The first four fields are inputs, the others the values expected from the scaler.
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
    // The scale factor is 0.7 x device scale x dpi scale x both manual factors. First row: 0.7 x 1
    // x 1.6667 = 1.1667. Third row: 0.5 x 2 cancel out, so the factor stays 1.1667.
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
        // A new capture for each case, so errors of one row are not counted in the next.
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
        // Holds for the 50 dpi row too: the scaler reports the raised density, not the one set on
        // the screen.
        EXPECT_GE(scaler->screenDPI(), 96.0f);
        // The NaN row has two unusable factors, NaN and 0, and expects two errors; the other rows
        // must log none.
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

TEST_F(CanvasScreen, ScalerFactorsReachTheCanvas)
{
    Plat::Screen::SetResolution(1920, 1080);
    Plat::Screen::SetDpi(400.0f);
    Plat::SceneObject* o = Plat::SceneObject::Create("Canvas");
    auto* canvas = o->AddComponent<Plat::Canvas>();
    o->AddComponent<Plat::CanvasScaler>();
    auto* scaler = o->AddComponent<CanvasUtils_Scaler>();
    scaler->UpdateCanvasScale();
    // The factor is on the canvas as soon as UpdateCanvasScale returns, before any canvas update
    // is forced.
    EXPECT_NEAR(canvas->scaleFactor(), 1.1667f, 1e-3f);
    EXPECT_NEAR(canvas->referencePixelsPerUnit(), 130.0f, 1e-3f);
    Plat::Canvas::ForceUpdateCanvases();
    // The rect is in canvas units, screen pixels divided by the factor: 1080 / 1.1667 is about
    // 925.7.
    EXPECT_NEAR(canvas->rect().height, 1080.0f / 1.1667f, 0.1f);
    scaler->manualScale = 2.0f;
    // Setting manualScale is followed by another update call to bring it to the canvas: 2 x 1.1667
    // = 2.3333.
    scaler->UpdateCanvasScale();
    EXPECT_NEAR(canvas->scaleFactor(), 2.3333f, 1e-3f);
}

// A panel along the bottom of the screen, one picture on it.
struct BottomPanel {
    Plat::SceneObject* panel = nullptr;
    Plat::SceneObject* picture = nullptr;
    explicit BottomPanel(const char* name)
    {
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        panel = Plat::SceneObject::Create(name, canvas);
        panel->AddComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 100.0f});
        panel->AddComponent<Plat::Image>();
        picture = Plat::SceneObject::Create("Picture", panel);
        // Smaller than the panel, so on an 800 pixel wide screen x = 400 hits the picture and the
        // panel, while x = 10 hits the panel alone.
        picture->AddComponent<Plat::RectTransform>()->sizeDelta({50.0f, 50.0f});
        picture->AddComponent<Plat::Image>();
    }
};

TEST_F(CanvasScreen, PointerOverAPanelForTheMouseAndTheFirstFinger)
{
    Plat::Screen::SetResolution(800, 600);
    BottomPanel ui("Panel");
    host.input().MoveMouse({400.0f, 50.0f});
    // Hits are kept for a frame, so a step is needed between moving the pointer and asking again.
    host.Step();
    EXPECT_TRUE(CanvasUtils::IsPointerOverSceneNode(false));
    // Multi-touch with no finger down: not over; the hits are the mouse's.
    EXPECT_FALSE(CanvasUtils::IsPointerOverSceneNode(true));
    EXPECT_EQ(CanvasUtils::GetPointerSceneNode(), ui.picture);
    // Height 300 is well above the panel, which ends at 100.
    host.input().MoveMouse({400.0f, 300.0f});
    host.Step();
    EXPECT_FALSE(CanvasUtils::IsPointerOverSceneNode(false));

    // The mouse still rests off the panel, so a hit now comes from the finger. Its id is 7, which
    // shows that the first finger is not looked up as id 0.
    host.input().TouchBegin(7, {400.0f, 40.0f});
    host.Step();
    EXPECT_TRUE(CanvasUtils::IsPointerOverSceneNode(true));
    // The picture and the panel behind it, with the picture in front.
    ASSERT_EQ(CanvasUtils::GetPointerRaycasts().size(), 2u);
    EXPECT_EQ(CanvasUtils::GetPointerSceneNode(), ui.picture);
    // The nearest component of a type: on the hit object, else above it.
    EXPECT_EQ(CanvasUtils::GetPointerSceneNode<Plat::Canvas>(), ui.panel->parent()->GetComponent<Plat::Canvas>());
    host.input().TouchMove(7, {10.0f, 40.0f});
    host.Step();
    EXPECT_EQ(CanvasUtils::GetPointerSceneNode(), ui.panel);
}

TEST_F(CanvasScreen, PointerIsNeverOverTheInterfaceWithoutCanvasEvents)
{
    // No canvas exists in this test; the answers must be false, null and empty rather than a
    // failure.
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
    // The type that was set and the type in use are separate: AutoVR is set, and it resolves to
    // EventSystem here.
    EXPECT_EQ(CanvasUtils::pointerPositionTypeFinal, CanvasUtils::PointerPositionType::EventSystem);
    CanvasUtils::SetPointerPositionType(CanvasUtils::PointerPositionType::AutoVR);  // unchanged: cache kept
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, frame);
    CanvasUtils::SetPointerPositionType(CanvasUtils::PointerPositionType::OculusVRController);
    // The value -1 marks the hits as stale, so the next update collects them again even within the
    // same frame.
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, -1);
    CanvasUtils::UpdatePointerRaycasts();
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, frame);
    EXPECT_EQ(CanvasUtils::pointerPositionTypeFinal, CanvasUtils::PointerPositionType::OculusVRController);
    host.Step();
    // The getter refreshes the hits itself; no explicit update is needed after the step.
    CanvasUtils::GetPointerRaycasts();
    EXPECT_EQ(CanvasUtils::pointerRaycastsFrame, frame + 1);
}

}  // namespace
