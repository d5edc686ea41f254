// The Control main scene rendered offscreen: the Sun and the Earth show
// where the camera sees their balls, and the background elsewhere.

#include <gtest/gtest.h>

#include "control/render/ControlMainScene.h"
#include "control/render/SolarSystemSketch.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "testing/LogCapture.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;

class ControlMainSceneGl : public Plat::Testing::OffscreenGlTest {};

// The run polls frame by frame until the Earth's pixel turns blue; the colours are then checked on
// the last picture kept, at the screen points stored by the last poll.
TEST_F(ControlMainSceneGl, TheBodiesAreDrawnWhereTheirOrbitsPlaceThem)
{
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    // Capturing starts before the run, so lines logged while the scene is built count in the
    // checks at the end.
    Plat::Testing::LogCapture log;
    Plat::ImageData image;
    // Camera and sketch belong to the scene, which onStop destroys, so neither pointer may be used
    // after the run; the screen points are kept as values for that reason.
    Plat::Camera* camera = nullptr;
    SolarSystemSketch* sketch = nullptr;
    Plat::Vector3 sun, earth, jupiter, empty;

    Plat::HostOptions o;
    o.width = 320;
    o.height = 240;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 1000;
    o.outputFolder = (host.dataFolder() / "frames").string();
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        BuildControlMainScene(s);
        camera = s.Find("SolarSystemCamera")->GetComponent<Plat::Camera>();
        sketch = s.Find("SolarSystemSketch")->GetComponent<SolarSystemSketch>();
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    // Until a frame shows the placed bodies (a generous limit, no fixed count).
    o.onFrame = [&](Plat::Scene&, int) {
        // True asks for another frame. Leaving here keeps the lookups below from running before 46
        // bodies are placed and a picture has arrived.
        if (sketch == nullptr || sketch->placedCount() < 46 || image.width == 0) return true;
        SCSolarSystem* system = Control::A->solarSystem.get();
        sun = camera->WorldToScreenPoint(sketch->SketchPosition(*system->Find("Sun")));
        earth = camera->WorldToScreenPoint(sketch->SketchPosition(*system->Find("Earth")));
        jupiter = camera->WorldToScreenPoint(sketch->SketchPosition(*system->Find("Jupiter")));
        const Plat::Testing::Rgba e = PixelAt(image, earth);
        // A pixel of (40, 90, 200) ends the run, while black (0, 0, 0) keeps it going. The bounds
        // match the Earth's checks after the run.
        return !(e.b > 150 && e.r < 120);
    };
    // The scene's device resources go back while the device is current.
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_GT(image.width, 0);

    const Plat::Testing::Rgba s = PixelAt(image, sun);
    EXPECT_GT(s.r, 200);
    EXPECT_GT(s.g, 160);
    const Plat::Testing::Rgba e = PixelAt(image, earth);
    EXPECT_GT(e.b, 150);
    EXPECT_LT(e.r, 120);
    const Plat::Testing::Rgba j = PixelAt(image, jupiter);
    EXPECT_GT(j.r, 150);
    // Red must also exceed blue, so an even grey such as (200, 200, 200) fails.
    EXPECT_GT(j.r, j.b);
    // A corner of the picture is the background.
    const Plat::Testing::Rgba corner = PixelAt(image, {2.0f, 2.0f, 0.0f});
    // The sum leaves room for a nearly black background: (10, 10, 15) gives 35 and passes.
    EXPECT_LT(corner.r + corner.g + corner.b, 40);
    EXPECT_GE(log.CountContaining("Control: day "), 1u);
    EXPECT_GE(log.CountContaining("46 bodies placed"), 1u);
}

}  // namespace
