// The star field, constellation and deep-sky answers the labels read.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Localization.h"
#include "sky/ConstellationsControl.h"
#include "sky/DSO.h"
#include "sky/StarsDataNode.h"
#include "sky/StarsGroup.h"
#include "engine/ElementKinds.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include "sky/SkyComponents.h"

namespace Caelix::Stars::Tests {

// Builds one star group with four stars and lets the tests query it by star index. Star 0 has no
// HIP number, stars 1 and 2 form the Alpha Centauri system, and star 3 stands alone without a
// name, so known, unnamed and out-of-range ids can all be tried. Tests that need constellations, a
// planet or deep-sky objects add them on top of this.
class SkySources : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSkyComponents(host.registry());
        group = Plat::SceneObject::Create("Stars")->AddComponent<StarsGroup>();
        group->id = "stars";
        StarsData& d = group->stars.data;
        // The index into these parallel arrays is the star id. The stars lie on different axes at
        // different distances, so a mixed-up id shows in the result.
        d.starPositions = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
        d.starHIPIDs = {-1, 71683, 71681, 999};
        // Ids and names are paired by position. Star 3 is left out on purpose of the fallback
        // checked below, where its HIP number serves as the name.
        d.starNames = {{1, 2}, {"Alpha Cen A", "Alpha Cen B"}};
        auto root = std::make_unique<StarsData::Node>();
        root->nameUnique = "Alpha Centauri";
        // The system tree refers to stars by HIP number, not by index: 71683 is star 1 and 71681
        // is star 2.
        for (int hip : {71683, 71681}) {
            auto star = std::make_unique<StarsData::Node>();
            star->nodeType = StarsData::Node::NodeType::Star;
            star->HIPID = hip;
            root->AddChild(std::move(star));
        }
        d.starSystems.push_back(std::move(root));
    }
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    StarsGroup* group = nullptr;
};

