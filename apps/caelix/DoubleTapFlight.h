#pragma once
// Caelix::Program::DoubleTapFlight: a double click or tap on a planet, moon,
// dwarf planet or star flies the camera to it. Each frame, after the view
// update, it reads the view's pointer events; when they report a double tap,
// the body under the pointer at touch-down is visited: with the view presets
// set, through their Visit (a flight that ends in the planet-orbit preset,
// the body filling 0.7 of the screen; a body already in focus or out of view
// switches to that preset at once); without them the move interaction (made
// the one active mode of the add-on list) flies to where the body's sphere
// fills `screenSizePer` of the screen height. Either way the orbit
// interaction then holds the body as its focus.
//
// Taps on anything else (comets, spacecraft, satellites, empty sky) do
// nothing. A missing add-on list, view, pointer or move interaction is
// logged once ("DoubleTapFlight: add-on list, view or move interaction
// missing") and the component does nothing. A screen share that is not a
// number in (0, 1] reads as 0.5. Main thread only; a frame allocates nothing.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class FieldList;
}

namespace Caelix {
class Body;
}

namespace Caelix::ViewAddons {
class ViewAddonsList;
}

namespace Caelix::SKV3 {
class ViewPresets;
}

namespace Caelix::Program {

class DoubleTapFlight : public Plat::Behaviour {
public:
    Plat::Ref<ViewAddons::ViewAddonsList> addons;
    // The view presets whose Visit the double tap runs; null: a plain flight.
    Plat::Ref<SKV3::ViewPresets> presets;
    // Share of the screen height the body's sphere fills at the end.
    float screenSizePer = 0.5f;

    // Whether a double tap on the body flies to it.
    static bool FliesTo(const Body& body);

    // Visits the body when the pointer reports a double tap on one that
    // FliesTo; true when a visit was started.
    bool CheckDoubleTap();

    static void Describe(Plat::FieldList& fields);

protected:
    void Update() override;

private:
    bool missingLogged_ = false;
};

}  // namespace Caelix::Program
