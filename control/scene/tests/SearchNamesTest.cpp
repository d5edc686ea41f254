// The Control name search: the edit distances, the best-result array, and
// searches over the bodies, constellations and stars in two languages.

#include <gtest/gtest.h>

#include <string>

#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SearchNames.h"
#include "control/scene/SolarBody.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Type = SearchNames::Result::Type;

TEST(SearchNamesLevenshtein, DistancesAndSharedCharacters)
{
    // dist is the plain edit distance and distAdv the value the search variant gives for the same
    // pair. Argument order matters for distAdv, so s stands for the typed text and t for the full
    // name.
    struct Case {
        const char* s;
        const char* t;
        int dist;
        int distAdv;
    };
    // For "jupx" and "jupiter" the plain distance is 4, one replacement and three insertions,
    // while DistAdv charges only the replacement. "mar" in "mars" is free for the same reason, but
    // "mars" in "mar" still costs 1, and an empty s still costs the whole length of t. "xar" keeps
    // 2, so its missing tail is not free.
    const Case cases[] = {
        {"flaw", "lawn", 2, 2},   {"saturn", "satrun", 2, 2}, {"", "abc", 3, 3},
        {"mar", "mars", 1, 0},    {"mars", "mar", 1, 1},      {"xar", "mars", 2, 2},
        {"jupx", "jupiter", 4, 1}, {"mars", "", 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchNames::Levenshtein::Dist(c.s, c.t), c.dist) << c.s << " / " << c.t;
        EXPECT_EQ(SearchNames::Levenshtein::DistAdv(c.s, c.t), c.distAdv) << c.s << " / " << c.t;
    }
    // Order plays no part here: "moon" and "mono" share m, o, o and n. A character pairs off only
    // once, so the second a of "aab" finds no partner in "ab" and the count is 2.
    EXPECT_EQ(SearchNames::Levenshtein::Match("moon", "mono"), 4);
    EXPECT_EQ(SearchNames::Levenshtein::Match("aab", "ab"), 2);
    EXPECT_EQ(SearchNames::Levenshtein::FindCommonElements(std::string("aab"), std::string("ab")), 2);
}

TEST(SearchNamesRange, AFullRangeKeepsTheBestAndALaterEqualPushesOutTheOneAtTheCut)
{
    SearchNames::ResultRange range;
    range.Clear(3);
    const int dists[] = {0, 1, 1, 2, 1};
    // Ids 0, 1 and 2 fill the three slots with distances 0, 1 and 1. Id 3 at distance 2 is worse
    // than the cut and is dropped. Id 4 equals the cut at 1 and replaces id 1, which leaves 0, 2
    // and 4.
    for (int i = 0; i < 5; ++i) range.Check({dists[i], 1}, i, Type::Body);
    range.Sort();
    ASSERT_EQ(range.results.size(), 3u);
    EXPECT_EQ(range.results[0].id, 0);
    // Ids 2 and 4 tie in distance and shared characters, so their order after Sort is left open;
    // sorting the ids keeps the check independent of it.
    std::vector<int> rest{range.results[1].id, range.results[2].id};
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{2, 4}));

    // On equal distance more shared characters is better.
    EXPECT_LT((SearchNames::DistMatch{1, 3}), (SearchNames::DistMatch{1, 2}));
    // No int distance can be larger, so a real match cannot rank behind this value by distance.
    EXPECT_EQ(SearchNames::DistMatch::NoMatch().dist, INT_MAX);

    // The same size keeps the array; empty slots sort last.
    const SearchNames::Result* data = range.results.data();
    range.Clear(3);
    EXPECT_EQ(range.results.data(), data);
    range.Check({2, 0}, 9, Type::Star);
    range.Sort();
    EXPECT_EQ(range.results[0].id, 9);
    EXPECT_EQ(range.results[1].type, Type::None);
    EXPECT_EQ(range.results[1].id, -1);
}

// Names, bodies and both sources are in place before the SearchNames component is added as the
// last step, so the component has the full data from the start.
struct SearchScene {
    Plat::Testing::TestHost host;
    SearchNames* search = nullptr;

    SearchScene()
    {
        Plat::Localization::Source source;
        source.name = "test";
        source.languages.push_back({"English",
                                    "en",
                                    {{"objects/list/planets/mars", "Mars"},
                                     {"objects/list/planets/jupiter", "Jupiter"},
                                     {"objects/list/comets/cometHalley", "Halley's Comet"}}});
        // Only the comet's name differs between the two languages, which makes it the body that
        // shows which language is being searched.
        source.languages.push_back({"German",
                                    "de",
                                    {{"objects/list/planets/mars", "Mars"},
                                     {"objects/list/planets/jupiter", "Jupiter"},
                                     {"objects/list/comets/cometHalley", "Komet Halley"}}});
        Plat::Localization::Instance().AddSource(std::move(source));
        // The localisation instance is reached globally and the language test ends in German, so
        // the scene picks English itself and does not rely on what ran before.
        Plat::Localization::Instance().CurrentLanguage("English");

        Plat::SceneObject* root = host.scene().CreateObject("Control");
        Control* hub = root->AddComponent<Control>();
        Plat::SceneObject* system = host.scene().CreateObject("SolarSystem", root);
        int id = 0;
        // Ids follow the order of the calls: Mars is 0, Jupiter 1 and CometHalley 2. The tests
        // below expect these numbers, so a new body belongs at the end.
        auto body = [&](const char* name, SolarBody::Type type) {
            SolarBody* b = host.scene().CreateObject(name, system)->AddComponent<SolarBody>();
            b->type = type;
            b->id = id++;
        };
        body("Mars", SolarBody::Type::Planet);
        body("Jupiter", SolarBody::Type::Planet);
        body("CometHalley", SolarBody::Type::Comet);
        hub->solarSystem = system->AddComponent<SCSolarSystem>();
        // An entry carries an id and two names, and both are searchable. Orion's second name has a
        // non-ASCII letter to check that lower-casing leaves it intact.
        SearchNames::ConstellationSource() = [] {
            return std::vector<SearchNames::NamedEntry>{{0, "Orion", "Orion (Jäger)"}, {1, "Lyra", "Lyra"}};
        };
        // Star 8 has two empty names and sits between two named stars, so skipping it must not
        // shift the ids of its neighbours.
        SearchNames::StarSource() = [] {
            return std::vector<SearchNames::NamedEntry>{
                {7, "Sirius", "Alpha CMa"}, {8, "", ""}, {9, "Vega", "Alpha Lyr"}};
        };
        search = host.scene().CreateObject("Search")->AddComponent<SearchNames>();
    }

