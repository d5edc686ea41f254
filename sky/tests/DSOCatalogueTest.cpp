// The deep-sky catalogue the build makes from OpenNGC, checked against
// published values of well-known objects, and the reader's refusals.

#include "sky/DSOCatalogue.h"
#include "platform/services/Localization.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Caelix::DeepSpace {
namespace {

// Checks the deep-sky catalogue at two levels: the built file named by CAELIX_DSO_CATALOGUE, and
// small JSON texts handed straight to LoadDSOCatalogue. The tests on the built file share one
// record list, loaded on first use, and find objects in it by Messier number. The JSON tests take
// a new list and a new log capture for each case, because they judge both the records kept and the
// reasons logged. The test of English terms works on the shared Localization instance and clears
// it before and after.
const std::vector<DSORecord>& Catalogue()
{
    // A function-local static is initialised on the first call, so the large file is parsed once
    // for all tests that read it. A list that came out short is caught by the size check in the
    // next test.
    static const std::vector<DSORecord> records = [] {
        std::vector<DSORecord> r;
        LoadDSOCatalogueFile(CAELIX_DSO_CATALOGUE, r);
        return r;
    }();
    return records;
}

const DSORecord* Messier(int n)
{
    // Returns the first match, so a doubled number would go unnoticed here; the count test below
    // covers that. The pointer stays valid because the static list is not changed after loading.
    for (const DSORecord& r : Catalogue())
        if (r.messier == n) return &r;
    // Null means no record carries the number; the case loop asserts on this before it reads any
    // field.
    return nullptr;
}

TEST(DSOCatalogue, HoldsAllMessierObjectsOnce)
{
    // An ASSERT, so that an empty list stops the test here instead of failing once for each of the
    // 110 numbers.
    ASSERT_GT(Catalogue().size(), 10000u);
    // A multiset keeps repeats, so the count tells a missing object (0) from a doubled one (2); a
    // plain set would hide the second.
    std::multiset<int> numbers;
    // Zero stands for an object outside the Messier list.
    for (const DSORecord& r : Catalogue())
        if (r.messier) numbers.insert(r.messier);
    for (int n = 1; n <= 110; ++n) EXPECT_EQ(numbers.count(n), 1u) << "M" << n;
}

TEST(DSOCatalogue, WellKnownObjectsHaveTheirPublishedKindPositionAndNames)
{
    struct Case {
        int messier;
        DSOType kind;
        float raHours, deDegrees, appMag;
        const char* commonName;
        int ngc;
    };
    // J2000 positions as published (to about an arc minute) and OpenNGC's magnitudes
    // (visual where it has one, else blue: the Ring Nebula's 9.7).
    for (const Case c : {Case{31, DSOType::Galaxy, 0.7123f, 41.269f, 4.36f, "Andromeda Galaxy", 224},
                         Case{42, DSOType::DiffuseNebula, 5.5881f, -5.391f, 4.0f, "Great Orion Nebula", 1976},
                         Case{13, DSOType::GlobularCluster, 16.6949f, 36.461f, 5.8f, "", 6205},
                         Case{57, DSOType::PlanetaryNebula, 18.8932f, 33.029f, 9.7f, "Ring Nebula", 6720},
                         Case{1, DSOType::SupernovaRemnant, 5.5755f, 22.015f, 8.4f, "", 1952},
                         Case{102, DSOType::Galaxy, 15.1082f, 55.763f, 10.74f, "", 5866}}) {
        const DSORecord* r = Messier(c.messier);
        ASSERT_NE(r, nullptr) << c.messier;
        EXPECT_EQ(r->kind, c.kind) << c.messier;
        // 0.002 hours is 0.03 degrees, or 1.8 arc minutes at the equator; the declination
        // tolerance of 0.02 degrees is 1.2 arc minutes.
        EXPECT_NEAR(r->ra, c.raHours, 0.002f) << c.messier;
        EXPECT_NEAR(r->de, c.deDegrees, 0.02f) << c.messier;
        EXPECT_NEAR(r->appMag, c.appMag, 0.6f) << c.messier;
        // An empty name in the table means the name is not compared, not that the record must have
        // none.
        if (*c.commonName) {
            EXPECT_EQ(r->commonName, c.commonName) << c.messier;
        }
        bool hasNgc = false;
        // A record can carry several identifiers, so any of them may match. The type is compared
        // too, since NGC and IC number their objects separately.
        for (const NGCIC& id : r->ngcIc) hasNgc |= id.type == NGCIC::Type::NGC && id.id == c.ngc;
        EXPECT_TRUE(hasNgc) << c.messier;
    }
    EXPECT_TRUE(Messier(31)->major);
    EXPECT_FALSE(Messier(102)->major);
    EXPECT_EQ(Messier(45)->kind, DSOType::OpenCluster);
    EXPECT_EQ(Messier(24)->typeOverride, MessierTypeOverride::MilkyWayStarCloud);
    EXPECT_EQ(Messier(40)->typeOverride, MessierTypeOverride::DoubleStar);
    EXPECT_EQ(Messier(31)->typeOverride, MessierTypeOverride::DontOverride);
}

TEST(DSOCatalogue, TypeTermsFollowTheKindTables)
{
    EXPECT_EQ(GetLocalizedDSOTypePath(DSOType::GlobularCluster), "objects/types/dso/globularCluster");
    EXPECT_EQ(GetLocalizedDSOTypePath(DSOType::PlanetaryNebula), "objects/types/dso/planetaryNebula");
    EXPECT_EQ(GetLocalizedDSOTypePath(DSOType::Other), "");
    // A value outside the enumeration must also give an empty path, as the kind without a term
    // does.
    EXPECT_EQ(GetLocalizedDSOTypePath(static_cast<DSOType>(-1)), "");
    EXPECT_EQ(GetLocalizedMessierOverrideTypePath(MessierTypeOverride::Asterism), "objects/types/dso/asterism");
    EXPECT_EQ(GetLocalizedMessierOverrideTypePath(MessierTypeOverride::DontOverride), "");
    EXPECT_EQ(GetLocalizedMessierOverrideTypePath(static_cast<MessierTypeOverride>(9)), "");
    EXPECT_EQ(GetLocalizedCommonPath(31), "objects/list/messier/m31");
}

TEST(DSOCatalogue, EveryTypeAndMessierNameTheCatalogueUsesHasAnEnglishTerm)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    // Terms left by another test could otherwise stand in for one missing from the folder.
    loc.Clear();
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    loc.CurrentLanguage("English");
    // Both loops walk raw enum values, 0 to 5 here and 1 to 5 below. A value added past 5 is not
    // checked until its bound is raised.
    for (int k = 0; k <= 5; ++k)
        EXPECT_FALSE(loc.GetTranslation(GetLocalizedDSOTypePath(static_cast<DSOType>(k))).empty()) << k;
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(
            loc.GetTranslation(GetLocalizedMessierOverrideTypePath(static_cast<MessierTypeOverride>(k))).empty())
            << k;
    EXPECT_EQ(loc.GetTranslation(GetLocalizedDSOTypePath(DSOType::Galaxy)), "Galaxy");
    EXPECT_EQ(loc.GetTranslation(GetLocalizedCommonPath(31)), "Andromeda Galaxy");
    EXPECT_EQ(loc.GetTranslation("objects/list/galaxies/milkyWay"), "Milky Way");
    EXPECT_EQ(loc.GetTranslation("objects/types/dso/galacticCenter"), "Galactic Center");
    loc.Clear();
}

