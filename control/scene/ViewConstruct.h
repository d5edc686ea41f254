#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace CaelixControl {

// Base of the Control front end's views: each has an id by which the hub
// finds it. The views themselves come later; this is what the hub needs of
// them.
class ViewConstruct : public Plat::Behaviour {
public:
    ViewConstruct() = default;
    ~ViewConstruct() override = default;

    std::string id;

    // Takes the view off the screen; the base switches the component off.
    virtual void Disable() { enabled(false); }

    // Puts the shared scene back into its neutral state (every view's
    // additions off). Nothing is added yet, so nothing is undone yet.
    static void ResetDefaults() {}
};

}  // namespace CaelixControl
