// Checks of the authored body content: the metrics records and the English
// names of every body of the solar-system and spacecraft files.

#include "engine/Body.h"
#include "engine/BodyMetricsTable.h"
#include "engine/tests/BodyTestKit.h"
#include "platform/services/Localization.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Caelix::Tests {
namespace {

using P = BodyMetricsTable::Params;
using Json = nlohmann::json;
using BodyType = Body::BodyType;

// Paths are relative to the source folder given by the build. A file that cannot be opened gives
// an empty string without failing here; ReadJson then reports it, because empty text is not valid
// JSON.
std::string ReadText(const std::string& relative)
{
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ReadJson(const std::string& relative)
{
    // The last argument turns exceptions off, so broken text yields a discarded value and a test
    // failure with the file name. On such a value contains returns false, and the callers simply
    // find no objects.
    Json j = Json::parse(ReadText(relative), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << relative;
    return j;
}

// Each scene object of a body file with the name of its parent ("" at a
// root), parents first.
std::vector<std::pair<std::string, std::string>> BodiesWithParents(const std::string& relative)
{
    std::vector<std::pair<std::string, std::string>> out;
    // A std::function, because the lambda calls itself. Each object is added before its children
    // are visited, which gives the order the callers need: a sun holding an earth holding a moon
    // gives (sun, ""), (earth, sun), (moon, earth). Children of an object without a name look like
    // roots.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& o, const std::string& parent) {
        const std::string name = o.value("name", "");
        out.emplace_back(name, parent);
        if (o.contains("children"))
            for (const Json& c : o["children"]) walk(c, name);
    };
    const Json file = ReadJson(relative);
    if (file.contains("objects"))
        for (const Json& o : file["objects"]) walk(o, "");
    return out;
}

TEST_F(BodyTest, MetricsContentLoadsCompleteRecordsOfKnownBodies)
{
    // Adding the component also makes it the table that the static GetBodyParam calls below read
    // from.
    auto* table = scene_.CreateObject("Metrics")->AddComponent<BodyMetricsTable>();
    ASSERT_TRUE(table->LoadRecords(ReadText("content/bodies/metrics.json")));
    EXPECT_TRUE(logs.empty());
    std::set<std::string> bodies;
    // The object names in the body file serve as the ids that the records must match.
    for (const auto& b : BodiesWithParents("content/bodies/solar_system.json")) bodies.insert(b.first);
    // Without a lower bound an almost empty file would pass, since the loop below would have
    // little to check.
    ASSERT_GE(table->bodyParams.size(), 30u);
    std::set<std::string> ids;
    for (const auto& record : table->bodyParams) {
        SCOPED_TRACE(record.id);
        EXPECT_TRUE(bodies.count(record.id)) << "not a body of the solar system";
        // insert reports false when the id was there before, which exposes a second record for the
        // same body.
        EXPECT_TRUE(ids.insert(record.id).second) << "duplicate record";
        EXPECT_FALSE(record.data.empty());
        for (const auto& value : record.data) {
            // An entry of unknown kind or with broken text stays in the list as a null pointer, so
            // this must stop the test before the value is used.
            ASSERT_NE(value, nullptr) << "a value of unknown kind or broken text";
            EXPECT_TRUE(std::isfinite(value->size()));
            // Temperatures in degrees Celsius may be negative; nothing else.
            if (!dynamic_cast<const Metrics::Temperature*>(value.get())) {
                EXPECT_GT(value->size(), 0.0f);
            }
        }
    }

    // One spot check. The kind of value is a template argument and cannot be stored in a table, so
    // each row carries a function that makes the look-up and returns the common base type.
    struct Spot {
        const char* id;
        float expected;  // at exponent 0, in the stored unit
        float tolerance;
        std::function<const Metrics*(const char*)> get;
    };
    auto mass = [](const char* id) -> const Metrics* { return BodyMetricsTable::GetBodyParam<P::Mass>(id); };
    auto gravity = [](const char* id) -> const Metrics* {
        return BodyMetricsTable::GetBodyParam<P::SurfaceGravity>(id);
    };
    const Spot spots[] = {
        {"earth", 5.97e24f, 0.01e24f, mass},     {"sun", 1.9885e30f, 0.001e30f, mass},
        {"jupiter", 1.898e27f, 0.001e27f, mass}, {"earth", 9.8f, 0.01f, gravity},
        {"moon", 1.6f, 0.05f, gravity},          {"titan", 1.35f, 0.01f, gravity},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.id);
        const Metrics* v = s.get(s.id);
        ASSERT_NE(v, nullptr);
        // GetSize(0) multiplies the power of ten in, so a mass stored as 5.97 with exponent 24
        // compares as 5.97e24. The tolerance has to be written on that same scale.
        EXPECT_NEAR(v->GetSize(0), s.expected, s.tolerance);
    }
    const auto* sunT = BodyMetricsTable::GetBodyParam<P::SurfaceTemperature>("sun");
    ASSERT_NE(sunT, nullptr);
    // The unit is checked before the number, because size() returns the value as stored, without
    // conversion.
    EXPECT_EQ(sunT->type, Metrics::Temperature::MType::Kelvin);
    EXPECT_FLOAT_EQ(sunT->size(), 5772.0f);
    const auto* moonNight = BodyMetricsTable::GetBodyParam<P::SurfaceTemperatureNight>("moon");
    ASSERT_NE(moonNight, nullptr);
    EXPECT_FLOAT_EQ(moonNight->size(), 100.0f);
    const auto* galacticYear = BodyMetricsTable::GetBodyParam<P::OrbitalPeriod>("sun");
    ASSERT_NE(galacticYear, nullptr);
    EXPECT_EQ(galacticYear->type, Metrics::Time::MType::Years);
    // The Sun's period is its turn round the galaxy: 230 at exponent 6, in years, is 230 million
    // years.
    EXPECT_NEAR(galacticYear->GetSize(6), 230.0f, 1.0f);
}

// Runs the body tests against the real term files. Localization is one shared instance, so it is
// cleared before loading and again afterwards, which keeps terms from leaking between tests.
class BodyNamesContent : public BodyTest {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        Plat::Localization::Instance().Clear();
        ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms"));
        ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("English"));
    }
    void TearDown() override
    {
        Plat::Localization::Instance().Clear();
        BodyTest::TearDown();
    }
};

