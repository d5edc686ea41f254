// Comet Encke near perihelion in the rendered main scene, seen from the side
// of its Sun line at 10^6, 10^7 and 10^8 m: the comet shows its model (nucleus,
// head glow and tail), the light the model adds (the picture with it less
// the picture once the model is switched off) lies on the side away from the
// Sun, and the picture is never washed out (the tail adds its light, and a
// part of it that would fill the view fades).

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/ModelComet.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/gfx/draw/ImageFile.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

// Day 8681 after 2000 January 1 (2023 October 8): Encke's perihelion
// (0.34 AU) by the scene's elements.
constexpr double kPerihelionDay = 8681.0;

class MainSceneCometGl : public MainSceneGl {
protected:
    bool LoadAtEncke()
    {
        if (!Load(nlohmann::json{{"_sphere", {0.0, 0.0, 3.0}}, {"_space", 6}}, "Main/Elements/sun/encke")) return false;
        engine->date->Pause();
        engine->date->SetJDate(kPerihelionDay);
        std::vector<ViewAddons::ViewInteractOrbit*> orbits;
        for (std::size_t i = 0; i < host.scene().rootCount(); ++i)
            host.scene().GetRoot(i)->GetComponentsInChildren<ViewAddons::ViewInteractOrbit>(true, orbits);
        for (ViewAddons::ViewInteractOrbit* orbit : orbits)
            orbit->rotateTowardsCenter = ViewAddons::ViewInteractOrbit::RotateTowardsCenter::Never;
        return !orbits.empty() && view->elementsAll.bodyIDDict.count("encke");
    }

    // The Sun's direction from the comet in the focus frame, from the frame
    // just drawn (camera-space places are the negated view positions).
    void LearnSunDirection()
    {
        Body* comet = view->elementsAll.bodyIDDict.at("encke");
        Body* sun = view->elementsAll.bodyIDDict.at("sun");
        const int space = sun->viewPosition().space();
        const Plat::Vector3 c = -comet->viewPosition().GetVector(space);
        const Plat::Vector3 s = -sun->viewPosition().vector();
        toSun = (view->target().rotation * (s - c)).normalized();
        const float au = 1.495978707e11f;
        sunDistanceAU = (s - c).magnitude() * std::pow(10.0f, static_cast<float>(space)) / au;
    }

    // The camera `distance` metres from the comet across its Sun line,
    // looking at it with the Sun to the left of the picture.
    void StandBeside(float distance)
    {
        const Plat::Vector3 sunLine = toSun.sqrMagnitude() > 0.5f ? toSun : Plat::Vector3::right;
        Plat::Vector3 side = Plat::Vector3::Cross(sunLine, Plat::Vector3::up);
        if (side.sqrMagnitude() < 1e-6f) side = Plat::Vector3::Cross(sunLine, Plat::Vector3::forward);
        side = side.normalized();
        const Plat::Vector3 up = Plat::Vector3::Cross(side, sunLine).normalized();
        View::Target& t = view->target();
        t.position().Clear();
        t.position().space(3);
        t.position().vector(side * (distance / 1000.0f));
        t.rotation = Plat::Quaternion::LookRotation(-side, up);
    }

    struct Shot {
        Plat::ImageData image;
        // The last frame after the body's model was switched off.
        Plat::ImageData without;
        Pixel comet;
        // The Sun's direction on the picture (x right, y up), unit length.
        float sunX = 0.0f, sunY = 0.0f;
        bool modelShown = false;
    };