TEST(DSOCatalogue, TextThatIsNoCatalogueIsRefusedAndLeavesTheListAlone)
{
    // The null magnitude is accepted and reads as NaN, which the check after loading confirms.
    const char* good = R"({"objects":[{"kind":"Galaxy","ra":1,"de":2,"name":"X","appMag":null}]})";
    struct Case {
        const char* text;
        const char* reason;
    };
    // The three texts fail at successive stages: parsing, finding the object list, and keeping at
    // least one record. The last is well formed, but its one record has an unknown kind, so
    // nothing is left and the whole load fails.
    for (const Case c : {Case{"{", "not JSON"}, Case{R"({"objects":3})", "no object list"},
                         Case{R"({"objects":[{"kind":"Comet","ra":1,"de":2,"name":"X"}]})", "no record reads"}}) {
        Plat::Testing::LogCapture logs;
        std::vector<DSORecord> out;
        ASSERT_TRUE(LoadDSOCatalogue(good, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(std::isnan(out[0].appMag));
        // The list already holds the good record, so a size of 1 afterwards shows that a refused
        // text neither clears the list nor adds to it.
        EXPECT_FALSE(LoadDSOCatalogue(c.text, out)) << c.text;
        EXPECT_EQ(out.size(), 1u);
        EXPECT_TRUE(logs.Contains(std::string("Deep-sky catalogue not read: ") + c.reason)) << c.text;
    }
}

TEST(DSOCatalogue, ABadRecordIsOneLostRecord)
{
    // Each bad record stands second, between two good ones: only it is lost.
    const std::string before = R"({"objects":[{"kind":"Galaxy","ra":1,"de":2,"name":"A"},)";
    const std::string after = R"(,{"kind":"Galaxy","ra":3,"de":4,"name":"B"}]})";
    struct Case {
        const char* record;
        const char* reason;
    };
    // The limits show in the cases: right ascension 25 is past 24 hours, and 111 is past the last
    // Messier number. A distance of 5 lies outside its range 6 to 7, and a distance with no range
    // gets the same reason. The last case shares just its name with the first record, so the name
    // alone makes a duplicate.
    for (const Case c :
         {Case{R"({"kind":"Comet","ra":1,"de":2,"name":"X"})", "unknown kind [Comet]"},
          Case{R"(7)", "an entry is not an object"},
          Case{R"({"kind":"Galaxy","ra":25,"de":2,"name":"X"})", "position out of range for [X]"},
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","messier":111})", "Messier number out of range for [X]"},
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","appMag":"b"})", "a number does not read for [X]"},
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","ngcIc":[["PGC",1]]})", "unknown catalogue [PGC]"},
          // Fields of another type are refused, never thrown over.
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","messier":"31"})", "Messier number out of range for [X]"},
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","typeOverride":7})", "unknown type override for [X]"},
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","distancePc":"far"})", "a distance does not read for [X]"},
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","distancePc":5,"distanceMinPc":6,"distanceMaxPc":7})",
               "distance range out of order for [X]"},
          Case{R"({"kind":"Galaxy","ra":1,"de":2,"name":"X","distancePc":5})", "distance range out of order for [X]"},
          Case{R"({"kind":"OpenCluster","ra":5,"de":6,"name":"A"})", "[A] is listed twice"}}) {
        Plat::Testing::LogCapture logs;
        std::vector<DSORecord> out;
        ASSERT_TRUE(LoadDSOCatalogue(before + c.record + after, out, "fixture.json")) << c.record;
        ASSERT_EQ(out.size(), 2u) << c.record;
        EXPECT_EQ(out[0].name, "A");
        // In the duplicate case this shows that the earlier record wins: the later A is an open
        // cluster.
        EXPECT_EQ(out[0].kind, DSOType::Galaxy);
        EXPECT_EQ(out[1].name, "B");
        // Records are counted from 1 in the log, so the middle one is record 2.
        EXPECT_TRUE(logs.Contains(std::string("Deep-sky catalogue [fixture.json] record 2 left out: ") + c.reason))
            << logs.Dump();
    }
}

TEST(DSOCatalogue, ManyBadRecordsAreCountedNotEachPrinted)
{
    std::string text = R"({"objects":[{"kind":"Galaxy","ra":1,"de":2,"name":"A"})";
    // Each copy repeats the name of the first record, so all 5000 are refused as duplicates.
    for (int i = 0; i < 5000; ++i) text += R"(,{"kind":"Galaxy","ra":1,"de":2,"name":"A"})";
    text += "]}";
    Plat::Testing::LogCapture logs;
    std::vector<DSORecord> out;
    ASSERT_TRUE(LoadDSOCatalogue(text, out, "copies.json"));
    EXPECT_EQ(out.size(), 1u);
    // 5000 refusals less the 4990 summed up leave ten printed one by one. With the summary that
    // makes eleven lines, within the bound of 12.
    EXPECT_LE(logs.Lines().size(), 12u) << logs.Dump();
    EXPECT_TRUE(logs.Contains("Deep-sky catalogue [copies.json] records left out: 4990 more not shown")) << logs.Dump();
}

}  // namespace
}  // namespace Caelix::DeepSpace
