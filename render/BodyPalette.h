#pragma once
// Caelix::BodyPalette: the plain colour a body is drawn in when its model
// or quad sets none: a few well-known bodies by id ("sun", "earth", "mars"
// ...), every other body by its kind. Colours are gamma-space, opaque.

#include "engine/Body.h"
#include "platform/math/Color.h"

#include <string_view>

namespace Caelix {

class BodyPalette {
public:
    // The colour of a known id, else of the kind.
    static Plat::Color ColorFor(std::string_view id, Body::BodyType type);
    // The same for a body; null gives the colour of Body::BodyType::Other.
    static Plat::Color ColorFor(const Body* body);
    // The colour of a kind alone.
    static Plat::Color ColorOfType(Body::BodyType type);
    // True when a colour field holds a colour (alpha above 0); a colour
    // field left at transparent black means "take the palette".
    static bool IsSet(const Plat::Color& color) { return color.a > 0.0f; }
};

}  // namespace Caelix
