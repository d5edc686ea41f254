// Scene-file fields of the view, the pointer and the view groups.

#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/EngineComponents.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxComponents.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::Tests {
namespace {

// Loads short scene texts through a test host and checks which values reach the view, its pointer
// and its view group. Each test hands Load the text of its components, which become one "View"
// object next to this shared "Elements" tree, and then looks objects up by path in the loaded
// scene. The scene and the captured log last for a whole test, so a test that loads more than once
// has to empty the scene in between. Paths in the test texts must match the names here.
constexpr const char* kElements = R"(
    { "name": "Elements", "children": [
        { "name": "Sun", "components": [ { "type": "Caelix.Element", "fields": { "id": "sun" } } ] },
        { "name": "Earth", "components": [ { "type": "Caelix.Element", "fields": { "id": "earth" } } ] },
        { "name": "Stars", "components": [ { "type": "Caelix.ElementGroup", "fields": { "id": "stars" } } ] },
        { "name": "Camera", "components": [ { "type": "Plat.Camera" } ] } ] })";

class ViewComponentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both registrations precede any Load, because the scene text names its components by type
        // strings that are looked up in this registry.
        Plat::RegisterGfxComponents(host.registry());
        RegisterEngineComponents(host.registry());
    }

    // Loads the shared elements and one "View" object with the given
    // components text.
    bool Load(const std::string& components)
    {
        // The components text is pasted in unchanged between the brackets, so it may hold several
        // objects separated by commas, but no trailing comma.
        const std::string text = std::string(R"({ "objects": [)") + kElements +
                                 R"(, { "name": "View", "components": [ )" + components + " ] } ] }";
        return host.LoadSceneText(text);
    }
    // Null when there is no "View" object or it carries no View, so callers that dereference it at
    // once rely on a Load that succeeded.
    View* LoadedView() const { return Object("View") ? Object("View")->GetComponent<View>() : nullptr; }
    Plat::SceneObject* Object(const char* path) const { return host.scene().Find(path); }
    // A path that finds nothing gives null, which would compare equal to an unresolved reference.
    Element* ElementAt(const char* path) const
    {
        Plat::SceneObject* o = Object(path);
        return o ? o->GetComponent<Element>() : nullptr;
    }

    // Mutable so that the const lookups can reach the scene through it.
    mutable Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
};

