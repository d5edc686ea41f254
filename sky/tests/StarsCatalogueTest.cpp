// The star catalogue built from the data packages: well-known stars against
// their published values, and the file reader against damaged files.

#include "platform/services/Localization.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsDataNode.h"
#include "sky/base/SpectralClass.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Caelix::Stars::Tests {

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int FindHIP(const StarsData& d, int hip)
{
    for (std::size_t i = 0; i < d.starHIPIDs.size(); ++i)
        if (d.starHIPIDs[i] == hip) return static_cast<int>(i);
    return -1;
}

}  // namespace

class BuiltCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data = new StarsData();
        loaded = LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, *data);
    }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }
    static StarsData* data;
    static bool loaded;
};
StarsData* BuiltCatalogue::data = nullptr;
bool BuiltCatalogue::loaded = false;

TEST_F(BuiltCatalogue, HoldsTheHipparcosStarsBrightestFirstWithTheSunFirst)
{
    ASSERT_TRUE(loaded);
    EXPECT_GT(data->starCount(), 100000);
    EXPECT_EQ(data->starPositions[0].sqrMagnitude(), 0.0f);
    EXPECT_EQ(data->starHIPIDs[0], -1);
    int withHip = 0;
    int atFallback = 0;
    for (int hip : data->starHIPIDs) withHip += hip > 0 ? 1 : 0;
    for (std::size_t i = 1; i < data->starPositions.size(); ++i) {
        const float pc = data->starPositions[i].magnitude() / StarsData::ParsecSpace16;
        ASSERT_TRUE(pc > 1.0f && pc <= 1000.5f) << "star " << i << " at " << pc << " pc";
        atFallback += pc > 999.5f ? 1 : 0;
        if (i > 1) {
            ASSERT_LE(data->ComputeStarAppMag(static_cast<int>(i - 1)),
                      data->ComputeStarAppMag(static_cast<int>(i)) + 1e-3f)
                << "star " << i;
        }
    }
    EXPECT_EQ(withHip, data->starCount() - 1);
    // Only the few without a usable parallax that are seen by eye or named.
    EXPECT_LT(atFallback, 1000);
    EXPECT_EQ(data->GetStarNameCombined(1, false), "Sirius");
    EXPECT_FALSE(data->primaryStarIDs.empty());
    ASSERT_GE(data->nearestStarID, 0);
    EXPECT_EQ(data->starHIPIDs[static_cast<std::size_t>(data->nearestStarID)], 70890);
    EXPECT_EQ(data->GetStarNameCombined(data->nearestStarID, false), "Proxima");
    EXPECT_NEAR(data->nearestStarDistM16 / StarsData::ParsecSpace16, 1.30f, 0.01f);
}

