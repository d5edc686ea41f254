// Frames of the main scene rendered offscreen through OpenGL with the camera
// near the Earth: the globe in the middle of the picture, lit on its Sun
// side, with its maps, clouds, city lights and label. Skipped only when no GL
// context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"
#include "engine/base/Date.h"
#include "render/ModelPlanetSphere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Caelix::Program::Tests {
namespace {

// A camera about six Earth radii from the Earth, a little above the
// ecliptic: its day side, night side and clouds fill the middle of the
// picture.
nlohmann::json NearTheEarth() { return nlohmann::json{{"_sphere", {270.0, 15.0, 3.2}}, {"_space", 7}}; }

class MainSceneNearEarthGl : public MainSceneGl {};

TEST_F(MainSceneNearEarthGl, EarthFillsTheMiddleOfThePictureLitOnItsSunSide)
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
    o.onStart = [&](Plat::Scene&) { loaded = Load(NearTheEarth()); };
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

    // The focus stands in the middle of the picture; the Sun is behind the
    // camera's side, off the picture.
    ASSERT_TRUE(earth.inFront);
    EXPECT_NEAR(earth.x, kWidth * 0.5f, 1.0f);
    EXPECT_NEAR(earth.y, kHeight * 0.5f, 1.0f);
    (void)sun;