TEST_F(BodyNamesContent, EveryBodyOfTheBodyFilesHasAnEnglishName)
{
    // Kinds as the main scene gives them.
    std::map<std::string, BodyType> kinds;
    // Translates the type names of the scene file. A name that is not listed here leaves its body
    // without a kind, and the test then stops with "no kind in the main scene".
    const std::map<std::string, BodyType> byName = {{"Planet", BodyType::Planet}, {"Moon", BodyType::Moon},
                                                    {"Dwarf", BodyType::Dwarf},   {"Star", BodyType::Star},
                                                    {"Comet", BodyType::Comet},   {"Spacecraft", BodyType::Spacecraft},
                                                    {"Other", BodyType::Other}};
    std::function<void(const Json&)> walk = [&](const Json& o) {
        if (o.contains("components"))
            for (const Json& c : o["components"]) {
                if (c.value("type", "") != "Caelix.Body" || !c.contains("fields")) continue;
                const Json& f = c["fields"];
                // A body component without an id of its own goes by the name of its scene object.
                const std::string id = f.value("id", o.value("name", ""));
                const auto kind = byName.find(f.value("type", ""));
                if (kind != byName.end()) kinds[id] = kind->second;
            }
        if (o.contains("children"))
            for (const Json& ch : o["children"]) walk(ch);
    };
    const Json scene = ReadJson("content/scenes/main.json");
    if (scene.contains("objects"))
        for (const Json& o : scene["objects"]) walk(o);

    // Kept across both files, so that a parent made earlier can be found by its id.
    std::map<std::string, Body*> made;
    for (const char* file : {"content/bodies/solar_system.json", "content/bodies/spacecraft.json"}) {
        for (const auto& [id, parent] : BodiesWithParents(file)) {
            SCOPED_TRACE(id);
            const auto kind = kinds.find(id);
            ASSERT_NE(kind, kinds.end()) << "no kind in the main scene";
            Body* b = Make<Body>(id);
            b->type = kind->second;
            made[id] = b;
            if (!parent.empty()) {
                // Holds because parents are listed before their children. The link is needed for
                // names built through the parent, such as "Moon of Saturn".
                ASSERT_TRUE(made.count(parent));
                b->SetParent(made[parent]);
            }
        }
    }
    // Guards against body files that load but hold almost nothing, in which case the loop below
    // would prove little.
    ASSERT_GE(made.size(), 40u);
    for (const auto& [id, b] : made) {
        SCOPED_TRACE(id);
        // A missing term makes the name fall back to the id, so a name that differs from the id
        // shows that a term was found.
        const std::string name = b->GetLocalizedName();
        // The Sun's name is the star catalogue's; every other body has its term.
        if (b->type != BodyType::Star) {
            EXPECT_NE(name, id);
            EXPECT_FALSE(name.empty());
        }
        EXPECT_NE(b->GetLocalizedTypeName(), id);
    }
    // Fixed samples for the different kinds of name: plain name, kind with its parent, finer kind
    // and spacecraft name. They catch terms that exist but are wrong, which the loop above cannot
    // see.
    EXPECT_EQ(made["earth"]->GetLocalizedName(), "Earth");
    EXPECT_EQ(made["titan"]->GetLocalizedName(), "Titan");
    EXPECT_EQ(made["titan"]->GetLocalizedTypeName(), "Moon of Saturn");
    EXPECT_EQ(Body::GetLocalizedTypeNameAlt(*made["neptune"]), "Ice giant");
    EXPECT_EQ(made["voyager1"]->GetSpacecraftLocalizedName(true), "Voyager 1");
}

}  // namespace
}  // namespace Caelix::Tests
