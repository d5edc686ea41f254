#pragma once
// Caelix::Model: base of the body models, a component on the model's scene
// object. The body places the model's transform each frame it is shown,
// then calls SetLayer and FinalizeOnViewGroupsReady; the renderers derive
// from it and fill those in. `screenObject` is the model's on-screen size
// record, found on the model's scene object or added on first use.
//
// The model's lifetime follows its object: Create runs each time the
// component becomes enabled (the body activates the model object when it is
// drawn as a model), Clear when it is disabled and when it is destroyed. Both
// do nothing here; a renderer builds and releases what it draws in them.

#include "engine/ScreenObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Caelix {

class ViewGroup;

class Model : public Plat::Behaviour {
public:
    // How far what the model draws reaches, in body radii: the body shows
    // the model while a ball of the body's radius times this is at least a
    // pixel on screen (a comet's head and tail reach far beyond its nucleus).
    float screenRadiusScale = 1.0f;

    // The on-screen size record (never null once the model is on an object).
    virtual ScreenObject& screenObject()
    {
        if (!screenObject_) {
            ScreenObject* found = sceneObject().GetComponent<ScreenObject>();
            screenObject_ = found ? found : sceneObject().AddComponent<ScreenObject>();
        }
        return *screenObject_;
    }
    // Builds what the model shows; called when the component is enabled.
    virtual void Create() {}
    // Releases what Create built; called when disabled and when destroyed.
    virtual void Clear() {}
    // Per-frame step once the view groups are formed (detail level, effects).
    virtual void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) { (void)viewGroup; }
    // Puts the model's object on that render layer, and every object below
    // it (inactive ones included). Returns at once, without looking at the
    // children, when the model's object is already on that layer.
    virtual void SetLayer(int layer)
    {
        Plat::SceneObject& self = sceneObject();
        if (self.layer() == layer) return;
        self.layer(layer);
        SetLayerBelow(self, layer);
    }

protected:
    void OnEnable() override { Create(); }
    void OnDisable() override { Clear(); }
    void OnDestroy() override { Clear(); }

private:
    static void SetLayerBelow(Plat::SceneObject& object, int layer)
    {
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            Plat::SceneObject* child = object.GetChild(i);
            if (!child) continue;
            child->layer(layer);
            SetLayerBelow(*child, layer);
        }
    }

    Plat::Ref<ScreenObject> screenObject_;
};

}  // namespace Caelix
