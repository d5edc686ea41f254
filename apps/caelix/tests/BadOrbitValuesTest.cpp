// The main scene with one body's orbit values out of range: the body is left
// out with a line naming it and the field, and the rest of the system still
// stands where it should.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/base/MSpace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using Json = nlohmann::json;

// The fields of the orbit component on the object named `name`.
Json* CalcFields(Json& object, const std::string& name)
{
    if (!object.is_object()) return nullptr;
    if (object.value("name", std::string()) == name) {
        for (Json& c : object["components"]) {
            if (c.value("type", std::string()).rfind("Caelix.Calc", 0) == 0) return &c["fields"];
        }
    }
    if (object.contains("children")) {
        for (Json& child : object["children"])
            if (Json* found = CalcFields(child, name)) return found;
    }
    return nullptr;
}

struct Case {
    const char* body;
    const char* field;
    Json value;
    const char* type;
};

class BadOrbitValues : public MainSceneTest, public ::testing::WithParamInterface<Case> {
protected:
    // Loads the main scene with `field` of `body`'s orbit component set to
    // `value`.
    bool LoadWith(const std::string& body, const std::string& field, const Json& value)
    {
        Json doc = Json::parse(ReadMainScene());
        Json* fields = nullptr;
        for (Json& o : doc["objects"])
            if (!fields) fields = CalcFields(o, body);
        if (!fields) return false;
        (*fields)[field] = value;
        RegisterEverything(host.registry(), host.templates());
        if (!LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content")) return false;
        if (!host.LoadSceneText(doc.dump())) return false;
        Plat::SceneObject* e = host.scene().Find("Main/Engine");
        engine = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
        view = engine ? engine->view.get() : nullptr;
        return engine && view;
    }
};

TEST_P(BadOrbitValues, TheBodyIsLeftOutWithItsIdAndFieldAndTheRestStands)
{
    const Case& c = GetParam();
    ASSERT_TRUE(LoadWith(c.body, c.field, c.value));
    host.Step(3);
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error, std::string("Body [") + c.body + "] field [" + c.field + "] of [" +
                                                    c.type + "] is out of range: the body is left out"),
              1u)
        << logs.Dump();
    // That line is the only error: nothing else went wrong for it.
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error), 1u) << logs.Dump();
    const View::ElementsCategorized& all = view->elementsAll;
    EXPECT_EQ(all.bodyIDDict.count(c.body), 0u);
    // The bodies still held stand at finite places.
    for (const char* id : {"sun", "mercury", "venus", "pluto", "halley", "voyager1"}) {
        auto it = all.bodyIDDict.find(id);
        ASSERT_NE(it, all.bodyIDDict.end()) << id;
        const Plat::Vector3 v = it->second->position().GetVector(11);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << id;
    }
    Plat::SceneObject* object = host.scene().Find(std::string("Main/Elements/sun/") + c.body);
    if (!object) object = host.scene().Find(std::string("Main/Elements/sun/earth/") + c.body);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    OrbitFields, BadOrbitValues,
    ::testing::Values(Case{"mars", "radius", Json{{"km", -3389.5}}, "Caelix.CalcMars"},
                      Case{"jupiter", "smAxis", Json{{"AU", -5.2}}, "Caelix.CalcElliptic"},
                      Case{"saturn", "a0", 0.0, "Caelix.CalcElliptic"},
                      Case{"neptune", "a0", -30.0, "Caelix.CalcElliptic"}, Case{"moon", "e0", 1.5, "Caelix.CalcMoon"},
                      Case{"mars", "e0", -0.1, "Caelix.CalcMars"}, Case{"ison", "e", 3.0, "Caelix.CalcParabolic"},
                      Case{"ison", "q", 0.0, "Caelix.CalcParabolic"},
                      Case{"uranus", "a0", 1e308, "Caelix.CalcElliptic"},
                      Case{"ceres", "N1", -1e308, "Caelix.CalcElliptic"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.body) + "_" + info.param.field; });

}  // namespace
}  // namespace Caelix::Program::Tests
