// Caelix::Element: the relative position search.

#include "engine/Element.h"
#include "engine/ElementGroup.h"

namespace Caelix {

bool Element::FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position,
                                                       Plat::Quaternion& rotation, const Target* from, double jd)
{
    if (from == nullptr) BeginSearch();
    if (!MarkSearchVisit()) return false;
    DepthGuard guard;
    if (!guard.ok()) return false;

    enum class Found { None, Self, Child, Parent };
    Found found = Found::None;
    Element* foundChild = nullptr;
    Target& self = selfTarget();
    const Target& parent = parentTarget();

    if (target.EqualsCountingWithCreatedGroupChild(&self)) {
        position.Clear();
        rotation = _rotation;
        found = Found::Self;
    } else {
        for (std::size_t i = 0; i < childs.size(); ++i) {
            Element* child = childs[i].get();
            if (!child) continue;
            if (from && from->dataType == Target::Type::Element && from->element.get() == child) continue;
            if (child->FindRelativePositionAndRotationOfElement(target, position, rotation, &self, jd)) {
                found = Found::Child;
                foundChild = child;
                break;
            }
        }
        if (found == Found::None && SearchFromParent(target, position, rotation, from, jd)) found = Found::Parent;
    }
    if (found == Found::None) return false;

    if (found == Found::Parent) {
        position.AddVector(_position);
    } else if (found == Found::Child && foundChild->includeParentRotation) {
        Rotate(position, _rotation);
        rotation = _rotation * rotation;
    }

    ExpressFromCaller(position, rotation, parent, from);
    return true;
}

bool Element::SearchFromParent(const Target& target, MSpace& position, Plat::Quaternion& rotation, const Target* from,
                               double jd)
{
    const Target& parent = parentTarget();
    if (from != nullptr && *from == parent) return false;
    Target& self = selfTarget();
    if (parent.dataType == Target::Type::Group && parent.IsValid()) {
        return parent.group->FindRelativePositionAndRotationOfElement(target, position, rotation, parent.groupKey,
                                                                      &self, jd);
    }
    if (parent.dataType == Target::Type::Element && parent.IsValid()) {
        return parent.element->FindRelativePositionAndRotationOfElement(target, position, rotation, &self, jd);
    }
    return false;
}

}  // namespace Caelix
