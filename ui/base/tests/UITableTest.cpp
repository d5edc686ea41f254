// The table: cells laid out by anchors as a grid, named by row and column,
// pooled under their own name, and laid out again only for new counts.

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"
#include "ui/base/UITable.h"

#include <gtest/gtest.h>

namespace {

using Caelix::UI::UITable;

// Gives each test an empty table with a local pool, chosen before the first grid creates any
// cells.
class Table : public testing::Test {
protected:
    Plat::Testing::TestHost host;
    UITable* table = nullptr;
    void SetUp() override
    {
        table = Plat::SceneObject::Create("Table")->AddComponent<UITable>();
        table->poolType = UITable::PoolType::Local;
    }
    // Dereferences the cell without a check, so it may be called just for cells inside the grid;
    // GetCell gives null beyond it.
    Plat::RectTransform& Rect(int row, int col)
    {
        return *table->GetCell(row, col)->GetComponent<Plat::RectTransform>();
    }
};

TEST_F(Table, GridCellsFillTheirAnchorBoxesTopRowFirst)
{
    // CreateGrid takes columns first, whereas GetCell and GetCellKey take the row first. The key
    // is row * columns + column: 1 * 3 + 2 = 5.
    table->CreateGrid(3, 2);
    ASSERT_EQ(table->items.size(), 6u);
    EXPECT_EQ(table->colCount(), 3);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->items[0]->name(), "Cell_Row0_Col0");
    EXPECT_EQ(table->items[5]->name(), "Cell_Row1_Col2");
    const Plat::RectTransform& first = Rect(0, 0);
    EXPECT_NEAR(first.anchorMin().x, 0.0f, 1e-6f);
    // Anchors count upwards from the bottom but row 0 is the top one, so with two rows it spans
    // 0.5 to 1.
    EXPECT_NEAR(first.anchorMin().y, 0.5f, 1e-6f);
    EXPECT_NEAR(first.anchorMax().x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(first.anchorMax().y, 1.0f, 1e-6f);
    EXPECT_NEAR(first.offsetMin().x, 0.0f, 1e-6f);
    EXPECT_NEAR(first.offsetMax().y, 0.0f, 1e-6f);
    EXPECT_EQ(table->GetCellKey(1, 2), 5);
    EXPECT_EQ(table->GetCell(1, 2), table->items[5].get());
    EXPECT_EQ(table->GetCell(2, 0), nullptr);
}

TEST_F(Table, ASmallerGridWithTheCellsOfALargerOneSitsCentred)
{
    table->CreateGridWithCellSizeFromDifferentCount(2, 1, 4, 1);
    ASSERT_EQ(table->items.size(), 2u);
    // Cells are a quarter wide as in a 4-column grid; two fill 0.5, and the remaining 0.5 is split
    // evenly, 0.25 on either side.
    EXPECT_NEAR(Rect(0, 0).anchorMin().x, 0.25f, 1e-6f);
    EXPECT_NEAR(Rect(0, 0).anchorMax().x, 0.5f, 1e-6f);
    EXPECT_NEAR(Rect(0, 1).anchorMax().x, 0.75f, 1e-6f);
    EXPECT_NEAR(Rect(0, 1).anchorMin().y, 0.0f, 1e-6f);
}

TEST_F(Table, SameCountsKeepTheLayoutUntilCleared)
{
    table->CreateGrid(2, 2);
    table->CreateGrid(2, 2, 0.1f, 0.1f, 0.0f, 0.0f);
    EXPECT_NEAR(Rect(0, 1).anchorMin().x, 0.5f, 1e-6f);
    // Held separately because ClearItems empties the list, while the cell's object lives on,
    // renamed and inactive.
    Plat::SceneObject* firstCell = &table->items[0]->sceneObject();
    table->ClearItems();
    EXPECT_EQ(table->colCount(), 0);
    EXPECT_EQ(firstCell->name, "CellPoolItem");
    EXPECT_FALSE(firstCell->activeSelf());
    table->CreateGrid(2, 2, 0.1f, 0.1f, 0.0f, 0.0f);
    // After clearing, the cell size of 0.1 takes effect: column 1 starts at 0.1 and row 0 reaches
    // down to 1 - 0.1 = 0.9.
    EXPECT_NEAR(Rect(0, 1).anchorMin().x, 0.1f, 1e-6f);
    EXPECT_NEAR(Rect(0, 1).anchorMin().y, 0.9f, 1e-6f);
}

}  // namespace
