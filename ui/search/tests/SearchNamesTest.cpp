#include "engine/Body.h"
#include "engine/View.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "sky/DSO.h"
#include "sky/StarsDataNode.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/search/SearchNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>
#include "sky/SkyComponents.h"

namespace Caelix::UI {
namespace {

using Lev = SearchNames::Levenshtein;
using Stars::StarsData;

TEST(SearchDistances, TheRankingExamples)
{
    struct Case {
        const char* input;
        const char* name;
        int dist;
    } cases[] = {
        {"jup", "jupiter", 0},  // the beginning counts as the whole name
        {"jupx", "jupiter", 1},
        {"upiter", "jupiter", 1},  // no cut without the first letter
        {"marsx", "mars", 1},      // a longer input is not cut
        {"alpha cen", "alpha centauri", 0},
        {"sirius b", "sirius", 0},  // min(sirius~sirius 0, b~sirius 6)
        {"b", "sirius b", 0},
        {"centauri alpha", "alpha centauri", 0},
        {"alpha cxn", "alpha centauri", 1},
        {"jupiter", "", 7},
        {"", "mars", 4},
        {"\xed\x95\x9c", "\xed\x95\x9c\xea\xb5\xad", 0},  // Hangul, by code units
    };
    for (const Case& c : cases) EXPECT_EQ(Lev::DistAdvMultiWord(c.input, c.name), c.dist) << c.input << " ~ " << c.name;
    EXPECT_EQ(Lev::Dist(u"kitten", u"sitting"), 3);
    EXPECT_EQ(Lev::Match("sirius", "serious"), 5);  // s,r,i,u,s shared
    EXPECT_EQ(Lev::Match("aab", "abb"), 2);
}

TEST(SearchDistances, NamesWithoutWordsNeverMatchAndSumsSaturate)
{
    // A name of spaces alone offers no word: the largest int, never more.
    EXPECT_EQ(Lev::DistAdvMultiWord("a b c d", "   "), INT_MAX);
    EXPECT_EQ(Lev::DistAdvMultiWord("mars", "  "), INT_MAX);
    EXPECT_EQ(Lev::DistAdvMultiWord("a  b", "x"), 1 + 1 - 1);  // only real words: a~x 1, min over {a, b}
    // Repeated spaces are no words.
    EXPECT_EQ(Lev::DistAdvMultiWord("alpha  cen", "alpha centauri"), 0);
}

TEST(SearchDistances, TheBitParallelDistanceEqualsTheMatrix)
{
    // Random words over a small alphabet (repeats and shared letters), one
    // and several words, Hangul and units past ASCII, up to the 64-unit
    // limit and past it.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const std::u32string alphabet = U"abcab \u00e9\uD55C";
    auto randomText = [&](std::size_t maxLength) {
        std::string out;
        const std::size_t n = next() % (maxLength + 1);
        for (std::size_t i = 0; i < n; ++i) {
            const char32_t c = alphabet[next() % alphabet.size()];
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                out.push_back(static_cast<char>(0xE0 | (c >> 12)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        return out;
    };
    for (int i = 0; i < 4000; ++i) {
        const std::size_t longest = (i % 10 == 0) ? 80 : 12;
        SearchNames::Input in;
        in.Set(randomText(longest));
        if (in.empty()) continue;
        SearchNames::Name name;
        name.Set(SearchNames::Trim(randomText(longest)));
        EXPECT_EQ(Lev::DistAdvMultiWord(in, name), Lev::DistAdvMultiWord(in.name, name))
            << in.name.text << " ~ " << name.text;
    }
}

TEST(SearchTargets, ManualNamesAndSwitchesKeepIndexZero)
{
    SearchNames::SearchTarget t;
    t.AddNameManual("  Sirius ", -1);
    t.AddNameManual("sirius", -1);  // listed: not twice
    t.AddNameManual("Alpha CMa", -1);
    t.AddNameManual("Dog Star", -1);
    ASSERT_EQ(t.names.size(), 3u);
    t.AddNameManual("HIP 32349", 0);
    EXPECT_EQ(t.names[0].text, "hip 32349");
    t.AddNameManual("dog star", 1);  // moved from index 3
    EXPECT_EQ(t.names[1].text, "dog star");
    EXPECT_EQ(t.names.size(), 4u);
    t.SwitchNames(0, 2);  // index 0 never moves
    EXPECT_EQ(t.names[0].text, "hip 32349");
    t.SwitchNames(1, 2);
    EXPECT_EQ(t.names[1].text, "sirius");
    t.SwitchNames(1, 9);
    EXPECT_EQ(t.names[1].text, "sirius");
    t.ClearElement();
    EXPECT_TRUE(t.names.empty());
    EXPECT_EQ(t.dist, INT_MAX);
    EXPECT_EQ(t.namesKeyMatch, -1);
}

TEST(SearchTargets, EqualDistancesRankByMatchThenLength)
{
    SearchNames::SortedList list;
    auto add = [&](std::initializer_list<const char*> names) {
        SearchNames::SearchTarget& t = list.AddTarget();
        for (const char* n : names) t.AddNameManual(n, -1);
        return &t;
    };
    SearchNames::SearchTarget* none = add({});
    SearchNames::SearchTarget* longer = add({"mira ceti"});
    SearchNames::SearchTarget* shorter = add({"mira"});
    SearchNames::SearchTarget* more = add({"miram"});  // dist 0 ("mira" prefix), shares m twice
    SearchNames::SearchTarget* far = add({"vega"});
    list.SortByInput("  MIRAM ");
    EXPECT_EQ(list.targets[0].get(), more);
    EXPECT_EQ(list.targets[1].get(), shorter);  // dist 1, then match 4 for both: the shorter length wins
    EXPECT_EQ(list.targets[2].get(), longer);
    EXPECT_EQ(list.targets[3].get(), far);
    EXPECT_EQ(list.targets[4].get(), none);  // no name: no match, last
    EXPECT_EQ(none->dist, INT_MAX);
    EXPECT_EQ(none->namesKeyMatch, -1);
    EXPECT_EQ(none->GetNameMain(), "");
    // The matched name among a target's names: the closest, then the one
    // sharing more characters.
    SearchNames::SearchTarget& two = list.AddTarget();
    two.AddNameManual("alpha centauri", -1);
    two.AddNameManual("rigil kentaurus", -1);
    SearchNames::Input in;
    in.Set("rigil");
    two.UpdateDistFromInput(in);
    EXPECT_EQ(two.namesKeyMatch, 1);
    EXPECT_EQ(two.dist, 0);
    // Spaces only leave the order and values of the last search.
    const auto first = list.targets[0].get();
    list.SortByInput("   ");
    EXPECT_EQ(list.targets[0].get(), first);
    EXPECT_EQ(first->dist, 0);
}

// A view with a few bodies, a galaxy, two constellations and a small star
// catalogue, filled by hand.
class SearchScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stars::RegisterSkyComponents(host.registry());
        SearchNames::Reset();
        Plat::Localization& loc = Plat::Localization::Instance();
        loc.Clear();
        Plat::Localization::Source terms;
        terms.name = "test";
        terms.languages.push_back({"English",
                                   "en",
                                   {{"objects/list/planets/jupiter", "Jupiter"},
                                    {"objects/list/planets/mars", "Mars"},
                                    {"objects/list/constellations/array0", "Andromeda"},
                                    {"objects/list/constellations/array1", "Air Pump"},
                                    {"objects/list/galaxies/milkyWay", "Milky Way"},
                                    {"objects/types/dso/galacticCenter", "Galactic Center"},
                                    {"objects/types/star", "Star"},
                                    {"objects/types/constellation", "Constellation"}}});
        terms.languages.push_back({"German",
                                   "de",
                                   {{"objects/list/planets/jupiter", "Jupiter"},
                                    {"objects/list/planets/mars", "Mars (Planet)"},
                                    {"objects/list/constellations/array1", "Luftpumpe"}}});
        loc.AddSource(std::move(terms));

        view = Plat::SceneObject::Create("View")->AddComponent<View>();
        for (const char* id : {"jupiter", "mars"}) {
            Body* b = Plat::SceneObject::Create(id)->AddComponent<Body>();
            b->id = id;
            b->type = Body::BodyType::Planet;
            view->elementsAll.bodies.push_back(b);
        }
        galaxy = Plat::SceneObject::Create("milkyWay")->AddComponent<DeepSpace::Galaxy>();
        galaxy->id = "milkyWay";
        view->elementsAll.milkyWay = galaxy;

        stars = Plat::SceneObject::Create("Stars")->AddComponent<Stars::StarsGroup>();
        stars->id = "stars";
        view->elementsAll.starsGroup = stars;
        stars->constellations.data.constellations.resize(2);
        stars->constellations.data.Link();
        for (auto& c : stars->constellations.data.constellations)
            c.localizedPath = "objects/list/constellations/array" + std::to_string(c.id);
        StarsData& d = stars->stars.data;
        // 0 Sun, 1 Sirius (HIP 32349, HD 48915, HR 2491, alpha CMa),
        // 2 and 3 the Alpha Centauri pair, 4 a designated star, 5 no HIP.
        d.starPositions.assign(6, {1, 0, 0});
        d.starHIPIDs = {-1, 32349, 71683, 71681, 12, -1};
        d.starNames = {{1, 2}, {"Sirius", "Rigil Kentaurus"}};
        d.starIDsHD = {{1, 4}, {48915, 12}};
        d.starIDsHR = {{1}, {2491}};
        Stars::BayerFlamsteedDesignation alphaCMa;
        alphaCMa.bayerGreekKey = 0;
        alphaCMa.constellationID = 0;
        Stars::BayerFlamsteedDesignation eps;
        eps.bayerGreekKey = 4;
        eps.bayerSuperscriptNumber = 2;
        eps.constellationID = 1;
        d.starBFDesignations = {{1, 4}, {alphaCMa, eps}};
        auto root = std::make_unique<StarsData::Node>();
        root->nameUnique = "Alpha Centauri";
        for (int hip : {71683, 71681}) {
            auto star = std::make_unique<StarsData::Node>();
            star->nodeType = StarsData::Node::NodeType::Star;
            star->HIPID = hip;
            star->nameUnique = hip == 71681 ? "Toliman" : "";
            root->AddChild(std::move(star));
        }
        d.starSystems.push_back(std::move(root));
    }
    void TearDown() override
    {
        SearchNames::Reset();
        Plat::Localization::Instance().Clear();
    }
    const SearchNames::SearchTarget* Top(const SearchNames::SortedList* list)
    {
        return list && !list->targets.empty() ? list->targets[0].get() : nullptr;
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    View* view = nullptr;
    DeepSpace::Galaxy* galaxy = nullptr;
    Stars::StarsGroup* stars = nullptr;
};

TEST_F(SearchScene, TheListHoldsEveryKindWithItsNamesAndIsLogged)
{
    SearchNames::Init(*view);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info,
                              "Search List Init Done, Count: 8, Bodies[2] Messier[1] Constellations[2] Stars[3]"));
    const auto& t = SearchNames::list().targets;
    ASSERT_EQ(t.size(), 8u);
    auto names = [](const SearchNames::SearchTarget& x) {
        std::vector<std::string> out;
        for (const auto& n : x.names) out.push_back(n.text);
        return out;
    };
    EXPECT_EQ(names(*t[0]), (std::vector<std::string>{"jupiter", "jupiter"}));
    EXPECT_EQ(names(*t[2]), (std::vector<std::string>{"milky way"}));
    EXPECT_EQ(names(*t[3]), (std::vector<std::string>{"andromeda", "andromeda"}));
    EXPECT_EQ(names(*t[4]), (std::vector<std::string>{"antlia", "air pump"}));
    // Stars: proper names first, then the first star of a named system,
    // then designations; the system's names join the first star, save
    // those of stars with proper names of their own.
    EXPECT_EQ(names(*t[5]), (std::vector<std::string>{"alpha andromedae", "sirius"}));
    EXPECT_EQ(names(*t[6]), (std::vector<std::string>{"rigil kentaurus", "alpha centauri", "toliman"}));
    EXPECT_EQ(t[7]->StarID(), 4);
    EXPECT_EQ(names(*t[7]), (std::vector<std::string>{"epsilon2 antliae"}));
    // A second Init with the same view does nothing.
    SearchNames::Init(*view);
    EXPECT_EQ(logs.CountContaining("Search List Init Done"), 1u);
}

TEST_F(SearchScene, NamesTyposAndMultiWordQueriesFindTheirTargets)
{
    struct Case {
        const char* input;
        const char* main;
    } cases[] = {
        {"jup", "Jupiter"},  // a body shows its localised name as written
        {"Jupx", "Jupiter"},
        {"mrs", "Mars"},
        {"sirus", "Sirius"},  // names show as written
        {"alpha cen", "Alpha Centauri"},
        {"air pmp", "Air Pump"},
        {"antlya", "Antlia"},
        {"tolimn", "Toliman"},
        {"hip", ""},
        {"hipparcos", ""},
    };
    for (const Case& c : cases) {
        const SearchNames::SortedList* list = SearchNames::Search(*view, c.input);
        ASSERT_EQ(list, &SearchNames::list()) << c.input;
        if (*c.main) {
            EXPECT_EQ(Top(list)->GetNameMain(), c.main) << c.input;
        }
    }
    // The constellation's second name is the other one.
    const auto* air = Top(SearchNames::Search(*view, "air pump"));
    EXPECT_EQ(air->GetNameMain(), "Air Pump");
    EXPECT_EQ(air->GetNameAlt(), "Antlia");
    EXPECT_EQ(air->GetNameType(), "Constellation");
    const auto* sirius = Top(SearchNames::Search(*view, "sirius"));
    EXPECT_EQ(sirius->GetNameMain(), "Sirius");
    EXPECT_EQ(sirius->GetNameAlt(), "Alpha Andromedae");
    EXPECT_EQ(sirius->GetNameType(), "Star");
}

TEST_F(SearchScene, CatalogueNumbers)
{
    struct Case {
        const char* input;
        int starID;         // -2: no list; -1: the shared (name) list
        const char* first;  // the hit's first name
    } cases[] = {
        {"hip32349", 1, "hip 32349"},
        {"HIP 32349", 1, "hip 32349"},
        {"hip +0032349", 1, "hip 32349"},
        {"hd 48915", 1, "hd 48915"},
        {"HR2491", 1, "hr 2491"},
        {"hr 77", -2, ""},
        {"hip 5", -2, ""},
        {"hip -1", -2, ""},
        {"hipx", -1, ""},
        {"hd", -1, ""},
    };
    for (const Case& c : cases) {
        const SearchNames::SortedList* list = SearchNames::Search(*view, c.input);
        if (c.starID == -2) {
            EXPECT_EQ(list, nullptr) << c.input;
            continue;
        }
        ASSERT_NE(list, nullptr) << c.input;
        if (c.starID == -1) {
            EXPECT_EQ(list, &SearchNames::list()) << c.input;
            continue;
        }
        ASSERT_EQ(list->targets.size(), 1u) << c.input;
        const auto& hit = *list->targets[0];
        EXPECT_EQ(hit.StarID(), c.starID) << c.input;
        EXPECT_EQ(hit.names[0].text, c.first) << c.input;
        EXPECT_EQ(hit.dist, 0);
        EXPECT_EQ(SearchNames::ToLower(hit.GetNameMain()), c.first);
    }
    // The hit's other names follow, the second and third swapped.
    const auto* sirius = Top(SearchNames::Search(*view, "hip 32349"));
    ASSERT_EQ(sirius->names.size(), 3u);
    EXPECT_EQ(sirius->names[1].text, "sirius");
    EXPECT_EQ(sirius->names[2].text, "alpha andromedae");

    // A bare number is tried as HIP, HD and HR: 12 is HIP of star 4 and HD
    // of star 4 too; the list holds the 10 best names and the hits.
    const SearchNames::SortedList* bare = SearchNames::Search(*view, "12");
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(bare, &SearchNames::list());
    EXPECT_EQ(bare->targets.size(), 8u + 2u);
    EXPECT_EQ(Top(bare)->StarID(), 4);
    EXPECT_EQ(Top(bare)->dist, 0);
}

TEST_F(SearchScene, LanguageChangesRenameWithoutANewListAndIndicesStayInside)
{
    SearchNames::Init(*view);
    const auto* mars = Top(SearchNames::Search(*view, "mars"));
    ASSERT_NE(mars, nullptr);
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("German"));
    const auto* planet = Top(SearchNames::Search(*view, "mars (planet)"));
    EXPECT_EQ(planet->GetNameMain(), "Mars (Planet)");
    EXPECT_EQ(Top(SearchNames::Search(*view, "luftpumpe"))->GetNameMain(), "Luftpumpe");
    EXPECT_EQ(logs.CountContaining("Search List Init Done"), 1u);

    // The Milky Way's names are rebuilt each time: an index matched before
    // a change never points past the end of the new list.
    auto& targets = const_cast<SearchNames::SortedList&>(SearchNames::list()).targets;
    for (auto& t : targets) {
        if (t->PlainElement() != galaxy) continue;
        t->namesKeyMatch = 5;
        t->UpdateNames();
        EXPECT_LT(t->namesKeyMatch, static_cast<int>(t->names.size()));
        EXPECT_EQ(t->GetNameAlt(), "");
    }
}

}  // namespace
}  // namespace Caelix::UI
