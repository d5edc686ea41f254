#pragma once
// Caelix::SKV3::SKV3Elements: a registry of the main scene's named elements
// for code that wants a body by name rather than a search: the Milky Way,
// the star group (and a target on its key 0, the Sun of the star field),
// each planet, the large moons, the dwarf planets, the comets, the two
// spacecraft and the two schematic belts, with the lists of planets (inner
// and outer too), moons, dwarf planets, comets and spacecraft. Init fills it
// from the engine's elements; nothing in the application calls it, it is
// there for tools and tests. GetElementByID and GetBodyByID log an id they
// cannot find. Main thread only.

#include "engine/ElementTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace Caelix {
class Body;
class Element;
class ElementGroup;
class Engine;
}  // namespace Caelix

namespace Caelix::SKV3 {

class SKV3Elements : public Plat::Behaviour {
public:
    std::vector<Plat::Ref<Element>> elements;
    Plat::Ref<Element> milkyway;
    Plat::Ref<ElementGroup> stars;

    Plat::Ref<Body> mercury, venus, earth, mars, jupiter, saturn, uranus, neptune;
    Plat::Ref<Body> moon, phobos, deimos, callisto, europa, ganymede, io, dione, enceladus, hyperion, iapetus, mimas,
        rhea, tethys, titan, ariel, miranda, oberon, puck, titania, umbriel, proteus, triton;
    Plat::Ref<Body> ceres, eris, haumea, makemake, pluto;
    Plat::Ref<Body> comet67P, cometEncke, cometHalley, cometISON, cometLinear209p, cometLovejoy2011,
        cometLovejoy2013, cometPanStarrs, cometSidingSpring;
    Plat::Ref<Body> iss, hst;
    Plat::Ref<Element> asteroidBelt, kuiperBelt;

    std::vector<Plat::Ref<Body>> planets, moons, dwarfs, comets, spacecrafts;
    // Declared beside the others; nothing fills it.
    std::vector<Plat::Ref<Element>> belts;
    std::vector<Plat::Ref<Body>> planetsInner, planetsOuter;
    Plat::Ref<Engine> engine;

    // Fills every field from the elements below the engine's element holder
    // (inactive ones too). A missing id is logged and its field stays empty.
    void Init(Engine* engine);
    // The target on key 0 of the star group, made at the first call; an
    // empty target without a star group.
    const ElementTarget& sunTarget();

    // The first element of `list` whose id is `id`; null and the log line
    // "element id[<id>] not found!" when none.
    static Element* GetElementByID(const std::vector<Plat::Ref<Element>>& list, std::string_view id);
    // That element's body; null and "body id[<id>] not found!" when it has
    // none.
    static Body* GetBodyByID(const std::vector<Plat::Ref<Element>>& list, std::string_view id);

private:
    ElementTarget sunTarget_;
    bool sunTargetMade_ = false;
};

}  // namespace Caelix::SKV3
