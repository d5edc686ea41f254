/*
 * Fills one shared column with a planet and its moons, and finds the planet a given moon belongs
 * to. ValidOpenFor decides whether a cell can open the column, CreateGenericCells fills it from a
 * known parent, and FindCellAndCreateGenerics works backwards from a moon target. Both ways end in
 * CreateGenericMoonCells, and moonsDict is the source for all of them.
 */
#include "app/explore/SearchDataPanelMoons.h"

#include "engine/Body.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

// A planet missing from moonsDict and one with an empty list both give false, so neither opens an
// empty column.
bool PanelMoons::ValidOpenFor(const Cell& cell) const
{
    if (cell.elementTarget.GetTypeValue() != Element::Target::Type::Element || cell.elementTarget.IsConstellation())
        return false;
    Element* e = cell.elementTarget.GetElement();
    Body* body = e ? e->body() : nullptr;
    if (!body || !elements) return false;
    auto it = elements->moonsDict.find(body);
    return it != elements->moonsDict.end() && !it->second.empty();
}

void PanelMoons::CreateGenericCells(Cell::Type, const Element::TargetIncludingConstellation& parentTarget)
{
    if (parentTarget.GetTypeValue() != Element::Target::Type::Element)
        Plat::Log::Error("create generic cells for moons must have parentElementTarget with type Element");
    CreateGenericMoonCells(parentTarget.GetBody());
}

void PanelMoons::CreateGenericMoonCells(Body* newPlanet)
{
    // The same planet keeps its cells, so pointers to them stay good until another planet is asked
    // for.
    if (newPlanet == planet) return;
    planet = newPlanet;
    ClearCells();
    AddCell(false, Cell::Type::Planet);
    AddCell(true, static_cast<Element*>(newPlanet));
    AddCell(false, Cell::Type::Moons);
    if (!elements) return;
    auto it = elements->moonsDict.find(newPlanet);
    if (it == elements->moonsDict.end()) return;
    for (Body* moon : it->second) AddCell(true, static_cast<Element*>(moon));
    std::size_t most = 0;
    for (const auto& entry : elements->moonsDict) most = std::max(most, entry.second.size());
    // Sized for the planet with the most moons, not the current one: if the longest list has 4
    // moons, the result is 7, for two headings, the planet and 4 moons.
    cellsMax = 3 + static_cast<int>(most);
}

// Scans every planet's moons for the target, then refills the column for the planet found.
// parentCell stays null when that planet is not among parentCells, even though the moon's cell is
// still returned.
Cell* PanelMoons::FindCellAndCreateGenerics(Cell::Type type, const Element::TargetIncludingConstellation& target,
                                            const std::vector<Cell*>& parentCells, Cell*& parentCell)
{
    parentCell = nullptr;
    if (type != Cell::Type::ElementTarget || target.GetTypeValue() != Element::Target::Type::Element ||
        target.IsConstellation() || !elements)
        return nullptr;
    Body* foundPlanet = nullptr;
    Body* foundMoon = nullptr;
    for (const auto& [p, moons] : elements->moonsDict) {
        for (Body* moon : moons) {
            if (moon && moon->selfTarget().EqualsCountingWithCreatedGroupChild(&target)) {
                foundPlanet = p;
                foundMoon = moon;
                break;
            }
        }
        if (foundMoon) break;
    }
    if (!foundMoon) return nullptr;
    for (Cell* c : parentCells) {
        if (c->type == Cell::Type::ElementTarget &&
            c->elementTarget.EqualsCountingWithCreatedGroupChild(&foundPlanet->selfTarget())) {
            parentCell = c;
            break;
        }
    }
    CreateGenericMoonCells(foundPlanet);
    // The refill has replaced the cells, so the result must be looked up among the new ones;
    // headings are skipped by their type.
    for (Cell* c : cells)
        if (c->type == Cell::Type::ElementTarget &&
            c->elementTarget.EqualsCountingWithCreatedGroupChild(&foundMoon->selfTarget()))
            return c;
    return nullptr;
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