TEST_F(BuiltCatalogue, WellKnownStarsMatchPublishedValues)
{
    ASSERT_TRUE(loaded);
    Plat::Localization& loc = Plat::Localization::Instance();
    loc.Clear();
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    struct Known {
        const char* name;
        int hip;
        double raH;    // J2000, hours
        double deDeg;  // J2000, degrees
        double pc;     // from the Hipparcos parallax
        float vmag;    // apparent V
    };
    // SIMBAD / Hipparcos (van Leeuwen 2007) values, rounded.
    for (const Known& k : {Known{"Sirius", 32349, 6.752481, -16.716116, 2.64, -1.46f},
                           Known{"Vega", 91262, 18.615649, 38.783689, 7.68, 0.03f},
                           Known{"Polaris", 11767, 2.530301, 89.264109, 132.6, 1.98f},
                           Known{"Betelgeuse", 27989, 5.919529, 7.407064, 152.7, 0.45f},
                           Known{"Rigil Kentaurus", 71683, 14.660138, -60.833975, 1.34, -0.01f},
                           Known{"Proxima", 70890, 14.495264, -62.679485, 1.30, 11.13f},
                           Known{"Barnard's Star", 87937, 17.963472, 4.693391, 1.83, 9.51f}}) {
        const int id = FindHIP(*data, k.hip);
        ASSERT_GE(id, 0) << k.name;
        const Plat::Vector3 p = data->starPositions[static_cast<std::size_t>(id)];
        double ra = 0.0;
        double de = 0.0;
        StarsData::ConvertPosition3DToRaDe(p, ra, de);
        EXPECT_NEAR(std::remainder(ra - k.raH, 24.0) * 15.0 * std::cos(de * M_PI / 180.0), 0.0, 0.02) << k.name;
        EXPECT_NEAR(de, k.deDeg, 0.02) << k.name;
        const double pc = p.magnitude() / StarsData::ParsecSpace16;
        EXPECT_NEAR(pc / k.pc, 1.0, 0.02) << k.name << " at " << pc << " pc";
        EXPECT_EQ(data->GetStarNameCombined(id, false), k.name);
        EXPECT_NEAR(data->ComputeStarAppMag(id), k.vmag, 0.15f) << k.name;
    }
    EXPECT_EQ(data->GetStarNameCombined(FindHIP(*data, 32349), false), "Sirius");
    EXPECT_EQ(data->GetStarNameCombined(0, false), "Sun");
    // 61 Cygni B: its common name wins over its designation.
    const int id = FindHIP(*data, 104217);
    ASSERT_GE(id, 0);
    EXPECT_EQ(data->GetStarNameCombined(id, false), "Bessel's Star");
    BayerFlamsteedDesignation bf;
    ASSERT_TRUE(data->starBFDesignations.Get(id, bf));
    EXPECT_EQ(bf.GetCombinedName(false, false), "61 Cygni");
    // Stars with a designation and no name are called by it.
    int designated = 0;
    for (std::size_t i = 0; i < data->starBFDesignations.ids.size(); ++i) {
        const int star = data->starBFDesignations.ids[i];
        std::string name;
        if (data->starNames.Get(star, name)) continue;
        ++designated;
        EXPECT_EQ(data->GetStarNameCombined(star, true),
                  data->starBFDesignations.values[i].GetCombinedName(true, true));
    }
    EXPECT_GT(designated, 1000);
    loc.Clear();
}

// Stars of large proper motion at their J2000 places (SIMBAD, ICRS at
// epoch J2000): the zoned source holds some at the Hipparcos epoch, 8.75
// years earlier, and some at J2000.
TEST_F(BuiltCatalogue, FastStarsSitAtTheirJ2000Places)
{
    ASSERT_TRUE(loaded);
    struct Known {
        const char* name;
        int hip;
        double ra[3];  // h, min, s
        double de[3];  // deg, arcmin, arcsec (sign on the degrees)
        double arcsec;
    };
    for (const Known& k : {Known{"Groombridge 1830", 57939, {11, 52, 58.77}, {37, 43, 7.2}, 5.0},
                           Known{"61 Cygni A", 104214, {21, 6, 53.94}, {38, 44, 57.9}, 3.0},
                           Known{"61 Cygni B", 104217, {21, 6, 55.26}, {38, 44, 31.4}, 3.0},
                           Known{"omicron-2 Eridani", 19849, {4, 15, 16.32}, {-7, 39, 10.3}, 3.0},
                           Known{"tau Ceti", 8102, {1, 44, 4.08}, {-15, 56, 14.9}, 3.0},
                           Known{"Sirius", 32349, {6, 45, 8.92}, {-16, 42, 58.0}, 2.0},
                           Known{"Barnard's Star", 87937, {17, 57, 48.50}, {4, 41, 36.2}, 3.0},
                           Known{"Lacaille 9352", 114046, {23, 5, 52.04}, {-35, 51, 11.1}, 3.0}}) {
        const int id = FindHIP(*data, k.hip);
        ASSERT_GE(id, 0) << k.name;
        double ra = 0.0;
        double de = 0.0;
        StarsData::ConvertPosition3DToRaDe(data->starPositions[static_cast<std::size_t>(id)], ra, de);
        const double raH = k.ra[0] + k.ra[1] / 60.0 + k.ra[2] / 3600.0;
        const double deDeg = std::copysign(std::abs(k.de[0]) + k.de[1] / 60.0 + k.de[2] / 3600.0, k.de[0]);
        const double dRa = std::remainder(ra - raH, 24.0) * 15.0 * 3600.0 * std::cos(deDeg * M_PI / 180.0);
        const double dDe = (de - deDeg) * 3600.0;
        // Single precision of the stored position: about 0.05" at these distances.
        EXPECT_LT(std::hypot(dRa, dDe), k.arcsec) << k.name << ": " << dRa << "\" in RA, " << dDe << "\" in Dec";
    }
}

