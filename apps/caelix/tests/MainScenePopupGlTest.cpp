// The popup over the main scene, offscreen through OpenGL: while it is open
// the engine's core step does not run, so two frames a second apart are the
// same outside the popup's panel although the clock plays fast; before it
// opened the planets moved from one second to the next. Skipped only when no GL context can be made.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "engine/base/Date.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Caelix::Program::Tests {
namespace {

constexpr int kFps = 60;

// Pixels that differ (any channel by more than 8) outside the central box
// of 40% of the width and 30% of the height, where the popup's panel sits.
int DifferentOutsideTheCentre(const Plat::ImageData& a, const Plat::ImageData& b)
{
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (std::abs(x - a.width / 2) < a.width / 5 && std::abs(y - a.height / 2) < a.height * 3 / 20) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
                    ++n;
                    break;
                }
        }
    }
    return n;
}

TEST_F(MainSceneGl, AnOpenPopupHoldsTheSceneStillWhileTheClockRuns)
{
    withInterface = true;
    bool loaded = false;
    Plat::ImageData held1, held2, moving1, moving2;
    double jdHeld1 = 0.0, jdHeld2 = 0.0;
    std::int64_t stepsHeld1 = 0, stepsHeld2 = 0;
    SKV3::UI::SKV3UIControl* ui = nullptr;
    bool popupOpen = false;
    Plat::HostOptions o = Offscreen(5 * kFps);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene& s, int frame) {
        if (frame == 1) {
            ui = s.FindObjectOfType<SKV3::UI::SKV3UIControl>();
            // Ten days a second: the inner planets move visibly within a second.
            engine->date->playSpeed = 10.0f * 86400.0f;
            engine->date->playType = Date::PlayType::Play;
        }
        if (frame == 3 * kFps && ui) {
            ui->SetPopup(SKV3::UI::Screens::PopupPreset::ExitApp);
            popupOpen = ui->popup && ui->screen() == ui->popup.get();
        }
        return loaded;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == kFps) moving1 = pixels;
        if (frame == 2 * kFps) moving2 = pixels;
        if (frame == 3 * kFps + 30) {
            held1 = pixels;
            jdHeld1 = engine->date->jd;
            stepsHeld1 = engine->coreSteps();
        }
        if (frame == 4 * kFps + 30) {
            held2 = pixels;
            jdHeld2 = engine->date->jd;
            stepsHeld2 = engine->coreSteps();
        }
    };
    Plat::HostReport report;
    ASSERT_EQ(Plat::Host::Run(o, &report), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(popupOpen) << "the main scene has the popup";
    ASSERT_FALSE(held1.rgba.empty());
    ASSERT_FALSE(moving2.rgba.empty());

    // The clock ran (about ten days) but the core did not step.
    EXPECT_GT(jdHeld2 - jdHeld1, 5.0);
    EXPECT_EQ(stepsHeld2, stepsHeld1);
    EXPECT_EQ(DifferentOutsideTheCentre(held1, held2), 0);
    // Without the popup the scene followed the clock.
    EXPECT_GT(DifferentOutsideTheCentre(moving1, moving2), 0);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
