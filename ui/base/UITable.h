#pragma once
// Caelix::UI::UITable: a pooled list laid out as a grid of cells by their
// anchors, in fractions of the table's rectangle (y up, row 0 at the top).
// CreateGrid(colCount, rowCount, colSize, rowSize, paddingLeft, paddingTop)
// does nothing when both counts are the current ones (even with other
// sizes); otherwise it makes colCount x rowCount cells and gives the cell at
// index j + i x colCount (row i, column j) the anchors
//   min ((j x colSize + paddingLeft), 1 - ((i + 1) x rowSize + paddingTop))
//   max (((j + 1) x colSize + paddingLeft), 1 - (i x rowSize + paddingTop))
// with zero offsets and the name "Cell_Row<i>_Col<j>". ClearItems sets both
// counts to 0 first, so the next CreateGrid lays out again. Cleared cells
// are named "CellPoolItem". A cell without a rectangle gets one.
// GetCell outside the grid is logged and gives null. Main thread only.

#include "platform/core/Component.h"
#include "ui/base/ItemsListInstancer.h"

#include <string>

namespace Caelix::UI {

// The marker and handle of one cell; the table's user attaches the cell's
// content to its object. Reached as UITable::Cell.
class UITableCell : public Plat::Component {};

class UITable : public ItemsListInstancer<UITableCell> {
public:
    using Cell = UITableCell;

    int _colCount = 0;
    int _rowCount = 0;
    int colCount() const { return _colCount; }
    int rowCount() const { return _rowCount; }

    const std::string& poolItemName() const override;

    void CreateGrid(int colCount, int rowCount, float colSize, float rowSize, float paddingLeft, float paddingTop);
    // Cells of 1 / colCount by 1 / rowCount, no padding.
    void CreateGrid(int colCount, int rowCount);
    // Cells sized as for a colSizeFromCount x rowSizeFromCount grid, the
    // smaller grid centred.
    void CreateGridWithCellSizeFromDifferentCount(int colCount, int rowCount, int colSizeFromCount,
                                                  int rowSizeFromCount);
    int GetCellKey(int row, int col) const { return col + row * _colCount; }
    Cell* GetCell(int row, int col) const;
    void ClearItems() override;

    static void Describe(Plat::FieldList& f);
};

}  // namespace Caelix::UI
