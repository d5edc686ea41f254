// The star and constellation records and the star list: the brightness
// factor, the star frame, the names, the line format, the star count limit by
// quality level, the Latin switch and the figures with their breaks; and the
// list made from the build's catalogue.

#include <gtest/gtest.h>

#include "control/render/sky/StarsCatalogueList.h"
#include "control/render/sky/StarsList.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/services/Localization.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace CaelixControl;

TEST(ControlStarInfo, BrightnessFactorFallsWithMagnitude)
{
    const std::pair<float, float> cases[] = {{-3.0f, 1.0f},    {-1.0f, 1.0f},    {0.0f, 0.5789f}, {1.0f, 0.3736f},
                                             {2.0f, 0.2693f},  {4.0f, 0.1570f},  {6.0f, 0.0761f}, {8.0f, 0.00018f}};
    for (const auto& [m, f] : cases) EXPECT_NEAR(StarInfo::CalcVMagP(m), f, f * 0.002f + 1e-5f) << "magnitude " << m;
    // Continuous and falling between whole magnitudes.
    EXPECT_GT(StarInfo::CalcVMagP(0.999f), StarInfo::CalcVMagP(1.001f));
    EXPECT_NEAR(StarInfo::CalcVMagP(0.9999f), StarInfo::CalcVMagP(1.0f), 1e-3f);
}

TEST(ControlStarInfo, TheStarFrameHasTheEclipticPoleUpAndRoundTrips)
{
    const Plat::Vector3 pole = StarInfo::CalcPos3D(18.0f, 66.5607f, 1.0f);
    EXPECT_NEAR(pole.x, 0.0f, 1e-4f);
    EXPECT_NEAR(pole.y, 1.0f, 1e-4f);
    EXPECT_NEAR(pole.z, 0.0f, 1e-4f);
    const Plat::Vector3 equinox = StarInfo::CalcPos3D(0.0f, 0.0f, 2.0f);
    EXPECT_NEAR(equinox.x, 2.0f, 1e-5f);
    EXPECT_NEAR(equinox.y, 0.0f, 1e-5f);
    for (const auto& [ra, de] : {std::pair{6.75f, -16.7f}, {18.6f, 38.8f}, {0.1f, 89.0f}, {23.9f, -60.0f}}) {
        float r = 0.0f, d = 0.0f;
        StarInfo::CalcRaDe(StarInfo::CalcPos3D(ra, de, 8.6f), r, d);
        EXPECT_NEAR(r, ra, 1e-3f);
        EXPECT_NEAR(d, de, 1e-3f);
    }
    float r = 1.0f, d = 1.0f;
    StarInfo::CalcRaDe(Plat::Vector3{}, r, d);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(d, 0.0f);
}

