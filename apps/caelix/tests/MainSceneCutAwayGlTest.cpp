// The Earth of the main scene opened through the cut-away add-on, as the
// explore screen opens it (the add-on switched on, the Earth handed over as
// its target every frame), rendered offscreen through OpenGL from the
// near-Earth view, which looks into the open wedge: the disc shows the red
// cut faces of the mantle and the orange ones of the outer core in place of
// the blue globe. Skipped only when no
// GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "view_addons/PlanetStructureAddon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Caelix::Program::Tests {
namespace {

namespace PS = ViewAddons::PlanetStructure;

struct DiscColours {
    int pixels = 0;
    int warm = 0;    // red well above blue: the mantle's and core's cut faces
    int blue = 0;    // blue above red: ocean
    int red = 0;     // the mantle's cut faces
    int orange = 0;  // the outer core's cut faces
};

DiscColours CountInDisc(const Plat::ImageData& image, const Pixel& centre, int radius)
{
    DiscColours out;
    const int cx = static_cast<int>(std::lround(centre.x));
    const int cy = static_cast<int>(std::lround(centre.y));
    for (int y = std::max(0, cy - radius); y <= std::min(image.height - 1, cy + radius); ++y) {
        for (int x = std::max(0, cx - radius); x <= std::min(image.width - 1, cx + radius); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
            ++out.pixels;
            if (r > 90 && r > b + 50) ++out.warm;
            if (b > r + 20) ++out.blue;
            if (r > 90 && g * 2 < r && r > b + 50) ++out.red;
            if (r > 120 && g * 2 >= r && g > b + 30) ++out.orange;
        }
    }
    return out;
}

class MainSceneCutAwayGl : public MainSceneGl {};

TEST_F(MainSceneCutAwayGl, OpenedEarthShowsItsLayersInTheirColoursInTheWedge)
{
    Plat::ImageData image;
    Pixel earth;
    int discRadius = 0;
    bool loaded = false;
    PS::PlanetStructureAddon* addon = nullptr;
    Body* body = nullptr;
    std::size_t shells = 0;

    Plat::HostOptions o = Offscreen(8);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(nlohmann::json{{"_sphere", {270.0, 15.0, 3.2}}, {"_space", 7}});
        if (!loaded) return;
        Plat::SceneObject* a = host.scene().Find("Main/Engine/View/Addons/PlanetStructure");
        addon = a ? a->GetComponent<PS::PlanetStructureAddon>() : nullptr;
        body = view->elementsAll.bodyIDDict.at("earth");
        if (addon) a->SetActive(true);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !addon) return false;
        addon->SetTarget(body->selfTarget());
        PS::PlanetStructureModel* model = addon->modelStructure.get();
        if (frame == 1 && model) model->TweenStop(true);  // the wedges fully open
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        earth = Project(*body, view->camera().fov);
        discRadius = DiscRadius(*body, view->camera().fov);
        if (addon && addon->modelStructure) shells = addon->modelStructure->layers.size();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(addon, nullptr);
    EXPECT_EQ(shells, 5u);
    ASSERT_TRUE(earth.inFront);
    ASSERT_GT(discRadius, 20);

    const DiscColours c = CountInDisc(image, earth, discRadius * 8 / 10);
    ASSERT_GT(c.pixels, 0);
    EXPECT_GE(c.warm * 3, c.pixels) << "warm " << c.warm << " of " << c.pixels;
    EXPECT_LE(c.blue * 10, c.pixels) << "blue " << c.blue << " of " << c.pixels;
    EXPECT_GE(c.red * 20, c.pixels) << "red " << c.red << " of " << c.pixels;
    EXPECT_GE(c.orange * 20, c.pixels) << "orange " << c.orange << " of " << c.pixels;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
