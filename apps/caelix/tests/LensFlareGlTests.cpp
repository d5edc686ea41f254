// The Sun's lens flare in the rendered main scene: with the flares on, its
// glow lights a ring about the Sun's place well beyond its disc; switching
// the add-on off takes the glow away.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"
#include "view_addons/LensFlares.h"
#include "view_addons/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Caelix::Program::Tests {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Only whether a window opens matters here: a null result from a 16 by 16 offscreen window makes
// SetUp skip the test.
bool GlContextAvailable()
{
    Plat::GlWindow::Options o;
    o.width = 16;
    o.height = 16;
    o.mode = Plat::HostMode::Offscreen;
    return Plat::GlWindow::Open(o) != nullptr;
}

// Sum of the brightest channel over the ring between r0 and r1 pixels.
double RingLight(const Plat::ImageData& image, float cx, float cy, float r0, float r1)
{
    double sum = 0.0;
    // The box about the ring is clipped to the image, so a ring partly outside it counts only its
    // visible pixels. With centre (320, 180) and r1 24, x runs from 296 to 344 and y from 156 to
    // 204.
    for (int y = std::max(0, int(cy - r1)); y <= std::min(image.height - 1, int(cy + r1)); ++y) {
        for (int x = std::max(0, int(cx - r1)); x <= std::min(image.width - 1, int(cx + r1)); ++x) {
            const float d = std::hypot(x - cx, y - cy);
            if (d < r0 || d > r1) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            sum += std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        }
    }
    return sum;
}

class LensFlareGl : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        if (!GlContextAvailable()) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    }
};

TEST_F(LensFlareGl, SunInViewHasItsFlareDrawn)
{
    Plat::ImageData on, off;
    float cx = 0.0f, cy = 0.0f;
    bool loaded = false;
    // Frames below 5 overwrite `on` and the later ones `off`, so each keeps the last picture of
    // its phase.
    constexpr int kSwitchOffAt = 5;

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 10;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (loaded && frame == kSwitchOffAt) {
            if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view)) {
                if (ViewAddons::ViewAddon* flares = list->lensFlares.get()) flares->sceneObject().SetActive(false);
            }
        }
        return loaded;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        (frame < kSwitchOffAt ? on : off) = pixels;
        const Plat::Vector3 p = -view->elementsAll.bodyIDDict.at("sun")->viewPosition().vector();
        // Focal length in pixels: a field of view of 60 degrees gives 180 / tan(30°), about 312,
        // so p.x / p.z = 0.1 lands some 31 pixels right of the middle.
        const float f = (kHeight * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
        // With the Sun level with or behind the camera the division has no meaning, so the last
        // good centre stays.
        if (p.z > 0.0f) {
            cx = kWidth * 0.5f + p.x / p.z * f;
            cy = kHeight * 0.5f + p.y / p.z * f;
        }
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    // A picture that was never delivered stops the test here, before RingLight measures it.
    ASSERT_EQ(on.width, kWidth);
    ASSERT_EQ(off.width, kWidth);
    const double withFlare = RingLight(on, cx, cy, 8.0f, 24.0f);
    const double without = RingLight(off, cx, cy, 8.0f, 24.0f);
    // The fixed 500 keeps a nearly black ring from passing on noise: 0 without the flare needs
    // more than 500 with it, and 1000 needs more than 2000.
    EXPECT_GT(withFlare, without * 1.5 + 500.0) << "with " << withFlare << ", without " << without << " at " << cx
                                                 << ", " << cy;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