TEST_F(SkySources, StarNamesFollowTheirSystem)
{
    const StarsData& d = group->stars.data;
    // Not built as bodies: each star by its own name (the system name
    // follows the separation of built stars).
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(1), "Alpha Cen A");
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(2), "Alpha Cen B");
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(3), "HIP 999");
    // An id past the end gives an empty text.
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(99), "");
    std::vector<int> ids;
    // Asking through either member yields the whole system, here both stars when asked for star 2.
    d.GetAllStarIDsInStarSystem(2, ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    ids.clear();
    // Star 3 belongs to no system and -5 is no star. Neither call may add an entry, so one check
    // covers both.
    d.GetAllStarIDsInStarSystem(3, ids);
    d.GetAllStarIDsInStarSystem(-5, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(group->GetKeyChildID(0), "sun");
    EXPECT_EQ(group->GetKeyChildID(7), "starID7");
}

TEST_F(SkySources, TransformPositionUsesGroupPlacementAndRefusesUnknownIds)
{
    group->transform().localPosition({10, 0, 0});
    group->transform().localScale({2, 2, 2});
    // Star 2 lies at (0, 2, 0): scaled by 2 it is (0, 4, 0), and moved by the group's position it
    // is (10, 4, 0).
    const Plat::Vector3 p = group->GetKeyChildTransformPosition(2);
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    const Plat::Vector3 bad = group->GetKeyChildTransformPosition(42);
    EXPECT_EQ(bad.x + bad.y + bad.z, 0.0f);
    EXPECT_TRUE(logs.Contains("error starID out of range : id[42]"));
    // The catalogue position likewise: zero and exponent 0, logged.
    Plat::Vector3 v{1.0f, 1.0f, 1.0f};
    // Both outputs start with values other than zero, so a call that left them untouched would
    // fail the checks.
    int space = 5;
    group->GetKeyChildPosition(-3, v, space);
    EXPECT_EQ(v.x + v.y + v.z, 0.0f);
    EXPECT_EQ(space, 0);
    EXPECT_TRUE(logs.Contains("error starID out of range : id[-3]"));
    group->GetKeyChildPosition(2, v, space);
    // The catalogue position comes back with the exponent 16 and without the group's placement: y
    // is 2 here, while the transform position above gave 4.
    EXPECT_EQ(space, 16);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
}

TEST_F(SkySources, StarIdFoundFromGroupKeyOrMemberAndParents)
{
    Element::Target key(group, 2);
    EXPECT_EQ(StarsGroup::FindStarIDFromTargetHierarchy(&key, false), 2);
    Element* planet = Plat::SceneObject::Create("planet")->AddComponent<Element>();
    // The planet hangs on star 3 of the group. With the flag false the planet's own target is
    // examined and gives -1; with true the search climbs to the parent and finds 3.
    planet->SetParent(group, 3);
    EXPECT_EQ(StarsGroup::FindStarIDFromTargetHierarchy(&planet->selfTarget(), false), -1);
    EXPECT_EQ(StarsGroup::FindStarIDFromTargetHierarchy(&planet->selfTarget(), true), 3);
    EXPECT_EQ(StarsGroup::FindStarIDFromTargetHierarchy(nullptr, true), -1);
}

TEST_F(SkySources, ConstellationNameFollowsNameSource)
{
    Plat::Localization::Source source;
    source.name = "test";
    // Only the path for Orion gets a translation, so Lyra shows the fallback to the Latin name.
    source.languages.push_back({"English", "en", {{"constellations/ori", "Orion the Hunter"}}});
    Plat::Localization::Instance().AddSource(source);
    ConstellationsData& data = group->constellations.data;
    data.constellations.resize(2);
    data.constellations[0].latinName = "Orion";
    data.constellations[0].localizedPath = "constellations/ori";
    data.constellations[1].latinName = "Lyra";
    data.constellations[1].localizedPath = "constellations/lyr";
    // Linking comes after the list has its final size and contents. The listed constellations then
    // answer by the data's nameSource, while the orphan below, in no list, gives its Latin name.
    data.Link();
    EXPECT_EQ(data.Get(0)->GetCurrentName(), "Orion");
    data.nameSource = ConstellationsData::NameSource::Localized;
    EXPECT_EQ(data.Get(0)->GetCurrentName(), "Orion the Hunter");
    EXPECT_EQ(data.Get(1)->GetCurrentName(), "Lyra");  // no translation
    EXPECT_EQ(data.Get(2), nullptr);
    Constellation orphan;
    orphan.latinName = "Draco";
    EXPECT_EQ(orphan.GetCurrentName(), "Draco");
}

TEST_F(SkySources, ApparentCentreIsSubtractedTurned)
{
    Constellation c;
    c.lineStarsApparentCenter = {0, 0, 1};
    c.lineStarsCenterM16 = {0, 3, 4};  // the figure stars' distance plays no part
    // The target stands 1e16 m out along the centre's direction: a quarter
    // turn about the up axis carries (0, 0, 1) to (1, 0, 0), which is taken
    // from the position.
    const Plat::Quaternion turn = Plat::Quaternion::AngleAxis(90.0f, {0, 1, 0});
    // The exponent 16 matches the distance of the turned centre, so (1, 2, 3) less (1, 0, 0)
    // leaves (0, 2, 3). Without the turn the result would be (1, 2, 2).
    MSpace p;
    p.SetVector(1, 2, 3);
    p.space(16);
    c.ConvertViewPositionStarsToConstellationApparentCenter(p, turn);
    const Plat::Vector3 v = p.GetVector(16);
    EXPECT_NEAR(v.x, 1.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 2.0f, 1e-4f);
    EXPECT_NEAR(v.z, 3.0f, 1e-4f);
}

TEST_F(SkySources, MessierFlagsAndMagnitude)
{
    auto* m31 = Plat::SceneObject::Create("M31")->AddComponent<DeepSpace::DSO>();
    auto* ngc = Plat::SceneObject::Create("NGC 1")->AddComponent<DeepSpace::DSO>();
    // The record sits on the same scene object as the DSO, which is how messier() finds it. NGC 1
    // has none and so is not major.
    auto* record = m31->sceneObject().AddComponent<DeepSpace::MessierObject>();
    record->isMajor = true;
    EXPECT_EQ(m31->messier(), record);
    EXPECT_TRUE(m31->isMajor());
    EXPECT_EQ(ngc->messier(), nullptr);
    EXPECT_FALSE(ngc->isMajor());
    // An unset magnitude is NaN, which compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(ngc->appMag));
    EXPECT_EQ(ngc->GetLocalizedName(), "NGC 1");
    EXPECT_EQ(ElementKinds::MessierOf(m31), record);
    EXPECT_EQ(ElementKinds::StarsGroupOf(group), group);
}

}  // namespace Caelix::Stars::Tests