// The catalogue holds a multiple star as one point: its magnitude is the
// light of all components (kstars-data and the zoned files list them apart).
TEST_F(BuiltCatalogue, MultipleStarsShineWithTheirCombinedLight)
{
    ASSERT_TRUE(loaded);
    struct Known {
        const char* name;
        int hip;
        float vmag;  // components' V combined
    };
    for (const Known& k : {Known{"Izar", 72105, 2.36f}, Known{"Rasalgethi", 84345, 3.30f},
                           Known{"Alioth", 62956, 1.76f}, Known{"Regor", 39953, 1.82f}}) {
        const int id = FindHIP(*data, k.hip);
        ASSERT_GE(id, 0) << k.name;
        EXPECT_NEAR(data->ComputeStarAppMag(id), k.vmag, 0.1f) << k.name;
    }
}

// Every HD and HR number on one star, each designation as published.
TEST_F(BuiltCatalogue, IdentifiersAreEachCarriedByOneStar)
{
    ASSERT_TRUE(loaded);
    for (const StarsData::IDIntList* list : {&data->starIDsHD, &data->starIDsHR}) {
        std::vector<int> values = list->values;
        std::sort(values.begin(), values.end());
        EXPECT_TRUE(std::adjacent_find(values.begin(), values.end()) == values.end())
            << "number used twice: " << *std::adjacent_find(values.begin(), values.end());
    }
    auto hr = [&](int hip) {
        int v = -1;
        return data->starIDsHR.Get(FindHIP(*data, hip), v) ? v : -1;
    };
    EXPECT_NE(hr(56820), 4444);  // a faint star 72 degrees from HR 4444
    EXPECT_EQ(hr(90969), 6952);  // kappa-1 Coronae Australis
    EXPECT_EQ(hr(90968), 6953);  // kappa-2
    EXPECT_EQ(hr(72105), 5506);  // Izar, its brighter component's number
    struct Known {
        int hip;
        int flamsteed;
        int greek;
        int superscript;
    };
    for (const Known& k : {Known{39953, -1, 2, 2},   // gamma-2 Velorum
                           Known{88635, 10, 2, 2},   // gamma-2 Sagittarii
                           Known{87072, 3, -1, -1},  // 3 Sagittarii
                           Known{89153, 11, -1, -1}, // 11 Sagittarii
                           Known{79045, 7, 9, -1},   // kappa Herculis B (HR 6009, "7_Her_B")
                           Known{90969, -1, 9, 1}}) {
        BayerFlamsteedDesignation bf;
        ASSERT_TRUE(data->starBFDesignations.Get(FindHIP(*data, k.hip), bf)) << k.hip;
        EXPECT_EQ(bf.flamsteedNumber, k.flamsteed) << k.hip;
        EXPECT_EQ(bf.bayerGreekKey, k.greek) << k.hip;
        EXPECT_EQ(bf.bayerSuperscriptNumber, k.superscript) << k.hip;
    }
    // 11 Sgr once: the faint star name.fab also calls so has lost the number.
    BayerFlamsteedDesignation other;
    EXPECT_FALSE(data->starBFDesignations.Get(FindHIP(*data, 88943), other) && other.flamsteedNumber == 11);
}

