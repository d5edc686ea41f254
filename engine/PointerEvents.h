#pragma once
// Caelix::PointerEvents: hover, selection and clicks over elements.
//
// Minimal form: the selected target that element groups read at each attach
// visit; input handling comes with the full class.

#include "engine/ElementTarget.h"
#include "platform/core/Behaviour.h"

namespace Caelix {

class PointerEvents : public Plat::Behaviour {
public:
    Element::Target elementSel;

    // The selection, or, when it resolves to an element (an element target or
    // a group key whose key child exists), that element's own target.
    const Element::Target& GetElementSel() const { return elementSel.GetTargetOrCreatedGroupKeyTarget(); }
};

}  // namespace Caelix
