// The star catalogue's records, names, designations and constellations,
// on a small synthetic catalogue.

#include "platform/services/Localization.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsData.h"
#include "sky/StarsDataNode.h"
#include "sky/tests/SkyTestKit.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace Caelix::Stars::Tests {

namespace {

// Builds a designation from its four parts, where -1 stands for a missing part. Greek keys count
// from 0, so 0 is Alpha, 1 is Beta and 11 is Mu; the last argument is an index into the fixed
// constellation tables, such as 30 for Cygnus.
BayerFlamsteedDesignation BF(int flamsteed, int greek, int superscript, int constellation)
{
    BayerFlamsteedDesignation d;
    d.flamsteedNumber = flamsteed;
    d.bayerGreekKey = greek;
    d.bayerSuperscriptNumber = superscript;
    d.constellationID = constellation;
    return d;
}

}  // namespace

TEST(BayerFlamsteed, FullAndAbbreviatedNames)
{
    EXPECT_EQ(BF(61, -1, -1, 30).GetCombinedName(false, false), "61 Cygni");
    EXPECT_EQ(BF(61, -1, -1, 30).GetCombinedName(true, true), "61 cyg");
    // The superscript is written straight after the letter with no space, and stays there when the
    // letter is shortened: Alpha2 becomes Alp2.
    EXPECT_EQ(BF(-1, 0, 2, 18).GetCombinedName(false, false), "Alpha2 Centauri");
    EXPECT_EQ(BF(-1, 0, 2, 18).GetCombinedName(true, true), "Alp2 cen");
    EXPECT_EQ(BF(58, 0, -1, 59).GetCombinedName(false, false), "58 Alpha Orionis");
    EXPECT_EQ(BF(-1, 1, -1, 82).GetCombinedName(false, false), "Beta Ursae Majoris");
    EXPECT_EQ(BF(-1, 11, -1, 12).GetCombinedName(false, false), "Mu Canum Venaticorum");
    Plat::Testing::LogCapture logs;
    // Index 88 is one past the last constellation, 87. An invalid constellation empties the whole
    // name, even though the number and the letter are usable here; callers get an empty string and
    // a log entry, never a partial name.
    EXPECT_EQ(BF(1, 0, -1, 88).GetCombinedName(false, false), "");
    EXPECT_EQ(BF(1, 0, -1, -1).GetCombinedName(false, false), "");
    EXPECT_TRUE(logs.Contains("error constellation key not valid : constellationKey[88]"));
    // A superscript alone can't form a name: without a Flamsteed number or a Greek letter there is
    // nothing for it to qualify.
    EXPECT_EQ(BF(-1, -1, 3, 5).GetCombinedName(false, false), "");
    EXPECT_TRUE(logs.Contains(
        "error not enough variables to construct bayer flamsteed name : flamsteedNumber[-1] bayerGreekKey[-1]"));
    // The Greek alphabet fills keys 0 to 23, so 24 is the first key that has no letter.
    EXPECT_EQ(BF(-1, 24, -1, 5).GetCombinedName(false, false), "") << "a letter key outside the table";
}

// Zones and star designations refer to constellations by position in these tables, so inserting or
// reordering an entry would silently rename stars. The checks pin entries spread through the
// order, up to the last one at 87.
TEST(ConstellationTables, FixedOrderWithCorrectSpelling)
{
    Constellation c;
    c.id = 12;
    EXPECT_EQ(c.abr(), "cvn");
    EXPECT_EQ(c.nameLatin(), "Canes Venatici");
    EXPECT_EQ(c.nameLatinGenitive(), "Canum Venaticorum");
    c.id = 58;
    EXPECT_EQ(c.abr(), "oph");
    EXPECT_EQ(c.nameLatin(), "Ophiuchus");
    EXPECT_EQ(Constellation::NamesLatin[21], "Chamaeleon");
    EXPECT_EQ(Constellation::NamesLatinGenitive[21], "Chamaeleontis");
    EXPECT_EQ(Constellation::NamesLatin[66], "Piscis Austrinus");
    EXPECT_EQ(Constellation::NamesLatinGenitive[66], "Piscis Austrini");
    EXPECT_EQ(Constellation::Abrs[87], "vul");
    // The accessors take whatever id is set, so the first index past the end must give an empty
    // string and not read beyond the array.
    c.id = 88;
    EXPECT_EQ(c.abr(), "");
}

