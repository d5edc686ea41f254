// The schematic mode of the main scene rendered offscreen through OpenGL
// from the solar-system overview (the Sun in the middle, the camera 4 AU out
// at 30 degrees above the ecliptic): with the sizes schematic and the
// planets on their evenly spaced row (distance factor 1), all eight planets
// are drawn on screen at once. The date is held so the picture does not depend on the day the
// test runs. Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "view_addons/enablers/Schematizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace Caelix::Program::Tests {
namespace {

constexpr std::array<const char*, 8> kPlanets = {"mercury", "venus",  "earth",  "mars",
                                                 "jupiter", "saturn", "uranus", "neptune"};
constexpr float kAU = 1.495978707f;  // x 10^11 m

class MainSceneSchematicGl : public MainSceneGl {};

TEST_F(MainSceneSchematicGl, AllEightPlanetsAreDrawnOnScreenFromTheSolarSystemOverview)
{
    Plat::ImageData image;
    std::array<Pixel, 8> at{};
    std::array<int, 8> discRadius{};
    bool loaded = false;
    ViewAddons::Schematizer* schem = nullptr;

    Plat::HostOptions o = Offscreen(6);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        if (!loaded) return;
        engine->date->Pause();
        engine->date->SetJDate(2461041.5);  // 2026 January 1, 0 h
        view->target().focus().SetElement(view->elementsAll.bodyIDDict.at("sun"));
        view->target().position().SetSphere(0.0f, 30.0f, 4.0f * kAU);
        view->target().position().space(11);
        view->target().SetRotationTowardsCenter();
        Plat::SceneObject* s = host.scene().Find("Main/Engine/View/Addons/Schematizer");
        schem = s ? s->GetComponent<ViewAddons::Schematizer>() : nullptr;
        if (!schem) return;
        s->SetActive(true);
        schem->SchematizeSizes(1.0f, false);
        schem->SchematizeDistances(1.0f, false);
    };
    o.onFrame = [&](Plat::Scene&, int) { return loaded && schem; };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        const float fov = view->camera().fov;
        for (std::size_t i = 0; i < kPlanets.size(); ++i) {
            Body* b = view->elementsAll.bodyIDDict.at(kPlanets[i]);
            at[i] = Project(*b, fov);
            discRadius[i] = DiscRadius(*b, fov);
        }
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(schem, nullptr);
    ASSERT_EQ(image.width, kWidth);

    for (std::size_t i = 0; i < kPlanets.size(); ++i) {
        SCOPED_TRACE(kPlanets[i]);
        const Pixel& p = at[i];
        ASSERT_TRUE(p.inFront);
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LT(p.x, static_cast<float>(kWidth));
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LT(p.y, static_cast<float>(kHeight));
        // A schematic disc several pixels wide; the planets between the
        // camera and the Sun show mostly their night side, so the disc's
        // lit limb is looked for.
        EXPECT_GE(discRadius[i], 3);
        EXPECT_GE(BrightestNear(image, p, discRadius[i] + 1), 60) << "at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
