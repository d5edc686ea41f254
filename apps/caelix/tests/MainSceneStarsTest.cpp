// The main scene's star group with the catalogue the build makes, as the
// program runs it: its first attach reads the catalogue once, the
// constellation data converted beside it and the spectral reference rows
// the scene sets on the group's own object.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

class MainSceneStars : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    }
    void TearDown() override
    {
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneTest::TearDown();
    }
    Stars::StarsGroup* Group()
    {
        Plat::SceneObject* o = host.scene().Find("Main/Elements/Stars");
        return o ? o->GetComponent<Stars::StarsGroup>() : nullptr;
    }
    static int FindHIP(const Stars::StarsData& d, int hip)
    {
        const auto it = std::find(d.starHIPIDs.begin(), d.starHIPIDs.end(), hip);
        return it == d.starHIPIDs.end() ? -1 : static_cast<int>(it - d.starHIPIDs.begin());
    }
};

TEST_F(MainSceneStars, FirstFrameReadsCatalogueConstellationsAndSpectralTables)
{
    ASSERT_TRUE(Load());
    Stars::StarsGroup* group = Group();
    ASSERT_NE(group, nullptr);
    host.Step(2);
    const Stars::StarsData& d = group->stars.data;
    ASSERT_GT(d.starCount(), 100000) << logs.Dump();
    EXPECT_EQ(logs.Count(Plat::LogLevel::Info, "Star catalogue loaded : stars[" + std::to_string(d.starCount()) + "]"),
              1u);

    // The spectral rows come from the scene's component beside the group.
    const auto* tables = group->gameObject().GetComponent<Stars::StarSpectralClassHelperTable>();
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(d.starSpectralHelperTable, tables);
    EXPECT_GT(tables->tableBasic.rows.size(), 100u);
    EXPECT_FALSE(tables->tableWolfRayet.rows.empty());
    EXPECT_FALSE(tables->tableCarbon.rows.empty());
    // Vega (A0Va, no stored mass) takes the table's A0V mass.
    const int vega = FindHIP(d, 91262);
    ASSERT_GE(vega, 0);
    const float mass = d.GetStarMassRatio(vega);
    EXPECT_TRUE(mass > 2.0f && mass < 3.0f) << mass;

    // The constellation data names stars of the same catalogue.
    const Stars::ConstellationsData& c = group->constellations.data;
    ASSERT_EQ(c.count(), 88);
    EXPECT_EQ(c.boundaryPoints.size(), 357u);
    EXPECT_EQ(group->constellations.starsGroup.get(), group);
    const auto& orion = c.constellations[59].lineStarPositionKeys;
    EXPECT_NE(std::find(orion.begin(), orion.end(), FindHIP(d, 27989)), orion.end()) << "Betelgeuse";
    EXPECT_EQ(c.FindConstellationIDFromPosition(d.starPositions[static_cast<std::size_t>(vega)]), 51) << "Lyra";
    const std::vector<int>& figure = group->stars.figureStarIDs;
    ASSERT_FALSE(figure.empty());
    EXPECT_TRUE(std::is_sorted(figure.begin(), figure.end()));
    EXPECT_TRUE(std::binary_search(figure.begin(), figure.end(), FindHIP(d, 27989)));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneStars, MissingConstellationFileIsLoggedAndTheStarsStillLoad)
{
    // A catalogue copied alone into a folder of its own.
    const std::string folder = ::testing::TempDir() + "caelix_lone_catalogue";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(CAELIX_STAR_CATALOGUE, folder + "/stars.cat",
                               std::filesystem::copy_options::overwrite_existing);
    Stars::StarsGroup::CatalogueFile() = folder + "/stars.cat";
    ASSERT_TRUE(Load());
    host.Step(2);
    Stars::StarsGroup* group = Group();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->stars.data.starCount(), 100000);
    EXPECT_EQ(group->constellations.data.count(), 0);
    EXPECT_TRUE(logs.Contains("Constellation data file not found [" + folder + "/constellations.json]"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Caelix::Program::Tests