class ConstellationZones : public ::testing::Test {
protected:
    // Uses fatal assertions, so when the star data is absent or can't be parsed the test body
    // doesn't run against an empty zone list.
    void SetUp() override
    {
        const std::string text = ReadText("/usr/share/stellarium/data/constellations_spans.dat");
        ASSERT_FALSE(text.empty()) << "star data (stellarium-data) not installed";
        ASSERT_TRUE(data.LoadBoundaryZones(text));
    }
    int Id(const char* abr)
    {
        for (int i = 0; i < Constellation::Count; ++i)
            if (Constellation::Abrs[static_cast<std::size_t>(i)] == abr) return i;
        // Differs on purpose from the lookup's own "not found" value of -1. If both were -1, a
        // mistyped abbreviation in a test case would match a failed lookup and pass.
        return -2;
    }
    ConstellationsData data;
};

TEST_F(ConstellationZones, WellKnownStarsLieInTheirConstellations)
{
    // Pins the number of zones read from the installed table, so a parser that drops or splits
    // lines shows up here even if the sample stars still land correctly.
    EXPECT_EQ(data.boundaryPoints.size(), 357u);
    // Positions are for J2000 while the zone edges are for 1875, so each case also goes through
    // precession. Polaris and the south pole matter most, because close to a pole a small shift
    // changes right ascension by a large amount.
    struct Case {
        const char* name;
        float ra;
        float de;
        const char* abr;
    };
    // J2000 positions (hours, degrees).
    for (const Case& c :
         {Case{"Vega", 18.6156f, 38.7837f, "lyr"}, Case{"Sirius", 6.7525f, -16.7161f, "cma"},
          Case{"Polaris", 2.5303f, 89.2641f, "umi"}, Case{"Betelgeuse", 5.9195f, 7.4071f, "ori"},
          Case{"Alpha Centauri", 14.6601f, -60.8340f, "cen"}, Case{"Barnard's Star", 17.9634f, 4.6934f, "oph"},
          Case{"Deneb", 20.6905f, 45.2803f, "cyg"}, Case{"Antares", 16.4901f, -26.4320f, "sco"},
          Case{"Canopus", 6.3992f, -52.6957f, "car"}, Case{"Fomalhaut", 22.9608f, -29.6222f, "psa"},
          Case{"Arcturus", 14.2610f, 19.1824f, "boo"}, Case{"Andromeda Galaxy", 0.7123f, 41.2692f, "and"},
          Case{"Achernar", 1.6286f, -57.2368f, "eri"}, Case{"Spica", 13.4199f, -11.1613f, "vir"},
          Case{"Capella", 5.2782f, 45.9980f, "aur"}, Case{"Procyon", 7.6550f, 5.2250f, "cmi"},
          Case{"Cor Caroli", 12.9338f, 38.3184f, "cvn"}, Case{"South pole", 3.0f, -89.9f, "oct"}})
        EXPECT_EQ(data.FindConstellationIDFromRaDe({c.ra, c.de}), Id(c.abr)) << c.name;
    // The same through a direction in the catalogue frame.
    EXPECT_EQ(data.FindConstellationIDFromPosition(StarsData::ConvertRaDeToPosition3D(18.6156f, 38.7837f)), Id("lyr"));
}