// Every spectral text of the catalogue that opens with a class letter gives
// that class (and so a colour), without an error logged.
TEST_F(BuiltCatalogue, EverySpectralTextOpeningWithAClassLetterHasItsClass)
{
    ASSERT_TRUE(loaded);
    Plat::Testing::LogCapture logs;
    int checked = 0;
    std::string missed;
    for (const std::string& text : data->starSpectralTypes.specTypes) {
        if (text.empty() || std::string_view("OBAFGKMNRSCLTYDW").find(text[0]) == std::string_view::npos) continue;
        ++checked;
        const SpectralClassPtr c = SpectralClass::Parse(text);
        if (!c || !c->HasMKClassClass() || SpectralClass::GetStarColorTypeKey(c->mkClass) < 0) missed += text + " ";
    }
    EXPECT_GT(checked, 5000);
    EXPECT_EQ(missed, "");
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error), 0u) << logs.Dump();
}

TEST_F(BuiltCatalogue, NearestMultipleStarsCarryTheirTrees)
{
    ASSERT_TRUE(loaded);
    ASSERT_GE(data->starSystems.size(), 3u);
    EXPECT_EQ(data->starSystems[0]->name(), "Alpha Centauri");
    EXPECT_EQ(data->starSystems[0]->GetStarsNodesCount(), 3);
    const int sirius = FindHIP(*data, 32349);
    StarsData::Node* root = data->GetStarSystem(sirius);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Sirius");
    EXPECT_EQ(data->GetStarsCount(sirius, true), 2);
    EXPECT_EQ(data->GetStarNode(sirius)->name(), "Sirius A");
    EXPECT_EQ(data->GetStarNameCombinedBasedOnDistance(sirius), "Sirius");
    StarsData::Node* b = root->childs[1].get();
    EXPECT_EQ(b->name(), "Sirius B");
    ASSERT_NE(b->orbitalData, nullptr);
    EXPECT_NEAR(b->orbitalData->period, 50.13f, 0.01f);
    EXPECT_NEAR(b->orbitalData->smAxisAngleSec, 7.50f, 0.01f);
    EXPECT_NEAR(root->GetCombinedMassRatio(), 3.08f, 0.01f);
    EXPECT_EQ(b->FindParentStarNode(), data->GetStarNode(sirius));
    const int procyon = FindHIP(*data, 37279);
    ASSERT_NE(data->GetStarSystem(procyon), nullptr);
    EXPECT_EQ(data->GetStarSystemNameCombined(procyon, false), "Procyon");
}

// The small committed catalogue (tools/stars/convert_stars.py --hip, the
// stars of FIXTURE_HIP): 27 real stars and the Sun, with the systems text.
constexpr const char* FixturePath = CAELIX_SOURCE_DIR "/sky/tests/fixtures/stars_small.cat";