TEST(ControlStarInfo, LineFormatReadsFourteenFieldsAndRefusesShortOrBadLines)
{
    StarInfo s;
    ASSERT_TRUE(StarInfo::CreateFromLine("Sirius|13|32350|32349|0|9|||6.752481|-16.716116|-1.44|1.45|A0m...|2.6371", 7, s));
    EXPECT_EQ(s.Name, "Sirius");
    EXPECT_EQ(s.ID_Con, 13);
    EXPECT_EQ(s.ID_Hyg, 32350);
    EXPECT_EQ(s.ID_Bayer, 0);
    EXPECT_EQ(s.ID_Bayer_Num, 9);
    EXPECT_EQ(s.ID_Bayer_Num2, -1);
    EXPECT_EQ(s.ID_Flam, -1);
    EXPECT_EQ(s.key, 7);
    EXPECT_EQ(s.SpectralType, "A0m...");
    EXPECT_NEAR(s.Dist, 2.6371f, 1e-5f);
    EXPECT_NEAR(s.Pos3D.magnitude(), 2.6371f, 1e-4f);
    EXPECT_NEAR(s.Pos3DN.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(s.AMagP, StarInfo::CalcVMagP(1.45f), 1e-6f);

    StarInfo kept;
    kept.Name = "kept";
    EXPECT_FALSE(StarInfo::CreateFromLine("a|1|2|3|4|5|6|7|1|2|3|4|G2", 0, kept));           // 13 fields
    EXPECT_FALSE(StarInfo::CreateFromLine("a|x|2|3|4|5|6|7|1|2|3|4|G2|1", 0, kept));         // a letter for a number
    EXPECT_FALSE(StarInfo::CreateFromLine("a|1|2|3|4|5|6|7|1|2|3|4|G2|", 0, kept));          // no distance
    EXPECT_EQ(kept.Name, "kept");
}

// A list of five stars in two constellations ("Cygnus" 30 and "Orion" 60 by
// their genitives) for the names and figures.
class ControlStarsListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StarsList::ResetStatics();
        Plat::QualitySettings::Reset();
        list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
        list->constellations.resize(88);
        list->constellations[30].nameLatinGenitive = "Cygni";
        list->constellations[30].nameLatin = "Cygnus";
        list->constellations[60].nameLatinGenitive = "Orionis";
        list->constellations[60].nameLatin = "Orion";
        list->stars.resize(5);
        for (int i = 0; i < 5; ++i) {
            list->stars[static_cast<std::size_t>(i)].ID_Hyg = 100 + i;
            list->stars[static_cast<std::size_t>(i)].Pos3D = Plat::Vector3{static_cast<float>(i), 1.0f, 0.0f};
        }
        list->Link();
    }
    void TearDown() override
    {
        StarsList::ResetStatics();
        Plat::QualitySettings::Reset();
    }

    Plat::Testing::TestHost host;
    StarsList* list = nullptr;
};

TEST_F(ControlStarsListTest, NamesFromDesignationsNumbersAndCatalogue)
{
    struct Case {
        const char* name;
        int con, bayer, num, num2, hip;
        const char* bayerName;
        const char* simple;
        const char* comb;
    };
    const Case cases[] = {
        {"", 30, 0, -1, -1, -1, "Alpha Cygni", "Alpha Cygni", "Alpha Cygni"},
        {"", 30, -1, 61, -1, 104214, "61 Cygni", "", "61 Cygni"},
        {"", 60, 15, -1, 3, 22449, "Pi 3 Orionis", "Pi Orionis", "Pi 3 Orionis"},
        {"Deneb", 30, 0, -1, -1, 102098, "Alpha Cygni", "Alpha Cygni", "Deneb"},
        {"", -1, 0, 5, -1, 42, "", "", "Hip 42"},   // no constellation: no designation
        {"", 60, -1, -1, -1, -1, "", "", ""},        // a constellation but nothing else
        {"Proper", -1, -1, -1, -1, -1, "", "", "Proper"},
    };
    for (const Case& c : cases) {
        StarInfo s;
        s.list = list;
        s.Name = c.name;
        s.ID_Con = c.con;
        s.ID_Bayer = c.bayer;
        s.ID_Bayer_Num = c.num;
        s.ID_Bayer_Num2 = c.num2;
        s.ID_Hip = c.hip;
        EXPECT_EQ(s.NameBayer(), c.bayerName) << c.bayerName;
        EXPECT_EQ(s.NameBayer(), c.bayerName) << "again, from the cache";
        EXPECT_EQ(s.NameBayerSimple(), c.simple) << c.bayerName;
        EXPECT_EQ(s.NameComb(), c.comb) << c.comb;
    }
}

TEST_F(ControlStarsListTest, StarLimitFollowsTheQualityLevelUntilSetByHand)
{
    list->stars.resize(8000);
    list->Link();
    const std::pair<int, int> levels[] = {{0, 1500}, {1, 1500}, {2, 3000}, {3, 3000}, {4, 6000}, {5, 6000}};
    for (const auto& [level, limit] : levels) {
        Plat::QualitySettings::SetQualityLevel(level);
        list->UpdateLimitCountAuto();
        EXPECT_EQ(StarsList::LimitCount().v(), limit) << "level " << level;
    }
    // A value set by hand stays while the level stays...
    StarsList::LimitCount().v(2000);
    list->UpdateLimitCountAuto();
    EXPECT_EQ(StarsList::LimitCount().v(), 2000);
    // ...and switching the automatic mode off and on applies the level again.
    StarsList::LimitCountAuto().v(false);
    EXPECT_EQ(list->qualityLevelAuto, -1);
    StarsList::LimitCount().v(2000);
    StarsList::LimitCountAuto().v(true);
    EXPECT_EQ(StarsList::LimitCount().v(), 6000);
}

