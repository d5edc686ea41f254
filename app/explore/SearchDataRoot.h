#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::Data::Root: the
// first panel of the browse tree and the owner of the whole tree. Init
// builds every panel and cell once from the view's elements (the moons
// column is made on demand); SetStartingPoint lays the first column out for
// the kind of view and opens the path of columns down to the selection;
// every click ends in PopAction, which opens the next column (a category,
// a planet with moons) or hands the object to onAction. Every navigation
// clears all open and selected flags before it sets the new path, and
// reports the open panels, root first, through onNavigation.
//
// The first column per layout: SolarSystem and Nightsky list the Sun, the
// categories and the single objects (Nightsky with the Moon and without the
// Earth among the planets); NearStars, StarSystem and Galaxy list the
// solar-system category, the major stars, the Messier objects and the
// Milky Way, with the full planets list (so the Earth is there after a
// night-sky visit). A category whose panel holds no object is left out.
// Main thread only.

#include "app/explore/SearchDataPanel.h"
#include "app/explore/SearchDataPanelMoons.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Caelix {
class View;
}

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

class Root : public Panel {
public:
    enum class Type : int { None = 0, SolarSystem = 1, Nightsky = 2, NearStars = 3, StarSystem = 4, Galaxy = 5 };
    static constexpr int MainStarsCount = 100;

    std::unique_ptr<Panel> panelPlanets;
    std::unique_ptr<Panel> panelPlanetsWithoutEarth;
    std::unique_ptr<PanelMoons> panelMoons;
    std::unique_ptr<Panel> panelDwarfs;
    std::unique_ptr<Panel> panelComets;
    std::unique_ptr<Panel> panelSpacecrafts;
    std::unique_ptr<Panel> panelSpacecraftsEarthOrbit;
    std::unique_ptr<Panel> panelSpacecraftsDeepSpace;
    std::unique_ptr<Panel> panelMajorStars;
    std::unique_ptr<Panel> panelConstellations;
    std::unique_ptr<Panel> panelSolarSystem;
    std::unique_ptr<Panel> panelMessier;

    Cell* cellSun = nullptr;
    Cell* cellMoon = nullptr;
    Cell* cellPlanets = nullptr;
    Cell* cellMoons = nullptr;
    Cell* cellDwarfs = nullptr;
    Cell* cellComets = nullptr;
    Cell* cellConstellations = nullptr;
    Cell* cellMajorStars = nullptr;
    Cell* cellSolarSystem = nullptr;
    Cell* cellSpacecrafts = nullptr;
    Cell* cellSpacecraftsEarthOrbit = nullptr;
    Cell* cellSpacecraftsDeepSpace = nullptr;
    Cell* cellMessier = nullptr;
    Cell* cellGalacticCenter = nullptr;

    Type type = Type::None;
    std::vector<Panel*> openedPanels;
    std::function<void(std::vector<Panel*>&)> onNavigation;
    std::function<void(Cell&)> onAction;
    View* view = nullptr;
    bool initDone = false;

    Root() = default;
    ~Root() override;

    void Init(View& view, std::function<void(std::vector<Panel*>&)> onNavigation, std::function<void(Cell&)> onAction);
    void SetStartingPoint(Type type, const Element::Target& selection);
    // Null or empty: no selection.
    void SetStartingPoint(Type type, const Element::TargetIncludingConstellation* selection);
    // Lists an object cell, or a category whose panel holds an object.
    void AddCell(Cell& cell);
    using Panel::AddCell;

    void ClearNavigation();
    void UpdateNavigation();
    void UpdateNavigation(const Element::TargetIncludingConstellation& target);
    void UpdateNavigation(Cell& cell);

    void PopAction(Cell& cell) override;
    Root* FindRoot() const override { return const_cast<Root*>(this); }

    // A cell's display text (it reads nothing of the root).
    static std::string GetLocalizedCellTopic(const Cell& cell);

private:
    Cell* MakeCell(Cell::Type type, Panel* child);
    Cell* MakeCell(const Element::Target& target);
    // Whether a click on the cell opens a column.
    bool Opens(const Cell& cell) const;
    std::vector<std::unique_ptr<Cell>> singles_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
