// The Control main scene rendered offscreen: the Sun at the centre of the
// heliocentric picture, Jupiter with its banded map, the asteroid belt's
// ring between Mars and Jupiter and empty space inside it, and the log line
// that counts the bodies drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "control/render/ControlMainScene.h"
#include "control/render/solar/AsteroidBelt.h"
#include "control/render/solar/CubeSphere.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/storage/PackedData.h"
#include "startup/base/StartupBaseComponents.h"
#include "testing/LogCapture.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

int Sum(const Rgba& c) { return c.r + c.g + c.b; }

class ControlMainSceneGl : public Plat::Testing::OffscreenGlTest {};

TEST_F(ControlMainSceneGl, TheHeliocentricPictureShowsTheSunThePlanetsMapsAndTheBelt)
{
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    Caelix::RegisterStartupBaseTemplates(host.templates());
    Plat::PackedData::SetRoots({std::string(CAELIX_SOURCE_DIR) + "/content",
                                std::string(CAELIX_BUILD_DIR) + "/generated/content"});
    Plat::Testing::LogCapture log;
    Plat::ImageData image;
    Plat::Camera* camera = nullptr;
    SphereBody* jupiter = nullptr;
    int drawnAfterMaps = -1;
    Rgba sun, jupiterPixel, corner;
    int beltLit = 0, gapLit = 0;

    Plat::HostOptions o;
    o.width = 640;
    o.height = 360;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 1500;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        BuildControlMainScene(s);
        camera = s.Find("Control/SolarSystemCamera")->GetComponent<Plat::Camera>();
        jupiter = static_cast<SphereBody*>(Control::A->solarSystem->Jupiter->ModelSphere.get());
    };
    // Until two frames are drawn after Jupiter's map arrived; then the
    // belts are switched off and two more frames drawn. The belt is what
    // changes between the two pictures (the orbit lines and the labels
    // cross its rings and the gap inside it alike).
    Plat::ImageData withBelt;
    int drawnWithoutBelt = -1;
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        if (drawnAfterMaps >= 0) ++drawnAfterMaps;
        if (drawnWithoutBelt >= 0) ++drawnWithoutBelt;
    };
    auto ring = [&](const Plat::ImageData& a, const Plat::ImageData& b, float r) {
        int lit = 0;
        for (int i = 0; i < 720; ++i) {
            const float t = static_cast<float>(i) * std::numbers::pi_v<float> / 360.0f;
            const Plat::Vector3 p = camera->WorldToScreenPoint(Plat::Vector3{std::cos(t), 0.0f, std::sin(t)} * r);
            if (Sum(PixelAt(a, p)) - Sum(PixelAt(b, p)) > 30) ++lit;
        }
        return lit;
    };
    o.onFrame = [&](Plat::Scene&, int) {
        const Plat::Material* m = jupiter->materials[0].get();
        if (drawnAfterMaps < 0 && m != nullptr && m->GetTexture("_MainTex")) drawnAfterMaps = 0;
        if (drawnAfterMaps < 2) return true;
        if (drawnWithoutBelt < 0) {
            sun = PixelAt(image, camera->WorldToScreenPoint(Plat::Vector3::zero));
            jupiterPixel = PixelAt(image, camera->WorldToScreenPoint(jupiter->transform().position()));
            corner = PixelAt(image, {2.0f, 2.0f, 0.0f});
            withBelt = image;
            Control::A->solarSystem->asteroidBelt->SetActive(false);
            Control::A->solarSystem->kuiperBelt->SetActive(false);
            drawnWithoutBelt = 0;
            return true;
        }
        if (drawnWithoutBelt < 2) return true;
        // Points on four rings across the belt (2.4 to 3 AU) and on two
        // empty rings inside it (beyond Mars's aphelion and drawn size),
        // counted twice to weigh the same.
        for (const float r : {2.4f, 2.6f, 2.8f, 3.0f}) beltLit += ring(withBelt, image, r);
        for (const float r : {1.8f, 1.9f}) gapLit += 2 * ring(withBelt, image, r);
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    Plat::PackedData::SetRoots({});
    ASSERT_GE(drawnAfterMaps, 2) << "Jupiter's map never arrived";

    EXPECT_GT(sun.r, 200);
    EXPECT_GT(sun.g, 150);
    // Jupiter's bands: warm and lit, not the white of a face without a map.
    EXPECT_GT(Sum(jupiterPixel), 150);
    EXPECT_GT(jupiterPixel.r, jupiterPixel.b + 15) << jupiterPixel.r << " " << jupiterPixel.g << " " << jupiterPixel.b;
    EXPECT_LT(Sum(corner), 40);
    EXPECT_GT(beltLit, 3 * gapLit + 20) << beltLit << " belt points lit, " << gapLit << " inside it";
    EXPECT_GE(log.CountContaining("46 bodies placed"), 1u);
}

}  // namespace
