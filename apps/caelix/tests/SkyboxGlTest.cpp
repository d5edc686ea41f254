// The Milky Way sky box of the main scene, rendered offscreen through
// OpenGL with its package offered in the running edition: from the Earth,
// the sky toward the galactic centre glows and the sky toward the north
// galactic pole stays dark, and the star field stands aside while the sky box
// is shown. Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/SkyViewGlKit.h"

#include "sky/Skybox.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Caelix::Program::Tests {
namespace {

class SkyboxGl : public SkyViewGl {
protected:
    // The picture's mean level outside the Earth's disc toward a sky
    // direction, with the sky box package offered in the main edition, and
    // whether the sky box stood in and the star field drew stars.
    double MeanLevelToward(float raHours, float deDegrees, bool& skyboxShown, bool& starsDrawn)
    {
        const auto offer = [](std::string& text) {
            return EditComponents(text, "Caelix.CaelixBundleExternal",
                                  [](nlohmann::json&, nlohmann::json& c) { c["fields"]["availableProjects"] = {0}; });
        };
        const Plat::ImageData image = RunToward(raHours, deDegrees, offer, [&] {
            Plat::SceneObject* s = host.scene().Find("Main/Elements/Skybox");
            auto* sky = s ? s->GetComponent<Stars::Skybox>() : nullptr;
            skyboxShown = sky && sky->IsSkyboxEnabledAndValid();
            Plat::SceneObject* g = host.scene().Find("Main/Elements/Stars");
            auto* group = g ? g->GetComponent<Stars::StarsGroup>() : nullptr;
            starsDrawn = group && group->stars.quadCount() > 0;
        });
        // The middle holds the Earth: measure a frame around it.
        double sum = 0.0;
        long n = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (std::abs(x - kWidth / 2) < kHeight / 4 && std::abs(y - kHeight / 2) < kHeight / 4) continue;
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
                ++n;
            }
        }
        return n ? sum / static_cast<double>(n) : 0.0;
    }
};

TEST_F(SkyboxGl, MilkyWayGlowsTowardTheGalacticCentreAndNotTowardTheGalacticPole)
{
    bool shown = false;
    bool stars = true;
    const double centre = MeanLevelToward(17.761f, -29.008f, shown, stars);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(stars);
    const double pole = MeanLevelToward(12.857f, 27.128f, shown, stars);
    EXPECT_TRUE(shown);
    EXPECT_GT(centre, 10.0) << "toward the galactic centre";
    EXPECT_LT(pole, 5.0) << "toward the north galactic pole";
    EXPECT_GT(centre, pole * 3.0) << centre << " against " << pole;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
