// Uranus's ring in the main scene with the body package the build makes,
// rendered offscreen through OpenGL: from five planet radii above the pole
// (which faces the Sun in these years) the band of the rings, 1.64 to 2
// radii from the centre, shows its lines above the black sky beside it. The
// package's strip holds single-texel rings that filtering turned to black. Skipped only
// when no GL context can be made on the machine.

#include "apps/caelix/tests/SkyViewGlKit.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Program::Tests {
namespace {

class UranusRingGl : public SkyViewGl {};

TEST_F(UranusRingGl, TheRingShowsFromAFewPlanetRadii)
{
    // Uranus's north pole (IAU: RA 257.31 degrees, Dec -15.18) in the
    // program's frame, five radii (25,559 km) out.
    const Plat::Vector3 pole = Stars::StarsData::ConvertRaDeToPosition3D(257.311f / 15.0f, -15.175f);
    const float out8 = 5.0f * 2.5559e7f / 1e8f;
    const nlohmann::json position{{"_vector", {pole.x * out8, pole.y * out8, pole.z * out8}}, {"_space", 8}};
    Pixel centre;
    int discPx = 0;
    const Plat::ImageData image = RunFrom(
        position, "Main/Elements/sun/uranus", nullptr,
        [&] {
            Plat::SceneObject* o = host.scene().Find("Main/Elements/sun/uranus");
            Element* e = o ? o->GetComponent<Body>() : nullptr;
            if (e && view) {
                centre = Project(*e, view->camera().fov);
                discPx = DiscRadius(*e, view->camera().fov);
            }
        },
        90);
    ASSERT_TRUE(centre.inFront);
    ASSERT_GT(discPx, 40);
    // Mean light of the pixels between two radii (in planet radii).
    auto band = [&](float inner, float outer) {
        double sum = 0.0;
        long count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const float d = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) / static_cast<float>(discPx);
                if (d < inner || d >= outer) continue;
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
                ++count;
            }
        return count ? sum / static_cast<double>(count) : -1.0;
    };
    const double rings = band(1.6f, 2.05f), beyond = band(2.2f, 2.6f);
    // The rings are seen small (a pixel covers dozens of texels): a faint band
    // of lines, mean about 5, against 0.01 when filtering blackened them.
    EXPECT_GT(rings, beyond + 2.0) << "rings " << rings << ", sky beyond " << beyond;
    long lit = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float d = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) / static_cast<float>(discPx);
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            if (d >= 1.6f && d < 2.05f && image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 45) ++lit;
        }
    EXPECT_GT(lit, 500) << "pixels of the ring lines";
}

}  // namespace
}  // namespace Caelix::Program::Tests
