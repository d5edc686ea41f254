#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::Data::Panel: one
// list of the browse tree: its cells in display order, the cell that opens
// it (`parent`, none for the root) and optionally a panel whose cells are
// made on demand for one of its cells (`genericChildPanel`, the moons of a
// planet). A click climbs from panel to panel to the root, which decides.
// Cells a panel makes itself are owned by it; cells added as existing ones
// are only listed. Main thread only.

#include "app/explore/SearchDataCell.h"

#include <memory>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

class PanelGenericCells;

class Panel {
public:
    Cell* parent = nullptr;
    PanelGenericCells* genericChildPanel = nullptr;
    std::vector<Cell*> cells;
    bool opened = false;

    Panel() = default;
    virtual ~Panel() = default;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // A new last cell of this panel.
    virtual Cell* AddCell(bool interactive, Cell::Type type);
    virtual void PopAction(Cell& cell);
    virtual Cell* FindCell(Cell::Type type, const Element::TargetIncludingConstellation& target);
    virtual bool ContainsAnyElementTarget() const;
    virtual Root* FindRoot() const;

    // A new ElementTarget cell for an object (kept as a group key where it can).
    Cell* AddCell(bool interactive, const Element::TargetIncludingConstellation& target);
    Cell* AddCell(bool interactive, const Element::Target& target);
    Cell* AddCell(bool interactive, Element* element);
    // Lists an existing cell (its panel becomes this one).
    Cell* AddCell(bool interactive, Cell& cell);

    // By the localised names of the cells' bodies (cells without a body
    // last, by target id).
    void SortCellsByLocalizedNames();
    void FinalizeHierarchy();
    void CloseAndDeselectAll();

protected:
    std::vector<std::unique_ptr<Cell>> owned_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
