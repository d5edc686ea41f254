#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::Data::PanelGenericCells:
// a panel whose cells are made for one parent cell at a time. Its cells come
// from one pool shared by every generic panel (cellsPool) and go back to it
// when the panel is refilled, so a refill allocates nothing once the pool
// holds enough cells. The base rules log that a kind must give its own.
// Main thread only.

#include "app/explore/SearchDataPanel.h"

#include <memory>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

class PanelGenericCells : public Panel {
public:
    // The most rows the panel can need for any parent cell.
    int cellsMax = 0;

    ~PanelGenericCells() override;

    // A cell from the pool (else a new one), typed, with no target, child or selection.
    Cell* AddCell(bool interactive, Cell::Type type) override;
    using Panel::AddCell;
    Cell* FindCell(Cell::Type type, const Element::TargetIncludingConstellation& target) override;
    bool ContainsAnyElementTarget() const override;

    virtual Cell* FindCellAndCreateGenerics(Cell::Type type, const Element::TargetIncludingConstellation& target,
                                            const std::vector<Cell*>& parentCells, Cell*& parentCell);
    virtual void CreateGenericCells(Cell::Type parentType, const Element::TargetIncludingConstellation& parentTarget);
    virtual bool ValidOpenFor(const Cell& cell) const;

    // Every cell back to the pool.
    void ClearCells();

    // The pool's size (tests).
    static std::size_t PoolSize() { return Pool().size(); }

private:
    static std::vector<std::unique_ptr<Cell>>& Pool();
    std::vector<std::unique_ptr<Cell>> live_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
