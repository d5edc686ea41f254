/*
 * Builds the browse tree from a view and keeps track of which columns are open. Init must come
 * first, as it makes the panels and the shared category cells; SetStartingPoint then picks which
 * of these the first column lists. Selections and clicks end in the UpdateNavigation overloads,
 * which rebuild openedPanels from scratch and report it. Clicks on cells that open nothing go to
 * onAction instead. The single planets cell and the single moons panel are shared between layouts,
 * so both are repointed as the user moves about.
 */
#include "app/explore/SearchDataRoot.h"

#include "engine/Body.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "sky/Constellation.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

Root::~Root()
{
    // The moons panel's cells go back to the shared pool before it goes.
    if (panelMoons) panelMoons->ClearCells();
}

// Each cell is its own allocation held by singles_, so the returned pointer stays valid while the
// vector grows and until the root is destroyed.
Cell* Root::MakeCell(Cell::Type cellType, Panel* child)
{
    singles_.push_back(std::make_unique<Cell>(true, cellType));
    singles_.back()->child = child;
    return singles_.back().get();
}

Cell* Root::MakeCell(const Element::Target& target)
{
    // A missing object gives a cell that no layout lists.
    if (target.IsEmpty()) return MakeCell(Cell::Type::None, nullptr);
    singles_.push_back(std::make_unique<Cell>(true, target));
    return singles_.back().get();
}

