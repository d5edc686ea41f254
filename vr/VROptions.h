#pragma once
// Caelix::VR::VROptions: puts the view into the stereo edition's baseline
// every time a viewpoint or an intro step begins, which then switches on
// only what it needs: no orbit paths, no deep-sky objects or terrains, every
// add-on and interaction mode off, a walking character 1.6 m tall at 1 m/s,
// bodies shown except comets, dwarf planets and spacecraft, real sizes,
// labels of bodies only, lens flares, stars and localized constellation
// lines, and the view target at its focus with no turn. Applying it twice
// gives the same state. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class FieldList;
}

namespace Caelix {
class View;
}

namespace Caelix::VR {

class VRRotation;

class VROptions : public Plat::Behaviour {
public:
    // The stereo engine's view and head rotation (set in the scene).
    Plat::Ref<View> view;
    Plat::Ref<VRRotation> vrRotation;
    bool initDone = false;

    // Once: ResetDefaultValues.
    void Init();
    // Applies the baseline to the view; a missing view does nothing.
    void ResetDefaultValues();

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::VR
