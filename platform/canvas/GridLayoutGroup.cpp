/*
 * Works out how many columns a grid has, from its constraint or from the width available.
 */
#include "platform/canvas/GridLayoutGroup.h"

#include "platform/core/FieldList.h"

#include <cmath>

namespace Plat {

int GridLayoutGroup::Columns(int count, float width) const
{
    if (count <= 0) return 1;
    switch (constraint_) {
    case Constraint::FixedColumnCount: return constraintCount_;
    // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return (count + constraintCount_ - 1) / constraintCount_;
    default: break;
    }
    const float step = cellSize_.x + spacing_.x;
    // Written negated so that a step that is not a number also ends here, before the division.
    if (!(step > 0.0f)) return count;
    // The last cell needs no spacing after it, so one is added to the width: 320 wide with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps rounding from losing a
    // column that just fits.
    const int fit = static_cast<int>(std::floor((width + spacing_.x) / step + 0.001f));
    return fit < 1 ? 1 : (fit > count ? count : fit);
}

void GridLayoutGroup::Describe(FieldList& f)
{
    f.Add("cellSize", &GridLayoutGroup::cellSize_);
    f.Add("spacing", &GridLayoutGroup::spacing_);
    f.Add("constraintCount", &GridLayoutGroup::constraintCount_);
}

}  // namespace Plat