// The generator has a fixed seed, so a failure can be reproduced with the same standard library.
// The expected value is worked out in double precision without calling the lookup under test; only
// the parsed zone list is shared.
TEST_F(ConstellationZones, AgreesWithAnIndependentLookupOverTheSky)
{
    // ERFA's precession to 1875 and a direct scan of the published zones.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int disagreements = 0;
    // With 3000 samples the tolerance of three mismatches is 0.1 percent, enough for points that
    // rounding pushes over an edge but far too little to hide a wrong zone.
    const int samples = 3000;
    for (int i = 0; i < samples; ++i) {
        const double raH = unit(random) * 24.0;
        // Taking the arcsine of a uniform value in [-1, 1) spreads points evenly by area; for
        // example, a draw of 0.75 gives asin(0.5), or 30 degrees. A uniform declination would
        // crowd the samples around the poles.
        const double de = std::asin(unit(random) * 2.0 - 1.0) * ERFA_DR2D;
        double ra1875 = 0.0;
        double de1875 = 0.0;
        ErfaPrecessFromJ2000(raH, de, 1875.0, ra1875, de1875);
        int expected = -1;
        // List order matters. A zone stores only its southern edge, so zones further south also
        // satisfy the declination test, and the scan has to stop at the first match.
        for (const BoundaryPoint& z : data.boundaryPoints) {
            // The ascension range is half open: the lower edge belongs to the zone and the upper
            // edge to its neighbour, so a point on a shared edge isn't claimed twice.
            if (de1875 >= z.soDec && ra1875 >= z.lrAsc && ra1875 < z.urAsc) {
                expected = z.constellationID;
                break;
            }
        }
        // The lookup takes single precision. Near 20 hours neighbouring float values are about
        // 1.9e-6 hours apart, roughly 0.1 arc second on the equator, which is one source of the
        // tolerated mismatches.
        const int got = data.FindConstellationIDFromRaDe({static_cast<float>(raH), static_cast<float>(de)});
        disagreements += got != expected ? 1 : 0;
    }
    // Only points within a few arc seconds of a boundary may differ.
    EXPECT_LE(disagreements, 3);
}

TEST(ConstellationZonesText, BadLinesAreRefusedAndEdgesFollowTheTable)
{
    ConstellationsData data;
    Plat::Testing::LogCapture logs;
    // An abbreviation that isn't in the table refuses the text, and so does a line with missing
    // fields below. Neither attempt leaves zones behind, and a lookup on the empty list answers
    // -1.
    EXPECT_FALSE(data.LoadBoundaryZones(" 0:00:00 24:00:00 88:00 Xyz\n"));
    EXPECT_FALSE(data.LoadBoundaryZones(" 0:00:00 24:00:00\n"));
    EXPECT_TRUE(data.boundaryPoints.empty());
    EXPECT_EQ(data.FindConstellationIDFromRaDe({1.0f, 1.0f}), -1);
    // Covers three parsing rules at once: abbreviations match whatever their case, trailing blank
    // lines are accepted, and the minus sign applies to the minutes as well, so -10:30 is -10.5
    // and not -9.5.
    ASSERT_TRUE(data.LoadBoundaryZones(" 1:00:00  2:00:00 -10:30 Ori\n 0:00:00 24:00:00 -90:00 Oct\n\n"));
    ASSERT_EQ(data.boundaryPoints.size(), 2u);
    EXPECT_FLOAT_EQ(data.boundaryPoints[0].soDec, -10.5f);
    // Lookups at B1875 values: precess from 1875 to 2000 first so that the
    // edge test meets the zone's own numbers.
    const auto at = [&](float ra, float de) {
        return data.FindConstellationIDFromRaDe(StarsData::PrecessHrDeg({ra, de}, 1875.0f, 2000.0f));
    };
    // Both zones reach this point, and Orion (59) wins because it is listed first. At declination
    // -20 the point is south of Orion's edge at -10.5, and at 2.5 hours it is outside [1, 2), so
    // both of those fall through to Octans (57).
    EXPECT_EQ(at(1.5f, 0.0f), 59);
    EXPECT_EQ(at(1.5f, -20.0f), 57);
    EXPECT_EQ(at(2.5f, 0.0f), 57);
}

