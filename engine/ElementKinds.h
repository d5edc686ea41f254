#pragma once
// Caelix::ElementKinds: the kind tests of elements whose classes live above
// the engine core (star field, galaxies, Messier records, terrains). The sky
// catalogue and the terrain code install them when they start; until then
// no element is of those kinds. Main thread only.

namespace Caelix {

class Element;
namespace DeepSpace {
class DSO;
class Galaxy;
class MessierObject;
}  // namespace DeepSpace
namespace Stars {
class StarsGroup;
}

struct ElementKinds {
    Stars::StarsGroup* (*asStarsGroup)(Element* element) = nullptr;
    DeepSpace::Galaxy* (*asGalaxy)(Element* element) = nullptr;
    DeepSpace::MessierObject* (*messierOf)(DeepSpace::DSO* dso) = nullptr;
    bool (*isTerrain)(Element* element) = nullptr;
    // The constellation selected in a star field, -1 for none; and setting it.
    int (*getConstellationIDSel)(Stars::StarsGroup* starsGroup) = nullptr;
    void (*setConstellationIDSel)(Stars::StarsGroup* starsGroup, int constellationID) = nullptr;

    static ElementKinds& Current();

    static Stars::StarsGroup* StarsGroupOf(Element* e)
    {
        return e && Current().asStarsGroup ? Current().asStarsGroup(e) : nullptr;
    }
    static DeepSpace::Galaxy* GalaxyOf(Element* e) { return e && Current().asGalaxy ? Current().asGalaxy(e) : nullptr; }
    static DeepSpace::MessierObject* MessierOf(DeepSpace::DSO* d)
    {
        return d && Current().messierOf ? Current().messierOf(d) : nullptr;
    }
    static bool IsTerrain(Element* e) { return e && Current().isTerrain && Current().isTerrain(e); }
};

}  // namespace Caelix
