// The Sun near in the rendered main scene: once its package has loaded, its
// prominences (the picture the texture converter draws) light the sky just
// outside the limb, beyond what the corona alone gives there: switching the
// prominence effect off takes that light away.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/Model.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/gfx/draw/ImageFile.h"
#include "render/ModelStar.h"
#include "render/SpaceEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

class MainSceneSunGl : public MainSceneGl {};

// The pixels of the ring between r0 and r1 pixels whose brightest channel
// is at least 15 higher in `a` than in `b`.
int BrighterIn(const Plat::ImageData& a, const Plat::ImageData& b, const Pixel& c, float r0, float r1)
{
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const float d = std::hypot(x - c.x, y - c.y);
            if (d < r0 || d > r1) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            const int la = std::max({a.rgba[i], a.rgba[i + 1], a.rgba[i + 2]});
            const int lb = std::max({b.rgba[i], b.rgba[i + 1], b.rgba[i + 2]});
            if (la >= lb + 15) ++n;
        }
    }
    return n;
}

TEST_F(MainSceneSunGl, ProminencesLightTheSkyJustOutsideTheLimb)
{
    Plat::ImageData with, without;
    Pixel sun;
    int discRadius = 0;
    bool loaded = false;
    constexpr int kOff = 90;
    SpaceProminence* prominence = nullptr;
    Plat::HostOptions o = Offscreen(kOff + 4);
    o.onStart = [&](Plat::Scene&) {
        // Six solar radii out.
        loaded = Load(nlohmann::json{{"_sphere", {200.0, 20.0, 4.2}}, {"_space", 9}}, "Main/Elements/sun");
        if (!loaded) return;
        Body* b = view->elementsAll.bodyIDDict.at("sun");
        prominence = b->model ? b->model->sceneObject().GetComponent<SpaceProminence>() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (loaded && prominence && frame == kOff) {
            if (auto* star = dynamic_cast<ModelStar*>(view->elementsAll.bodyIDDict.at("sun")->model.get()))
                star->enableProminence = false;
        }
        return loaded && prominence;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        (frame < kOff ? with : without) = pixels;
        Body* b = view->elementsAll.bodyIDDict.at("sun");
        sun = Project(*b, view->camera().fov);
        discRadius = DiscRadius(*b, view->camera().fov);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(prominence, nullptr) << "the Sun's model carries a prominence effect";
    ASSERT_EQ(with.width, kWidth);
    ASSERT_EQ(without.width, kWidth);
    ASSERT_GT(discRadius, 20);
    if (const char* dump = std::getenv("CAELIX_DUMP_SUN_PNG")) {
        Plat::ImageFile::WritePng(std::string(dump) + "/sun_prominences.png", with.width, with.height, with.rgba);
    }
    const float r = static_cast<float>(discRadius);
    const int lit = BrighterIn(with, without, sun, 1.02f * r, 1.25f * r);
    const int unlit = BrighterIn(without, with, sun, 1.02f * r, 1.25f * r);
    EXPECT_GT(lit, 40) << "pixels the prominences light; the other way " << unlit;
    EXPECT_LT(unlit, 5);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
