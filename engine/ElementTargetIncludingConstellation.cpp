/*
 * Fills, copies and compares targets that can point at a constellation as well as at a plain
 * element. Setting and copying both clear the target first, so a constellation left from an
 * earlier use does not survive into the new one. The comparisons of two existing targets all end
 * in EqualCarrying, which keeps them in agreement. The star field is asked only through the
 * current hooks, and a hook that is not set gives null.
 */
#include "engine/ElementTargetIncludingConstellation.h"

#include "engine/ElementGroup.h"
#include "engine/StarsGroupHooks.h"

#include <functional>

namespace Caelix {

using TIC = Element::TargetIncludingConstellation;

TIC::ElementTargetIncludingConstellation(const Target& from) { CopyFrom(&from); }

TIC::ElementTargetIncludingConstellation(Stars::StarsGroup* starsGroup, int constellation)
{
    SetConstellation(starsGroup, constellation);
}

void TIC::SetConstellation(Stars::StarsGroup* starsGroup, int key)
{
    // Clearing comes first because it resets the id and the star field that are stored below.
    ClearElement();
    const StarsGroupHooks& hooks = StarsGroupHooks::Current();
    dataType = Type::Element;
    // A null star field still gives a target of kind Element, with a null element: for key 4
    // IsConstellation is then true, yet GetConstellation returns null.
    element = starsGroup && hooks.groupElement ? hooks.groupElement(starsGroup) : nullptr;
    constellationStarsGroup = starsGroup;
    constellationID = key;
}

bool TIC::IsConstellation() const { return dataType == Type::Element && constellationID != -1; }

int TIC::GetConstellationID() const { return dataType == Type::Element ? constellationID : -1; }

Stars::Constellation* TIC::GetConstellation() const
{
    if (!IsConstellation() || !constellationStarsGroup) return nullptr;
    const StarsGroupHooks& hooks = StarsGroupHooks::Current();
    return hooks.getConstellation ? hooks.getConstellation(constellationStarsGroup, constellationID) : nullptr;
}

void TIC::ClearElement()
{
    Target::ClearElement();
    constellationID = -1;
    constellationStarsGroup = nullptr;
}

void TIC::CopyFrom(const Target* from)
{
    // The dynamic type decides, so a constellation target passed as a plain target pointer keeps
    // its id and star field.
    if (const auto* full = dynamic_cast<const TIC*>(from)) {
        ClearElement();
        dataType = full->dataType;
        element = full->element;
        group = full->group;
        groupKey = full->groupKey;
        constellationID = full->constellationID;
        constellationStarsGroup = full->constellationStarsGroup;
        return;
    }
    ClearElement();
    // A null source leaves this target cleared.
    if (!from) return;
    dataType = from->dataType;
    if (from->dataType == Type::Element) element = from->element;
    if (from->dataType == Type::Group) {
        group = from->group;
        groupKey = from->groupKey;
    }
}

namespace {

// Constellation id of a target seen as one that may carry a constellation.
int CarriedID(const Element::Target& t)
{
    const auto* full = dynamic_cast<const TIC*>(&t);
    return full && t.dataType == Element::Target::Type::Element ? full->constellationID : -1;
}

bool EqualCarrying(const Element::Target& a, const Element::Target& b)
{
    if (a.dataType != b.dataType) return false;
    if (a.dataType != Element::Target::Type::Element) return static_cast<const Element::Target&>(a) == b;
    const int idA = CarriedID(a);
    const int idB = CarriedID(b);
    // Two plain targets compare by element. Once either side carries an id the elements are
    // ignored: ids 5 and 5 match, 5 and -1 do not.
    if (idA == -1 && idB == -1) return a.element.get() == b.element.get();
    return idA != -1 && idB != -1 && idA == idB;
}

}  // namespace

bool operator==(const TIC& a, const TIC& b) { return EqualCarrying(a, b); }

bool TIC::AreEqual(const TIC* a, const TIC* b)
{
    if (!a || !b) return !a && !b;
    return *a == *b;
}

bool TIC::Equals(const Target* other) const
{
    if (!other) return dataType == Type::None;
    return EqualCarrying(*this, *other);
}

std::size_t TIC::GetHashCode() const
{
    if (dataType == Type::Element) {
        return std::size_t{1} ^ std::hash<const void*>{}(element.get()) ^
               static_cast<std::size_t>(static_cast<unsigned>(constellationID));
    }
    return Target::GetHashCode();
}

}  // namespace Caelix