// Star IDs are the row numbers 0 to 5. Positions, magnitudes, HIP numbers, colour indices and
// spectral keys hold one entry per star, while names, designations and temperatures are sparse: a
// list of star IDs, then the values in the same order. A new star needs a row in each dense array.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The localization service is shared by the whole process, so terms left by an earlier
        // test are dropped before loading and these are dropped again in TearDown.
        Plat::Localization& loc = Plat::Localization::Instance();
        loc.Clear();
        ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        helper.LoadTables(ReadText(CAELIX_SOURCE_DIR "/content/stars/spectral_tables.json"));
        // The Sun, Sirius A (named), 61 Cygni A (designation), a star with a
        // failing designation, a plain Hipparcos star, a far star.
        d.starPositions = {{0, 0, 0}, {-1.5f, -5.0f, 6.0f}, {3, 2, 9}, {10, 0, 0}, {0, 20, 0}, {0, 0, 500}};
        d.starAbsMags = {4.83f, 1.42f, 7.5f, 2.0f, 3.0f, -5.0f};
        d.starHIPIDs = {-1, 32349, 104214, 5, 6, 7};
        // NaN marks a star without a colour index. Star 3 has none, which drives the sorting and
        // temperature fallback cases.
        d.starColorIndices = {0.65f, 0.0f, 1.07f, SpectralClass::NaN, 0.3f, -0.2f};
        d.starNames = {{1}, {"Sirius"}};
        // The IDs needn't be in ascending order: 61 Cygni belongs to star 2, the designation with
        // no number or letter to star 3, and the Alpha designation to star 1, which also has a
        // proper name.
        d.starBFDesignations = {{2, 3, 1}, {BF(61, -1, -1, 30), BF(-1, -1, -1, 40), BF(-1, 0, -1, 13)}};
        d.starSpectralTypes.specTypes = {"A0mA1Va", "K5V", "G2V+K1", "B1III"};
        // Each star's entry is an index into specTypes, with -1 for none. Star 3 therefore has
        // G2V+K1, while stars 0 and 4 have no spectral type.
        d.starSpectralTypes.starSpecTypeKeys = {-1, 0, 1, 2, -1, 3};
        d.starTemperaturesK = {{1}, {9940.0f}};
        d.starSpectralHelperTable = &helper;
    }
    void TearDown() override { Plat::Localization::Instance().Clear(); }
    // The catalogue keeps a plain pointer to this table. Members are destroyed in reverse order,
    // so declaring the table first keeps it alive for as long as the catalogue.
    StarSpectralClassHelperTable helper;
    StarsData d;
};

TEST_F(Catalogue, NamesPreferProperNameThenDesignationThenNumber)
{
    Plat::Testing::LogCapture logs;
    EXPECT_EQ(d.GetStarNameCombined(0, true), "Sun");
    EXPECT_EQ(d.GetStarNameCombined(1, true), "Sirius");
    EXPECT_EQ(d.GetStarNameCombined(2, false), "61 Cygni");
    EXPECT_EQ(d.GetStarNameCombined(2, true), "61 cyg");
    // Star 3's designation has a constellation but neither number nor letter, so its combined name
    // comes back empty and the search moves on to the HIP number.
    EXPECT_EQ(d.GetStarNameCombined(3, true), "HIP 5") << "a designation that fails its checks";
    EXPECT_EQ(d.GetStarNameCombined(4, true), "HIP 6");
    EXPECT_EQ(d.GetStarNameCombined(-1, true), "");
    // IDs run from 0 to 5, so 6 is the first one out of range. It gives an empty name and a log
    // entry instead of reading past the arrays.
    EXPECT_EQ(d.GetStarNameCombined(6, true), "");
    EXPECT_TRUE(logs.Contains("error starID out of range : id[6]"));
    std::string name;
    EXPECT_FALSE(d.starNames.Get(4, name));
    EXPECT_EQ(name, "");
    EXPECT_EQ(d.starSpectralTypes.Get(0), "");
    EXPECT_EQ(d.starSpectralTypes.Get(3), "G2V+K1");
    EXPECT_EQ(d.starSpectralTypes.Get(99), "");
}

