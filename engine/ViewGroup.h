#pragma once
// Caelix::ViewGroup: one depth layer of the view, drawn by its own camera on
// its own render layer in units of 10^space metres.
//
// Minimal form: what the element finalize steps read and write; cameras,
// lights and near/far planes come with the full class.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Caelix {

class Element;
class View;

class ViewGroup : public Plat::Behaviour {
public:
    Plat::Ref<View> view;
    // Platform layer index the group draws.
    int layer = 0;
    // Elements of this update, in view order.
    std::vector<Element*> elements;
    // Decimal exponent of the group's unit.
    int space = 0;
};

}  // namespace Caelix
