#pragma once
// Caelix::DeepSpace::DSOMaker: makes the deep-sky elements of the scene from
// the catalogue the build makes (tools/dso), once, when its object first
// wakes (before the engine collects the elements under its holder). Each
// catalogue object with a published distance becomes a child scene object
// with the element of its kind (id "m<N>" for Messier objects, else its
// designation in lower case without blanks, "ngc7000"), placed relative to
// `parent` (the Sun) in the ecliptic frame at that distance, with its
// radius from its apparent size, its absolute magnitude from the apparent
// one, and for Messier objects the Messier entry registered with
// `messierData`. With `placeWithoutDistance` on, every other object of the
// catalogue also becomes one, at the typical distance of its kind and
// without a distance range. It is off by default: the view walks every
// element of the scene in each frame, and the catalogue's 13,960 objects
// take the main scene's frame step from about 0.2 ms to about 9 ms (only
// the Messier objects have published distances); the main scene draws those
// objects as one batch instead (DSOField). Main thread only.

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
    // Also place the objects without a published distance (scene data).
    bool placeWithoutDistance = false;

    // The catalogue file read (set by the program; empty: none is read).
    static std::string& CatalogueFile();

    // Makes the elements of these records under `holder`; returns how many.
    int MakeElements(const std::vector<DSORecord>& records, Plat::SceneObject& holder);
    // The element of one record, on a new child object of `holder`.
    DSO* MakeElement(const DSORecord& record, Plat::SceneObject& holder);
    // The distance (parsecs) an object of this kind stands at when the
    // catalogue publishes none.
    static float TypicalDistancePc(DSOType kind);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;

private:
    bool made_ = false;
};

}  // namespace Caelix::DeepSpace
