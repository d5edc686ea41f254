#pragma once
// What the application engine asks of the intro: the intro lives in its own
// room above the shell, and the engine holds it by this role (set in the
// scene as the engine's "intro"). Main thread only.

#include "platform/core/Behaviour.h"

namespace Caelix::SKV3 {

class SKV3Engine;

class SKV3IntroRole : public Plat::Behaviour {
public:
    ~SKV3IntroRole() override = default;

    // While the intro moves the view (set by the intro itself).
    bool running = false;

    // Hands the intro its engine once the engine has its screens.
    virtual void Init(SKV3Engine* engine) = 0;
    // Shows the intro and begins its first step.
    virtual void SetActiveAndBegin() = 0;
    // Ends the intro at once and hides it.
    virtual void UnsetActiveAndStop() = 0;
    // One step of the intro; the engine calls it in every frame the intro
    // is active, before the view is recomputed.
    virtual void Frame() = 0;

    // Whether the engine begins the intro at a start without a restored
    // state (the program's choice; off unless it says so).
    static bool& AutoStart()
    {
        static bool on = false;
        return on;
    }
};

}  // namespace Caelix::SKV3
