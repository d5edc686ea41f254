#pragma once
// Caelix::Body: the element of a celestial body.
//
// Minimal form: the kind of body, which element targets read to find the
// nearest sphere body upwards. The bodies' positions, models and orbits come
// with the full class.

#include "engine/Element.h"

namespace Caelix {

class Body : public Element {
public:
    enum class BodyType : int { Planet = 0, Moon = 1, Dwarf = 2, Star = 3, Comet = 4, Spacecraft = 5, Other = 6 };

    BodyType type = BodyType::Planet;

    Body* body() override { return this; }
};

}  // namespace Caelix
