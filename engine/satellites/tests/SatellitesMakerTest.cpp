// The satellite maker: which records become bodies, their names, ids and
// orbit values, and the wait for the element-set service.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/ElementTarget.h"
#include "engine/EngineComponents.h"
#include "engine/satellites/SatellitesMaker.h"
#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTle.h"
#include "orbits/OrbitsComponents.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "engine/satellites/SatellitesComponents.h"

namespace {

using Caelix::Body;
using Caelix::CalcTle;
using Caelix::CalcTLEUpdater;
using Caelix::Element;
using Caelix::SatellitesMaker;

const std::string kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
const std::string kHst1 = "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991";
// Here the last fields touch: "15.08965836323135" is mean motion 15.08965836, turn number 32313
// and check digit 5. They can be told apart by column, not by splitting at spaces.
const std::string kHst2 = "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135";
const std::string kNoaa1 = "1 04793U 70106A   18020.89012394 -.00000029  00000-0  14848-4 0  9999";
const std::string kNoaa2 = "2 04793 101.8032  95.1786 0031508  93.4938 267.0130 12.53993018113838";
// The fake replies are filed under this exact string, so the service's address and the key passed
// to host.web() must stay the same.
const std::string kUrl = "http://127.0.0.1:1/tle.txt";

// Ends with a newline so that several records can be joined with + into one text.
std::string Record(const std::string& name, const std::string& l1, const std::string& l2)
{
    return name + "\n" + l1 + "\n" + l2 + "\n";
}

// The scene holds the elements "earth" and, inactive, "hst" under "Elements". The maker stands on
// a separate object, so bodies found below it are the ones it made.
class SatellitesMakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Caelix::RegisterOrbitsComponents(host.registry());
        Caelix::RegisterEngineComponents(host.registry());
        Caelix::RegisterSatellitesComponents(host.registry());
        Plat::SceneObject* service = host.CreatePath("Services/TLE");
        updater = service->AddComponent<CalcTLEUpdater>();
        updater->downloadFromUrl = kUrl;
        // With no default path set, the records come from the fake web or from the text a test
        // stores.
        updater->defaultDataPath.clear();
        Plat::SceneObject* holder = host.CreatePath("Elements");
        earth = host.CreatePath("Elements/Earth")->AddComponent<Element>();
        earth->id = "earth";
        Plat::SceneObject* hstObject = host.CreatePath("Elements/Earth/Hubble");
        // The same id that a record named "HST" gets, so that record must be recognised as already
        // present.
        hstObject->AddComponent<Element>()->id = "hst";
        hstObject->SetActive(false);  // inactive elements count too
        maker = host.CreatePath("Satellites")->AddComponent<SatellitesMaker>();
        // The ids below this object count as taken when the maker decides which records are new.
        maker->elementsHolder = holder;
        maker->parentTarget.SetElement(earth);
    }
    void TearDown() override { CalcTle::SetElementIdLookup(nullptr); }

    // Collects from the maker's own object downwards, in the order the bodies were made. The tests
    // compare the ids as ordered lists and rely on that.
    std::vector<Body*> Made() const
    {
        std::vector<Body*> out;
        maker->sceneObject().GetComponentsInChildren<Body>(true, out);
        return out;
    }
    static std::vector<std::string> Ids(const std::vector<Body*>& bodies)
    {
        std::vector<std::string> ids;
        for (const Body* b : bodies) {
            ids.push_back(b->id);
        }
        return ids;
    }

    Plat::Testing::TestHost host;
    CalcTLEUpdater* updater = nullptr;
    Element* earth = nullptr;
    SatellitesMaker* maker = nullptr;
};

