// The Milky Way sky box of the main scene, rendered offscreen through
// OpenGL with its package offered in the running edition: from the Earth,
// the sky toward the galactic centre glows and the sky toward the north
// galactic pole stays dark, and the star field stands aside while the sky box
// is shown. Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/CaelixBundleExternal.h"
#include "platform/host/Host.h"
#include "sky/Skybox.h"
#include "sky/StarsGroup.h"
#include "startup/PackedBundleLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Caelix::Program::Tests {
namespace {

// The main scene with the sky box package offered in the main edition.
bool OfferSkybox(std::string& text)
{
    nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
    if (scene.is_discarded()) return false;
    bool found = false;
    auto walk = [&](auto&& self, nlohmann::json& object) -> void {
        if (!object.is_object()) return;
        if (object.contains("components")) {
            for (nlohmann::json& c : object["components"]) {
                if (c.value("type", "") == "Caelix.CaelixBundleExternal") {
                    c["fields"]["availableProjects"] = {0};
                    found = true;
                }
            }
        }
        if (object.contains("children"))
            for (nlohmann::json& child : object["children"]) self(self, child);
    };
    for (nlohmann::json& o : scene["objects"]) walk(walk, o);
    text = scene.dump();
    return found;
}

class SkyboxGl : public MainSceneGl {
protected:
    // One run looking at the Earth from 30,000 km on the far side from a sky
    // direction (RA hours, Dec degrees): the picture's mean level outside the
    // Earth's disc, and whether the sky box stood in.
    double MeanLevelToward(float raHours, float deDegrees, bool& skyboxShown, bool& starsDrawn)
    {
        PackedBundleLoader loader;
        CaelixBundleExternal::loader = &loader;
        const Plat::Vector3 d = Stars::StarsData::ConvertRaDeToPosition3D(raHours, deDegrees);
        const nlohmann::json position{{"_vector", {-d.x * 3.0f, -d.y * 3.0f, -d.z * 3.0f}}, {"_space", 7}};
        Plat::ImageData image;
        bool loaded = false;
        Plat::HostOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.mode = Plat::HostMode::Offscreen;
        o.frameCount = 6;
        o.scene = &host.scene();
        o.onStart = [&](Plat::Scene&) {
            RegisterEverything(host.registry(), host.templates());
            std::string text = ReadMainScene();
            loaded = LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content") &&
                     WithViewPosition(text, position) && OfferSkybox(text) && host.LoadSceneText(text);
        };
        o.onFrame = [&](Plat::Scene&, int) {
            // The package is read on a worker; the next frame takes it.
            loader.WaitAll();
            return loaded;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            image = pixels;
            Plat::SceneObject* s = host.scene().Find("Main/Elements/Skybox");
            auto* sky = s ? s->GetComponent<Stars::Skybox>() : nullptr;
            skyboxShown = sky && sky->IsSkyboxEnabledAndValid();
            Plat::SceneObject* g = host.scene().Find("Main/Elements/Stars");
            auto* group = g ? g->GetComponent<Stars::StarsGroup>() : nullptr;
            starsDrawn = group && group->stars.quadCount() > 0;
        };
        o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        CaelixBundleExternal::loader = nullptr;
        EXPECT_TRUE(loaded);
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
