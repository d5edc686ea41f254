// The Milky Way sky box of the main scene, rendered offscreen through
// OpenGL with its package offered in the running edition: from the Earth,
// the sky toward the galactic centre glows and the sky toward the north
// galactic pole stays dark, and the star field stands aside while the sky box
// is shown. Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/SkyViewGlKit.h"

#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"
#include "sky/Skybox.h"
#include "startup/content/CaelixBundles.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <span>
#include <vector>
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

// The same sky from a copy of the package kept in the data folder (the
// program without its packed copy), and from a damaged kept copy, which is
// refused, fetched again from the content server and drawn.
TEST_F(SkyboxGl, TheMilkyWayGlowsTheSameFromAKeptCopyAndFromADamagedOneFetchedAgain)
{
    bool shown = false;
    bool stars = true;
    const double packed = MeanLevelToward(17.761f, -29.008f, shown, stars);
    ASSERT_TRUE(shown);
    const std::string relative = "Skybox/skyboxmilkywaynasa_android.bundle";
    const auto file = Plat::PackedData::Resolve(relative);
    ASSERT_TRUE(file);
    const auto bytes = Plat::FileIO::ReadBytes(*file);
    ASSERT_TRUE(bytes && !bytes->empty());
    std::vector<std::filesystem::path> roots;
    for (const auto& r : Plat::PackedData::BuildRoots())
        if (!std::filesystem::exists(r / relative)) roots.push_back(r);
    Plat::PackedData::SetRoots(roots);
    ASSERT_FALSE(Plat::PackedData::Exists(relative));
    const std::string url = CaelixBundles::GetPath(relative, CaelixBundles::Source::Cloud);
    host.web().Add(url, Plat::FakeReply::Body(200, std::string(bytes->begin(), bytes->end())));
    const std::filesystem::path kept = host.dataFolder() / relative;

    ASSERT_TRUE(Plat::FileIO::WriteAtomic(kept, *bytes));
    const double fromKept = MeanLevelToward(17.761f, -29.008f, shown, stars);
    EXPECT_TRUE(shown) << "from the kept copy";
    EXPECT_NEAR(fromKept, packed, 0.5);
    EXPECT_TRUE(host.web().requestedUrls().empty());

    ASSERT_TRUE(Plat::FileIO::WriteAtomic(kept, std::span(bytes->data(), bytes->size() / 2)));
    const double fetched = MeanLevelToward(17.761f, -29.008f, shown, stars);
    EXPECT_TRUE(shown) << "after the damaged copy was fetched again\n" << logs.Dump();
    EXPECT_NEAR(fetched, packed, 0.5);
    EXPECT_EQ(host.web().requestedUrls().size(), 1u);
    EXPECT_EQ(Plat::FileIO::ReadBytes(kept), bytes);
    EXPECT_EQ(logs.CountContaining("Content package copy refused; it is fetched again"), 1u);
}

}  // namespace
}  // namespace Caelix::Program::Tests