TEST(StarsCatalogueReader, FixtureFileReadsEveryListAsWritten)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    loc.Clear();
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    StarsData d;
    ASSERT_TRUE(LoadStarsCatalogueFile(FixturePath, d));
    ASSERT_EQ(d.starCount(), 28);
    EXPECT_EQ(d.starPositions.size(), 28u);
    EXPECT_EQ(d.starAbsMags.size(), 28u);
    EXPECT_EQ(d.starColorIndices.size(), 28u);
    EXPECT_EQ(d.starSpectralTypes.starSpecTypeKeys.size(), 28u);
    EXPECT_EQ(d.GetStarNameCombined(0, false), "Sun");
    struct Case {
        int hip;
        const char* name;  // with full designations
        int hd, hr;
        const char* spectral;
    };
    for (const Case& c :
         {Case{32349, "Sirius", 48915, 2491, "A1V+DA"}, Case{27989, "Betelgeuse", 39801, 2061, "M1-M2Ia-Iab"},
          Case{104214, "61 Cygni", 201091, 8085, "K5V"}, Case{841, "22 Andromedae", 571, 27, "F5II"},
          Case{1, "HIP 1", 224700, -1, "F3V"}, Case{87937, "Barnard's Star", -1, -1, "M4V"}}) {
        const int id = FindHIP(d, c.hip);
        ASSERT_GT(id, 0) << c.hip;
        EXPECT_EQ(d.GetStarNameCombined(id, false), c.name);
        int hd = -1;
        int hr = -1;
        EXPECT_EQ(d.starIDsHD.Get(id, hd) ? hd : -1, c.hd) << c.name;
        EXPECT_EQ(d.starIDsHR.Get(id, hr) ? hr : -1, c.hr) << c.name;
        EXPECT_EQ(d.starSpectralTypes.Get(id), c.spectral);
    }
    EXPECT_EQ(d.GetStarNameCombined(FindHIP(d, 27989), true), "Betelgeuse");
    BayerFlamsteedDesignation bf;
    ASSERT_TRUE(d.starBFDesignations.Get(FindHIP(d, 27989), bf));
    EXPECT_EQ(bf.GetCombinedName(true, true), "58 Alp ori");
    // Brightest first: Sirius, then Canopus.
    EXPECT_EQ(d.starHIPIDs[1], 32349);
    EXPECT_EQ(d.starHIPIDs[2], 30438);
    EXPECT_EQ(d.primaryStarIDs.front(), 1);
    ASSERT_EQ(d.starSystems.size(), 3u);
    EXPECT_EQ(d.GetStarsCount(FindHIP(d, 71683), true), 3);
    EXPECT_EQ(d.GetStarSystem(FindHIP(d, 70890)), d.GetStarSystem(FindHIP(d, 71681)));
    EXPECT_EQ(d.starHIPIDs[static_cast<std::size_t>(d.nearestStarID)], 70890);
    EXPECT_EQ(d.starHIPIDs[static_cast<std::size_t>(d.furthestStarID)], 26311) << "Alnilam, 1.65 mas";
    loc.Clear();
}

TEST(StarsCatalogueReader, DamagedFilesLeaveTheCatalogueAlone)
{
    const std::string good = ReadBytes(FixturePath);
    ASSERT_GT(good.size(), 100u);
    StarsData d;
    d.starPositions = {{0, 0, 0}};
    Plat::Testing::LogCapture logs;
    EXPECT_FALSE(LoadStarsCatalogue("", d));
    EXPECT_FALSE(LoadStarsCatalogue("CXSTAR01", d));
    EXPECT_FALSE(LoadStarsCatalogue(good.substr(0, good.size() - 1), d));
    EXPECT_FALSE(LoadStarsCatalogue(good + "x", d));
    std::string huge = good;
    const std::uint32_t many = 0xFFFFFFFFu;
    std::memcpy(huge.data() + 8, &many, 4);
    EXPECT_FALSE(LoadStarsCatalogue(huge, d));
    std::string badSpec = good;
    const std::int32_t key = 1 << 30;
    std::memcpy(badSpec.data() + 28 + 36 * 5 + 32, &key, 4);  // star 5's spectral index
    EXPECT_FALSE(LoadStarsCatalogue(badSpec, d));
    EXPECT_EQ(d.starCount(), 1);
    EXPECT_TRUE(logs.Contains("Star catalogue file not read: spectral index out of range"));
    EXPECT_TRUE(LoadStarsCatalogue(good, d));
    EXPECT_EQ(d.starCount(), 28);
}

}  // namespace Caelix::Stars::Tests