    // A dark sky around a disc whose day side is bright.
    EXPECT_LT(MeanLevel(image), 60.0);
    EXPECT_GE(BrightestNear(image, earth, kHeight / 8), 120) << "Earth at " << earth.x << ", " << earth.y;
    // The corners are black space.
    EXPECT_LE(BrightestNear(image, Pixel{4.0f, 4.0f, true}, 3), 40);
    // The start-up view update and the first frame's update both queue their
    // draws before the first picture; the draws of a path drawn by the first
    // and gone in the second are dropped, so the device reports nothing.
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The focused Earth's label is written just below its disc: ink in a box
// under the projected point, next to none in the same box above it.
TEST_F(MainSceneNearEarthGl, EarthsLabelIsDrawnBesideItsDisc)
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
    o.onStart = [&](Plat::Scene&) { loaded = Load(NearTheEarth()); };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    int discRadius = 0;
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        Body* b = view->elementsAll.bodyIDDict.at("earth");
        earth = Project(*b, view->camera().fov);
        // The disc's radius in pixels from the body's radius and distance.
        const float d = b->viewPosition().vector().magnitude();
        const float r = b->radius().GetSize(b->viewPosition().space());
        const float f = (kHeight * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
        discRadius = d > r ? static_cast<int>(f * r / std::sqrt(d * d - r * r)) : 0;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_TRUE(earth.inFront);

    // The label stands just below the disc's lower edge.
    const int cx = static_cast<int>(std::lround(earth.x));
    const int cy = static_cast<int>(std::lround(earth.y)) - discRadius;
    const int below = InkIn(image, cx - 40, cx + 40, cy - 40, cy - 4);
    const int above = InkIn(image, cx - 40, cx + 40, cy + 4 + 2 * discRadius, cy + 40 + 2 * discRadius);
    EXPECT_GE(below, 15) << "no label ink under the Earth at " << cx << ", " << cy;
    EXPECT_LE(above * 4, below) << "above " << above << ", below " << below;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The Earth's maps arrive from its package: on the half of the disc toward
// the Sun the picture holds blue ocean, land and white cloud; on the half
// away from it warm city lights on the dark ground.
TEST_F(MainSceneNearEarthGl, EarthShowsOceanLandAndCloudByDayAndCityLightsByNight)
{
    Plat::ImageData image;
    Pixel earth;
    bool loaded = false;
    int discRadius = 0;
    Plat::Vector2 toSun;

    Plat::HostOptions o;
    // The size the run command writes, so the package of its quality loads.
    constexpr int kW = 1280, kH = 720;
    o.width = kW;
    o.height = kH;
    o.mode = Plat::HostMode::Offscreen;
    // Enough frames for the package to load and its textures to be made.
    o.frameCount = 240;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(NearTheEarth());
        // A fixed date (2026 November 30, 12 h UTC: days from 2000 January
        // 1), so the same seas, lands and cities face the camera every run;
        // the ocean's glint lies on this day side, but off most of the sea.
        if (!loaded) return;
        engine->date->Pause();
        engine->date->SetJDate(9830.5);
    };
    o.onFrame = [&](Plat::Scene&, int) { return loaded; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        Body* b = view->elementsAll.bodyIDDict.at("earth");
        Body* sun = view->elementsAll.bodyIDDict.at("sun");
        earth = Project(*b, view->camera().fov, kW, kH);
        const int s = b->viewPosition().space();
        const float d = b->viewPosition().vector().magnitude();
        const float r = b->radius().GetSize(s);
        const float f = (kH * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
        discRadius = d > r ? static_cast<int>(f * r / std::sqrt(d * d - r * r)) : 0;
        // Camera-space direction from the Earth to the Sun, on the screen.
        const Plat::Vector3 e = -b->viewPosition().GetVector(s + 4);
        const Plat::Vector3 su = -sun->viewPosition().GetVector(s + 4);
        toSun = Plat::Vector2{su.x - e.x, su.y - e.y}.normalized();
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(earth.inFront);
    ASSERT_GT(discRadius, 40);

    int ocean = 0, land = 0, cloud = 0, lights = 0, nightPixels = 0, bestGrey = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float dx = x - earth.x, dy = y - earth.y;
            if (dx * dx + dy * dy > 0.8f * discRadius * discRadius) continue;
            const float side = (dx * toSun.x + dy * toSun.y) / discRadius;
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
            if (side > 0.4f) {
                if (b > r + 25 && b > 50) ++ocean;
                if (g >= b && r > 45 && std::max(r, g) < 200) ++land;
                if (std::min({r, g, b}) > 110 && std::max({r, g, b}) - std::min({r, g, b}) < 45) ++cloud;
                bestGrey = std::max(bestGrey, std::min({r, g, b}));
            } else if (side < -0.4f) {
                ++nightPixels;
                if (r > 60 && r >= b + 10) ++lights;
            }
        }
    }
    EXPECT_GT(ocean, 50) << "ocean";
    EXPECT_GT(land, 50) << "land";
    EXPECT_GT(cloud, 20) << "cloud, brightest grey " << bestGrey;
    EXPECT_GT(nightPixels, 500);
    EXPECT_GT(lights, 10) << "city lights";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The ocean glints: with the Earth's specular mask switched on, open sea
// near the reflection of the Sun is brighter than the same sea with it
// switched off, and land and the night side are the same in both.
TEST_F(MainSceneNearEarthGl, OpenSeaGlintsTowardTheSun)
{
    Plat::ImageData with, without;
    bool loaded = false, glossy = false;
    // The package with the specular mask goes to the device band by band, so
    // its arrival depends on the machine's load: the run waits for the mask,
    // keeps it for a few frames (the picture "with"), switches it off and
    // keeps the frame after that ("without").
    constexpr int kSettle = 3;
    int glossyFrame = -1;
    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 3000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(NearTheEarth());
        if (!loaded) return;
        // The date of the ocean test above: open sea on the day side.
        engine->date->Pause();
        engine->date->SetJDate(9830.5);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        auto* model = dynamic_cast<ModelPlanetSphere*>(view->elementsAll.bodyIDDict.at("earth")->model.get());
        if (!model) return true;
        if (glossyFrame < 0) {
            for (const Plat::MaterialRef& m : model->materials)
                if (m && m->IsKeywordEnabled("_SPECGLOSSMAP")) glossyFrame = frame;
            if (glossyFrame >= 0) glossy = true;
            return true;
        }
        if (frame == glossyFrame + kSettle) {
            for (const Plat::MaterialRef& m : model->materials)
                if (m) m->DisableKeyword("_SPECGLOSSMAP");
        }
        return frame < glossyFrame + kSettle + 1;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (glossyFrame < 0 || frame < glossyFrame + kSettle - 1) return;
        (frame < glossyFrame + kSettle ? with : without) = pixels;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(glossy) << "the Earth's package brings a specular mask";
    ASSERT_EQ(with.width, kWidth);
    ASSERT_EQ(without.width, kWidth);
    int brighter = 0, darker = 0;
    for (std::size_t i = 0; i + 3 < with.rgba.size(); i += 4) {
        const int a = std::max({with.rgba[i], with.rgba[i + 1], with.rgba[i + 2]});
        const int b = std::max({without.rgba[i], without.rgba[i + 1], without.rgba[i + 2]});
        if (a >= b + 12) ++brighter;
        if (b >= a + 12) ++darker;
    }
    EXPECT_GT(brighter, 100) << "pixels the glint brightens";
    EXPECT_LT(darker, 5);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
