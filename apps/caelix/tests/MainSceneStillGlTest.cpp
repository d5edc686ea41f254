// The frames the host draws of a still main scene: the program's window
// draws only the frames that show something new. Offscreen through OpenGL
// with the same decision (drawOnChange), over simulated time with the clock
// at real time; skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/base/Date.h"
#include "engine/base/MSpace.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

constexpr int kFps = 60;

// Frames drawn in [from, to) seconds of the run.
int DrawnIn(const std::vector<int>& drawn, double from, double to)
{
    return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](int f) {
        return f >= static_cast<int>(from * kFps) && f < static_cast<int>(to * kFps);
    }));
}

// The small body maps load in the first seconds; their arrivals share
// drawn frames, so they do not keep a still scene drawing.
TEST_F(MainSceneGl, AStillSceneDrawsAtMostTwoFramesASecondAndAChangeOrATweenDrawsAgain)
{
    std::vector<int> drawn;
    bool loaded = false;
    float tweened = 0.0f;

    // 20 s: start, 8 s untouched, a camera move at 9 s, still again, a half
    // second tween at 15 s, still again, and from 18 s the clock at ten days
    // a second.
    Plat::HostOptions o = Offscreen(20 * kFps);
    o.width = 320;
    o.height = 180;
    o.drawOnChange = true;
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        // The wall clock runs with the frames: the scene's clock shows real time.
        host.AdvanceUtc(1.0 / kFps);
        if (frame == 9 * kFps) {
            const Plat::Vector3 s = view->target().position().sphere();
            view->target().position().SetSphere(s.x + 10.0f, s.y, s.z);
        }
        if (frame == 15 * kFps) {
            Plat::Tween::Value(*engine, 0.0f, 1.0f, 0.5f, [&](float v) { tweened = v; });
        }
        if (frame == 18 * kFps) {
            engine->date->playSpeed = 10.0f * 86400.0f;
            engine->date->playType = Date::PlayType::Play;
        }
        return loaded;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int frame) { drawn.push_back(frame); };
    Plat::HostReport report;
    ASSERT_EQ(Plat::Host::Run(o, &report), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(report.frames, 20 * kFps);
    EXPECT_EQ(report.framesDrawn, static_cast<int>(drawn.size()));

    // The start draws.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0);
    // Still: the clock at real time opens the gate about once a second, but
    // at this distance a second moves nothing by a visible amount.
    EXPECT_LE(DrawnIn(drawn, 3.0, 9.0), 2 * 6) << "frames drawn between 3 s and 9 s";
    // The camera moved: drawn at once, and for the 1.5 s after the change.
    EXPECT_GE(DrawnIn(drawn, 9.0, 10.5), static_cast<int>(1.4 * kFps));
    EXPECT_LE(DrawnIn(drawn, 11.0, 15.0), 2 * 4);
    // A running tween draws every frame it runs.
    EXPECT_EQ(tweened, 1.0f);
    EXPECT_GE(DrawnIn(drawn, 15.0, 15.5), static_cast<int>(0.45 * kFps));
    EXPECT_LE(DrawnIn(drawn, 16.0, 18.0), 2 * 2);
    // A fast clock moves the planets and moons visibly: drawn as they move.
    EXPECT_GE(DrawnIn(drawn, 18.0, 20.0), kFps);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Without the decision (the offscreen program, other hosts) every frame is
// drawn as before.
TEST_F(MainSceneGl, EveryFrameIsDrawnWithoutDrawOnChange)
{
    bool loaded = false;
    Plat::HostOptions o = Offscreen(30);
    o.width = 320;
    o.height = 180;
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    Plat::HostReport report;
    ASSERT_EQ(Plat::Host::Run(o, &report), 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(report.framesDrawn, 30);
}

}  // namespace
}  // namespace Caelix::Program::Tests
