// A frame of the main scene rendered offscreen through OpenGL with the camera
// on the Moon: over its relief, 3 km above its mean surface, under a high
// Sun, looking level along the ground as the look mode does. The lit ground
// fills the picture from the horizon, where the sphere's curve puts it, down
// to the bottom row, and the airless sky above it stays dark. Skipped only
// when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "platform/host/Host.h"
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace Caelix::Program::Tests {
namespace {

// The camera stands this high above the Moon's mean surface.
constexpr float kHeight_m = 3000.0f;

// Mean channel level of the rows [y0, y1] (from the bottom).
double MeanOfRows(const Plat::ImageData& image, int y0, int y1)
{
    double sum = 0.0;
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
            ++n;
        }
    }
    return n ? sum / n : 0.0;
}

class MainSceneMoonSurfaceGl : public MainSceneGl {
protected:
    bool LoadOnTheMoon()
    {
        // A placeholder place near the Moon, set for real in the first frame.
        if (!Load(nlohmann::json{{"_sphere", {0.0, 0.0, 3.0}}, {"_space", 6}}, "Main/Elements/sun/earth/moon"))
            return false;
        // Looking about as the look mode does: the orbit mode keeps the
        // rotation it is given.
        std::vector<ViewAddons::ViewInteractOrbit*> orbits;
        for (std::size_t i = 0; i < host.scene().rootCount(); ++i)
            host.scene().GetRoot(i)->GetComponentsInChildren<ViewAddons::ViewInteractOrbit>(true, orbits);
        for (ViewAddons::ViewInteractOrbit* orbit : orbits)
            orbit->rotateTowardsCenter = ViewAddons::ViewInteractOrbit::RotateTowardsCenter::Never;
        return !orbits.empty() && view->elementsAll.bodyIDDict.count("moon") &&
               view->elementsAll.bodyIDDict.count("sun");
    }

    // Learns the direction from the Moon to the Sun in the focus frame from
    // the frame just drawn: the camera-space places are the negated view
    // positions, turned into the frame by the view's rotation.
    void LearnSunDirection()
    {
        Body* moon = view->elementsAll.bodyIDDict.at("moon");
        Body* sun = view->elementsAll.bodyIDDict.at("sun");
        const int space = sun->viewPosition().space();
        const Plat::Vector3 m = -moon->viewPosition().GetVector(space);
        const Plat::Vector3 su = -sun->viewPosition().vector();
        toSun = (view->target().rotation * (su - m)).normalized();
    }

    // Stands the camera `height` metres above the Moon's mean surface under
    // the Sun, looking level along the ground, its up toward the Sun (before
    // the Sun's direction is known, above the Moon's pole).
    void StandUnderTheSun(float height)
    {
        Body* moon = view->elementsAll.bodyIDDict.at("moon");
        const Plat::Vector3 up = toSun.sqrMagnitude() > 0.5f ? toSun : Plat::Vector3::up;
        Plat::Vector3 forward = Plat::Vector3::Cross(up, Plat::Vector3::up);
        if (forward.sqrMagnitude() < 1e-6f) forward = Plat::Vector3::Cross(up, Plat::Vector3::right);
        forward = forward.normalized();
        // The Moon's radius and the height in kilometres (exponent 3).
        const float r = moon->radius().GetSize(3);
        View::Target& t = view->target();
        t.position().Clear();
        t.position().space(3);
        t.position().vector(up * (r + height / 1000.0f));
        t.rotation = Plat::Quaternion::LookRotation(forward, up);
        radiusKm = r;
    }

    Plat::Vector3 toSun;
    float radiusKm = 0.0f;
};

TEST_F(MainSceneMoonSurfaceGl, GroundFillsThePictureUnderTheHorizonAndTheSkyAboveStaysDark)
{
    Plat::ImageData image;
    bool loaded = false;

    Plat::HostOptions o = Offscreen(8);
    o.onStart = [&](Plat::Scene&) { loaded = LoadOnTheMoon(); };
    o.onFrame = [&](Plat::Scene&, int) {
        // Again every frame, so no interaction moves it.
        if (loaded) StandUnderTheSun(kHeight_m);
        return loaded;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        if (toSun.sqrMagnitude() < 0.5f) LearnSunDirection();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    ASSERT_GT(radiusKm, 1700.0f);

    // The horizon dips acos(R / (R + h)) under the level line: about 3.4
    // degrees, 18 pixels under the middle row. Under it lit ground down to
    // the bottom row (the ground right under the camera); above it the black
    // sky, where only a few points of light and labels stand.
    const float dip = std::acos(radiusKm / (radiusKm + kHeight_m / 1000.0f));
    const float f = (kHeight * 0.5f) / std::tan(30.0f * 3.14159265f / 180.0f);
    const int horizon = kHeight / 2 - static_cast<int>(std::lround(f * std::tan(dip)));
    int firstGroundRow = -1;  // from the top
    for (int y = kHeight - 1; y >= 0 && firstGroundRow < 0; --y) {
        if (MeanOfRows(image, y, y) > 40.0) firstGroundRow = y;
    }
    EXPECT_NEAR(firstGroundRow, horizon, 12) << "horizon expected at row " << horizon;
    const double ground = MeanOfRows(image, 0, horizon - 15);
    const double sky = MeanOfRows(image, horizon + 15, kHeight - 1);
    EXPECT_GT(ground, 60.0) << "ground " << ground << ", sky " << sky;
    EXPECT_LT(sky, 15.0) << "ground " << ground << ", sky " << sky;
    EXPECT_GT(MeanOfRows(image, 0, 10), 60.0) << "the ground under the camera is cut away";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
