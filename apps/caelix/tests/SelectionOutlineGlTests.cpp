// The selection outline in the rendered main scene: once the Earth is
// selected, its outline's line ink appears in a ring about its disc (the
// label sits below it, so only the upper half is counted).

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Caelix::Program::Tests {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool GlAvailable()
{
    Plat::GlWindow::Options o;
    o.width = 16;
    o.height = 16;
    o.mode = Plat::HostMode::Offscreen;
    return Plat::GlWindow::Open(o) != nullptr;
}

// Bright pixels (every channel at least 120) in the upper half of the ring
// between r0 and r1 pixels about (cx, cy), from the bottom-left.
int RingInk(const Plat::ImageData& image, float cx, float cy, float r0, float r1)
{
    int ink = 0;
    const int x0 = static_cast<int>(cx - r1), x1 = static_cast<int>(cx + r1);
    const int y0 = static_cast<int>(cy + 3.0f), y1 = static_cast<int>(cy + r1);
    for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) {
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            if (d < r0 || d > r1) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            if (std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) >= 120) ++ink;
        }
    }
    return ink;
}

class SelectionOutlineGl : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        if (!GlAvailable()) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    }
};

TEST_F(SelectionOutlineGl, SelectedPlanetShowsItsOutline)
{
    Plat::ImageData before, after;
    float cx = 0.0f, cy = 0.0f;
    bool loaded = false;
    constexpr int kSelectAt = 4;

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 12;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (loaded && frame == kSelectAt) {
            view->pointerEvents->SetSelElement(view->elementsAll.bodyIDDict.at("earth")->selfTarget());
        }
        return loaded;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame < kSelectAt) before = pixels;
        after = pixels;
        const Plat::Vector3 p = -view->elementsAll.bodyIDDict.at("earth")->viewPosition().vector();
        const float f = (kHeight * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
        if (p.z > 0.0f) {
            cx = kWidth * 0.5f + p.x / p.z * f;
            cy = kHeight * 0.5f + p.y / p.z * f;
        }
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(after.width, kWidth);
    ASSERT_EQ(before.width, kWidth);

    // The outline stands at about the pointer's hit radius, its brackets
    // pushed out by up to half as much again.
    const float hit = view->hitScreenPercent * kHeight * 0.5f;
    const int inkBefore = RingInk(before, cx, cy, 0.6f * hit, 2.2f * hit + 4.0f);
    const int inkAfter = RingInk(after, cx, cy, 0.6f * hit, 2.2f * hit + 4.0f);
    EXPECT_GE(inkAfter, inkBefore + 20) << "before " << inkBefore << ", after " << inkAfter << " at " << cx
                                        << ", " << cy << " hit radius " << hit;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