TEST_F(ControlStarsListTest, FewerStarsThanTheLowestLimitAreAllDrawn)
{
    for (int level : {0, 3, 5}) {
        Plat::QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(StarsList::GetLimitCountFromQualityLevel(), 5) << level;
    }
    EXPECT_EQ(StarsList::LimitCount().v(), 5);
}

TEST_F(ControlStarsListTest, LatinSwitchFiresOnlyOnAChange)
{
    int fired = 0;
    StarsList::OnUpdateConstellationNames += {this, [&fired]() { ++fired; }};
    StarsList::UpdateConstellationNames(false);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(list->constellations[60].nameActual, "Orion");
    StarsList::SetConstellationNamesInLatin(true);
    EXPECT_EQ(fired, 0);
    StarsList::SetConstellationNamesInLatin(false);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(list->constellations[60].nameActual, list->constellations[60].nameLocalized);
    StarsList::SetConstellationNamesInLatin(true);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(list->constellations[60].nameActual, "Orion");
}

TEST_F(ControlStarsListTest, FiguresBreakAtEmptyPartsUnknownIdsAndIdZero)
{
    list->stars[2].ID_Con = 30;
    ConstellationInfo& c = list->constellations[30];
    c.CreateDataFromStars(list->stars);
    ASSERT_EQ(c.Stars.size(), 1u);
    EXPECT_EQ(c.Center.y, 1.0f);
    // 100 and 101, a break, 102, an unknown id (a break), id 0 (a break), 103 twice.
    c.CreateConstLineDataFromLine("100|101||102|999|0|103|103", list->stars);
    ASSERT_EQ(c.LineStars.size(), 8u);
    int breaks = 0;
    for (const StarInfo* s : c.LineStars) {
        ASSERT_NE(s, nullptr);
        breaks += s->ID_Hyg == 0 ? 1 : 0;
    }
    EXPECT_EQ(breaks, 3);
    EXPECT_EQ(c.LineStars[3], &list->stars[2]);  // the member star
    // Mean of 0, 1, 2, 3, 3 on x (breaks left out, a twice-drawn star twice).
    EXPECT_NEAR(c.LineStarsCenter.x, 9.0f / 5.0f, 1e-5f);

    // Nothing to average: the centres stay zero, never a division by zero.
    ConstellationInfo& empty = list->constellations[5];
    empty.CreateDataFromStars(list->stars);
    empty.CreateConstLineDataFromLine("||", list->stars);
    for (const Plat::Vector3& v : {empty.Center, empty.CenterN, empty.LineStarsCenter, empty.LineStarsCenterN}) {
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
    }
    ConstellationInfo names;
    names.CreateConstNamesFromLine("and|Andromeda|Andromedae");
    EXPECT_EQ(names.nameLatinAbr, "and");
    EXPECT_EQ(names.nameLatin, "Andromeda");
    EXPECT_EQ(names.nameLatinGenitive, "Andromedae");
}

