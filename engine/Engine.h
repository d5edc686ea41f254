#pragma once
// Caelix::Engine: the root component of the engine core.
//
// Minimal form: what the element tree and the view read of it (the clock, the
// view, whether the scene is stepped automatically, and the special scene
// objects whose canvas scalers the view drives); set-up, the per-frame step
// and the services come with the full class.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace Caelix {

class Date;
class View;

class Engine : public Plat::Behaviour {
public:
    Plat::Ref<Date> date;
    Plat::Ref<View> view;
    // While false the view groups skip their per-camera element calls.
    bool autoUpdate = true;
    // Scene objects outside the element tree that the engine keeps (canvases).
    std::vector<Plat::Ref<Plat::SceneObject>> engineSpecials;
};

}  // namespace Caelix
