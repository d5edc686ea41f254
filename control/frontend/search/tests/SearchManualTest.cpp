// The typed search: at most one search every half second, as many rows as
// the holder has room for, rows pooled and reused, names sorted by their
// distance to the query.

#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/frontend/search/tests/FakeSearchLink.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

using Type = SearchResult::Type;

class SearchManual : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    FakeSearchLink link;
    Plat::RectTransform* holder = nullptr;
    ControlUI_SearchManual* search = nullptr;

    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        holder = Plat::SceneObject::Create("Holder", canvas)->AddComponent<Plat::RectTransform>();
        holder->anchorMin({0.5f, 0.5f});
        holder->anchorMax({0.5f, 0.5f});
        holder->sizeDelta({600.0f, 770.0f});
        search = ControlUI_SearchManual::Create(*holder);
        link.answers["ma"] = {{Type::Body, 3, 0}, {Type::Body, 1, 1}};
        link.answers["mar"] = {{Type::Body, 3, 0}};
        for (int i = 0; i < 9; ++i) link.answers["many"].push_back({Type::Body, i, i});
        host.Step();
    }
    void TearDown() override { Plat::Screen::Reset(); }
    void Type_(const char* text) { search->inputField->text(text); }
};

TEST_F(SearchManual, SearchesAtMostEveryHalfSecondAndTheLastTextInTheEnd)
{
    EXPECT_EQ(search->RowCount(), 7);  // 770 / 110: the field and 6 results
    Type_("m");
    host.Step(3);
    EXPECT_EQ(link.searches, 0);  // one letter: nothing
    Type_("ma");
    host.Step();
    EXPECT_EQ(link.searches, 1);  // the second letter at once
    EXPECT_EQ(link.lastSize, 6);
    ASSERT_EQ(search->cells.size(), 2u);
    const float searched = search->searchTime;

    Type_("mar");
    host.Step();
    EXPECT_EQ(link.searches, 1);  // within half a second: waits
    while (link.searches == 1) host.Step();
    EXPECT_GT(Plat::Time::time(), searched + 0.5f);
    EXPECT_LT(Plat::Time::time(), searched + 0.5f + 0.05f);
    EXPECT_EQ(search->searchName, "mar");
    ASSERT_EQ(search->cells.size(), 1u);
    EXPECT_EQ(search->cells[0]->sceneObject().name, "Cell_Mars");

    // Emptying the field removes every row (on the same half-second beat)
    // without a search.
    Type_("");
    host.StepSeconds(0.55);
    EXPECT_EQ(link.searches, 2);
    EXPECT_TRUE(search->cells.empty());
    EXPECT_FALSE(search->results.has_value());
    EXPECT_EQ(search->cellsPool.size(), 2u);
    EXPECT_EQ(search->cellsPool[0]->sceneObject().name, "EmptyCell");
}

TEST_F(SearchManual, FewResultsKeepOneRowsHeightAndAFullColumnStretches)
{
    Type_("ma");
    host.Step();
    ASSERT_EQ(search->cells.size(), 2u);
    for (const auto& c : search->cells) {
        auto* e = c->GetComponent<Plat::LayoutElement>();
        EXPECT_FLOAT_EQ(e->preferredHeight(), 110.0f);
        EXPECT_LT(e->flexibleHeight(), 0.0f);
    }
    EXPECT_FLOAT_EQ(search->inputFieldHolder->preferredHeight(), 110.0f);

    host.StepSeconds(0.6);
    Type_("many");
    host.Step();
    ASSERT_EQ(search->cells.size(), 6u);  // no more than fit
    for (const auto& c : search->cells) {
        auto* e = c->GetComponent<Plat::LayoutElement>();
        EXPECT_LT(e->preferredHeight(), 0.0f);
        EXPECT_FLOAT_EQ(e->flexibleHeight(), 1.0f);
    }
    // The two first rows were reused, and clicking one hands its result on.
    SearchResult picked;
    search->onSearch = [&picked](const SearchResult& r) { picked = r; };
    search->cells[4]->OnClick();
    EXPECT_EQ(picked, (SearchResult{Type::Body, 4, 4}));
}

TEST_F(SearchManual, AHolderWithoutRoomForAResultSearchesNothing)
{
    holder->sizeDelta({600.0f, 120.0f});  // one row: the field only
    host.Step();
    Type_("ma");
    host.Step(3);
    EXPECT_EQ(link.searches, 0);
    EXPECT_TRUE(search->cells.empty());
    holder->sizeDelta({600.0f, 40.0f});  // under half a row
    host.Step();
    EXPECT_EQ(search->RowCount(), 0);
    EXPECT_EQ(link.searches, 0);
    holder->sizeDelta({600.0f, 330.0f});  // room again: the waiting text is searched
    host.Step(2);
    EXPECT_EQ(link.searches, 1);
    EXPECT_EQ(link.lastSize, 2);
}

TEST_F(SearchManual, NamedRowsShowTheBestMatchingNameFirst)
{
    link.answers["the h"] = {{Type::Constellation, 0, 0}, {Type::Body, 2, 1}};
    Type_("the h");
    host.Step();
    ASSERT_EQ(search->cells.size(), 2u);
    ControlUI_SearchManualCell* c = search->cells[0].get();
    EXPECT_EQ(c->topic->text(), "the hunter");
    EXPECT_EQ(c->textAltNames->text(), "orion");
    EXPECT_TRUE(c->textAltNames->sceneObject().activeSelf());
    ControlUI_SearchManualCell* moon = search->cells[1].get();
    EXPECT_EQ(moon->topic->text(), "Moon");
    EXPECT_EQ(moon->textType->text(), "Moon");
    EXPECT_FALSE(moon->textAltNames->sceneObject().activeSelf());

    // Disabling empties the field, the texts and the rows.
    search->enabled(false);
    EXPECT_EQ(search->inputField->text(), "");
    EXPECT_TRUE(search->cells.empty());
    EXPECT_TRUE(search->searchName.empty());
}

TEST(SearchNamesSort, ByDistanceKeepingTheOrderOfEqualOnes)
{
    FakeSearchLink link;
    EXPECT_EQ(ControlUI_SearchManualCell::GetSortedCopy({"orion", "the hunter", "hunter"}, "hunt"),
              (std::vector<std::string>{"hunter", "orion", "the hunter"}));
    EXPECT_EQ(link.DistAdv("mar", "mars"), 0);   // prefix of the query's length
    EXPECT_EQ(link.DistAdv("mar", "venus"), 5);
}

}  // namespace
}  // namespace CaelixControl::Tests
