#pragma once
// Caelix::ViewAddons::ViewInteract: base of the interaction modes (look,
// orbit, first person, move). While registered, its UpdateViewPosition runs
// at the view's start event and moves the view target. A mode that is
// switched off marks itself for a reset, which its next frame step (or the
// list's SetInteract) carries out. Main thread only.

#include "view_addons/base/ViewAddon.h"

namespace Caelix {
class PointerEvents;
}

namespace Caelix::ViewAddons {

class ViewInteract : public ViewAddon {
public:
    // A reset is pending; true at construction.
    bool reset = true;

    // The view's pointer events, or null.
    PointerEvents* pointerEvents() const;

    void Register() override;
    void Unregister() override;

    // ---- Virtual operations added here, in slot order ------------------------
    // Clears `reset` and sets the view camera's field of view to 60 degrees.
    virtual void Reset();
    // The base only runs a pending Reset.
    virtual void UpdateViewPosition();

    void ResetImmediate() { Reset(); }
    void SetResetFlag() { reset = true; }
    void ClearResetFlag() { reset = false; }

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons
