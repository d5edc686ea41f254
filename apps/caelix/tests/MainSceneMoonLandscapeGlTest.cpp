// The landscape at the Moon's north pole in the main scene, rendered
// offscreen through OpenGL from 5 km away: its ground (the height picture
// the build draws with tools/landscape) shows under the ambient light and
// fog the terrain sets while its cameras render. Skipped only when no GL
// context can be made.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/View.h"
#include "platform/core/Scene.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "render/Terrain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace Caelix::Program::Tests {
namespace {

constexpr const char* kLandscape = "Main/Elements/sun/earth/moon/MoonLandscape";

class MainSceneMoonLandscapeGl : public MainSceneGl {
protected:
    // One run looking at the landscape; `tweak` changes the terrain before
    // the first frame. Keeps the last frame.
    bool Shoot(const std::function<void(TerrainAdvanced&)>& tweak, const std::string& name, Plat::ImageData& out)
    {
        bool loaded = false;
        TerrainAdvanced* terrain = nullptr;
        Plat::HostOptions o = Offscreen(6);
        o.onStart = [&](Plat::Scene&) {
            loaded = Load(nlohmann::json{{"_sphere", {30.0, 35.0, 5.0}}, {"_space", 3}}, kLandscape);
            if (!loaded) return;
            Plat::SceneObject* t = host.scene().Find(kLandscape);
            terrain = t ? t->GetComponent<TerrainAdvanced>() : nullptr;
            if (terrain && tweak) tweak(*terrain);
        };
        o.onFrame = [&](Plat::Scene&, int) { return loaded && terrain; };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) { out = pixels; };
        if (Plat::Host::Run(o) != 0 || !loaded || !terrain) return false;
        if (const char* dir = std::getenv("CAELIX_TEST_PNG_DIR"))
            Plat::ImageFile::WritePng(std::string(dir) + "/moon_landscape_" + name + ".png", out.width, out.height,
                                      out.rgba);
        return true;
    }
};

struct Rgb {
    int r, g, b;
};

Rgb At(const Plat::ImageData& image, std::size_t pixel)
{
    return {image.rgba[pixel * 4], image.rgba[pixel * 4 + 1], image.rgba[pixel * 4 + 2]};
}

// The ground is drawn by the terrain's own cameras with the fog and ambient
// light the terrain sets for them: a blue fog turns the ground (and only the
// ground: the Moon's sphere around it is drawn by the view's cameras with the
// scene's settings) blue, and a white ambient light brightens it, whatever
// the Sun's height at the pole on the test's date. After the frame the scene's
// own settings stand again.
TEST_F(MainSceneMoonLandscapeGl, GroundIsDrawnUnderTheTerrainsFogAndAmbientLight)
{
    Plat::ImageData plain, fogged, bright;
    ASSERT_TRUE(Shoot(nullptr, "plain", plain));
    ASSERT_TRUE(Shoot(
        [](TerrainAdvanced& t) {
            t.enableFog = true;
            t.fogColor = t.fogColorOnSunRiseAndSet = t.fogColorNight = Plat::Color(0.0f, 0.0f, 1.0f, 1.0f);
            t.fogMode = Plat::FogMode::Linear;
            t.fogStartDistance = 0.0f;
            t.fogEndDistance = 2000.0f;
        },
        "fog", fogged));
    ASSERT_TRUE(
        Shoot([](TerrainAdvanced& t) { t.ambientColor = Plat::Color(1.0f, 1.0f, 1.0f, 1.0f); }, "ambient", bright));
    ASSERT_EQ(plain.rgba.size(), fogged.rgba.size());
    ASSERT_EQ(plain.rgba.size(), bright.rgba.size());

    // Ground pixels: those the fog turned blue.
    const std::size_t n = plain.rgba.size() / 4;
    std::size_t ground = 0, brighter = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Rgb f = At(fogged, i);
        if (!(f.b > 200 && f.r < 40 && f.g < 40)) continue;
        const Rgb p = At(plain, i);
        if (p.b > 150) continue;  // blue already: not the ground
        ++ground;
        const Rgb a = At(bright, i);
        if (a.r + a.g + a.b > p.r + p.g + p.b + 60) ++brighter;
    }
    // The landscape covers a good part of the frame from 5 km.
    EXPECT_GE(ground, n / 20) << "ground " << ground << " of " << n;
    EXPECT_GE(brighter * 10, ground * 9) << "brighter " << brighter << " of " << ground;
    // The terrain put the scene's settings back.
    EXPECT_FALSE(Plat::RenderSettings::fog());
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
