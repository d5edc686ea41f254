// The main scene without the view's focus body: the view logs that its
// focus is missing and falls back to the nearest body above it, so the
// picture still shows the system.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Element.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using Json = nlohmann::json;

// Removes the object named `name` under `object`; true when found.
bool Remove(Json& object, const std::string& name)
{
    // An object without children ends the recursion here. The name of `object` itself isn't
    // compared, so a top-level object is never removed.
    if (!object.is_object() || !object.contains("children")) return false;
    Json& children = object["children"];
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->value("name", std::string()) == name) {
            // The body goes with everything nested under it. Erasing invalidates the iterator, so
            // the function returns at once and at most one object is removed per call.
            children.erase(it);
            return true;
        }
        if (Remove(*it, name)) return true;
    }
    return false;
}

// Loads a scene whose JSON is edited in memory, so the scene file on disk stays as it is for the
// other tests.
class MissingFocus : public MainSceneTest {
protected:
    bool LoadWithout(const std::string& body)
    {
        Json doc = Json::parse(ReadMainScene());
        bool removed = false;
        // The short circuit stops calling `Remove` after the first hit, so a second body of the
        // same name stays in the scene.
        for (Json& o : doc["objects"]) removed = removed || Remove(o, body);
        // A body that isn't in the scene fails the load, so the test can't go on with an unchanged
        // scene.
        if (!removed) return false;
        RegisterEverything(host.registry(), host.templates());
        if (!LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content")) return false;
        if (!host.LoadSceneText(doc.dump())) return false;
        Plat::SceneObject* e = host.scene().Find("Main/Engine");
        engine = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
        view = engine ? engine->view.get() : nullptr;
        return engine && view;
    }
};

TEST_F(MissingFocus, AViewWhoseFocusBodyIsGoneFallsBackToTheBodyAboveIt)
{
    // The Moon is nested under the Earth and goes with it. The view's focus path still names the
    // Earth, which leaves the Sun as the nearest body above.
    ASSERT_TRUE(LoadWithout("earth"));
    host.Step(3);
    // Exactly one entry after three steps: the message must not be repeated in each frame.
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error,
                         "View focus [Main/Elements/sun/earth] is missing: the view falls back to [sun]"),
              1u)
        << logs.Dump();
    const Element* focus = view->target().focus().GetElement();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->id, "sun");
}

TEST_F(MissingFocus, AFocusBodyLeftOutForABadOrbitFallsBackToItsParent)
{
    Json doc = Json::parse(ReadMainScene());
    // The focus moved to the Moon, whose orbit then holds an eccentricity
    // out of range: the Moon is left out, the view shows the Earth.
    std::function<bool(Json&)> refocus = [&](Json& o) {
        if (!o.is_object()) return false;
        if (o.contains("components"))
            for (Json& c : o["components"])
                if (c.value("type", std::string()) == "Caelix.View" && c["fields"].contains("_target")) {
                    c["fields"]["_target"]["_focus"]["element"] = "Main/Elements/sun/earth/moon";
                    return true;
                }
        if (o.contains("children"))
            for (Json& c : o["children"])
                if (refocus(c)) return true;
        return false;
    };
    bool refocused = false;
    for (Json& o : doc["objects"]) refocused = refocused || refocus(o);
    ASSERT_TRUE(refocused);
    // Finds the Moon depth first and edits the first of its components that matches; true once a
    // value has been set.
    std::function<bool(Json&)> setE0 = [&](Json& o) {
        if (!o.is_object()) return false;
        if (o.value("name", std::string()) == "moon") {
            for (Json& c : o["components"])
                if (c.value("type", std::string()).rfind("Caelix.Calc", 0) == 0) {
                    // A closed orbit has an eccentricity from 0 to below 1, so 1.5 can't be one.
                    c["fields"]["e0"] = 1.5;
                    return true;
                }
        }
        if (o.contains("children"))
            for (Json& c : o["children"])
                if (setE0(c)) return true;
        return false;
    };
    bool set = false;
    for (Json& o : doc["objects"]) set = set || setE0(o);
    ASSERT_TRUE(set);
    RegisterEverything(host.registry(), host.templates());
    ASSERT_TRUE(LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content"));
    // Unlike in `LoadWithout`, the Moon is still in the text that is loaded; it drops out only
    // because of its orbit.
    ASSERT_TRUE(host.LoadSceneText(doc.dump()));
    Plat::SceneObject* e = host.scene().Find("Main/Engine");
    engine = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
    view = engine ? engine->view.get() : nullptr;
    ASSERT_NE(view, nullptr);
    host.Step(3);
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error,
                         "View focus [Main/Elements/sun/earth/moon] is missing: the view falls back to [earth]"),
              1u)
        << logs.Dump();
    const Element* focus = view->target().focus().GetElement();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->id, "earth");
}

}  // namespace
}  // namespace Caelix::Program::Tests
