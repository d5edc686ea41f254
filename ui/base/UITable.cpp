/*
 * Lays out pooled cells as a grid by giving each one anchors in fractions of the table. The two
 * shorter ways to make a grid only work out cell sizes and padding, then hand over to the
 * six-argument CreateGrid. The stored counts tie the methods together: CreateGrid compares against
 * them, GetCell checks its range and builds its index from them, and ClearItems zeroes them.
 */
#include "ui/base/UITable.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Caelix::UI {

const std::string& UITable::poolItemName() const
{
    // Static because the caller gets a reference, which must stay valid after the call.
    static const std::string name = "CellPoolItem";
    return name;
}

void UITable::CreateGrid(int colCount, int rowCount, float colSize, float rowSize, float paddingLeft, float paddingTop)
{
    // This test comes before the sizes are looked at; to apply new sizes to the same counts, call
    // ClearItems first.
    if (colCount == _colCount && rowCount == _rowCount) return;
    if (colCount < 0 || rowCount < 0) {
        Plat::Log::Error("UITable: grid of [{}] x [{}] cells refused", colCount, rowCount);
        return;
    }
    _colCount = colCount;
    _rowCount = rowCount;
    AllocItemsCount(colCount * rowCount);
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < colCount; ++j) {
            // Row by row, the same order as GetCellKey: with 3 columns, row 1, column 2 is 2 + 1 *
            // 3 = 5. Changing one without the other would make GetCell return the wrong cell.
            const std::size_t index = static_cast<std::size_t>(j + i * colCount);
            if (index >= items.size()) return;
            Cell* cell = items[index].get();
            if (!cell) continue;
            Plat::SceneObject& o = cell->sceneObject();
            auto* rt = o.GetComponent<Plat::RectTransform>();
            if (!rt) rt = o.AddComponent<Plat::RectTransform>();
            const float fj = static_cast<float>(j), fi = static_cast<float>(i);
            // Rows count downwards while y runs up, hence the 1 - ... In a grid of 4 columns by 2
            // rows without padding, row 0, column 1 spans (0.25, 0.5) to (0.5, 1).
            rt->anchorMin({fj * colSize + paddingLeft, 1.0f - ((fi + 1.0f) * rowSize + paddingTop)});
            rt->anchorMax({(fj + 1.0f) * colSize + paddingLeft, 1.0f - (fi * rowSize + paddingTop)});
            rt->offsetMin({0.0f, 0.0f});
            rt->offsetMax({0.0f, 0.0f});
            o.name = fmt::format("Cell_Row{}_Col{}", i, j);
        }
    }
}

void UITable::CreateGrid(int colCount, int rowCount)
{
    // Keeps the divisions below from dividing by zero. The call still goes on, so a zero count
    // empties the grid and a negative one is logged and refused.
    if (colCount <= 0 || rowCount <= 0) {
        CreateGrid(colCount, rowCount, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    CreateGrid(colCount, rowCount, 1.0f / static_cast<float>(colCount), 1.0f / static_cast<float>(rowCount), 0.0f,
               0.0f);
}

void UITable::CreateGridWithCellSizeFromDifferentCount(int colCount, int rowCount, int colSizeFromCount,
                                                       int rowSizeFromCount)
{
    if (colSizeFromCount <= 0 || rowSizeFromCount <= 0) {
        Plat::Log::Error("UITable: cell size from a grid of [{}] x [{}] refused", colSizeFromCount, rowSizeFromCount);
        return;
    }
    const float cs = static_cast<float>(colSizeFromCount), rs = static_cast<float>(rowSizeFromCount);
    // Half of the unused share goes on each side: 2 columns sized as for 4 are 0.25 wide with a
    // padding of (1 - 0.5) / 2 = 0.25, so they span 0.25 to 0.75.
    CreateGrid(colCount, rowCount, 1.0f / cs, 1.0f / rs, (1.0f - static_cast<float>(colCount) / cs) / 2.0f,
               (1.0f - static_cast<float>(rowCount) / rs) / 2.0f);
}

// Takes the row first, whereas CreateGrid takes the column count first.
UITable::Cell* UITable::GetCell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= _rowCount || col >= _colCount) {
        Plat::Log::Error("UITable: cell [{}, {}] outside the grid of [{}] x [{}]", row, col, _rowCount, _colCount);
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(GetCellKey(row, col));
    return index < items.size() ? items[index].get() : nullptr;
}

void UITable::ClearItems()
{
    _colCount = 0;
    _rowCount = 0;
    ItemsListInstancer<Cell>::ClearItems();
}

void UITable::Describe(Plat::FieldList& f) { ItemsListInstancer<Cell>::Describe(f); }

}  // namespace Caelix::UI
