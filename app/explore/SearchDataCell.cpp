/*
 * Implements the entries of the browse tree, in which cells and panels alternate. Searches, resets
 * and the linking of parents run down through the child panel, while clicks and the search for the
 * root climb through the parent panel. The climb depends on the upward links, so a tree put
 * together by setting children needs its linking pass first.
 */
#include "app/explore/SearchDataCell.h"

#include "app/explore/SearchDataPanel.h"
#include "app/explore/SearchDataRoot.h"
#include "platform/core/Log.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data {

std::string_view Cell::TypeName(Type type)
{
    switch (type) {
    case Type::None: return "None";
    case Type::ElementTarget: return "ElementTarget";
    case Type::SolarSystem: return "SolarSystem";
    case Type::Planets: return "Planets";
    case Type::Planet: return "Planet";
    case Type::Moons: return "Moons";
    case Type::Dwarfs: return "Dwarfs";
    case Type::Comets: return "Comets";
    case Type::Constellations: return "Constellations";
    case Type::MajorStars: return "MajorStars";
    case Type::MessierObjects: return "MessierObjects";
    case Type::Spacecrafts: return "Spacecrafts";
    case Type::SpacecraftsEarthOrbit: return "SpacecraftsEarthOrbit";
    case Type::SpacecraftsDeepSpace: return "SpacecraftsDeepSpace";
    }
    // Reached only by a value outside the enumeration.
    return "None";
}

Cell::Cell(bool interactive, const Element::TargetIncludingConstellation& target) : interactive(interactive)
{
    type = Type::ElementTarget;
    elementTarget.CopyFrom(&target);
    // A star is kept as its group key where possible, so the cell does not hang on the element
    // created for it.
    elementTarget.ConvertElementToElementGroupIfPossible();
}

Cell::Cell(bool interactive, const Element::Target& target) : interactive(interactive) { SetTarget(target); }

Cell::Cell(bool interactive, Element* element) : interactive(interactive)
{
    const Element::Target target(element);
    SetTarget(target);
}

void Cell::SetTarget(const Element::Target& target)
{
    type = Type::ElementTarget;
    elementTarget.CopyFrom(&target);
    elementTarget.ConvertElementToElementGroupIfPossible();
}

std::string Cell::ToString() const
{
    std::string s = "(";
    s += TypeName(type);
    if (type == Type::ElementTarget) {
        s += "|";
        s += elementTarget.ToString();
    }
    s += ")";
    return s;
}

std::string Cell::GetLocalizedTopic()
{
    // The root is kept once found. A failed search is logged and repeated on the next call, and
    // the topic is still asked for.
    if (!root) {
        root = FindRoot();
        if (!root) Plat::Log::Error("root not found");
    }
    return Root::GetLocalizedCellTopic(*this);
}

void Cell::TriggerAction()
{
    if (parent) parent->PopAction(*this);
}

// Passes on the clicked cell, not this one, so the receiver learns where the click began. Without
// a parent the click is dropped.
void Cell::PopAction(Cell& cell)
{
    if (parent) parent->PopAction(cell);
}

Cell* Cell::FindCell(Type findType, const Element::TargetIncludingConstellation& target)
{
    // This cell is tried before its child panel, so the match nearest the top of a branch wins.
    // Type and target must both agree.
    if (type == findType && Matches(target)) return this;
    return child ? child->FindCell(findType, target) : nullptr;
}

bool Cell::Matches(const Element::TargetIncludingConstellation& target) const
{
    // Constellations compare by id; other targets also match the element
    // created for a group member.
    if (elementTarget.IsConstellation() || target.IsConstellation()) return elementTarget == target;
    return elementTarget.EqualsCountingWithCreatedGroupChild(&target);
}

bool Cell::ContainsAnyElementTarget() const
{
    if (type == Type::ElementTarget) return true;
    return child && child->ContainsAnyElementTarget();
}

// Null for a cell in no panel, or when the chain above breaks off.
Root* Cell::FindRoot() const { return parent ? parent->FindRoot() : nullptr; }

void Cell::FinalizeHierarchy()
{
    if (!child) return;
    // The child's link is set before descending; FindRoot and PopAction in the panels below climb
    // through it.
    child->parent = this;
    child->FinalizeHierarchy();
}

// Clears the whole branch, including panels that are already closed.
void Cell::CloseAndDeselectAll()
{
    selected = false;
    if (child) child->CloseAndDeselectAll();
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels::Data
