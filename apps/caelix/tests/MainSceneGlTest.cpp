// One frame of the main scene rendered offscreen through OpenGL: the Sun
// and the Earth stand where the view's camera projects them, bright on a
// dark sky crossed by orbit paths. Skipped only when no GL context can be
// made on the machine.

#include "apps/caelix/tests/MainSceneFixture.h"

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

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool CanMakeContext()
{
    Plat::GlWindow::Options o;
    o.width = 16;
    o.height = 16;
    o.mode = Plat::HostMode::Offscreen;
    return Plat::GlWindow::Open(o) != nullptr;
}

struct Pixel {
    float x = 0.0f, y = 0.0f;  // from the bottom-left corner
    bool inFront = false;
};

// Where the view's camera shows an element: its camera-space place is its
// negated view position (x right, y up, looking along +z), under the view's
// field of view (vertical, degrees).
Pixel Project(Element& e, float fovDegrees)
{
    const Plat::Vector3 p = -e.viewPosition().vector();
    Pixel out;
    if (!(p.z > 0.0f)) return out;
    const float f = (kHeight * 0.5f) / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    out.x = kWidth * 0.5f + p.x / p.z * f;
    out.y = kHeight * 0.5f + p.y / p.z * f;
    out.inFront = true;
    return out;
}

// The brightest channel value within `r` pixels of (x, y).
int BrightestNear(const Plat::ImageData& image, const Pixel& at, int r)
{
    int best = 0;
    const int cx = static_cast<int>(std::lround(at.x));
    const int cy = static_cast<int>(std::lround(at.y));
    for (int y = std::max(0, cy - r); y <= std::min(image.height - 1, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x <= std::min(image.width - 1, cx + r); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            best = std::max({best, int(image.rgba[i]), int(image.rgba[i + 1]), int(image.rgba[i + 2])});
        }
    }
    return best;
}

double MeanLevel(const Plat::ImageData& image)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
    }
    return image.rgba.empty() ? 0.0 : sum / static_cast<double>(image.rgba.size() / 4);
}

class MainSceneGl : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        if (!CanMakeContext()) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    }
};

TEST_F(MainSceneGl, SunAndEarthAreBrightWhereTheCameraProjectsThem)
{
    Plat::ImageData image;
    Pixel sun, earth;
    bool loaded = false;
    float fov = 60.0f;

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 4;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        fov = view->camera().fov;
        sun = Project(*view->elementsAll.bodyIDDict.at("sun"), fov);
        earth = Project(*view->elementsAll.bodyIDDict.at("earth"), fov);
    };
    // The scene's device resources go back while the GL device is current.
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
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

// Near-white pixels (every channel at least 150: label text; the orbit paths
// are dim and coloured) in the box [x0, x1] x [y0, y1], from the bottom-left.
int InkIn(const Plat::ImageData& image, int x0, int x1, int y0, int y1)
{
    int ink = 0;
    for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            if (std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) >= 150) ++ink;
        }
    }
    return ink;
}

// The focused Earth's label is written just below its disc: ink in a box
// under the projected point, next to none in the same box above it.
TEST_F(MainSceneGl, EarthsLabelIsDrawnBesideItsDisc)
{
    Plat::ImageData image;
    Pixel earth;
    bool loaded = false;

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 4;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        earth = Project(*view->elementsAll.bodyIDDict.at("earth"), view->camera().fov);
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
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

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = kFrames;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { counts.push_back(PathPixels(pixels)); };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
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