    // The sources are static and would outlast the scene, so they are emptied here for the next
    // test.
    ~SearchScene()
    {
        SearchNames::ConstellationSource() = nullptr;
        SearchNames::StarSource() = nullptr;
    }

    // Index 0 exists even when nothing matches, because Search fills the unused slots with
    // Type::None. The result is returned by value, since the array belongs to the component and a
    // later search of the same size writes into it again.
    SearchNames::Result Best(std::string_view text) { return search->Search(text, 5)[0]; }
};

TEST(SearchNames, FindsBodiesConstellationsAndStarsByTheirNames)
{
    SearchScene s;
    // Adding the component also makes it reachable through the static A.
    EXPECT_EQ(SearchNames::A.get(), s.search);
    struct Case {
        const char* typed;
        Type type;
        int id;
        int dist;
    };
    // Case and leading blanks do not count, and a typed beginning such as "  MA" scores 0 against
    // Mars. "Jupitr" lacks one e and scores 1. "alpha cma" reaches Sirius through its second name.
    const Case cases[] = {
        {"Mars", Type::Body, 0, 0},     {"mars", Type::Body, 0, 0},
        {"  MA", Type::Body, 0, 0},     {"Jupitr", Type::Body, 1, 1},
        {"Sirius", Type::Star, 7, 0},   {"alpha cma", Type::Star, 7, 0},
        {"Orion", Type::Constellation, 0, 0},
    };
    for (const Case& c : cases) {
        const SearchNames::Result r = s.Best(c.typed);
        EXPECT_EQ(r.type, c.type) << c.typed;
        EXPECT_EQ(r.id, c.id) << c.typed;
        EXPECT_EQ(r.dist.dist, c.dist) << c.typed;
    }
    // The nameless star is never listed.
    EXPECT_EQ(s.search->stars.NamesOf(8), nullptr);
    ASSERT_NE(s.search->constellations.NamesOf(0), nullptr);
    EXPECT_EQ((*s.search->constellations.NamesOf(0))[1].text, "orion (jäger)");
}

TEST(SearchNames, ShortEmptyAndLongTextsGiveOnlyWhatIsCloseEnough)
{
    SearchScene s;
    // Even "m", the first letter of Mars, finds nothing: a single character is too short to search
    // with. The array still has the four slots asked for.
    for (const char* typed : {"", "m", " "}) {
        const auto& r = s.search->Search(typed, 4);
        ASSERT_EQ(r.size(), 4u) << typed;
        for (const auto& slot : r) EXPECT_EQ(slot.type, Type::None) << typed;
    }
    const auto& longText = s.search->Search(std::string(200, 'x'), 4);
    ASSERT_EQ(longText.size(), 4u);
    for (const auto& slot : longText) EXPECT_EQ(slot.type, Type::None);

    // A 4-character query takes distance 2, not 3: "vxgx" is 2 from "vega",
    // "vxxx" 3.
    EXPECT_EQ(s.Best("vxgx").id, 9);
    EXPECT_EQ(s.Best("vxxx").type, Type::None);
}

TEST(SearchNames, InEnglishOnlyTheLocalisedBodyNamesAreCompared)
{
    SearchScene s;
    EXPECT_EQ(s.search->bodies.disableNamesKey, 0);
    // "CometHalley" is the scene object's name, not a translation. With key 0 disabled in English
    // it is not compared, so only the translated "Halley's Comet" finds the body.
    EXPECT_EQ(s.Best("comethalley").type, Type::None);
    EXPECT_EQ(s.Best("halley's comet").type, Type::Body);
    // The switch must reach the search without a frame step: the key becomes -1, which disables no
    // name, and both the object name and the German name lead to id 2.
    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(s.search->bodies.disableNamesKey, -1);
    const SearchNames::Result r = s.Best("comethalley");
    EXPECT_EQ(r.type, Type::Body);
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(s.Best("komet halley").id, 2);
}

TEST(SearchNames, AnotherSlotCountGivesANewArray)
{
    SearchScene s;
    const auto* three = &s.search->Search("mars", 3);
    // Equal slot counts share one array, so the results for "mars" are overwritten by the search
    // for "jupiter". A caller that needs them longer has to copy them.
    const auto* data = three->data();
    EXPECT_EQ(s.search->Search("jupiter", 3).data(), data);
    EXPECT_EQ(s.search->Search("jupiter", 6).size(), 6u);
}

}  // namespace