// The list made from the catalogue the build writes for both front ends.
TEST(ControlStarsCatalogueList, TheBuildsCatalogueGivesTheListInBrightnessOrder)
{
    Plat::Testing::TestHost host;
    StarsList* list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
    ASSERT_TRUE(LoadStarsList(CAELIX_STAR_CATALOGUE, *list));
    const std::vector<StarInfo>& stars = list->stars;
    ASSERT_GE(stars.size(), 6000u);
    EXPECT_EQ(stars[0].Dist, 0.0f);  // the Sun
    for (std::size_t i = 2; i < stars.size(); ++i) ASSERT_LE(stars[i - 1].VMag, stars[i].VMag) << i;
    // The brightest star of the night sky, at its place (J2000).
    StarInfo& sirius = list->stars[1];
    EXPECT_EQ(sirius.Name, "Sirius");
    EXPECT_NEAR(sirius.RA, 6.7525f, 0.01f);
    EXPECT_NEAR(sirius.DE, -16.716f, 0.05f);
    EXPECT_NEAR(sirius.Dist, 2.64f, 0.05f);
    EXPECT_EQ(sirius.NameBayer(), "Alpha Canis Majoris");
    const Plat::Vector3 p = StarInfo::CalcPos3D(sirius.RA, sirius.DE, sirius.Dist);
    EXPECT_NEAR((p - sirius.Pos3D).magnitude(), 0.0f, 1e-3f);
    for (const StarInfo& s : stars) ASSERT_NE(s.ID_Hyg, 0);
    EXPECT_FALSE(list->starKeysMain.empty());
    EXPECT_EQ(list->starKeysIndi.size(), stars.size());
    // Every constellation with its figure; every figure entry a star or a break.
    ASSERT_EQ(list->constellations.size(), 88u);
    int withFigure = 0;
    for (const ConstellationInfo& c : list->constellations) {
        withFigure += c.LineStars.empty() ? 0 : 1;
        for (const StarInfo* s : c.LineStars) ASSERT_NE(s, nullptr);
    }
    EXPECT_EQ(withFigure, 88);
    EXPECT_EQ(list->constellations[0].nameLatin, "Andromeda");
    EXPECT_EQ(list->constellations[87].nameLatinGenitive, "Vulpeculae");
}

// The default labels: the stars a user knows by name, each name once, few
// enough that a view of the sky reads.
TEST(ControlStarsCatalogueList, TheMainStarsAreTheKnownNamesEachOnce)
{
    Plat::Testing::TestHost host;
    StarsList* list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
    ASSERT_TRUE(LoadStarsList(CAELIX_STAR_CATALOGUE, *list));
    const std::vector<int>& main = list->starKeysMain;
    std::vector<std::string> names;
    for (int key : main) {
        ASSERT_GE(key, 1);
        const StarInfo& s = list->stars[static_cast<std::size_t>(key)];
        EXPECT_FALSE(s.Name.empty());
        EXPECT_LE(s.VMag, 3.5f) << s.Name;
        names.push_back(s.Name);
    }
    for (const char* known : {"Sirius", "Vega", "Betelgeuse", "Rigel", "Polaris", "Deneb", "Altair", "Aldebaran"})
        EXPECT_NE(std::find(names.begin(), names.end(), known), names.end()) << known;
    // Brightest first, each name once, no numbered member of an old name of
    // a part of the sky.
    EXPECT_TRUE(std::is_sorted(main.begin(), main.end()));
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    int numbered = 0;
    for (const std::string& n : names)
        if (n.ends_with(" I") || n.ends_with(" II") || n.ends_with(" III") || n.ends_with(" IV")) ++numbered;
    EXPECT_EQ(numbered, 0);
    // A sky of 60 degrees holds a readable set, not hundreds: the whole sky
    // holds a few hundred at most.
    EXPECT_GE(main.size(), 80u);
    EXPECT_LE(main.size(), 300u);
    // The labels of the near stars and the search list read the same list.
    EXPECT_EQ(&StarsList::StarKeysMain(), &list->starKeysMain);
}

TEST(ControlStarsCatalogueList, AMissingCatalogueLeavesTheListAsItWas)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    StarsList* list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
    list->stars.resize(3);
    EXPECT_FALSE(LoadStarsList((host.dataFolder() / "none.cat").string(), *list));
    EXPECT_EQ(list->stars.size(), 3u);
    EXPECT_GE(log.CountContaining("Star catalogue file"), 1u);
}

}  // namespace