TEST_F(SatellitesMakerTest, MakesOneBodyPerNewRecord)
{
    // Created before anything runs, so the count of skip messages below covers the whole test.
    Plat::Testing::LogCapture log;
    // Replaces the eight characters at index 8 to 15, the inclination "101.8032", by "abc.defg" of
    // equal length. The other columns stay in place and this one field alone is unreadable.
    const std::string badLine2 = kNoaa2.substr(0, 8) + "abc.defg" + kNoaa2.substr(16);
    Plat::PlayerPrefs::SetString("TLEData", Record("ISS (ZARYA)", kIss1, kIss2) + Record("HST", kHst1, kHst2) +
                                                Record("noaa|1-->x", kNoaa1, kNoaa2) +
                                                Record("ISS again", kIss1, kIss2) + Record("broken", kNoaa1, badLine2));
    // With -1 the service uses the stored text without a download, so the bodies exist as soon as
    // CreateElements returns and no frame has to be stepped.
    updater->updateOncePerDays = -1;
    maker->CreateElements();
    EXPECT_TRUE(maker->elementsCreated);
    const std::vector<Body*> made = Made();
    // "hst" is in the scene already; the second "iss" is a repeat; "broken" is unreadable.
    EXPECT_EQ(Ids(made), (std::vector<std::string>{"iss", "noaa_1--_x"}));
    EXPECT_EQ(log.CountContaining("SatellitesMaker skipped ID[broken]"), 1u) << log.Dump();

    Body* iss = made[0];
    EXPECT_EQ(iss->sceneObject().name, "satellite_iss");
    EXPECT_EQ(iss->type, Body::BodyType::Spacecraft);
    EXPECT_TRUE(iss->parentTarget().element == earth);
    auto* calc = iss->GetComponent<CalcTle>();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->l0, kIss1);
    EXPECT_EQ(calc->l1, kIss2);
    EXPECT_EQ(calc->calcMetrics, Caelix::MDist::MType::Km);
    // One turn takes 1 / 15.5419 = 0.06434 days, and divided by 365.25 that is about 0.000176
    // years. The tolerance of 1e-9 years is about 0.03 s. The axis checked next is about 1.0634
    // Earth radii, which times 6367 gives about 6771 km.
    EXPECT_NEAR(calc->orbitalPeriod, 1.0 / 15.54190080 / 365.25, 1e-9);
    // About 6,780 km from the Earth's centre (about 400 km up).
    EXPECT_NEAR(calc->smAxis.GetSize(3), 6770.0f, 40.0f);
    // The radius is a size and a power of ten: 1 at exponent 0, that is one metre.
    EXPECT_EQ(calc->radius.size(), 1.0f);
    EXPECT_EQ(calc->radius.space(), 0);

    // Only once per maker.
    maker->CreateElements();
    EXPECT_EQ(Made().size(), 2u);
}

TEST_F(SatellitesMakerTest, SatelliteFindsItsLinesUnderItsBodyId)
{
    Plat::PlayerPrefs::SetString("TLEData", Record("ISS (ZARYA)", kIss1, kIss2));
    updater->updateOncePerDays = -1;
    maker->CreateElements();
    ASSERT_EQ(Made().size(), 1u);
    auto* calc = Made()[0]->GetComponent<CalcTle>();
    // Empties the id and both lines, so that the calculator has to find them again through its
    // body.
    calc->elementID.clear();
    calc->SetTLE("", "");
    // This call does the refilling, so it must come before the checks of elementID and l0. The day
    // asked for is one day after the epoch of the set, close enough to be allowed.
    EXPECT_TRUE(calc->IsJDAllowed(CalcTle::GetTLEEpochJD(kIss1) + 1.0));
    EXPECT_EQ(calc->elementID, "iss");
    EXPECT_EQ(calc->l0, kIss1);
}

TEST_F(SatellitesMakerTest, WaitsForTheDownloadThenMakesTheBodies)
{
    host.web().Add(kUrl, Plat::FakeReply::Body(200, Record("ISS (ZARYA)", kIss1, kIss2), 3));
    maker->CreateElements();
    // The first call returns with nothing made. The maker is not called again here, so the body
    // that appears during the steps below comes from the service's load callback.
    EXPECT_FALSE(maker->elementsCreated);
    EXPECT_TRUE(Made().empty());
    host.Step(6);
    EXPECT_TRUE(maker->elementsCreated);
    EXPECT_EQ(Ids(Made()), (std::vector<std::string>{"iss"}));
}

TEST_F(SatellitesMakerTest, FailedDownloadBuildsFromTheStoredRecords)
{
    Plat::PlayerPrefs::SetString("TLEData", Record("NOAA 1", kNoaa1, kNoaa2));
    // The request never gets an answer. The stored records are not used while it is pending, and
    // the bodies appear once the service has given up, within the 10.5 seconds stepped.
    host.web().Add(kUrl, Plat::FakeReply::Hang());
    maker->CreateElements();
    EXPECT_TRUE(Made().empty());
    host.StepSeconds(10.5);
    EXPECT_EQ(updater->status, CalcTLEUpdater::Status::Error);
    // This name is kept with its capitals and its space, unlike "ISS (ZARYA)", which becomes
    // "iss".
    EXPECT_EQ(Ids(Made()), (std::vector<std::string>{"NOAA 1"}));
}