TEST_F(ViewComponentsTest, ViewReadsReferencesTargetAndMultipliers)
{
    ASSERT_TRUE(Load(R"(
        { "type": "Caelix.PointerEvents", "fields": { "enablePointerElements": false } },
        { "type": "Caelix.View", "fields": {
            "pointerEvents": "View", "backgroundCamera": "Elements/Camera",
            "_target": { "_focus": { "dataType": "Element", "element": "Elements/Earth" },
                         "_position": { "_vector": [0, 0, -2.5], "_space": 7 },
                         "rotation": [0, 90, 0], "includeFocusRotation": true,
                         "childs": [ "Elements/Sun", "Elements/Earth" ] },
            "scaleDPIAll": 1.5, "scaleDPIText": 0.5, "scaleDPILine": 2, "scaleDPIParticle": 3 } })"));
    View* view = LoadedView();
    ASSERT_NE(view, nullptr);
    PointerEvents* pointer = Object("View")->GetComponent<PointerEvents>();
    // The field holds only the object path "View", the view's own object; the reference resolves
    // to the PointerEvents component there.
    EXPECT_EQ(view->pointerEvents.get(), pointer);
    EXPECT_FALSE(pointer->enablePointerElements);
    EXPECT_EQ(view->backgroundCamera.get(), Object("Elements/Camera")->GetComponent<Plat::Camera>());

    const View::Target& t = view->target();
    EXPECT_EQ(t.focus().dataType, Element::Target::Type::Element);
    EXPECT_EQ(t.focus().GetElement(), ElementAt("Elements/Earth"));
    EXPECT_FLOAT_EQ(t.position().vector().z, -2.5f);
    EXPECT_EQ(t.position().space(), 7);
    // The angle is read back from a rotation, not stored as written, hence the tolerance.
    EXPECT_NEAR(t.rotation.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(t.includeFocusRotation);
    ASSERT_EQ(t.childs.size(), 2u);
    EXPECT_EQ(t.childs[0].get(), ElementAt("Elements/Sun"));
    EXPECT_EQ(t.childs[1].get(), ElementAt("Elements/Earth"));

    // The four factors differ, so a value read into the wrong field shows up.
    EXPECT_FLOAT_EQ(view->scaleDPIAll, 1.5f);
    EXPECT_FLOAT_EQ(view->scaleDPIText, 0.5f);
    EXPECT_FLOAT_EQ(view->scaleDPILine, 2.0f);
    EXPECT_FLOAT_EQ(view->scaleDPIParticle, 3.0f);
}

TEST_F(ViewComponentsTest, FocusOnGroupMemberAndPathShorthand)
{
    ASSERT_TRUE(Load(R"(
        { "type": "Caelix.View", "fields": {
            "_target": { "_focus": { "dataType": "Group", "group": "Elements/Stars", "groupKey": 4 } } } })"));
    const Element::Target& focus = LoadedView()->target().focus();
    EXPECT_EQ(focus.dataType, Element::Target::Type::Group);
    EXPECT_EQ(focus.group.get(), Object("Elements/Stars")->GetComponent<ElementGroup>());
    // Only the stored key is checked; "Stars" is given no members in the scene text.
    EXPECT_EQ(focus.groupKey, 4);

    // Both scenes have a "View" and an "Elements" root, so the first must go before lookups by
    // path can mean the second.
    host.scene().DestroyAll(false);
    // The short form puts a bare path in "focus" on the view itself, and it ends up in the same
    // target focus as the nested form.
    ASSERT_TRUE(Load(R"({ "type": "Caelix.View", "fields": { "focus": "Elements/Sun" } })"));
    EXPECT_EQ(LoadedView()->target().focus().GetElement(), ElementAt("Elements/Sun"));
}

TEST_F(ViewComponentsTest, MalformedTargetIsRefusedWholeAndLogged)
{
    struct Case {
        const char* name;
        const char* target;
    };
    // Each text is the whole value of "_target". 1e300 is a valid double but lies beyond the float
    // maximum of about 3.4e38. 4294967296 is 2^32, which cut to 32 bits would be 0, the same as
    // the default, so there only the warning tells refusal from truncation.
    const Case cases[] = {
        {"not an object", R"("Earth")"},
        {"unknown focus kind", R"({ "_focus": { "dataType": "Planet", "element": "Elements/Earth" } })"},
        {"element focus without path", R"({ "_focus": { "dataType": "Element" } })"},
        {"group key not an integer",
         R"({ "_focus": { "dataType": "Group", "group": "Elements/Stars", "groupKey": 1.5 } })"},
        {"position not finite", R"({ "_position": { "_vector": [0, 1e300, 0] } })"},
        {"position of two numbers", R"({ "_position": { "_vector": [0, 1] } })"},
        {"exponent out of range", R"({ "_position": { "_vector": [0, 0, 1], "_space": 4294967296 } })"},
        {"rotation not numbers", R"({ "rotation": ["a", 0, 0] })"},
        {"flag not a bool", R"({ "includeFocusRotation": 1 })"},
        {"child not a path", R"({ "childs": [ 3 ] })"},
        // A bad part after good ones: the good ones are not applied either.
        {"good focus then bad childs", R"({ "_focus": { "dataType": "Element", "element": "Elements/Earth" },
                                            "_position": { "_vector": [1, 2, 3] }, "childs": "Elements/Sun" })"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.scene().DestroyAll(false);
        // A warning left from the previous case would otherwise satisfy the check below.
        logs.Clear();
        // A refused field does not fail the load: the view is still created and keeps its default
        // target.
        ASSERT_TRUE(Load(std::string(R"({ "type": "Caelix.View", "fields": { "_target": )") + c.target + " } }"));
        const View::Target& t = LoadedView()->target();
        EXPECT_TRUE(logs.Contains(Plat::LogLevel::Warning, "Bad value for field [_target] on component [Caelix.View]"));
        // In the last case a reader that applied parts as it went would leave an Element focus and
        // z = 3 here, instead of None and 0.
        EXPECT_EQ(t.focus().dataType, Element::Target::Type::None);
        EXPECT_FLOAT_EQ(t.position().vector().z, 0.0f);
        EXPECT_EQ(t.position().space(), 0);
        EXPECT_TRUE(t.childs.empty());
        EXPECT_FALSE(t.includeFocusRotation);
    }
}

TEST_F(ViewComponentsTest, MissingChildKeepsItsSlotEmptyAndTheOthersInOrder)
{
    ASSERT_TRUE(Load(R"({ "type": "Caelix.View", "fields": {
        "_target": { "childs": [ "Elements/Nowhere", "Elements/Earth" ] } } })"));
    const View::Target& t = LoadedView()->target();
    ASSERT_EQ(t.childs.size(), 2u);
    // A well-formed path to a missing object is not a malformed value: the target is kept and slot
    // 0 stays null, so Earth remains at index 1.
    EXPECT_EQ(t.childs[0].get(), nullptr);
    EXPECT_EQ(t.childs[1].get(), ElementAt("Elements/Earth"));
    EXPECT_TRUE(logs.Contains("Reference not found [Elements/Nowhere] field [_target] of [Caelix.View]"));
}

TEST_F(ViewComponentsTest, SavedViewLoadsBackEqual)
{
    ASSERT_TRUE(Load(R"(
        { "type": "Caelix.View", "fields": {
            "_target": { "_focus": { "dataType": "Element", "element": "Elements/Earth" },
                         "_position": { "_vector": [1, 2, 3], "_space": -2 },
                         "rotation": [10, 20, 30], "childs": [ "Elements/Sun" ] },
            "scaleDPILine": 0.25 } })"));
    const nlohmann::json saved = Plat::SceneFile::SaveObject(*Object("View"));
    // A copy by value, independent of the view it came from.
    View::Target before = LoadedView()->target();

    // The original stays in the scene, so the rebuilt object is reached through the returned
    // pointer; a lookup of "View" by path could find the original.
    Plat::SceneObject* copy = Plat::SceneFile::BuildObject(saved, host.scene(), nullptr);
    ASSERT_NE(copy, nullptr);
    View* loaded = copy->GetComponent<View>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->target().Equals(before, true));
    EXPECT_EQ(loaded->target().childs.size(), 1u);
    // This factor belongs to the view and not to its target, so the comparison of targets does not
    // cover it.
    EXPECT_FLOAT_EQ(loaded->scaleDPILine, 0.25f);
}

TEST_F(ViewComponentsTest, ViewGroupAndCameraEventsAreRegistered)
{
    ASSERT_TRUE(Load(R"(
        { "type": "Caelix.View" },
        { "type": "Caelix.ViewGroupCameraEvents" },
        { "type": "Caelix.ViewGroup", "fields": { "view": "View", "camera": "Elements/Camera", "layer": 9 } })"));
    ViewGroup* group = Object("View")->GetComponent<ViewGroup>();
    ASSERT_NE(group, nullptr);
    // The group sits on the same object as the view it names, so the path leads back to its own
    // object.
    EXPECT_EQ(group->view.get(), LoadedView());
    EXPECT_EQ(group->camera.get(), Object("Elements/Camera")->GetComponent<Plat::Camera>());
    EXPECT_EQ(group->layer, 9);
    EXPECT_NE(Object("View")->GetComponent<ViewGroupCameraEvents>(), nullptr);
    EXPECT_FALSE(logs.Contains(Plat::LogLevel::Warning, "Unknown component type [Caelix.ViewGroup]"));
}

}  // namespace
}  // namespace Caelix::Tests
