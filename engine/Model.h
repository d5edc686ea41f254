#pragma once
// Caelix::Model: base of the body models, a component on the model's scene
// object. The body places the model's transform each frame it is shown,
// then calls SetLayer and FinalizeOnViewGroupsReady; the renderers derive
// from it and fill those in. `screenObject` is the model's on-screen size
// record, found on the model's scene object or added on first use.

#include "engine/ScreenObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Caelix {

class ViewGroup;

class Model : public Plat::Behaviour {
public:
    // The on-screen size record (never null once the model is on an object).
    virtual ScreenObject& screenObject()
    {
        if (!screenObject_) {
            ScreenObject* found = sceneObject().GetComponent<ScreenObject>();
            screenObject_ = found ? found : sceneObject().AddComponent<ScreenObject>();
        }
        return *screenObject_;
    }
    // Puts the model's scene objects on that render layer.
    virtual void SetLayer(int layer) { (void)layer; }
    // Per-frame step once the view groups are formed (detail level, effects).
    virtual void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) { (void)viewGroup; }

private:
    Plat::Ref<ScreenObject> screenObject_;
};

}  // namespace Caelix