TEST_F(SatellitesMakerTest, DestroyedMakerIsNotCalledBack)
{
    host.web().Add(kUrl, Plat::FakeReply::Body(200, Record("ISS (ZARYA)", kIss1, kIss2), 3));
    maker->CreateElements();
    // The pending maker has one entry in the service's callback list. Destroying it must take that
    // entry out at once, or the reply arriving in the later steps would call a dead object.
    EXPECT_EQ(updater->onLoad.Count(), 1u);
    // The maker pointer is invalid from here on, so the remaining checks use the service alone.
    Plat::Object::DestroyImmediate(&maker->sceneObject());
    EXPECT_EQ(updater->onLoad.Count(), 0u);
    host.Step(6);
    // The download belongs to the service and finishes even though nobody is waiting for it.
    EXPECT_EQ(updater->status, CalcTLEUpdater::Status::Successful);
}

TEST_F(SatellitesMakerTest, ReadsItsFieldsFromTheSceneFile)
{
    // References are given as object paths, such as "Holder/Moon" for a child of a root object.
    // "view" and "elementsCreated" are left out, so the latter must keep its default of false.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
        {"name": "Holder", "children": [{"name": "Moon", "components": [{"type": "Caelix.Element", "fields": {"id": "moon"}}]}]},
        {"name": "Maker", "components": [{"type": "Caelix.SatellitesMaker", "fields": {
            "parentTarget": {"dataType": "Element", "element": "Holder/Moon"},
            "elementsHolder": "Holder"}}]}]})"));
    Plat::SceneObject* object = host.scene().Find("Maker");
    ASSERT_NE(object, nullptr);
    auto* m = object->GetComponent<SatellitesMaker>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->elementsHolder);
    EXPECT_EQ(m->elementsHolder->name, "Holder");
    EXPECT_EQ(m->parentTarget.dataType, Element::Target::Type::Element);
    ASSERT_TRUE(m->parentTarget.element);
    EXPECT_EQ(m->parentTarget.element->id, "moon");
    EXPECT_FALSE(m->elementsCreated);
}

TEST_F(SatellitesMakerTest, ParentTargetPartsOfTheWrongTypeAreLoggedAndTheDefaultKept)
{
    // Each case pairs the JSON text of parentTarget with the field name the warning must carry. A
    // wrong part is named with a dot, while a value that is no object at all is reported as
    // "parentTarget" itself.
    const struct {
        const char* value;
        const char* field;
    } cases[] = {
        {R"({"dataType": 1, "element": "Holder/Moon"})", "parentTarget.dataType"},
        {R"({"dataType": null})", "parentTarget.dataType"},
        {R"({"dataType": {"a": 1}})", "parentTarget.dataType"},
        {R"({"dataType": "Element", "element": 7})", "parentTarget.element"},
        {R"({"dataType": "Group", "group": "Holder", "groupKey": "two"})", "parentTarget.groupKey"},
        {R"({"dataType": "Group", "group": ["Holder"]})", "parentTarget.group"},
        {R"("Element")", "parentTarget"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a warning from one case cannot satisfy the next.
        Plat::Testing::LogCapture log;
        const std::string text = std::string(R"({"objects": [
            {"name": "Holder", "children": [{"name": "Moon", "components": [{"type": "Caelix.Element", "fields": {"id": "moon"}}]}]},
            {"name": "Maker", "components": [{"type": "Caelix.SatellitesMaker", "fields": {"parentTarget": )") +
                                 c.value + "}}]}]}";
        // A field of the wrong type does not make the load fail; the object and its component are
        // still created.
        ASSERT_TRUE(host.LoadSceneText(text)) << c.value;
        Plat::SceneObject* object = host.scene().Find("Maker");
        ASSERT_NE(object, nullptr) << c.value;
        auto* m = object->GetComponent<SatellitesMaker>();
        ASSERT_NE(m, nullptr) << c.value;
        // Expected even where dataType itself is good: with "Element" and the element 7 the whole
        // target goes back to None, not just the bad part.
        EXPECT_EQ(m->parentTarget.dataType, Element::Target::Type::None) << c.value;
        EXPECT_TRUE(log.Contains(Plat::LogLevel::Warning,
                                 std::string("field [") + c.field + "] of [Caelix.SatellitesMaker] has the wrong type"))
            << c.value << "\n"
            << log.Dump();
        // Clears the scene so that the next Find("Maker") meets the object of its own case.
        host.scene().DestroyAll(false);
    }
}

}  // namespace
