#pragma once
// Caelix::SKV3::UI::Screens::Components::ViewSelectList::PlanetsList: the
// schematic picture of the solar system the view selection screen shows
// when the user picks a planet to explore or a planet system: a grid of
// pooled cells (Button) of rendered bodies in schematic sizes. The Sun and
// Pluto (standing for the dwarf planets) fill the first row and the planets
// follow; a planet with one moon shows it beside itself, one with several
// carries the arrow that opens its moons. The moons and dwarf-planet grids
// start with the arrow back up. Tapping a body hands it to
// onSelectPlanetExplore (or onSelectPlanetSystem in the grid of planets with
// moons). After each frame's updates the cells mark the view's selection.
// Main thread only.

#include "app/explore/ViewSelectListButton.h"
#include "engine/Element.h"
#include "platform/core/Ref.h"
#include "ui/base/ItemsListInstancer.h"

#include <functional>
#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix {
class View;
}

namespace Caelix::UI {
class UITable;
}

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {

class PlanetsList : public Caelix::UI::ItemsListInstancer<Button> {
public:
    enum class ContentType {
        None = 0,
        PlanetExplore_Root = 1,
        PlanetExplore_Moons = 2,
        PlanetExplore_Dwarfs = 3,
        PlanetSystem = 4
    };

    std::function<void(const Element::Target&)> onSelectPlanetExplore;
    std::function<void(const Element::Target&)> onSelectPlanetSystem;
    ContentType contentType = ContentType::None;
    Plat::Ref<View> view;
    Element::Target sel;
    float bodyScaleMain = 1.0f;
    float bodyScaleSub = 1.0f;
    Plat::Ref<Caelix::UI::UITable> table;
    bool initDone = false;

    const std::string& poolItemName() const override;
    Button* InstantiateOrCreate() override;
    void ClearItems() override;

    // Once: the view and the two actions.
    void Init(View* view, std::function<void(const Element::Target&)> onSelectPlanetExplore,
              std::function<void(const Element::Target&)> onSelectPlanetSystem);

    // The grid around a target (none: the solar system).
    void CreateContentPlanetExplore(const Element::Target* target);
    void CreateContentPlanetExplore_SolarSystem();
    void CreateContentPlanetExplore_Moons(const Element::Target& planet);
    void CreateContentPlanetExplore_Dwarfs();
    void CreateContentPlanetSystem();

    void ButtonClickMain(Button& button);
    void ButtonClickSub(Button& button);

    // A pooled cell placed in the table's cell (null outside the grid).
    Button* AddButtonToCell(int row, int col);
    Button* AddButtonToCell(int cellIndex);

    // The schematic size factor of a body in a grid.
    static float GetSchemSize(ContentType content, const Element::Target& target);

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    // Clears the list and lays the table out for a new grid.
    void StartGrid(ContentType content, int colCount, int rowCount, bool smallGrid);
    // A body cell: the body's own target, its schematic size.
    Button* AddBody(int cellIndex, Body* body, const char* localizedPath = nullptr);
    Body* Pluto() const;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
