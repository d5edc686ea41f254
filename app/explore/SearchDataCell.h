#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::Data::Cell: one
// entry of the search screen's browse tree: an object of the scene (type
// ElementTarget, its target kept as a star-group key for a star) or a
// category or heading. A cell lists in one panel (`parent`) and may open
// another (`child`). The tree holds no interface objects; the browse
// columns read it and pass clicks into it. Main thread only.

#include "engine/ElementTargetIncludingConstellation.h"

#include <string>
#include <string_view>

namespace Caelix {
class Element;
}

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

class Panel;
class Root;

class Cell {
public:
    enum class Type : int {
        None = 0,
        ElementTarget = 1,
        SolarSystem = 2,
        Planets = 3,
        Planet = 4,
        Moons = 5,
        Dwarfs = 6,
        Comets = 7,
        Constellations = 8,
        MajorStars = 9,
        MessierObjects = 10,
        Spacecrafts = 11,
        SpacecraftsEarthOrbit = 12,
        SpacecraftsDeepSpace = 13
    };
    static std::string_view TypeName(Type type);

    bool interactive = false;
    Panel* parent = nullptr;
    Panel* child = nullptr;
    bool selected = false;
    Type type = Type::None;
    Element::TargetIncludingConstellation elementTarget;
    Root* root = nullptr;

    Cell() = default;
    explicit Cell(bool interactive) : interactive(interactive) {}
    Cell(bool interactive, Type type) : interactive(interactive), type(type) {}
    Cell(bool interactive, const Element::TargetIncludingConstellation& target);
    Cell(bool interactive, const Element::Target& target);
    Cell(bool interactive, Element* element);
    virtual ~Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // Sets the type ElementTarget and the target, as a group key where the
    // element was created as a group member.
    void SetTarget(const Element::Target& target);
    // "(Type)" or "(ElementTarget|target)".
    std::string ToString() const;

    // The display text; looks the root up (logging "root not found" when
    // there is none) while none is held.
    std::string GetLocalizedTopic();
    void TriggerAction();
    void PopAction(Cell& cell);
    Cell* FindCell(Type type, const Element::TargetIncludingConstellation& target);
    // The target equals this cell's (a created group member counting as its key).
    bool Matches(const Element::TargetIncludingConstellation& target) const;
    bool ContainsAnyElementTarget() const;
    Root* FindRoot() const;
    void FinalizeHierarchy();
    void CloseAndDeselectAll();
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
