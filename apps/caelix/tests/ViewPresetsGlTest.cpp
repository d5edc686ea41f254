// The planet-orbit preset seen as a user sees it: the main scene rendered
// offscreen through OpenGL after the preset is placed on the Earth. Skipped
// only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/ViewPresets.h"
#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace Caelix::Program::Tests {
namespace {

using Type = SKV3::ViewPresets::Type;

// The longest run of lit pixels (any channel above 40) on the row through
// (x, y), from the bottom-left.
int LitRunThrough(const Plat::ImageData& image, int x, int y)
{
    auto lit = [&](int px) {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + px) * 4;
        return std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) > 40;
    };
    if (y < 0 || y >= image.height || x < 0 || x >= image.width || !lit(x)) return 0;
    int left = x, right = x;
    while (left > 0 && lit(left - 1)) --left;
    while (right + 1 < image.width && lit(right + 1)) ++right;
    return right - left + 1;
}

class ViewPresetsGl : public MainSceneGl {};

TEST_F(ViewPresetsGl, PlanetOrbitOnTheEarthFillsSevenTenthsOfThePictureOnceTheTweenEnds)
{
    Plat::ImageData image;
    Pixel earth;
    Type recognised = Type::Other;
    bool loaded = false;
    Plat::HostOptions o = Offscreen(150);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        if (frame == 2) {
            SKV3::ViewPresets* presets = engine->viewPresets.get();
            if (!presets) return false;
            presets->SetPreset(Type::PlanetOrbit, view->elementsAll.bodyIDDict.at("earth")->selfTarget());
        }
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        earth = Project(*view->elementsAll.bodyIDDict.at("earth"), view->camera().fov);
        if (SKV3::ViewPresets* presets = engine->viewPresets.get()) recognised = presets->current();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(earth.inFront);
    EXPECT_EQ(recognised, Type::PlanetOrbit);
    // The camera stands on the Sun's side: the disc is lit across its middle.
    const int width = LitRunThrough(image, static_cast<int>(earth.x), static_cast<int>(earth.y));
    EXPECT_NEAR(static_cast<float>(width) / static_cast<float>(kHeight), 0.7f, 0.7f * 0.03f);
}

}  // namespace
}  // namespace Caelix::Program::Tests