namespace Caelix::Stars::Tests {

TEST_F(BuiltCatalogue, ConstellationFiguresUseCatalogueStars)
{
    ASSERT_TRUE(loaded);
    ConstellationsData constellations;
    ASSERT_TRUE(constellations.LoadConstellationData(ReadBytes(CAELIX_CONSTELLATIONS)));
    ASSERT_EQ(constellations.count(), 88);
    EXPECT_EQ(constellations.boundaryPoints.size(), 357u);
    const Constellation* orion = constellations.Get(59);
    ASSERT_NE(orion, nullptr);
    EXPECT_EQ(orion->latinName, "Orion");
    EXPECT_EQ(orion->localizedPath, "objects/list/constellations/array59");
    const int betelgeuse = FindHIP(*data, 27989);
    const auto& keys = orion->lineStarPositionKeys;
    EXPECT_NE(std::find(keys.begin(), keys.end(), betelgeuse), keys.end());
    for (int k : keys) ASSERT_TRUE(k == -1 || data->IsValidStarID(k));
    // The apparent centre of the figure lies in Orion, near 5.6 h, +5 degrees.
    const Plat::Vector2 raDe = StarsData::ConvertPosition3DToRaDe(orion->lineStarsApparentCenter);
    EXPECT_NEAR(raDe.x, 5.6f, 0.4f);
    EXPECT_NEAR(raDe.y, 5.0f, 8.0f);
    EXPECT_EQ(constellations.FindConstellationIDFromPosition(orion->lineStarsApparentCenter), 59);
    EXPECT_GT(orion->lineStarsApparentRadius, 0.1f);
    EXPECT_GT(orion->lineStarsRadiusM16, 0.0f);
    int withFigures = 0;
    for (const Constellation& c : constellations.constellations) withFigures += c.lineStarPositionKeys.empty() ? 0 : 1;
    EXPECT_GE(withFigures, 86);
}

TEST(ConstellationData, TextThatIsNoConstellationFileChangesNothing)
{
    ConstellationsData data;
    Plat::Testing::LogCapture logs;
    EXPECT_FALSE(data.LoadConstellationData("[]"));
    EXPECT_FALSE(data.LoadConstellationData(R"({"zones": []})"));
    EXPECT_TRUE(logs.Contains("Constellation data not read: not a JSON object"));
    EXPECT_EQ(data.count(), 0);
    EXPECT_TRUE(data.LoadConstellationData(R"({"zones": [[0, 24, -90, 57]], "constellations": []})"));
    EXPECT_EQ(data.count(), 88);
    EXPECT_EQ(data.FindConstellationIDFromRaDe({3.0f, -30.0f}), 57);
}

TEST(ConstellationData, ABadZoneOrRecordIsOneLostEntry)
{
    ConstellationsData data;
    Plat::Testing::LogCapture logs;
    ASSERT_TRUE(data.LoadConstellationData(R"({"zones": [[0, 24, -90, 88], [0, 24, -90, 57], "x"],
        "constellations": [{"id": 3, "lines": ["x"]}, {"id": 4, "lines": [7, 8]}, {"id": 99},
                           {"id": 5, "lines": [1, 2], "centerM16": "here"}]})",
                                           "fixture.json"));
    EXPECT_EQ(data.count(), 88);
    EXPECT_EQ(data.FindConstellationIDFromRaDe({3.0f, -30.0f}), 57);
    EXPECT_TRUE(data.constellations[3].lineStarPositionKeys.empty());
    EXPECT_EQ(data.constellations[4].lineStarPositionKeys, (std::vector<int>{7, 8}));
    // A record that fails half-way adds none of its parts.
    EXPECT_TRUE(data.constellations[5].lineStarPositionKeys.empty());
    for (const char* line : {"Constellation data [fixture.json] zone 1 left out: zone of an unknown constellation",
                             "Constellation data [fixture.json] zone 3 left out: bad zone",
                             "Constellation data [fixture.json] record 1 left out: bad figure star",
                             "Constellation data [fixture.json] record 3 left out: record of an unknown constellation",
                             "Constellation data [fixture.json] record 4 left out: bad centre"})
        EXPECT_TRUE(logs.Contains(line)) << line << "\n" << logs.Dump();
}

}  // namespace Caelix::Stars::Tests
