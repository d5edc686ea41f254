/*
 * Recycles row cells for panels that are refilled for one parent cell after another. AddCell moves
 * a cell out of the pool into live_, which owns it while `cells` lists the same pointer for
 * display; ClearCells moves ownership back. The lookup and fill methods here are fallbacks that
 * log and find or make nothing, so a concrete panel overrides them.
 */
#include "app/explore/SearchDataPanelGenericCells.h"

#include "platform/core/Log.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

std::vector<std::unique_ptr<Cell>>& PanelGenericCells::Pool()
{
    static std::vector<std::unique_ptr<Cell>> pool;
    return pool;
}

PanelGenericCells::~PanelGenericCells() { ClearCells(); }

Cell* PanelGenericCells::AddCell(bool interactive, Cell::Type type)
{
    std::vector<std::unique_ptr<Cell>>& pool = Pool();
    std::unique_ptr<Cell> cell;
    if (!pool.empty()) {
        cell = std::move(pool.back());
        pool.pop_back();
    } else {
        cell = std::make_unique<Cell>();
    }
    Cell* c = cell.get();
    live_.push_back(std::move(cell));
    cells.push_back(c);
    // A pooled cell still carries the values of its last use, so these fields are overwritten on
    // both paths, pooled or new.
    c->type = type;
    c->parent = this;
    c->elementTarget.ClearElement();
    c->selected = false;
    c->child = nullptr;
    c->root = nullptr;
    c->interactive = interactive;
    return c;
}

// Ownership moves but the cell objects stay allocated, so a Cell pointer kept from before a refill
// may soon describe another object.
void PanelGenericCells::ClearCells()
{
    std::vector<std::unique_ptr<Cell>>& pool = Pool();
    for (std::unique_ptr<Cell>& c : live_) {
        c->parent = nullptr;
        pool.push_back(std::move(c));
    }
    live_.clear();
    cells.clear();
}

Cell* PanelGenericCells::FindCell(Cell::Type, const Element::TargetIncludingConstellation&)
{
    Plat::Log::Error("generic panel should never be called FindCell()");
    return nullptr;
}

bool PanelGenericCells::ContainsAnyElementTarget() const
{
    Plat::Log::Error("generic panel should override ContainsAnyElementTarget()");
    return false;
}

Cell* PanelGenericCells::FindCellAndCreateGenerics(Cell::Type, const Element::TargetIncludingConstellation&,
                                                   const std::vector<Cell*>&, Cell*& parentCell)
{
    Plat::Log::Error("generic panel should override CreateGenericCells()");
    parentCell = nullptr;
    return nullptr;
}

void PanelGenericCells::CreateGenericCells(Cell::Type, const Element::TargetIncludingConstellation&)
{
    Plat::Log::Error("generic panel should override CreateGenericCells()");
}

bool PanelGenericCells::ValidOpenFor(const Cell&) const { return true; }

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
