#pragma once
// Caelix::Model: base of the body models, a component on the model's scene
// object. Minimal form: the two steps a body drives each frame; the renderers
// derive from it and fill them in.

#include "platform/core/Behaviour.h"

namespace Caelix {

class ViewGroup;

class Model : public Plat::Behaviour {
public:
    // Puts the model's scene objects on that render layer.
    virtual void SetLayer(int layer) { (void)layer; }
    // Per-frame step once the view groups are formed (detail level, effects).
    virtual void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) { (void)viewGroup; }
};

}  // namespace Caelix
