// The view overlays in the rendered main scene: once the Earth is selected,
// its outline's line ink appears in a ring about its disc (the label sits
// below it, so only the upper half is counted); with the flares on, the
// Sun's glow lights a ring about it well beyond its disc, and switching the
// add-on off takes the glow away. Both run a few frames through the
// offscreen GL host, changing the scene at one frame and comparing the
// pictures before and after (the outline also in frames where the engine
// holds the view update back).

#include "apps/caelix/tests/MainSceneFixture.h"

#include "app/shell/SKV3Options.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/Host.h"
#include "view_addons/base/ViewAddon.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace Caelix::Program::Tests {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Over the upper half of the ring between r0 and r1 pixels about (cx, cy)
// (from the bottom-left): the number of bright pixels (every channel at
// least 120) and the sum of the brightest channel.
struct Ring {
    int ink = 0;
    double light = 0.0;
};
Ring RingAbout(const Plat::ImageData& image, float cx, float cy, float r0, float r1, bool upperHalfOnly)
{
    Ring out;
    const int y0 = upperHalfOnly ? static_cast<int>(cy + 3.0f) : static_cast<int>(cy - r1);
    for (int y = std::max(0, y0); y <= std::min(image.height - 1, static_cast<int>(cy + r1)); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - r1)); x <= std::min(image.width - 1, static_cast<int>(cx + r1));
             ++x) {
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            if (d < r0 || d > r1) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            if (std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) >= 120) ++out.ink;
            out.light += std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        }
    }
    return out;
}

class OverlaysGl : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        if (!Plat::Testing::CanMakeOffscreenContext())
            GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
        // The scale grid (on by default) would light the rings these tests
        // measure: each overlay is looked at alone.
        SKV3::SKV3Options::StartText() = "showScaleGrid=False";
        // The pictures are measured at real sizes.
        realSizes = true;
    }
    void TearDown() override
    {
        SKV3::SKV3Options::StartText().clear();
        MainSceneTest::TearDown();
    }

    // Renders `frames` frames of the main scene; `change` runs at frame
    // `at`. Fills `before` (the last frame before it) and `after` (the last
    // frame), and where the body `id` was drawn in the last frame.
    void RunAndChange(int frames, int at, const std::function<void()>& change, const std::string& id,
                      const std::function<void()>& onPixels = {})
    {
        bool loaded = false;
        Plat::HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = frames;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene&) { loaded = Load(); };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (loaded && frame == at) change();
            return loaded;
        };
        o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
            if (frame < at) before = pixels;
            after = pixels;
            if (onPixels) onPixels();
            hitScreenPercent = view->hitScreenPercent;
            const Plat::Vector3 p = -view->elementsAll.bodyIDDict.at(id)->viewPosition().vector();
            const float f = (kHeight * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
            if (p.z > 0.0f) {
                cx = kWidth * 0.5f + p.x / p.z * f;
                cy = kHeight * 0.5f + p.y / p.z * f;
            }
            if (frame == 0) {
                first = pixels;
                firstCx = cx;
                firstCy = cy;
            }
        };
        o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(before.width, kWidth);
        ASSERT_EQ(after.width, kWidth);
    }

    Plat::ImageData before, after, first;
    float cx = 0.0f, cy = 0.0f;
    // Where the body was drawn in the first frame.
    float firstCx = 0.0f, firstCy = 0.0f;
    // The view's hit radius, read while the scene stands.
    float hitScreenPercent = 0.0f;
};

