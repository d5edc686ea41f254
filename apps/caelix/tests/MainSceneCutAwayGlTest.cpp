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
#include "engine/ViewGroup.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/draw/ImageFile.h"
#include "render/PlanetStructure.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>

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

// One offscreen run of the main scene with a body opened and its wedges
// fully open; `tweak` runs on each frame after the target is set (frame
// number given), and the last frame's pixels and the body's disc are kept.
struct CutAwayShot {
    Plat::ImageData image;
    Pixel centre;
    int discRadius = 0;
    std::size_t shells = 0;
    int reflectionRenders = 0;
};

class MainSceneCutAwayLookGl : public MainSceneGl {
protected:
    bool Shoot(const nlohmann::json& position, const std::string& focus, const std::string& bodyId, int frames,
               const std::function<void(PS::PlanetStructureModel&, int)>& tweak, CutAwayShot& out)
    {
        bool loaded = false;
        PS::PlanetStructureAddon* addon = nullptr;
        Body* body = nullptr;
        Plat::HostOptions o = Offscreen(frames);
        o.onStart = [&](Plat::Scene&) {
            loaded = Load(position, focus);
            if (!loaded) return;
            Plat::SceneObject* a = host.scene().Find("Main/Engine/View/Addons/PlanetStructure");
            addon = a ? a->GetComponent<PS::PlanetStructureAddon>() : nullptr;
            body = view->elementsAll.bodyIDDict.at(bodyId);
            if (addon) a->SetActive(true);
        };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (!loaded || !addon) return false;
            addon->SetTarget(body->selfTarget());
            PS::PlanetStructureModel* model = addon->modelStructure.get();
            if (frame == 1 && model) model->TweenStop(true);
            if (model && tweak) tweak(*model, frame);
            return true;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            out.image = pixels;
            out.centre = Project(*body, view->camera().fov);
            out.discRadius = DiscRadius(*body, view->camera().fov);
            if (addon && addon->modelStructure) {
                out.shells = addon->modelStructure->layers.size();
                out.reflectionRenders = addon->modelStructure->reflectionRenders();
            }
        };
        if (Plat::Host::Run(o) != 0 || !loaded || !addon) return false;
        // CAELIX_TEST_PNG_DIR keeps the frame for a look.
        if (const char* dir = std::getenv("CAELIX_TEST_PNG_DIR"))
            Plat::ImageFile::WritePng(std::string(dir) + "/" + bodyId + "_cutaway.png", out.image.width,
                                      out.image.height, out.image.rgba);
        return true;
    }
};

int Luma(const Plat::ImageData& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return (image.rgba[i] * 3 + image.rgba[i + 1] * 6 + image.rgba[i + 2]) / 10;
}

// The Sun's core and radiative zone glow by themselves: with the cut-away's
// two lights switched off, the open wedge still shows the core white-yellow
// and the zones around it orange, as bright as with the lights on.
TEST_F(MainSceneCutAwayLookGl, OpenedSunGlowsWhateverTheLight)
{
    const nlohmann::json position = {{"_sphere", {270.0, 15.0, 3.6}}, {"_space", 9}};
    CutAwayShot lit;
    ASSERT_TRUE(Shoot(position, "Main/Elements/sun", "sun", 8, nullptr, lit));
    CutAwayShot dark;
    ASSERT_TRUE(Shoot(
        position, "Main/Elements/sun", "sun", 8,
        [](PS::PlanetStructureModel& m, int) {
            for (Plat::Light* l : {m.lightFront.get(), m.lightBack.get()})
                if (l) l->intensity = 0.0f;
        },
        dark));
    EXPECT_EQ(lit.shells, 4u);
    ASSERT_TRUE(lit.centre.inFront);
    ASSERT_GT(lit.discRadius, 20);

    // Bright pixels of the disc: warm (red at least green at least blue).
    int bright = 0, pixels = 0, brightLit = 0;
    const int cx = static_cast<int>(std::lround(dark.centre.x));
    const int cy = static_cast<int>(std::lround(dark.centre.y));
    const int r = dark.discRadius * 8 / 10;
    for (int y = std::max(0, cy - r); y <= std::min(dark.image.height - 1, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x <= std::min(dark.image.width - 1, cx + r); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) continue;
            ++pixels;
            if (Luma(dark.image, x, y) > 150) ++bright;
            if (Luma(lit.image, x, y) > 150) ++brightLit;
        }
    }
    ASSERT_GT(pixels, 0);
    EXPECT_GE(bright * 2, pixels) << "bright " << bright << " of " << pixels;
    // Unlit, the glow loses little.
    EXPECT_GE(bright * 10, brightLit * 8) << "unlit " << bright << ", lit " << brightLit;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The Earth's metallic inner core: with its specular colour the open wedge
// shows a highlight (and the probe's reflection) that the same core without
// a specular colour lacks; the layers keep their warm colours either way.
TEST_F(MainSceneCutAwayLookGl, EarthsIronCoreShowsItsHighlight)
{
    // Close enough for the inner core to span ~20 pixels.
    const nlohmann::json position = {{"_sphere", {300.0, 15.0, 1.8}}, {"_space", 7}};
    // The Sun's light in the Earth's group switched off: the cut-away's own
    // front light shines into the wedge, the same at every date and hour.
    const auto frontLightOnly = [](PS::PlanetStructureModel& m) {
        Body* b = m.bodyFrom.get();
        if (b && b->viewGroup)
            for (Plat::Light* l : b->viewGroup->lights)
                if (l) l->enabled(false);
    };
    CutAwayShot shiny;
    ASSERT_TRUE(Shoot(
        position, {}, "earth", 8, [&](PS::PlanetStructureModel& m, int) { frontLightOnly(m); }, shiny));
    // The same data without the inner core's specular colour.
    Plat::Color kept;
    CutAwayShot matte;
    ASSERT_TRUE(Shoot(
        position, {}, "earth", 8,
        [&](PS::PlanetStructureModel& m, int frame) {
            frontLightOnly(m);
            if (frame != 0) return;
            auto* earth = ::Caelix::PlanetStructure::GetBodyLayers("earth");
            ASSERT_NE(earth, nullptr);
            kept = earth->layers.back().materials.sph.colorSpecular;
            earth->layers.back().materials.sph.colorSpecular = Plat::Color::black;
            // The shells again from the changed data.
            Body* b = m.bodyFrom.get();
            ASSERT_NE(b, nullptr);
            m.bodyFrom = nullptr;
            m.SetFromBody(*b, *earth);
        },
        matte));
    EXPECT_GT(kept.r, 0.5f);
    EXPECT_EQ(shiny.shells, 5u);
    // The probe rendered at the build and once the wedges were open.
    EXPECT_GE(shiny.reflectionRenders, 2);
    ASSERT_GT(shiny.discRadius, 20);

    int brighter = 0, darker = 0;
    for (int y = 0; y < shiny.image.height; ++y) {
        for (int x = 0; x < shiny.image.width; ++x) {
            const int d = Luma(shiny.image, x, y) - Luma(matte.image, x, y);
            if (d > 30) ++brighter;
            if (d < -30) ++darker;
        }
    }
    EXPECT_GE(brighter, 20) << "highlight pixels " << brighter;
    EXPECT_LE(darker, brighter / 10 + 2) << "darker pixels " << darker;
    const DiscColours c = CountInDisc(shiny.image, shiny.centre, shiny.discRadius * 8 / 10);
    EXPECT_GE(c.warm * 3, c.pixels) << "warm " << c.warm << " of " << c.pixels;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
