#pragma once
// Plat::GridLayoutGroup: places its children in cells of cellSize, row by
// row from the upper left, `spacing` apart. The column count is
// constraintCount with FixedColumnCount, the rows needed for the children
// over constraintCount rows with FixedRowCount, and with Flexible as many
// cells as fit the width (at least one). The block of cells is placed in
// the padded rectangle by childAlignment. Main thread only.

#include "platform/canvas/LayoutGroup.h"
#include "platform/math/Vector2.h"

namespace Plat {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Kind layoutKind() const override { return Kind::Grid; }

    Vector2 cellSize() const { return cellSize_; }
    void cellSize(Vector2 v) { SetField(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void spacing(Vector2 v) { SetField(spacing_, v); }
    Constraint constraint() const { return constraint_; }
    void constraint(Constraint c) { SetField(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void constraintCount(int n) { SetField(constraintCount_, n < 1 ? 1 : n); }

    // Columns for `count` children in a padded width of `width`.
    int Columns(int count, float width) const;

    static void Describe(FieldList& fields);

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Plat