void Root::Init(View& v, std::function<void(std::vector<Panel*>&)> navigation, std::function<void(Cell&)> action)
{
    // Later calls are ignored as a whole, including their view and callbacks.
    if (initDone) return;
    onNavigation = std::move(navigation);
    onAction = std::move(action);
    view = &v;
    initDone = true;
    const View::ElementsCategorized& e = v.elementsAll;

    // Made before the planet panels because both point to it as their genericChildPanel. It keeps
    // a pointer into the view's elementsAll, so the view must outlive this tree.
    panelMoons = std::make_unique<PanelMoons>(e);
    panelPlanets = std::make_unique<Panel>();
    panelPlanetsWithoutEarth = std::make_unique<Panel>();
    // Planets other than the Earth get two cells, one in each panel, since a cell has a single
    // parent panel.
    for (Body* planet : e.planets) {
        panelPlanets->AddCell(true, static_cast<Element*>(planet));
        if (planet->id != "earth") panelPlanetsWithoutEarth->AddCell(true, static_cast<Element*>(planet));
    }
    panelPlanets->genericChildPanel = panelMoons.get();
    panelPlanetsWithoutEarth->genericChildPanel = panelMoons.get();
    panelDwarfs = std::make_unique<Panel>();
    for (Body* dwarf : e.dwarfs) panelDwarfs->AddCell(true, static_cast<Element*>(dwarf));
    panelComets = std::make_unique<Panel>();
    for (Body* comet : e.comets) panelComets->AddCell(true, static_cast<Element*>(comet));
    panelComets->SortCellsByLocalizedNames();
    panelSpacecrafts = std::make_unique<Panel>();
    panelSpacecraftsEarthOrbit = std::make_unique<Panel>();
    panelSpacecraftsDeepSpace = std::make_unique<Panel>();
    for (Body* craft : e.spacecrafts) {
        Calc* calc = craft->calc();
        // A craft whose calc has a TLE goes to the Earth-orbit list; one without a TLE, or without
        // any calc, counts as deep space.
        Panel& to = calc && calc->tle() ? *panelSpacecraftsEarthOrbit : *panelSpacecraftsDeepSpace;
        to.AddCell(true, static_cast<Element*>(craft));
    }
    panelMessier = std::make_unique<Panel>();
    for (DeepSpace::MessierObject* m : e.messier)
        if (DeepSpace::DSO* dso = m ? m->dso() : nullptr) panelMessier->AddCell(true, static_cast<Element*>(dso));
    panelMajorStars = std::make_unique<Panel>();
    panelConstellations = std::make_unique<Panel>();
    Stars::StarsGroup* stars = e.starsGroup;
    if (stars) {
        const std::vector<int>& primary = stars->stars.data.primaryStarIDs;
        // Caps the list at MainStarsCount: 250 primary ids give 100 cells, 40 ids give 40.
        const std::size_t n = std::min(primary.size(), static_cast<std::size_t>(MainStarsCount));
        for (std::size_t i = 0; i < n; ++i) panelMajorStars->AddCell(true, Element::Target(stars, primary[i]));
        const int count = stars->constellations.data.count();
        for (int i = 0; i < count; ++i)
            panelConstellations->AddCell(true, Element::TargetIncludingConstellation(stars, i));
    } else {
        Plat::Log::Error("Search: the view has no star group; no stars, constellations or Sun in the browse tree");
    }

    cellSun = stars ? MakeCell(Element::Target(stars, 0)) : MakeCell(Cell::Type::None, nullptr);
    auto moon = e.bodyIDDict.find("moon");
    // An absent or null entry yields an empty target, which MakeCell turns into a cell of type
    // None that AddCell later drops.
    cellMoon = MakeCell(moon != e.bodyIDDict.end() && moon->second ? moon->second->selfTarget() : Element::Target());
    cellPlanets = MakeCell(Cell::Type::Planets, panelPlanets.get());
    cellMoons = MakeCell(Cell::Type::Moons, panelMoons.get());
    cellDwarfs = MakeCell(Cell::Type::Dwarfs, panelDwarfs.get());
    cellComets = MakeCell(Cell::Type::Comets, panelComets.get());
    cellConstellations = MakeCell(Cell::Type::Constellations, panelConstellations.get());
    cellMajorStars = MakeCell(Cell::Type::MajorStars, panelMajorStars.get());
    cellSolarSystem = MakeCell(Cell::Type::SolarSystem, nullptr);
    cellSpacecrafts = MakeCell(Cell::Type::Spacecrafts, panelSpacecrafts.get());
    cellSpacecraftsEarthOrbit = MakeCell(Cell::Type::SpacecraftsEarthOrbit, panelSpacecraftsEarthOrbit.get());
    cellSpacecraftsDeepSpace = MakeCell(Cell::Type::SpacecraftsDeepSpace, panelSpacecraftsDeepSpace.get());
    // These two categories are listed through Panel::AddCell, so the root's test for empty
    // categories is not applied to them.
    panelSpacecrafts->AddCell(true, *cellSpacecraftsEarthOrbit);
    panelSpacecrafts->AddCell(true, *cellSpacecraftsDeepSpace);
    cellGalacticCenter = MakeCell(e.milkyWay ? static_cast<Element*>(e.milkyWay)->selfTarget() : Element::Target());
    cellMessier = MakeCell(Cell::Type::MessierObjects, panelMessier.get());

    panelSolarSystem = std::make_unique<Panel>();
    panelSolarSystem->AddCell(true, *cellSun);
    panelSolarSystem->AddCell(true, *cellPlanets);
    panelSolarSystem->AddCell(true, *cellDwarfs);
    panelSolarSystem->AddCell(true, *cellComets);
    panelSolarSystem->AddCell(true, *cellSpacecrafts);
    // The cell was made before its panel existed, so its child is filled in last.
    cellSolarSystem->child = panelSolarSystem.get();
}

// Leaves out cells that would lead nowhere: a None cell has no child and fails both tests, and a
// category fails when its panel reports no object. Only the root's list changes here; the cell's
// parent is not touched.
void Root::AddCell(Cell& cell)
{
    if (cell.type == Cell::Type::ElementTarget || (cell.child && cell.child->ContainsAnyElementTarget()))
        cells.push_back(&cell);
}

