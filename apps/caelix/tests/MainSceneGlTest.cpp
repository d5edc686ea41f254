// One frame of the main scene rendered offscreen through OpenGL: the Sun
// and the Earth stand where the view's camera projects them, bright on a
// dark sky crossed by orbit paths. Skipped only when no GL context can be
// made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

TEST_F(MainSceneGl, SunAndEarthAreBrightWhereTheCameraProjectsThem)
{
    Plat::ImageData image;
    Pixel sun, earth;
    bool loaded = false;
    float fov = 60.0f;

    Plat::HostOptions o = Offscreen(4);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        fov = view->camera().fov;
        sun = Project(*view->elementsAll.bodyIDDict.at("sun"), fov);
        earth = Project(*view->elementsAll.bodyIDDict.at("earth"), fov);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // The focus stands in the middle of the picture, the Sun inside it.
    ASSERT_TRUE(earth.inFront);
    EXPECT_NEAR(earth.x, kWidth * 0.5f, 1.0f);
    EXPECT_NEAR(earth.y, kHeight * 0.5f, 1.0f);
    ASSERT_TRUE(sun.inFront);
    ASSERT_GT(sun.x, 0.0f);
    ASSERT_LT(sun.x, float(kWidth));
    ASSERT_GT(sun.y, 0.0f);
    ASSERT_LT(sun.y, float(kHeight));

    // A dark sky: most of the picture is black space.
    EXPECT_LT(MeanLevel(image), 20.0);
    EXPECT_GE(BrightestNear(image, sun, 3), 200) << "Sun at " << sun.x << ", " << sun.y;
    EXPECT_GE(BrightestNear(image, earth, 3), 120) << "Earth at " << earth.x << ", " << earth.y;
    // The start-up view update and the first frame's update both run before
    // the first picture; what the first made and the second dropped never
    // reaches the device, so it reports nothing.
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The focused Earth's label is written just below its disc: ink in a box
// under the projected point, next to none in the same box above it.
TEST_F(MainSceneGl, EarthsLabelIsDrawnBesideItsDisc)
{
    Plat::ImageData image;
    Pixel earth;
    bool loaded = false;

    Plat::HostOptions o = Offscreen(4);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        earth = Project(*view->elementsAll.bodyIDDict.at("earth"), view->camera().fov);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_TRUE(earth.inFront);

    const int cx = static_cast<int>(std::lround(earth.x));
    const int cy = static_cast<int>(std::lround(earth.y));
    const int below = InkIn(image, cx - 40, cx + 40, cy - 40, cy - 4);
    const int above = InkIn(image, cx - 40, cx + 40, cy + 4, cy + 40);
    EXPECT_GE(below, 15) << "no label ink under the Earth at " << cx << ", " << cy;
    EXPECT_LE(above * 4, below) << "above " << above << ", below " << below;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Pixels of an orbit path: dim and coloured (the strongest channel at least
// 25 and 15 above the weakest), where labels are grey or white and the body
// discs cover a few pixels only.
int PathPixels(const Plat::ImageData& image)
{
    int n = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int hi = std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        const int lo = std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        if (hi >= 25 && hi - lo >= 15) ++n;
    }
    return n;
}

// With the camera and the clock standing still the engine stops recomputing
// the scene after a while; what it computed last stays on screen. Five
// seconds of frames cover the quiet stretches and the clock's once-a-second
// change.
TEST_F(MainSceneGl, OrbitPathsStayDrawnInEveryFrameOfAStillView)
{
    constexpr int kFrames = 300;
    std::vector<int> counts;
    bool loaded = false;
    // The still view as the user has it, with the scene view's controls.
    withInterface = true;

    Plat::HostOptions o = Offscreen(kFrames);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { counts.push_back(PathPixels(pixels)); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(kFrames));

    const int most = *std::max_element(counts.begin(), counts.end());
    EXPECT_GE(most, 1000) << "no frame shows the orbit paths";
    std::string bare;
    for (int f = 0; f < kFrames; ++f) {
        if (counts[f] * 10 < most * 9) bare += fmt::format(" {}:{}", f, counts[f]);
    }
    EXPECT_EQ(bare, "") << "frames (frame:path pixels) with fewer path pixels than " << most;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