TEST_F(Catalogue, SystemsCountsTypesAndGradients)
{
    // A system without a name of its own: named by its primary's designation.
    d.starSystemsSerialized =
        "0<VAR>-1<VAR>0<VAR><VAR><VAR>-1<VAR>-1<VAR><VAR>NaN<VAR>NaN<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK><BLOCK>"
        "<NODE>1<VAR>0<VAR>1<VAR><VAR><VAR>104214<VAR>-1<VAR>K5V<VAR>7.5<VAR>1.07<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK><"
        "BLOCK>"
        "<NODE>2<VAR>0<VAR>1<VAR><VAR><VAR>6<VAR>-1<VAR>K7V<VAR>8.3<VAR>1.3<VAR>NaN<VAR>NaN<VAR><VAR><BLOCK><BLOCK>";
    // The systems are built from the serialized text, so it has to be assigned before these two
    // calls. Nodes are tied to catalogue rows by HIP number: 104214 is star 2 and 6 is star 4.
    d.OnAfterDeserialize();
    d.Init();
    ASSERT_EQ(d.starSystems.size(), 1u);
    // Asked through the companion, whose own name is HIP 6, the system still takes the primary's
    // designation.
    EXPECT_EQ(d.GetStarSystemNameCombined(4, false), "61 Cygni");
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(2), "61 cyg");
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(4), "HIP 6");
    EXPECT_EQ(d.GetFirstStarIDInStarSystem(4), 2);
    // A star that belongs to no system is its own first star, so callers needn't treat single
    // stars separately.
    EXPECT_EQ(d.GetFirstStarIDInStarSystem(5), 5);
    EXPECT_EQ(d.GetStarsCount(2, true), 2);
    EXPECT_EQ(d.GetStarsCount(2, false), 2) << "the primary's branch is the whole system";
    EXPECT_EQ(d.GetStarsCount(4, false), 1) << "a companion's own branch";
    // Star 3 has no system node; its count comes from the plus sign in G2V+K1, which lists two
    // components.
    EXPECT_EQ(d.GetStarsCount(3, true), 2) << "a companion in the spectral type";
    EXPECT_EQ(d.GetStarsCount(1, false), 1);
    std::vector<int> ids;
    d.GetAllStarIDsInStarSystem(4, ids);
    EXPECT_EQ(ids, (std::vector<int>{2, 4}));
    EXPECT_EQ(d.GetStarNode(4)->HIPID, 6);
    // Stars outside the loaded systems have no node, so the result must be checked before it is
    // dereferenced.
    EXPECT_EQ(d.GetStarNode(0), nullptr);
    EXPECT_EQ(d.GetStarTypeName(1), "main-sequence star");
    EXPECT_EQ(d.GetStarTypeName(2), "orange dwarf");
    EXPECT_EQ(d.GetStarTypeName(4), "Star") << "no spectral type: the base name";
    EXPECT_EQ(d.GetStarTypeName(5), "blue-white giant");
    EXPECT_TRUE(d.GetStarGradient(2).has_value());
}

TEST_F(Catalogue, SortingAndNearestAndFurthest)
{
    std::vector<int> ids = {5, 3, 1, 2, 4};
    d.SortStarsList(ids, StarsData::SortType::ColorIndex);
    // Indices in order are -0.2, 0.0, 0.3 and 1.07, then star 3 with NaN. NaN compares false both
    // ways, so it needs an explicit place; otherwise the comparison wouldn't be a consistent
    // ordering for sorting.
    EXPECT_EQ(ids, (std::vector<int>{5, 1, 4, 2, 3})) << "no index sorts last";
    d.SortStarsList(ids, StarsData::SortType::Distance);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    d.SortStarsList(ids, StarsData::SortType::AbsMag);
    EXPECT_EQ(ids, (std::vector<int>{5, 1, 3, 4, 2}));
    EXPECT_EQ(d.CompareStars(3, 4, StarsData::SortType::ColorIndex), 1);
    EXPECT_EQ(d.CompareStars(4, 3, StarsData::SortType::ColorIndex), -1);
    EXPECT_EQ(d.CompareStars(1, 1, StarsData::SortType::AppMag), 0);
    d.UpdateNearestAndFurthestStar();
    // Star 0, the Sun, lies at the origin with distance 0 and must be left out, or it would always
    // be the nearest. Star 1 follows at sqrt(63.25), about 7.95.
    EXPECT_EQ(d.nearestStarID, 1);
    EXPECT_NEAR(d.nearestStarDistM16, std::sqrt(1.5f * 1.5f + 25.0f + 36.0f), 1e-5f);
    EXPECT_EQ(d.furthestStarID, 5);
    EXPECT_FLOAT_EQ(d.furthestStarDistM16, 500.0f);
    StarsData empty;
    empty.UpdateNearestAndFurthestStar();
    EXPECT_EQ(empty.nearestStarID, -1);
}

