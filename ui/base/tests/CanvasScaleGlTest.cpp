// The canvas scaled by the interface's scaler, drawn through the offscreen
// host and the GL device: a panel stretched along the bottom (anchors
// (0, 0)-(1, 0), 80 reference pixels high) covers the full width and the
// rows the scaler's factor predicts, at two screen sizes.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "ui/base/CanvasUtils_Scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class CanvasScaleGl : public Plat::Testing::OffscreenGlTest {};

TEST_F(CanvasScaleGl, BottomPanelCoversTheRowsTheScalerPredicts)
{
    // Both sizes are 16:9, with the width derived from the height: 720 gives 1280 and 1080 gives
    // 1920, both exact in integers.
    for (const int height : {720, 1080}) {
        const int width = height * 16 / 9;
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        // The callbacks fill these two through captured references and the checks read them after
        // Run returns, so they are declared outside the lambdas.
        Plat::ImageData image;
        float factor = 0.0f;
        Plat::HostOptions o;
        o.width = width;
        o.height = height;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 2;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene&) {
            auto* camera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
            camera->clearFlags = Plat::CameraClearFlags::SolidColor;
            camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};
            Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
            canvas->AddComponent<Plat::RectTransform>();
            canvas->AddComponent<Plat::Canvas>();
            canvas->AddComponent<Plat::CanvasScaler>();
            auto* scaler = canvas->AddComponent<Caelix::UI::CanvasUtils_Scaler>();
            // Computes the factor, so it has to run before the factor is read.
            scaler->UpdateCanvasScale();
            factor = scaler->canvasScaleFactor();
            Plat::SceneObject* panel = Plat::SceneObject::Create("BottomPanel", canvas);
            panel->AddComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 80.0f});
            panel->AddComponent<Plat::Image>()->color({1.0f, 0.0f, 0.0f, 1.0f});
        };
        // A later frame overwrites an earlier one, so the checks see the last frame delivered.
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
        // Both passes use the same scene; without this the canvas of the 720 pass would still be
        // there in the 1080 pass.
        o.onStop = [](Plat::Scene& scene) { scene.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        // The size is asserted before red() indexes the pixels by width and height.
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);

        // At 96 dpi: 0.7 x max(1, 0.35 x height / 96) x 96 / 300 x 1.25.
        const float expectedFactor = 0.7f * std::max(1.0f, 0.35f * static_cast<float>(height) / 96.0f) * 0.4f;
        EXPECT_NEAR(factor, expectedFactor, 1e-4f);
        // Height 720: 0.35 x 720 / 96 = 2.625, factor 0.735, 58.8 rows. Height 1080: 3.9375,
        // factor 1.1025, 88.2 rows.
        const float rows = 80.0f * expectedFactor;
        // Four bytes per pixel, red first. Row 0 is the bottom of the screen, where the panel
        // starts.
        auto red = [&](int x, int y) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                 static_cast<std::size_t>(x)) *
                                                4];
            return p[0] > 200 && p[1] < 30 && p[2] < 30;
        };
        for (const int x : {0, width / 2, width - 1}) {
            int covered = 0;
            while (covered < height && red(x, covered)) ++covered;
            // The predicted count is fractional, so the edge row may fall either way.
            EXPECT_NEAR(static_cast<float>(covered), rows, 1.0f) << "column " << x;
            // The count stops at the first pixel that is not red, so a second red area further up
            // has to be looked for separately.
            for (int y = covered; y < height; ++y) ASSERT_FALSE(red(x, y)) << "column " << x << " row " << y;
        }
    }
}

}  // namespace