// Brings a plain target into the form the other overload takes. The wrapped targets are locals,
// which works because the callee uses the pointer only during the call.
void Root::SetStartingPoint(Type rootType, const Element::Target& selection)
{
    using TargetType = Element::Target::Type;
    switch (selection.GetTypeValue()) {
    case TargetType::None: SetStartingPoint(rootType, nullptr); return;
    case TargetType::Group: {
        const Element::TargetIncludingConstellation wrapped(selection);
        SetStartingPoint(rootType, &wrapped);
        return;
    }
    case TargetType::Element: {
        auto* stars = dynamic_cast<Stars::StarsGroup*>(selection.GetElement());
        // A star group selected as a whole may have a constellation chosen inside it; -1 means
        // none. The constellation is then the real selection, since the group itself has no cell
        // in the tree.
        if (stars && stars->constellations.constellationIDSel != -1) {
            const Element::TargetIncludingConstellation constellation(stars, stars->constellations.constellationIDSel);
            SetStartingPoint(rootType, &constellation);
            return;
        }
        const Element::TargetIncludingConstellation wrapped(selection);
        SetStartingPoint(rootType, &wrapped);
        return;
    }
    }
}

void Root::SetStartingPoint(Type rootType, const Element::TargetIncludingConstellation* selection)
{
    // The first column is laid out again only when the kind of view changes; a repeated call with
    // the same kind just moves the selection.
    if (rootType != type && initDone) {
        type = rootType;
        cells.clear();
        switch (rootType) {
        case Type::SolarSystem:
            cellPlanets->child = panelPlanets.get();
            for (Cell* c : {cellSun, cellPlanets, cellDwarfs, cellComets, cellSpacecrafts, cellConstellations,
                            cellMajorStars, cellMessier, cellGalacticCenter})
                AddCell(*c);
            break;
        case Type::Nightsky:
            // One planets cell serves all layouts, so its child is swapped here. Each layout that
            // can reach the planets has to set it, or it would inherit the choice of the layout
            // before.
            cellPlanets->child = panelPlanetsWithoutEarth.get();
            for (Cell* c : {cellSun, cellMoon, cellPlanets, cellDwarfs, cellComets, cellSpacecrafts, cellConstellations,
                            cellMajorStars, cellMessier, cellGalacticCenter})
                AddCell(*c);
            break;
        case Type::NearStars:
        case Type::StarSystem:
        case Type::Galaxy:
            // The far layouts list the planets through the solar system
            // with the whole list: a night-sky visit before must not leave
            // the Earth out.
            cellPlanets->child = panelPlanets.get();
            for (Cell* c : {cellSolarSystem, cellMajorStars, cellMessier, cellGalacticCenter}) AddCell(*c);
            break;
        case Type::None: break;
        }
    }
    type = rootType;
    if (!selection || selection->IsEmpty()) {
        UpdateNavigation();
    } else {
        UpdateNavigation(*selection);
    }
}

void Root::ClearNavigation()
{
    FinalizeHierarchy();
    CloseAndDeselectAll();
    openedPanels.clear();
}

void Root::UpdateNavigation()
{
    ClearNavigation();
    openedPanels.push_back(this);
    if (onNavigation) onNavigation(openedPanels);
}

// A target without a cell in the tree falls back to the first column alone. Each branch hands over
// to another overload, so onNavigation is called once per request.
void Root::UpdateNavigation(const Element::TargetIncludingConstellation& target)
{
    ClearNavigation();
    if (Cell* cell = FindCell(Cell::Type::ElementTarget, target)) {
        UpdateNavigation(*cell);
    } else {
        UpdateNavigation();
    }
}

// Tests the same two conditions as UpdateNavigation(Cell&). Keep them in step: if this accepted a
// cell that the other does not open, a click would neither add a column nor reach onAction.
bool Root::Opens(const Cell& cell) const
{
    if (cell.child) return true;
    return cell.parent && cell.parent->genericChildPanel && cell.parent->genericChildPanel->ValidOpenFor(cell);
}

