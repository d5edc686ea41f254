#pragma once
// Caelix::CaelixBundleExternal: an optional content package of an element (a
// model, terrain or sky box), a component on its own scene object.
//
// Minimal form: the element tree calls these three operations; the content
// services fill them in (loading through the content cache, alternatives,
// editions). The base loads nothing and is always ready.

#include "platform/core/Behaviour.h"

namespace Caelix {

class Element;

class CaelixBundleExternal : public Plat::Behaviour {
public:
    // Called by the walk on every visit: attach true starts or continues
    // loading and shows the package, false releases it.
    virtual void AttachToView(Element& element, bool attach)
    {
        (void)element;
        (void)attach;
    }
    // The package's scene object follows its element's layer and activity.
    virtual void FinalizeView() {}
    // True when loaded and attached, or when there is nothing to attach.
    virtual bool IsReady() { return true; }
};

}  // namespace Caelix