TEST_F(OverlaysGl, SelectedPlanetShowsItsOutline)
{
    RunAndChange(
        12, 4, [&] { view->pointerEvents->SetSelElement(view->elementsAll.bodyIDDict.at("earth")->selfTarget()); },
        "earth");
    // The outline stands at about the pointer's hit radius, its brackets
    // pushed out by up to half as much again.
    const float hit = hitScreenPercent * kHeight * 0.5f;
    const int inkBefore = RingAbout(before, cx, cy, 0.6f * hit, 2.2f * hit + 4.0f, true).ink;
    const int inkAfter = RingAbout(after, cx, cy, 0.6f * hit, 2.2f * hit + 4.0f, true).ink;
    EXPECT_GE(inkAfter, inkBefore + 20) << "before " << inkBefore << ", after " << inkAfter << " at " << cx << ", "
                                        << cy << " hit radius " << hit;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Once nothing has moved for 1.5 s the engine holds the view update back;
// the outline, queued one frame at a time, is still drawn then: the ring
// about the Earth holds as much ink as in a frame soon after the selection,
// while the view still updated (the label stands in the same place in both).
TEST_F(OverlaysGl, SelectedPlanetKeepsItsOutlineWhileTheViewIsHeld)
{
    bool held = false;
    bool updating = false;
    int frame = 0;
    Plat::ImageData soon;
    RunAndChange(
        110, 4, [&] { view->pointerEvents->SetSelElement(view->elementsAll.bodyIDDict.at("earth")->selfTarget()); },
        "earth",
        [&] {
            held = !view->UpdatedThisFrame();
            if (++frame == 30) {
                soon = after;
                updating = view->UpdatedThisFrame();
            }
        });
    ASSERT_EQ(soon.width, kWidth);
    EXPECT_TRUE(updating) << "frame 30 is one with a view update";
    EXPECT_TRUE(held) << "the last frame is one the engine held the view back in";
    if (const char* dump = std::getenv("CAELIX_DUMP_OVERLAY_PNG")) {
        Plat::ImageFile::WritePng(std::string(dump) + "/outline_held.png", after.width, after.height, after.rgba);
    }
    const float hit = hitScreenPercent * kHeight * 0.5f;
    const int inkBefore = RingAbout(before, cx, cy, 0.6f * hit, 2.2f * hit + 4.0f, false).ink;
    const int inkSoon = RingAbout(soon, cx, cy, 0.6f * hit, 2.2f * hit + 4.0f, false).ink;
    const int inkHeld = RingAbout(after, cx, cy, 0.6f * hit, 2.2f * hit + 4.0f, false).ink;
    EXPECT_GE(inkSoon, inkBefore + 20) << "before " << inkBefore << ", soon after " << inkSoon;
    EXPECT_GE(inkHeld, inkSoon * 9 / 10) << "soon after " << inkSoon << ", held " << inkHeld;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(OverlaysGl, SunInViewHasItsFlareDrawn)
{
    RunAndChange(
        10, 5,
        [&] {
            if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view)) {
                if (ViewAddons::ViewAddon* flares = list->lensFlares.get()) flares->sceneObject().SetActive(false);
            }
        },
        "sun");
    const double withFlare = RingAbout(before, cx, cy, 8.0f, 24.0f, false).light;
    const double without = RingAbout(after, cx, cy, 8.0f, 24.0f, false).light;
    EXPECT_GT(withFlare, without * 1.5 + 500.0)
        << "with " << withFlare << ", without " << without << " at " << cx << ", " << cy;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The summed brightness of the pixels within `band` pixels of the picture's
// edge.
double EdgeLight(const Plat::ImageData& image, int band)
{
    double sum = 0.0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (x >= band && x < image.width - band && y >= band && y < image.height - band) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            sum += std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        }
    }
    return sum;
}

// Selecting Neptune, far outside the view of the inner planets, puts the
// search pointer's arrow at the edge of the free area, pointing at it.
TEST_F(OverlaysGl, SelectionOutsideTheViewGetsTheSearchPointerAtTheEdge)
{
    RunAndChange(
        8, 4, [&] { view->pointerEvents->SetSelElement(view->elementsAll.bodyIDDict.at("neptune")->selfTarget()); },
        "earth");
    const double edgeBefore = EdgeLight(before, 60);
    const double edgeAfter = EdgeLight(after, 60);
    if (const char* dump = std::getenv("CAELIX_DUMP_OVERLAY_PNG")) {
        Plat::ImageFile::WritePng(std::string(dump) + "/pointer.png", after.width, after.height, after.rgba);
    }
    EXPECT_GT(edgeAfter, edgeBefore + 2000.0) << "before " << edgeBefore << ", after " << edgeAfter;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Switched on, the ground grid lays its tiled lines under the Earth.
TEST_F(OverlaysGl, GroundGridDrawsItsLinesUnderTheFocus)
{
    RunAndChange(
        10, 4,
        [&] {
            if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view)) {
                if (ViewAddons::ViewAddon* grid = list->groundGrid.get()) grid->sceneObject().SetActive(true);
            }
        },
        "earth");
    if (const char* dump = std::getenv("CAELIX_DUMP_OVERLAY_PNG")) {
        Plat::ImageFile::WritePng(std::string(dump) + "/grid.png", after.width, after.height, after.rgba);
    }
    const double lightBefore = RingAbout(before, cx, cy, 20.0f, 120.0f, false).light;
    const double lightAfter = RingAbout(after, cx, cy, 20.0f, 120.0f, false).light;
    EXPECT_GT(lightAfter, lightBefore * 1.2 + 2000.0) << "before " << lightBefore << ", after " << lightAfter;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The flare batch is switched on during the first view update; it starts
// within that frame, so the very first picture already has the glow.
TEST_F(OverlaysGl, SunsFlareIsDrawnFromTheFirstFrame)
{
    RunAndChange(
        6, 3,
        [&] {
            if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view)) {
                if (ViewAddons::ViewAddon* flares = list->lensFlares.get()) flares->sceneObject().SetActive(false);
            }
        },
        "sun");
    ASSERT_EQ(first.width, kWidth);
    const double inFirst = RingAbout(first, firstCx, firstCy, 8.0f, 24.0f, false).light;
    const double without = RingAbout(after, cx, cy, 8.0f, 24.0f, false).light;
    EXPECT_GT(inFirst, without * 1.5 + 500.0)
        << "first frame " << inFirst << ", without " << without << " at " << firstCx << ", " << firstCy;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