// Collects the path from the deepest column upwards, then turns it round. For a planet with moons
// listed under the root's planets cell, the pushes are panelMoons, panelPlanets, root, and the
// listeners receive root, panelPlanets, panelMoons.
void Root::UpdateNavigation(Cell& cell)
{
    ClearNavigation();
    if (cell.child) {
        openedPanels.push_back(cell.child);
    } else if (cell.parent && cell.parent->genericChildPanel && cell.parent->genericChildPanel->ValidOpenFor(cell)) {
        PanelGenericCells* generic = cell.parent->genericChildPanel;
        // Both planet panels share this column, so it has to be hung under the cell being opened
        // now; a climb from one of its moons goes through this pointer.
        generic->parent = &cell;
        generic->CreateGenericCells(cell.type, cell.elementTarget);
        openedPanels.push_back(generic);
    }
    // Climbs from cell to panel to the cell that opens it, and ends at the root, whose parent is
    // null. A cell with no panel ends the loop at once with nothing selected.
    for (Cell* c = &cell; c;) {
        Panel* panel = c->parent;
        if (!panel) break;
        c->selected = true;
        panel->opened = true;
        openedPanels.push_back(panel);
        c = panel->parent;
    }
    std::reverse(openedPanels.begin(), openedPanels.end());
    if (onNavigation) onNavigation(openedPanels);
}

// A planet without moons fails Opens and is handed to onAction like any single object.
void Root::PopAction(Cell& cell)
{
    if (Opens(cell)) {
        UpdateNavigation(cell);
    } else if (onAction) {
        onAction(cell);
    }
}

// Category and heading cells are named by a translation term; object cells leave the term null and
// take their name from the object itself.
std::string Root::GetLocalizedCellTopic(const Cell& cell)
{
    const char* term = nullptr;
    switch (cell.type) {
    case Cell::Type::SolarSystem: term = "objects/list/solarSystem"; break;
    case Cell::Type::Planets: term = "objects/types/planet_plural"; break;
    case Cell::Type::Planet: term = "objects/types/planet"; break;
    case Cell::Type::Moons: term = "objects/types/moon_plural"; break;
    case Cell::Type::Dwarfs: term = "objects/types/dwarfPlanet_plural"; break;
    case Cell::Type::Comets: term = "objects/types/comet_plural"; break;
    case Cell::Type::Constellations: term = "objects/types/constellation_plural"; break;
    case Cell::Type::MajorStars: term = "objects/types/star_plural"; break;
    case Cell::Type::MessierObjects: term = "objects/types/messierObject_plural"; break;
    case Cell::Type::Spacecrafts: term = "objects/types/spacecraft_plural"; break;
    case Cell::Type::SpacecraftsEarthOrbit: term = "objects/types/earthOrbit"; break;
    case Cell::Type::SpacecraftsDeepSpace: term = "objects/types/deepSpace"; break;
    // Both leave `term` null: ElementTarget is resolved below, None ends in the error.
    case Cell::Type::None:
    case Cell::Type::ElementTarget: break;
    }
    if (term) return Plat::Localization::Instance().GetTranslation(term);
    const Element::TargetIncludingConstellation& t = cell.elementTarget;
    if (cell.type == Cell::Type::ElementTarget) {
        if (t.IsConstellation()) {
            if (const Stars::Constellation* c = t.GetConstellation()) return c->GetCurrentName();
        } else if (t.GetTypeValue() == Element::Target::Type::Group) {
            // Stars are addressed by group and key, so the name comes from the group's data and
            // not from an element of their own.
            if (auto* stars = dynamic_cast<Stars::StarsGroup*>(t.GetElementGroup()))
                return stars->stars.data.GetStarNameCombined(t.GetElementGroupKey(), true);
        } else if (t.GetTypeValue() == Element::Target::Type::Element) {
            if (Element* e = t.GetElement()) {
                if (Body* body = e->body())
                    return body->type == Body::BodyType::Spacecraft ? body->GetSpacecraftLocalizedName(false)
                                                                    : body->GetLocalizedName();
                if (DeepSpace::DSO* dso = e->dso()) return dso->GetLocalizedNameIncludingGalacticCenter();
            }
        }
    }
    // Reached by None cells, by targets whose object cannot be resolved, and by elements with
    // neither a body nor a DSO. The caller gets an empty string.
    Plat::Log::Error("could not find cell name : cell[{}]", cell.ToString());
    return {};
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
