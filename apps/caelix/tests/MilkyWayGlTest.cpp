// The Milky Way's face-on picture in the main scene, rendered offscreen
// through OpenGL: from 50 kpc above the galactic plane, looking down at the
// centre, the picture lights the disc where the Galaxy projects, brighter in
// the bulge than in the outer disc; from the Earth's orbit, looking down at
// the plane toward the south galactic pole, nothing of it is drawn and its
// package is never read. Skipped only when no GL context can be made.

#include "apps/caelix/tests/SkyViewGlKit.h"

#include "engine/ViewCamera.h"
#include "platform/core/Transform.h"
#include "sky/DSO.h"
#include "sky/DSOPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Caelix::Program::Tests {
namespace {

constexpr const char* kQuad = "Main/Elements/MilkyWay/Quad";
constexpr const char* kNoPackage = "DSO/none.bundle";

class MilkyWayGl : public SkyViewGl {
protected:
    void WaitForWorkers() override
    {
        if (DeepSpace::GalaxyPicture* p = Picture()) p->WaitLoaded();
    }

    DeepSpace::GalaxyPicture* Picture()
    {
        Plat::SceneObject* o = host.scene().Find(kQuad);
        return o ? o->GetComponent<DeepSpace::GalaxyPicture>() : nullptr;
    }

    // A scene edit giving the picture a package that does not exist
    // (`picture` false), or none.
    static std::function<bool(std::string&)> Edit(bool picture)
    {
        return [picture](std::string& text) {
            return picture ||
                   EditComponents(text, "Caelix.DeepSpace.GalaxyPicture",
                                  [](nlohmann::json&, nlohmann::json& c) { c["fields"]["package"] = kNoPackage; });
        };
    }

    // A few frames with the camera 50 kpc above the Galaxy's centre on the
    // north galactic pole's side, looking at the centre.
    Plat::ImageData RunAboveTheGalaxy(bool picture, const std::string& focus = "Main/Elements/MilkyWay")
    {
        const Plat::Vector3 pole = Stars::StarsData::ConvertRaDeToPosition3D(12.857306, 27.128333);
        const float kpc21 = 3.0856776e19f / 1e21f;
        const nlohmann::json position{
            {"_vector", {pole.x * 50.0f * kpc21, pole.y * 50.0f * kpc21, pole.z * 50.0f * kpc21}}, {"_space", 21}};
        return RunFrom(
            position, focus, Edit(picture),
            [&] {
                Plat::SceneObject* g = host.scene().Find("Main/Elements/MilkyWay");
                Element* e = g ? g->GetComponent<DeepSpace::Galaxy>() : nullptr;
                if (e && view) {
                    centre = Project(*e, view->camera().fov);
                    const float f = (kHeight * 0.5f) / std::tan(view->camera().fov * 0.5f * 3.14159265f / 180.0f);
                    pixelsPerKpc = f / 50.0f;
                }
                DeepSpace::GalaxyPicture* p = Picture();
                quads = p ? p->quadCount() : -1;
            },
            8);
    }

    // Mean of the three channels over the pixels from `inner` to `outer`
    // kpc of the centre.
    double Ring(const Plat::ImageData& image, float inner, float outer) const
    {
        double sum = 0.0;
        long count = 0;
        const float r0 = inner * pixelsPerKpc, r1 = outer * pixelsPerKpc;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const float d = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y);
                if (d < r0 || d >= r1) continue;
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
                ++count;
            }
        return count ? sum / static_cast<double>(count) : -1.0;
    }

    Pixel centre;
    float pixelsPerKpc = 0.0f;
    int quads = -1;
};

TEST_F(MilkyWayGl, FromFiftyKiloparsecsAboveThePlaneThePictureLightsTheDiscBrightestInTheBulge)
{
    const Plat::ImageData with = RunAboveTheGalaxy(true);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    EXPECT_EQ(quads, 1);
    ASSERT_TRUE(centre.inFront);
    EXPECT_NEAR(centre.x, kWidth * 0.5f, 2.0f);
    EXPECT_NEAR(centre.y, kHeight * 0.5f, 2.0f);
    // The disc (15 kpc) fits the screen: about 4 pixels a kiloparsec.
    ASSERT_GT(pixelsPerKpc, 3.0f);
    ASSERT_LT(15.0f * pixelsPerKpc, kHeight * 0.5f);
    const double bulge = Ring(with, 0.0f, 1.0f), outer = Ring(with, 10.0f, 13.0f), beyond = Ring(with, 16.0f, 20.0f);

    logs.Clear();
    const Plat::ImageData without = RunAboveTheGalaxy(false);
    EXPECT_EQ(quads, 0);
    const double bulge0 = Ring(without, 0.0f, 1.0f), outer0 = Ring(without, 10.0f, 13.0f);
    const double beyond0 = Ring(without, 16.0f, 20.0f);
    // The picture's own light: strong in the bulge, less but clearly there
    // in the outer disc, nothing beyond the 15 kpc edge.
    EXPECT_GT(bulge - bulge0, 120.0) << bulge << " against " << bulge0;
    EXPECT_GT(outer - outer0, 4.0) << outer << " against " << outer0;
    EXPECT_GT(bulge - bulge0, 4.0 * (outer - outer0));
    EXPECT_NEAR(beyond, beyond0, 0.5);
}

// The same look with the Earth as the focus (as the intro's flight out and
// the farthest zoom have it): the galaxy is reached from the Earth through
// the Sun, and drawn; nothing logs that no element was visible.
TEST_F(MilkyWayGl, FromFiftyKiloparsecsAboveTheEarthTheGalaxyIsDrawnToo)
{
    // The Earth's own offset from the galaxy's frame is nothing at this
    // scale: the camera stands where it stood above the galaxy's centre,
    // now measured from the Earth.
    const Plat::ImageData image = RunAboveTheGalaxy(true, "Main/Elements/sun/earth");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    EXPECT_FALSE(logs.Contains("No View Elements Visible!"));
    EXPECT_EQ(quads, 1);
    ASSERT_TRUE(centre.inFront);
    const double bulge = Ring(image, 0.0f, 1.0f), beyond = Ring(image, 16.0f, 20.0f);
    EXPECT_GT(bulge - beyond, 100.0) << bulge << " against " << beyond;
}

TEST_F(MilkyWayGl, FromTheEarthsOrbitNothingOfItIsDrawnAndItsPictureIsNeverRead)
{
    // Toward the south galactic pole: the Sun stands above the plane, so a
    // picture drawn there would cover the whole view.
    const float sgpRa = 0.857306f, sgpDe = -27.128333f;
    bool quadSeenOn = false;
    const auto watch = [&] {
        Plat::SceneObject* q = host.scene().Find(kQuad);
        quadSeenOn = quadSeenOn || !q || q->activeInHierarchy();
    };
    const Plat::ImageData with = RunToward(sgpRa, sgpDe, Edit(true), watch);
    EXPECT_FALSE(quadSeenOn);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    // A package that is not there is never looked for: no error either.
    const Plat::ImageData without = RunToward(sgpRa, sgpDe, Edit(false), watch);
    EXPECT_FALSE(quadSeenOn);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    EXPECT_NEAR(MeanLevel(with), MeanLevel(without), 0.5);
}

}  // namespace
}  // namespace Caelix::Program::Tests
