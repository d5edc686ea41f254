#pragma once
// Caelix::StarsGroupHooks: the few answers of the star field that element
// targets need, installed by the sky catalogue when it starts (the star field
// lives above the element tree, so the tree reaches it only through these).
// Until they are installed, constellation look-ups find nothing and log.
// Main thread only.

#include "engine/base/MSpace.h"
#include "platform/math/Quaternion.h"

namespace Caelix {

class ElementGroup;
namespace Stars {
class StarsGroup;
class Constellation;
}  // namespace Stars

struct StarsGroupHooks {
    // The star field's group element.
    ElementGroup* (*groupElement)(Stars::StarsGroup* starsGroup) = nullptr;
    // The constellation record with that id, or null.
    Stars::Constellation* (*getConstellation)(Stars::StarsGroup* starsGroup, int constellationID) = nullptr;
    // Moves a view position of the star field to the constellation's apparent
    // centre, using the star field's view rotation.
    void (*convertToApparentCenter)(Stars::Constellation* constellation, MSpace& viewPosition,
                                    const Plat::Quaternion& starsGroupViewRotation) = nullptr;

    // The installed hooks (all null at start).
    static StarsGroupHooks& Current();
};

}  // namespace Caelix
