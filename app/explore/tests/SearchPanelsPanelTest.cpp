// The browse columns' layout: the row-slot count handed from column to
// column, the row height from the column's height, the moons column laid
// out for the most moons of any planet, and refills only on a change of
// panel, generic parent or root type.

#include "app/explore/SearchDataPanelMoons.h"
#include "app/explore/SearchDataRoot.h"
#include "app/explore/SearchPanelsControl.h"
#include "app/explore/SearchPanelsPanel.h"
#include "engine/Body.h"
#include "engine/View.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <iterator>

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {
namespace {

class SearchPanelsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Screen::SetResolution(1000, 1000);
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject* area = Plat::SceneObject::Create("Columns", canvas);
        area->AddComponent<Plat::RectTransform>()->sizeDelta({600.0f, 500.0f});
        for (Panel*& c : columns) {
            Plat::SceneObject* o = Plat::SceneObject::Create("Column", area);
            o->AddComponent<Plat::RectTransform>();
            c = o->AddComponent<Panel>();
            c->parentRect = area->GetComponent<Plat::RectTransform>();
        }
        Plat::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override { Plat::Screen::Reset(); }
    static void Fill(Data::Panel& p, int n)
    {
        for (int i = 0; i < n; ++i) p.AddCell(true, Data::Cell::Type::Planets);
    }

    Plat::Testing::TestHost host;
    Panel* columns[3] = {};
};

TEST_F(SearchPanelsPanelTest, RowSlotsFlowFromColumnToColumnAndRowsKeepTheirMinimumHeight)
{
    Data::Panel three, twelve, two;
    Fill(three, 3);
    Fill(twelve, 12);
    Fill(two, 2);
    int shared = 0;
    columns[0]->SetData(&three, shared);
    EXPECT_EQ(columns[0]->cellsVCountMin, 6);
    EXPECT_NEAR(columns[0]->GetCellViewSize(0), 400.0f / 6.0f, 1e-3f);
    columns[1]->SetData(&twelve, shared);
    EXPECT_EQ(columns[1]->cellsVCountMin, 12);
    EXPECT_FLOAT_EQ(columns[1]->GetCellViewSize(0), 50.0f);  // 400 / 12 raised to the minimum
    // A short list after a long one is laid out for as many slots.
    columns[2]->SetData(&two, shared);
    EXPECT_EQ(columns[2]->cellsVCountMin, 12);
    EXPECT_TRUE(columns[0]->updateContentPending && columns[1]->updateContentPending);
    EXPECT_EQ(columns[0]->sceneObject().name, "SearchPanel");

    // The same plain panel again is no change: the column hands on its own count.
    columns[0]->updateContentPending = false;
    shared = 0;
    columns[0]->SetData(&three, shared);
    EXPECT_FALSE(columns[0]->updateContentPending);
    EXPECT_EQ(shared, 6);
}

TEST_F(SearchPanelsPanelTest, TheMoonsColumnIsLaidOutForTheMostMoonsAndRefillsForAnotherPlanet)
{
    View::ElementsCategorized elements;
    Body* mars = Plat::SceneObject::Create("mars")->AddComponent<Body>();
    Body* jupiter = Plat::SceneObject::Create("jupiter")->AddComponent<Body>();
    std::vector<Body*> moons;
    for (int i = 0; i < 10; ++i) moons.push_back(Plat::SceneObject::Create("moon")->AddComponent<Body>());
    elements.moonsDict[mars] = {moons[0], moons[1]};
    elements.moonsDict[jupiter] = std::vector<Body*>(moons.begin() + 2, moons.end());
    Data::PanelMoons panel(elements);
    Data::Cell marsCell(true, static_cast<Element*>(mars));
    Data::Cell jupiterCell(true, static_cast<Element*>(jupiter));
    panel.parent = &marsCell;
    panel.CreateGenericMoonCells(mars);
    int shared = 0;
    columns[2]->SetData(&panel, shared);
    EXPECT_EQ(columns[2]->cellsVCountMin, 3 + 8);
    // Given again for the same planet: the first repeat records the key and
    // refills once; after that it is no change.
    columns[2]->updateContentPending = false;
    shared = 0;
    columns[2]->SetData(&panel, shared);
    EXPECT_TRUE(columns[2]->updateContentPending);
    columns[2]->updateContentPending = false;
    columns[2]->SetData(&panel, shared);
    EXPECT_FALSE(columns[2]->updateContentPending);
    // Another planet refills.
    panel.parent = &jupiterCell;
    panel.CreateGenericMoonCells(jupiter);
    columns[2]->SetData(&panel, shared);
    EXPECT_TRUE(columns[2]->updateContentPending);
    panel.ClearCells();
}

TEST_F(SearchPanelsPanelTest, AColumnsScrollBarShowsWhenItsRowsOverflowAndTheRowsMakeRoomForIt)
{
    // A column as the browse screen makes it: its rows in a viewport, a
    // scroll bar along its right edge.
    Plat::SceneObject* area = columns[0]->sceneObject().parent();
    auto* control = area->AddComponent<Control>();
    control->poolType = Control::PoolType::Local;
    Panel* column = control->InstantiateOrCreate();
    ASSERT_NE(column, nullptr);
    column->parentRect = area->GetComponent<Plat::RectTransform>();
    Plat::Canvas::ForceUpdateCanvases();
    Plat::ScrollRect* scroll = column->scrollList->scrollRect.get();
    ASSERT_NE(scroll, nullptr);
    Plat::RectTransform* viewport = scroll->viewport();
    ASSERT_NE(viewport, nullptr);
    ASSERT_NE(viewport, column->GetComponent<Plat::RectTransform>());

    struct Case {
        int cells;
        bool overflow;  // 500 units hold 10 rows of the minimum 50
    } cases[] = {{20, true}, {3, false}, {11, true}};
    // The panels outlive the rows that show their cells.
    Data::Panel panels[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Data::Panel& data = panels[i];
        Fill(data, c.cells);
        int shared = 0;
        column->SetData(&data, shared);
        host.Step(1);
        ASSERT_NE(column->scrollbar.get(), nullptr) << "the column's bar is not looked up";
        EXPECT_EQ(column->scrollbarVisibile, c.overflow) << c.cells;
        EXPECT_EQ(column->scrollbar->sceneObject().activeSelf(), c.overflow) << c.cells;
        EXPECT_FLOAT_EQ(viewport->offsetMax().x, c.overflow ? -Control::ScrollbarWidth : 0.0f) << c.cells;
    }
    int shared = 0;
    column->SetData(nullptr, shared);
    host.Step(1);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
