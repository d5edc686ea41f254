#pragma once
// Caelix::Engine: the root component of the engine core.
//
// Minimal form: the clock and the view that the element tree reads; set-up,
// the per-frame step and the services come with the full class.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Caelix {

class Date;
class View;

class Engine : public Plat::Behaviour {
public:
    Plat::Ref<Date> date;
    Plat::Ref<View> view;
};

}  // namespace Caelix
