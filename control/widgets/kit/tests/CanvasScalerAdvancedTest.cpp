// The Control canvas scale on the worked screens, the user scale, a
// rotation, a short screen and the missing density.

#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

class Scaler : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    CanvasScalerAdvanced* scaler = nullptr;
    Plat::CanvasScaler* canvasScaler = nullptr;
    int changes = 0;

    // Not part of SetUp, so that a test can set the screen before the components exist. The change
    // counter is attached here, before the first frame, and therefore also counts changes made by
    // that frame.
    void Make()
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Canvas");
        o->AddComponent<Plat::Canvas>();
        canvasScaler = o->AddComponent<Plat::CanvasScaler>();
        scaler = o->AddComponent<CanvasScalerAdvanced>();
        scaler->screenScale().change += {&changes, [this] { ++changes; }};
    }
    // The screen's size and density are global and would otherwise leak into the next test.
    void TearDown() override { Plat::Screen::Reset(); }
};

TEST_F(Scaler, WorkedScreens)
{
    struct Case {
        int w, h;
        float dpi, manual, k, screenScale, factor, ref;
    };
    // The first row fits these steps: 2340 px at 420 dpi is 5.571 in, and 5.571 / 2.7 gives k =
    // 2.0635; k x 420 / 240 = 3.6111; times 0.7 is 2.5278; 130 / k = 63. In the second row 2.571
    // in would give 0.952, and k is held at 1. The last row shows that the user scale multiplies
    // both scales, divides the reference and leaves k alone.
    const Case cases[] = {
        {1080, 2340, 420, 1.0f, 2.0635f, 3.6111f, 2.5278f, 63.0f},
        {2340, 1080, 420, 1.0f, 1.0f, 1.75f, 1.225f, 130.0f},
        {1920, 1080, 96, 1.0f, 4.1667f, 1.6667f, 1.1667f, 31.2f},
        {800, 600, 0, 1.0f, 2.3148f, 0.9259f, 0.6481f, 56.16f},   // no density: 96
        {800, 600, 40, 1.0f, 2.3148f, 0.9259f, 0.6481f, 56.16f},  // below the floor: 96
        {1080, 2340, 420, 1.5f, 2.0635f, 5.4167f, 3.7917f, 42.0f},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.dpi << " dpi, manual " << c.manual);
        // The 0.7 and 130 passed here have to agree with the component's own settings, since both
        // are held to the same row.
        const auto r = CanvasScalerAdvanced::Compute(static_cast<float>(c.h), c.dpi, c.manual, 0.7f, 130.0f);
        EXPECT_NEAR(r.k, c.k, 1e-4);
        EXPECT_NEAR(r.screenScale, c.screenScale, 1e-4);
        EXPECT_NEAR(r.scaleFactor, c.factor, 1e-4);
        EXPECT_NEAR(r.referencePixelsPerUnit, c.ref, 1e-2);
        // The same through the component on the canvas.
        Plat::Screen::SetResolution(c.w, c.h);
        Plat::Screen::SetDpi(c.dpi);
        scaler->manualScale().v(c.manual);
        host.Step();
        EXPECT_NEAR(scaler->screenScale().v(), c.screenScale, 1e-4);
        EXPECT_NEAR(canvasScaler->scaleFactor(), c.factor, 1e-4);
        EXPECT_NEAR(canvasScaler->referencePixelsPerUnit(), c.ref, 1e-2);
    }
}

TEST_F(Scaler, RotationFiresOnceAndAnEqualUserScaleRecomputesNothing)
{
    Plat::Screen::SetResolution(1080, 2340);
    Plat::Screen::SetDpi(420);
    Make();
    host.Step();
    // Drops the changes fired while the canvas was set up, so that just the two events under test
    // are counted.
    changes = 0;
    scaler->manualScale().v(1.0f);
    EXPECT_EQ(changes, 0);
    Plat::Screen::SetResolution(2340, 1080);
    // Three frames follow a single rotation; the frames after the first see an unchanged screen
    // and must stay silent.
    host.Step(3);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(scaler->screenScale().v(), 1.75f, 1e-4);
}

TEST_F(Scaler, ShortScreenReferenceIsCappedAt200)
{
    // 1080 px at 420 dpi is 2.57 in: k = 1, reference = 130 / manual.
    auto r = CanvasScalerAdvanced::Compute(1080, 420, 0.8f, 0.7f, 130.0f);
    EXPECT_FLOAT_EQ(r.k, 1.0f);
    EXPECT_NEAR(r.referencePixelsPerUnit, 162.5f, 1e-3);
    // 130 / 0.6 would be 216.7, which is over the cap; 130 / 0.8 = 162.5 above stays under it.
    r = CanvasScalerAdvanced::Compute(1080, 420, 0.6f, 0.7f, 130.0f);
    EXPECT_FLOAT_EQ(r.referencePixelsPerUnit, 200.0f);
}

}  // namespace
}  // namespace CaelixControl::Tests
