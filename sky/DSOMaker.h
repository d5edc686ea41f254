#pragma once
// Caelix::DeepSpace::DSOMaker: makes the deep-sky elements of the scene from
// the catalogue the build makes (tools/dso), once, when its object first
// wakes (before the engine collects the elements under its holder). Each
// catalogue object with a published distance becomes a child scene object
// with the element of its kind (id "m<N>" for Messier objects), placed
// relative to `parent` (the Sun) in the ecliptic frame at that distance,
// with its radius from its apparent size, its absolute magnitude from the
// apparent one, and for Messier objects the Messier entry registered with
// `messierData`. Objects without a distance are left out (they could not be
// placed). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "sky/DSOCatalogue.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix {
class Element;
}

namespace Caelix::DeepSpace {

class DSO;
class MessierData;

class DSOMaker : public Plat::Behaviour {
public:
    Plat::Ref<Element> parent;
    Plat::Ref<MessierData> messierData;

    // The catalogue file read (set by the program; empty: none is read).
    static std::string& CatalogueFile();

    // Makes the elements of these records under `holder`; returns how many.
    int MakeElements(const std::vector<DSORecord>& records, Plat::SceneObject& holder);
    // The element of one record (null when it has no distance), on a new
    // child object of `holder`.
    DSO* MakeElement(const DSORecord& record, Plat::SceneObject& holder);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;

private:
    bool made_ = false;
};

}  // namespace Caelix::DeepSpace
