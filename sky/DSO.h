#pragma once
// Caelix::DeepSpace::DSO: a deep-sky object element (galaxy, nebula, star
// cluster), with its apparent magnitude and its Messier record, and
// Caelix::DeepSpace::MessierObject, the Messier record: a component on the
// same scene object (catalogue number and whether it counts as major).
// Caelix::DeepSpace::Galaxy is the galaxy kind: inside it, its name is that
// of its galactic centre. Names are plain text (they may come from a
// download): callers escape them before markup. Main thread only.

#include "engine/Element.h"
#include "platform/core/Behaviour.h"

#include <cmath>
#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix::DeepSpace {

class MessierObject : public Plat::Behaviour {
public:
    int number = 0;
    bool major = false;

    static void Describe(Plat::FieldList& fields);
};

class DSO : public Element {
public:
    // Apparent magnitude; NaN when unknown (sorts as the faintest).
    float appMag = std::nanf("");
    // The combined name ("M31 Andromeda"); the scene object's name when empty.
    std::string name;
    // Localisation term of the name; empty: `name` is used.
    std::string localizedPath;

    DSO* dso() override { return this; }

    // The Messier record on the same object, looked up once; null when none.
    MessierObject* messier();
    // True when it has a Messier record marked major.
    bool isMajor() { MessierObject* m = messier(); return m && m->major; }
    // The combined localised name (the term's translation, else `name`,
    // else the scene object's name).
    std::string GetLocalizedName();
    virtual std::string GetLocalizedNameIncludingGalacticCenter() { return GetLocalizedName(); }

    static void Describe(Plat::FieldList& fields);

private:
    bool messierLookedUp_ = false;
    Plat::Ref<MessierObject> messier_;
};

class Galaxy : public DSO {
public:
    // Localisation term of the galactic centre's name; and its plain name.
    std::string galacticCenterPath = "sky/galactic_center";
    std::string galacticCenterName = "Galactic Center";

    // Inside the galaxy (camera nearer its centre than its radius, while it
    // is attached): the galactic centre's name; else the combined name.
    std::string GetLocalizedNameIncludingGalacticCenter() override;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::DeepSpace