    Shot Take(float distance)
    {
        Shot shot;
        bool loaded = false;
        constexpr int kOff = 12;
        Plat::HostOptions o = Offscreen(kOff + 4);
        o.onStart = [&](Plat::Scene&) { loaded = LoadAtEncke(); };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (loaded) StandBeside(distance);
            if (loaded && frame == kOff) view->elementsAll.bodyIDDict.at("encke")->enableModel = false;
            return loaded;
        };
        o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
            if (frame >= kOff) {
                shot.without = pixels;
                return;
            }
            shot.image = pixels;
            LearnSunDirection();
            Body* comet = view->elementsAll.bodyIDDict.at("encke");
            Body* sun = view->elementsAll.bodyIDDict.at("sun");
            shot.comet = Project(*comet, view->camera().fov);
            const Plat::Vector3 s = -sun->viewPosition().vector();
            const float len = std::hypot(s.x, s.y);
            if (len > 0.0f) {
                shot.sunX = s.x / len;
                shot.sunY = s.y / len;
            }
            ModelComet* model = comet->modelComet.get();
            shot.modelShown = model && model->sceneObject().activeInHierarchy();
        };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        EXPECT_TRUE(loaded);
        return shot;
    }

    Plat::Vector3 toSun;
    float sunDistanceAU = 0.0f;

    void Check(float distance)
    {
        const Shot shot = Take(distance);
        ASSERT_EQ(shot.image.width, kWidth);
        ASSERT_EQ(shot.without.width, kWidth);
        if (const char* dump = std::getenv("CAELIX_DUMP_COMET_PNG")) {
            Plat::ImageFile::WritePng(
                std::string(dump) + "/encke_" + std::to_string(static_cast<int>(distance)) + ".png", shot.image.width,
                shot.image.height, shot.image.rgba);
        }
        EXPECT_LT(sunDistanceAU, 0.45f) << "near perihelion";
        EXPECT_TRUE(shot.modelShown) << "the comet shows its model";
        ASSERT_TRUE(shot.comet.inFront);
        EXPECT_NEAR(shot.comet.x, kWidth * 0.5f, 2.0f);
        EXPECT_NEAR(shot.comet.y, kHeight * 0.5f, 2.0f);

        // Not washed out: a dark picture with few saturated pixels.
        int saturated = 0;
        double light = 0.0, towardSun = 0.0, awayFromSun = 0.0;
        for (int y = 0; y < shot.image.height; ++y) {
            for (int x = 0; x < shot.image.width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * shot.image.width + x) * 4;
                const int level = std::max({shot.image.rgba[i], shot.image.rgba[i + 1], shot.image.rgba[i + 2]});
                if (level >= 250) ++saturated;
                light += level;
                // The model's light on either side of the line across the Sun
                // direction through the head (the head itself, within 8
                // pixels, left out).
                const int added = std::max(
                    0, level - std::max({shot.without.rgba[i], shot.without.rgba[i + 1], shot.without.rgba[i + 2]}));
                const float dx = x - shot.comet.x, dy = y - shot.comet.y;
                if (std::hypot(dx, dy) < 8.0f) continue;
                const float along = dx * shot.sunX + dy * shot.sunY;
                if (along > 0.0f) towardSun += added;
                if (along < 0.0f) awayFromSun += added;
            }
        }
        const double pixels = static_cast<double>(shot.image.width) * shot.image.height;
        EXPECT_LT(saturated, pixels * 0.02) << "saturated pixels";
        EXPECT_LT(light / pixels, 90.0) << "mean level";
        EXPECT_GT(awayFromSun, towardSun * 1.5 + 5000.0)
            << "away " << awayFromSun << ", toward " << towardSun << ", Sun on the picture at " << shot.sunX << ", "
            << shot.sunY;
        EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    }
};

TEST_F(MainSceneCometGl, TailStreamsAwayFromTheSunWithoutWashingOutThePictureFrom1e6m) { Check(1.0e6f); }

TEST_F(MainSceneCometGl, TailStreamsAwayFromTheSunWithoutWashingOutThePictureFrom1e7m) { Check(1.0e7f); }

// From here the whole dense part of the tail is in view: its light adds up
// to a soft glow, not a string of white beads.
TEST_F(MainSceneCometGl, TailStreamsAwayFromTheSunWithoutWashingOutThePictureFrom1e8m) { Check(1.0e8f); }

}  // namespace
}  // namespace Caelix::Program::Tests
