#pragma once
// Caelix::PathLine: the drawn orbit path of a body, an element of its own.
//
// This is what the view needs of it: the body it belongs to, so that the
// depth sort places the path right after its body. Drawing and the orbit
// points come with the full class.

#include "engine/Element.h"
#include "platform/core/Ref.h"

namespace Caelix {

class Body;

class PathLine : public Element {
public:
    // The body whose orbit this path draws; may be null.
    Plat::Ref<Body> pathBody;
};

}  // namespace Caelix