TEST_F(Catalogue, PhysicalValuesStoredElseComputed)
{
    // The Sun's distance in the catalogue is zero, where the distance formula would take the
    // logarithm of zero, so a fixed magnitude is expected.
    EXPECT_FLOAT_EQ(d.ComputeStarAppMag(0), -26.742094f);
    EXPECT_NEAR(d.ComputeStarAppMag(1),
                StarsData::ComputeApparentMagnitudeFromDistanceSpace16(1.42f, d.starPositions[1].magnitude()), 1e-6f);
    EXPECT_FLOAT_EQ(d.GetStarSurfaceTemperatureK(0), 5778.0f);
    EXPECT_FLOAT_EQ(d.GetStarSurfaceTemperatureK(1), 9940.0f) << "stored";
    EXPECT_FLOAT_EQ(d.GetStarSurfaceTemperatureK(2),
                    StarsData::ConvertColorIndexToTemperatureK(1.07f, SpectralClass::Parse("K5V").get()))
        << "from B-V and the class's luminosity";
    EXPECT_NEAR(d.GetStarSurfaceTemperatureK(3), 5770.0f, 1.0f) << "no index: the table's G2V";
    EXPECT_NEAR(d.GetStarSurfaceTemperatureK(4), 7200.0f, 100.0f) << "no class: the early-F row nearest in B-V";
    float radius = 0.0f;
    int space = 0;
    ASSERT_TRUE(d.GetStarRadius(0, radius, space));
    // The size is scaled by a power of ten in metres given by the space: 696.342 in space 6 is
    // 6.96342e8 m.
    EXPECT_FLOAT_EQ(radius, 696.342f);
    EXPECT_EQ(space, 6);
    EXPECT_FLOAT_EQ(d.GetStarRadiusRatio(2), 0.701f) << "the table's K5V row";
    EXPECT_FLOAT_EQ(d.GetStarMassRatio(2), 0.70f);
    EXPECT_FLOAT_EQ(d.GetStarMassRatio(0), 1.0f);
    // Dropping the table shows which values have a second source: radius can still be computed,
    // but mass can't and becomes NaN.
    d.starSpectralHelperTable = nullptr;
    // Without tables the radius comes from temperature and magnitude.
    EXPECT_NEAR(d.GetStarRadiusRatio(2), StarsData::ComputeStarRadiusRatio(d.GetStarSurfaceTemperatureK(2), 7.5f),
                1e-6f);
    EXPECT_TRUE(std::isnan(d.GetStarMassRatio(2)));
}

}  // namespace Caelix::Stars::Tests

namespace Caelix::Stars::Tests {

TEST(ConstellationNames, LocalizedNameIsCachedPerLanguage)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    loc.Clear();
    Plat::Localization::Source source;
    source.name = "test";
    // The number at the end of the term key is the constellation's index, so array59 supplies the
    // name for ID 59.
    source.languages.push_back({"English", "en", {{"objects/list/constellations/array59", "Orion"}}});
    source.languages.push_back({"German", "de", {{"objects/list/constellations/array59", "Orion (der Jäger)"}}});
    loc.AddSource(source);
    ConstellationsData data;
    // Even with both lists empty, loading must provide the constellation entries, because Get(59)
    // and Get(12) are dereferenced below.
    ASSERT_TRUE(data.LoadConstellationData(R"({"zones": [], "constellations": []})"));
    data.nameSource = ConstellationsData::NameSource::Localized;
    EXPECT_EQ(data.Get(59)->GetCurrentName(), "Orion");
    ASSERT_TRUE(loc.CurrentLanguage("German"));
    // Nothing is reloaded between the two calls. The cached name carries the language code it was
    // fetched for, and a mismatch with the current language makes it stale.
    EXPECT_EQ(data.Get(59)->GetCurrentName(), "Orion (der Jäger)") << "fetched again after a language change";
    EXPECT_EQ(data.Get(59)->localizedLang, "de");
    data.nameSource = ConstellationsData::NameSource::Latin;
    EXPECT_EQ(data.Get(59)->GetCurrentName(), "Orion");
    EXPECT_EQ(data.Get(12)->GetCurrentName(), "Canes Venatici");
    // A constellation created on its own has no link to its data and so can't tell which name
    // source is selected. It falls back to its Latin name and logs the missing reference.
    Constellation orphan;
    orphan.latinName = "Lyra";
    Plat::Testing::LogCapture logs;
    EXPECT_EQ(orphan.GetCurrentName(), "Lyra");
    EXPECT_TRUE(
        logs.Contains("Data reference not found in Constellation - run AddConstellationReferenceToData() in "
                      "ConstellationsData (ConstellationsDataBuilder) editor"));
    loc.Clear();
}

}  // namespace Caelix::Stars::Tests
