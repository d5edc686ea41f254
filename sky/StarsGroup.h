#pragma once
// Caelix::Stars::StarsGroup: the element group of the catalogue stars; member
// key 0 is the Sun. It holds the star field (`stars`, with its catalogue),
// the constellations, the sky box element that draws the far sky, the
// builder of multiple-star systems made as bodies, and the list of stars the
// star field takes into its near and far planes.
//
// This is the part of the star field the labels and enablers read; the star
// mesh, the octree sectors and the key-child pooling are built on top of it.
// Positions: the catalogue is in exponent 16 (10^16 m) in the group's local
// axes; GetKeyChildTransformPosition gives a star in the group scene object's
// parent frame (the camera-centred frame of the view). Main thread only.

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/base/MDist.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsControl.h"
#include "sky/StarsData.h"

#include <map>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class ComponentRegistry;
}

namespace Caelix::Stars {

// The builder of multiple-star systems made as bodies: each star id whose
// system is built maps to its body.
class GenericStarSystem {
public:
    std::map<int, Plat::Ref<Body>> starIDs;
};

class StarsGroup : public ElementGroup {
public:
    StarsControl stars;
    ConstellationsControl constellations;
    // The sky-box element (attached or not).
    Plat::Ref<Element> skybox;
    GenericStarSystem genericStarSystem;
    std::vector<int> manualStarIDNearFar;

    // "sun" for key 0, else "starID" + the key.
    std::string GetKeyChildID(int key) override;
    std::string GetKeyChildName(int key) override;
    void GetKeyChildPosition(int key, Plat::Vector3& vector, int& space) override;
    // A star's position in the parent frame of the group's scene object; for
    // an id outside the catalogue logs "error starID out of range : id[<id>]"
    // and gives the zero vector.
    Plat::Vector3 GetKeyChildTransformPosition(int key) override;
    using ElementGroup::GetKeyChildPosition;

    // The star named by a target (a member element of a star group, or a
    // group key of one), climbing the parents when searchParents is set
    // (bounded by the tree depth limit); -1 when none.
    static int FindStarIDFromTargetHierarchy(const Element::Target* target, bool searchParents);

    static void Describe(Plat::FieldList& fields);
};

// Installs the star field's answers that the element tree asks through
// ElementKinds and StarsGroupHooks (kind tests, constellation look-ups).
void InstallSkyHooks();
// Registers "Caelix.Stars.StarsGroup", "Caelix.DeepSpace.DSO",
// "Caelix.DeepSpace.Galaxy", "Caelix.DeepSpace.MessierObject" and
// "Caelix.Stars.StarSpectralClassHelperTable", and
// installs the hooks.
void RegisterSkyComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix::Stars
