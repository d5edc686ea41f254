/*
 * Checks how an element target is written as text, read back, compared and climbed, on a small
 * tree loaded from a scene file. The fixture loads the scene, links it and empties the log, so a
 * test can compare the whole log with what it expects. Many tests turn on one distinction: a group
 * key can be named without an element existing for it, and GetCreatedKeyChild shows whether one
 * has been made yet. The last test works on plain id strings and needs no scene.
 */
#include "engine/tests/ElementTestKit.h"

#include "platform/core/SceneFile.h"

#include <cmath>
#include <limits>

namespace Caelix::Tests {
namespace {

using Target = Element::Target;
using Type = Element::Target::Type;

class ElementFixtureScene : public ElementTest {
protected:
    void SetUp() override
    {
        // The base set-up fills `view`, and both LinkScene and Find go through its catalogue, so
        // it has to run first.
        ElementTest::SetUp();
        ASSERT_TRUE(
            Plat::SceneFile::LoadFile(std::string(CAELIX_SOURCE_DIR) + "/engine/tests/ElementTreeScene.json", scene_));
        // Must come before the Find calls: they search the view's catalogue, which is filled here,
        // and not the scene itself.
        LinkScene();
        sun = Find("sun");
        earth = Find("earth");
        moon = Find("moon");
        planetA = Find("planetA");
        // The cast gives null if "stars" is missing or was loaded as another type; the assert
        // below catches both.
        stars = dynamic_cast<KeyGroup*>(Find("stars"));
        ASSERT_TRUE(sun && earth && moon && planetA && stars);
        // Drops whatever loading and linking logged, because several tests compare the complete
        // log or expect it to be empty.
        logs.clear();
    }
    Element* sun = nullptr;
    Element* earth = nullptr;
    Element* moon = nullptr;
    Element* planetA = nullptr;
    KeyGroup* stars = nullptr;
};

TEST_F(ElementFixtureScene, LoadsFieldsAndLinksParentsAndParkedMembers)
{
    EXPECT_EQ(moon->parentTarget(), earth->selfTarget());
    EXPECT_TRUE(moon->includeParentRotation);
    // Lengths are a size and a power of ten: 1.496 with space 11 means 1.496 x 10^11.
    EXPECT_FLOAT_EQ(earth->position().vector().x, 1.496f);
    EXPECT_EQ(earth->position().space(), 11);
    EXPECT_EQ(earth->radius().space(), 6);
    ASSERT_EQ(sun->childs.size(), 2u);
    // planetA belongs to key 0 of the group and not to the group element itself. It waits in
    // childsOfKey[0], and linking it there does not make an element for the key, as the last check
    // shows.
    EXPECT_EQ(planetA->parentTarget(), Target(stars, 0));
    ASSERT_EQ(stars->childsOfKey[0].size(), 1u);
    EXPECT_EQ(stars->childsOfKey[0][0].get(), planetA);
    EXPECT_EQ(stars->GetCreatedKeyChild(0), nullptr);
}

TEST_F(ElementFixtureScene, TextOfElementsAndKeyChildsWalksUpToTheRoot)
{
    // An empty target gives an empty text, but the reverse does not hold: reading "" logs an
    // error, see MalformedTextsLogAndLeaveNoTarget.
    EXPECT_EQ(Target().SerializeString(), "");
    EXPECT_EQ(sun->selfTarget().SerializeString(), "element|sun");
    // The text starts at the element and runs up to the root, with "-->" between links and "|"
    // between the fields of a link.
    EXPECT_EQ(moon->selfTarget().SerializeString(), "element|moon-->element|earth-->element|sun");
    // A parked member names its key; the key's parent is the group element.
    EXPECT_EQ(planetA->selfTarget().SerializeString(), "element|planetA-->group|stars|0-->element|stars-->element|sun");
    // Making the key's element puts it between planetA and the group, yet planetA's text must stay
    // the same, or texts saved earlier would stop matching.
    Element* keyChild = stars->GetOrCreateKeyChild(0, view, nullptr);
    ASSERT_NE(keyChild, nullptr);
    EXPECT_EQ(planetA->selfTarget().SerializeString(), "element|planetA-->group|stars|0-->element|stars-->element|sun");
    // The key child is written as its group key and not by its own id.
    EXPECT_EQ(keyChild->selfTarget().SerializeString(), "group|stars|0-->element|stars-->element|sun");
}

TEST_F(ElementFixtureScene, TextRoundTripsAndMakesNamedKeyChilds)
{
    const std::string text = planetA->selfTarget().SerializeString();
    EXPECT_EQ(stars->GetCreatedKeyChild(0), nullptr);
    Target read;
    // Reading needs the view, as ids are looked up among its elements.
    read.DeserializeString(text, view);
    EXPECT_EQ(read, planetA->selfTarget());
    // The first link was found at once: nothing above it is made.
    EXPECT_EQ(stars->GetCreatedKeyChild(0), nullptr);

    Target key;
    // A text that begins with a group key gives a key target. The key's element is not needed for
    // that and is not made.
    key.DeserializeString("group|stars|5-->element|stars-->element|sun", view);
    EXPECT_EQ(key, Target(stars, 5));
    EXPECT_EQ(stars->GetCreatedKeyChild(5), nullptr);

    Target keyChild;
    // No element with the id starsID_0 exists yet. The second link names key 0 of stars, so
    // reading makes that key's child and then finds the first link.
    keyChild.DeserializeString("element|starsID_0-->group|stars|0-->element|stars", view);
    ASSERT_NE(stars->GetCreatedKeyChild(0), nullptr);
    EXPECT_EQ(keyChild.GetElement(), stars->GetCreatedKeyChild(0));
    // Making the child also hands over the parked member: planetA's parent changes from the key to
    // the new element.
    EXPECT_EQ(planetA->parentTarget(), stars->GetCreatedKeyChild(0)->selfTarget());
    EXPECT_TRUE(logs.empty());
}

TEST_F(ElementFixtureScene, FirstLinkNotYetMadeIsReadAfterItsGroupKey)
{
    Target read;
    // Unlike key 0, key 7 has no parked member, so the child is made from the text alone.
    read.DeserializeString("element|starsID_7-->group|stars|7-->element|stars-->element|sun", view);
    ASSERT_NE(stars->GetCreatedKeyChild(7), nullptr);
    EXPECT_EQ(read.GetElement(), stars->GetCreatedKeyChild(7));
    EXPECT_TRUE(logs.empty());
}

TEST_F(ElementFixtureScene, MalformedTextsLogAndLeaveNoTarget)
{
    const std::string error = "ElementTarget Deserialization Error";
    // Each case lists its messages in order. A well-formed link with an unknown id gives one
    // message, while an unknown kind or a group link to a plain element gives two. With a second
    // link present, the first message quotes both links.
    struct Case {
        const char* text;
        std::vector<std::string> messages;
    } cases[] = {
        {"", {error}},
        {"element", {error, error}},
        {"thing|sun", {error, error}},
        {"element|nobody", {error}},
        {"group|sun|3", {error, error}},
        {"group|stars|x", {error}},
        {"group|stars", {error}},
        {"element|nobody-->element|earth",
         {"ElementTarget Deserialization Error : Current[element|nobody] Prev[element|earth]", error}},
    };
    for (const Case& c : cases) {
        logs.clear();
        // Starts from a valid target, so the test also shows that a failed read clears the old
        // value.
        Target read(sun);
        read.DeserializeString(c.text, view);
        EXPECT_TRUE(read.IsEmpty()) << c.text;
        EXPECT_EQ(logs, c.messages) << c.text;
    }
}

TEST_F(ElementFixtureScene, EqualityFamilies)
{
    Element* keyChild = stars->GetOrCreateKeyChild(0, view, nullptr);
    const Target none;
    const Target key0(stars, 0);
    const Target key1(stars, 1);
    const Target child(keyChild);
    const Target earthT(earth);

    EXPECT_TRUE(none == Target());
    // The cast picks the overload for target pointers. An empty target equals null here, whereas
    // AreEqual below tells the two apart.
    EXPECT_TRUE(none.Equals(static_cast<const Target*>(nullptr)));
    EXPECT_FALSE(Target::AreEqual(&none, nullptr));
    EXPECT_TRUE(Target::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(key0 == key1);
    // Plain equality keeps a key and the element made for it apart; only the comparisons that
    // count created group children treat them as one.
    EXPECT_FALSE(key0 == child);
    EXPECT_TRUE(key0.EqualsCountingWithCreatedGroupChild(&child));
    EXPECT_TRUE(child.EqualsCountingWithCreatedGroupChild(&key0));
    EXPECT_TRUE(child.EqualsCountingWithCreatedGroupChild(stars, 0));
    EXPECT_FALSE(child.EqualsCountingWithCreatedGroupChild(stars, 1));
    // No group at all matches the empty target, even with a key of 0.
    EXPECT_TRUE(none.EqualsCountingWithCreatedGroupChild(nullptr, 0));
    EXPECT_TRUE(key0.EqualsElementOrElementGroup(stars));
    EXPECT_FALSE(none.EqualsElementOrElementGroup(earth));
    EXPECT_TRUE(earthT.Equals(earth));
    EXPECT_FALSE(key0.Equals(earth));
    EXPECT_TRUE(key0.Equals(stars, 0));
    EXPECT_NE(key0.GetHashCode(), key1.GetHashCode());
    EXPECT_EQ(none.GetHashCode(), 0u);

    Target converted(keyChild);
    // Turns the element back into the key it was made for, here key 0 of stars.
    converted.ConvertElementToElementGroupIfPossible();
    EXPECT_EQ(converted, key0);

    // After the key child is removed, the key no longer matches the element.
    stars->RemoveKeyChild(0, view);
    EXPECT_FALSE(key0.EqualsCountingWithCreatedGroupChild(&child));
}

TEST_F(ElementFixtureScene, ValidityIdsAndLogText)
{
    // A target with its type set is still empty when its content is unusable: a negative key here,
    // a null element below.
    Target noKey(stars, -1);
    Target noElement;
    noElement.dataType = Type::Element;
    EXPECT_TRUE(noKey.IsEmpty());
    EXPECT_TRUE(noElement.IsEmpty());
    // Asking such a half-filled target for an id is logged; asking a target of type None, as
    // below, is silent.
    EXPECT_EQ(noKey.GetID(), "");
    EXPECT_EQ(logs, std::vector<std::string>{"error trying to get id from invalid element target"});
    logs.clear();
    EXPECT_EQ(Target().GetID(), "");
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(Target(stars, 7).GetID(), "starsID_7");
    EXPECT_EQ(Target(earth).ToString(), "ElementTarget:Element(earth)");
    EXPECT_EQ(noKey.ToString(), "ElementTarget:InvalidGroup(stars)Key(-1)");
    EXPECT_EQ(Target().ToString(), "ElementTarget:None");
    // A key target never yields an element through GetElement, so callers that may hold a key have
    // to check the type first.
    EXPECT_EQ(Target(stars, 3).GetElement(), nullptr);
    EXPECT_TRUE(Logged("trying to retrieve element from element target type Group"));
    EXPECT_EQ(Target(earth).GetCreatedGroupKeyElement(), nullptr);
    EXPECT_TRUE(Logged("trying to create group key element from element target type Element"));
}

TEST_F(ElementFixtureScene, TreeQueriesThroughKeysAndCycles)
{
    // The relation includes the target itself.
    EXPECT_TRUE(moon->selfTarget().IsChildOf(moon->selfTarget()));
    EXPECT_TRUE(moon->selfTarget().IsChildOf(sun->selfTarget()));
    EXPECT_FALSE(sun->selfTarget().IsChildOf(moon->selfTarget()));
    EXPECT_TRUE(planetA->selfTarget().IsChildOf(Target(stars, 0)));
    EXPECT_EQ(planetA->GetRootElement(), sun);
    EXPECT_EQ(stars->GetKeyOfKeyChildFromHierarchy(&planetA->selfTarget()), 0);
    // -1 means that the climb from the moon does not pass through a key of this group.
    EXPECT_EQ(stars->GetKeyOfKeyChildFromHierarchy(&moon->selfTarget()), -1);

    // A cycle of parents stops and is logged once.
    sun->parentTarget().SetElement(moon);
    // "lonely" is not in the loop, so the climb moon, earth, sun, moon can end only by noticing
    // the cycle.
    EXPECT_FALSE(moon->selfTarget().IsChildOf(Find("lonely")->selfTarget()));
    EXPECT_NE(moon->GetRootElement(), nullptr);
    // Both climbs above meet the cycle, but one message is expected in all.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Element parents form a cycle, climb stopped: id[moon]"), 1);
    // Cuts the loop again, so the scene is a plain tree when TearDown runs.
    sun->parentTarget().ClearElement();
}

TEST_F(ElementFixtureScene, ConstellationTargetsCompareByID)
{
    Element::TargetIncludingConstellation a;
    a.dataType = Type::Element;
    a.element = stars;
    a.constellationID = 3;
    Element::TargetIncludingConstellation b(a);
    // Any non-null address will do here. It is not a real StarsGroup, so nothing in these
    // comparisons may follow the pointer.
    b.constellationStarsGroup = reinterpret_cast<Stars::StarsGroup*>(&b);  // another field, same id
    const Target starsTarget(stars);
    Element::TargetIncludingConstellation plain(starsTarget);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == plain);
    // Even when the other side is seen as a plain Target, constellation 3 must count. Without a
    // constellation, as in the next line, the two kinds compare equal.
    EXPECT_FALSE(a.Equals(&static_cast<const Target&>(plain)));
    EXPECT_TRUE(plain.Equals(&starsTarget));
    EXPECT_TRUE(a.IsConstellation());
    EXPECT_FALSE(plain.IsConstellation());
    // The source is passed as a base pointer, yet its constellation id has to come across.
    plain.CopyFrom(static_cast<const Target*>(&a));
    EXPECT_EQ(plain.constellationID, 3);

    // Without a star field the search logs and leaves the position alone.
    MSpace position;
    // Known values, so that a write by the failed search would show.
    position.SetVector(1, 2, 3);
    sun->selfTarget().FindRelativePositionOfConstellation(nullptr, 3, position);
    EXPECT_TRUE(Logged("cannot find constellation"));
    EXPECT_FLOAT_EQ(position.vector().y, 2.0f);
}

TEST_F(ElementFixtureScene, AuthoredIdsWithSeparatorsAreLoggedAtLoad)
{
    // With the id "a|b" the link would read "element|a|b", which splits into three fields instead
    // of two.
    const char* text = R"({"objects":[{"name":"X","components":[
        {"type":"Caelix.Element","fields":{"id":"a|b"}}]}]})";
    ASSERT_TRUE(Plat::SceneFile::LoadText(text, scene_));
    EXPECT_TRUE(Logged("Element id holds a target text separator and will not read back: id[a|b]"));
}

TEST(ElementIds, SanitizedIdsHoldNoSeparator)
{
    // Each "|" becomes "_", and of "-->" only the closing ">" is replaced, so "a-->b" gives
    // "a--_b". "a->b" has one dash too few to be a separator and is kept.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"plain", "plain"}, {"a|b", "a_b"}, {"a-->b", "a--_b"}, {"a--->b", "a---_b"}, {"a->b", "a->b"},
                 {"|-->|", "_--__"}, {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Element::SanitizeID(c.in), c.out) << c.in;
        EXPECT_FALSE(Element::IDHasTargetSeparator(Element::SanitizeID(c.in))) << c.in;
    }
}

}  // namespace
}  // namespace Caelix::Tests
