// Caelix::ElementGroup: the relative position search through the group and
// through its keys.

#include "engine/ElementGroup.h"
#include "platform/core/Log.h"

namespace Caelix {

bool ElementGroup::FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position,
                                                            Plat::Quaternion& rotation, int actAsKey,
                                                            const Target* from, double jd)
{
    if (from == nullptr) BeginSearch();
    if (Element* keyChild = GetCreatedKeyChild(actAsKey)) {
        return keyChild->FindRelativePositionAndRotationOfElement(target, position, rotation, from, jd);
    }
    DepthGuard guard;
    if (!guard.ok()) return false;

    enum class Found { None, AtKey, Parked, Group };
    Found found = Found::None;
    Element* foundParked = nullptr;
    const Target keyTarget(this, actAsKey);
    Target& self = selfTarget();

    if (target.EqualsCountingWithCreatedGroupChild(&keyTarget)) {
        position.Clear();
        rotation = GetKeyChildRotation(actAsKey, jd);
        found = Found::AtKey;
    } else {
        auto parked = childsOfKey.find(actAsKey);
        if (parked != childsOfKey.end()) {
            for (std::size_t i = 0; i < parked->second.size(); ++i) {
                Element* member = parked->second[i].get();
                if (!member) continue;
                if (from && from->dataType == Target::Type::Element && from->element.get() == member) continue;
                if (member->FindRelativePositionAndRotationOfElement(target, position, rotation, &keyTarget, jd)) {
                    found = Found::Parked;
                    foundParked = member;
                    break;
                }
            }
        }
        if (found == Found::None && (from == nullptr || !(*from == self))) {
            if (FindRelativePositionAndRotationOfElement(target, position, rotation, &keyTarget, jd)) {
                found = Found::Group;
            }
        }
    }
    if (found == Found::None) return false;

    if (found == Found::Group) {
        Plat::Vector3 offset;
        int space = 0;
        GetKeyChildPosition(actAsKey, offset, space);
        position.AddVector(offset, space);
    } else if (found == Found::Parked && foundParked->includeParentRotation) {
        const Plat::Quaternion q = GetKeyChildRotation(actAsKey, jd);
        Rotate(position, q);
        rotation = q * rotation;
    }

    if (from == nullptr) return true;
    if (*from == self) {
        Plat::Vector3 offset;
        int space = 0;
        GetKeyChildPosition(actAsKey, offset, space);
        position.SubVector(offset, space);
        return true;
    }
    // Came up from a parked member: the test is made on the target found.
    const bool turn = found == Found::AtKey || (found == Found::Group && includeParentRotation) ||
                      (found == Found::Parked && foundParked->includeParentRotation);
    if (turn) {
        const Plat::Quaternion q = Plat::Quaternion::Inverse(GetKeyChildRotation(actAsKey, jd));
        Rotate(position, q);
        rotation = q * rotation;
    }
    return true;
}

bool ElementGroup::FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position,
                                                            Plat::Quaternion& rotation, const Target* from, double jd)
{
    if (from == nullptr) BeginSearch();
    if (target.IsEmpty()) return false;
    if (!MarkSearchVisit()) return false;
    DepthGuard guard;
    if (!guard.ok()) return false;

    enum class Found { None, Self, Child, Key, Parent };
    Found found = Found::None;
    Element* foundChild = nullptr;
    Target& self = selfTarget();
    const Target& parent = parentTarget();

    if (target == self) {
        position.Clear();
        rotation = _rotation;
        found = Found::Self;
    }
    for (std::size_t i = 0; found == Found::None && i < childs.size(); ++i) {
        Element* child = childs[i].get();
        if (!child) continue;
        if (from && from->dataType == Target::Type::Element && from->element.get() == child) continue;
        if (child->FindRelativePositionAndRotationOfElement(target, position, rotation, &self, jd)) {
            found = Found::Child;
            foundChild = child;
        }
    }
    if (found == Found::None) {
        const int fromKey =
            from && from->dataType == Target::Type::Group && from->group.get() == this ? from->groupKey : -1;
        for (const auto& [key, parked] : childsOfKey) {
            if (key == fromKey || ListsCreatedKeyChild(key)) continue;
            if (FindRelativePositionAndRotationOfElement(target, position, rotation, key, &self, jd)) {
                found = Found::Key;
                break;
            }
        }
    }
    if (found == Found::None && target.dataType == Target::Type::Group && target.group.get() == this) {
        if (FindRelativePositionAndRotationOfElement(target, position, rotation, target.groupKey, &self, jd)) {
            found = Found::Key;
        }
    }
    if (found == Found::None && SearchFromParent(target, position, rotation, from, jd)) found = Found::Parent;
    if (found == Found::None) return false;

    if (found == Found::Parent) {
        position.AddVector(_position);
    } else if (found == Found::Key || (found == Found::Child && foundChild->includeParentRotation)) {
        Rotate(position, _rotation);
        rotation = _rotation * rotation;
    }

    ExpressFromCaller(position, rotation, parent, from);
    return true;
}

}  // namespace Caelix
