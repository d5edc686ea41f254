// The first picture of a globe is its map: from the main scene's start view,
// once the start-up preload of the bodies' smallest packages has finished,
// the camera jumps next to the Earth, and in the very first frame the globe
// is drawn its day side already shows ocean and land (the resident 128-pixel
// map), not one flat colour while the package of the quality loads.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/Model.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/gfx/draw/ImageFile.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

class MainSceneFirstMapGl : public MainSceneGl {};

TEST_F(MainSceneFirstMapGl, EarthShowsItsMapInTheFirstFrameItIsDrawn)
{
    Plat::ImageData first;
    Pixel earth;
    int discRadius = 0;
    Plat::Vector2 toSun;
    bool loaded = false, jumped = false, preloaded = false, dotBefore = false;
    int jumpFrame = -1, firstFrame = -1;

    Plat::HostOptions o = Offscreen(1600);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        ControlSKV3AssetsPreloader* preloader = ControlSKV3AssetsPreloader::Instance();
        const bool ready = preloader && preloader->_preloadStarted && preloader->preloadFinished();
        // Once the preload has finished (else late, to show what a globe
        // looks like without it).
        if (!jumped && (ready || frame == 1500)) {
            preloaded = ready;
            jumped = true;
            jumpFrame = frame;
            Body* b = view->elementsAll.bodyIDDict.at("earth");
            dotBefore = !b->model->sceneObject().activeInHierarchy();
            view->target().focus().SetElement(b);
            view->target().position().SetSphere(270.0f, 15.0f, 3.2f);
            view->target().position().space(7);
            view->target().SetRotationTowardsCenter();
        }
        // Stop once the first frame with the globe is read.
        return firstFrame < 0;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (!jumped || firstFrame >= 0) return;
        Body* b = view->elementsAll.bodyIDDict.at("earth");
        if (!b->model || !b->model->sceneObject().activeInHierarchy()) return;
        firstFrame = frame;
        first = pixels;
        Body* sun = view->elementsAll.bodyIDDict.at("sun");
        earth = Project(*b, view->camera().fov);
        const int s = b->viewPosition().space();
        const float d = b->viewPosition().vector().magnitude();
        const float r = b->radius().GetSize(s);
        const float f = (kHeight * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
        discRadius = d > r ? static_cast<int>(f * r / std::sqrt(d * d - r * r)) : 0;
        const Plat::Vector3 e = -b->viewPosition().GetVector(s + 4);
        const Plat::Vector3 su = -sun->viewPosition().GetVector(s + 4);
        toSun = Plat::Vector2{su.x - e.x, su.y - e.y}.normalized();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(preloaded) << "the preload finished within the run, jump at frame " << jumpFrame;
    EXPECT_TRUE(dotBefore) << "no globe before the jump";
    ASSERT_GE(firstFrame, 0) << "the globe was drawn after the jump";
    EXPECT_LE(firstFrame - jumpFrame, 1);
    if (const char* dump = std::getenv("CAELIX_DUMP_FIRST_MAP_PNG")) {
        Plat::ImageFile::WritePng(std::string(dump) + "/first_map.png", first.width, first.height, first.rgba);
    }
    ASSERT_TRUE(earth.inFront);
    ASSERT_GT(discRadius, 20);

    // On the day side: ocean (blue over red) and land or cloud (not blue)
    // both, as only a map gives.
    int ocean = 0, other = 0;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            const float dx = x - earth.x, dy = y - earth.y;
            if (dx * dx + dy * dy > 0.8f * discRadius * discRadius) continue;
            if ((dx * toSun.x + dy * toSun.y) / discRadius < 0.3f) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * first.width + x) * 4;
            const int r = first.rgba[i], g = first.rgba[i + 1], b = first.rgba[i + 2];
            if (std::max({r, g, b}) < 40) continue;
            if (b > r + 25)
                ++ocean;
            else if (r + 10 >= b)
                ++other;
        }
    }
    EXPECT_GT(ocean, 30) << "ocean pixels; land or cloud " << other;
    EXPECT_GT(other, 30) << "land or cloud pixels; ocean " << ocean;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
