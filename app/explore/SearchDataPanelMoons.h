#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::Data::PanelMoons:
// the moons of one planet, made on demand: a heading for the planet, the
// planet, a heading for the moons, then the moons in scene order. Refilled
// only when asked for another planet. Main thread only.

#include "app/explore/SearchDataPanelGenericCells.h"
#include "engine/View.h"

namespace Caelix {
class Body;
}

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

class PanelMoons : public PanelGenericCells {
public:
    Body* planet = nullptr;
    // The view's elements by kind; its moons dictionary maps planets to moons.
    const View::ElementsCategorized* elements = nullptr;

    explicit PanelMoons(const View::ElementsCategorized& elements) : elements(&elements) {}

    bool ContainsAnyElementTarget() const override { return true; }
    Cell* FindCellAndCreateGenerics(Cell::Type type, const Element::TargetIncludingConstellation& target,
                                    const std::vector<Cell*>& parentCells, Cell*& parentCell) override;
    void CreateGenericCells(Cell::Type parentType, const Element::TargetIncludingConstellation& parentTarget) override;
    bool ValidOpenFor(const Cell& cell) const override;
    void CreateGenericMoonCells(Body* planet);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
