/*
 * Keeps the list of cells in a browse column and passes work between them and the cell that opened
 * the panel. Listing and ownership are separate: cells made here are owned, others are only
 * listed. A panel may also have a generic child panel whose cells are made when a search needs
 * them, and which is hung under the fitting cell at that moment.
 */
#include "app/explore/SearchDataPanel.h"

#include "app/explore/SearchDataPanelGenericCells.h"
#include "engine/Body.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

Cell* Panel::AddCell(bool interactive, Cell::Type type)
{
    owned_.push_back(std::make_unique<Cell>(interactive, type));
    // Each cell has its own allocation, so this pointer stays good when the owning vector grows.
    Cell* cell = owned_.back().get();
    cell->parent = this;
    cells.push_back(cell);
    return cell;
}

Cell* Panel::AddCell(bool interactive, const Element::TargetIncludingConstellation& target)
{
    Cell* cell = AddCell(interactive, Cell::Type::ElementTarget);
    cell->elementTarget.CopyFrom(&target);
    cell->elementTarget.ConvertElementToElementGroupIfPossible();
    return cell;
}

Cell* Panel::AddCell(bool interactive, const Element::Target& target)
{
    Cell* cell = AddCell(interactive, Cell::Type::ElementTarget);
    cell->SetTarget(target);
    return cell;
}

Cell* Panel::AddCell(bool interactive, Element* element)
{
    const Element::Target target(element);
    return AddCell(interactive, target);
}

// Lists a cell owned elsewhere, which has to live as long as the panel lists it. Its parent is
// overwritten, so it climbs through the panel that added it last.
Cell* Panel::AddCell(bool interactive, Cell& cell)
{
    cell.parent = this;
    cell.interactive = interactive;
    cells.push_back(&cell);
    return &cell;
}

void Panel::PopAction(Cell& cell)
{
    // The parent is the cell that opened this panel, and its parent the panel one column up.
    if (parent && parent->parent) parent->parent->PopAction(cell);
}

Cell* Panel::FindCell(Cell::Type type, const Element::TargetIncludingConstellation& target)
{
    // Existing cells and their branches come first; generic cells are made only if none matches.
    for (Cell* c : cells)
        if (Cell* hit = c->FindCell(type, target)) return hit;
    if (!genericChildPanel) return nullptr;
    Cell* parentCell = nullptr;
    Cell* hit = genericChildPanel->FindCellAndCreateGenerics(type, target, cells, parentCell);
    if (!hit) return nullptr;
    if (!parentCell) Plat::Log::Error("generic cell created but its parent cell not found");
    // Hung under the cell it was made for, so that a click on the hit can climb from there.
    genericChildPanel->parent = parentCell;
    return hit;
}

bool Panel::ContainsAnyElementTarget() const
{
    for (const Cell* c : cells)
        if (c->ContainsAnyElementTarget()) return true;
    return genericChildPanel && genericChildPanel->ContainsAnyElementTarget();
}

Root* Panel::FindRoot() const { return parent && parent->parent ? parent->parent->FindRoot() : nullptr; }

void Panel::SortCellsByLocalizedNames()
{
    // The names once per sort, not once per comparison.
    struct Keyed {
        Cell* cell;
        bool hasBody;
        std::string key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(cells.size());
    for (Cell* c : cells) {
        Body* body = c->elementTarget.GetBody();
        keyed.push_back({c, body != nullptr, body ? body->GetLocalizedName() : c->elementTarget.GetID()});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Bodies come before other cells, which sort by id. Keys compare byte by byte, so "Zeta"
        // precedes "alpha"; equal keys keep their order.
        if (a.hasBody != b.hasBody) return a.hasBody;
        return a.key < b.key;
    });
    // Only the listing is reordered; ownership stays as it was.
    for (std::size_t i = 0; i < keyed.size(); ++i) cells[i] = keyed[i].cell;
}

// The generic panel is not linked here, as FindCell gives it its parent.
void Panel::FinalizeHierarchy()
{
    for (Cell* c : cells) {
        c->parent = this;
        c->FinalizeHierarchy();
    }
}

void Panel::CloseAndDeselectAll()
{
    opened = false;
    for (Cell* c : cells) c->CloseAndDeselectAll();
    if (genericChildPanel) genericChildPanel->CloseAndDeselectAll();
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
