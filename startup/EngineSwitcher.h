#pragma once
// Caelix::EngineSwitcher: picks the engine of the running edition when the
// main scene is created. For the edition None it changes nothing; otherwise
// it deactivates the application and VR engines (never the proxy engine),
// then activates the engine of the edition: the application engine for SKV3,
// the VR engine for VR and VRRingfall, the proxy engine for ProxyProject.
// Activation sets the chosen engine up and starts it within this frame.
// The switch sits after the engines, clock, location and view in the scene,
// so that they are created when it runs. A missing engine reference is
// logged and skipped.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class FieldList;
}

namespace Caelix {

class Engine;

class EngineSwitcher : public Plat::Behaviour {
public:
    // The application engine, the VR engine and the proxy engine.
    Plat::Ref<Engine> skv3;
    Plat::Ref<Engine> vr;
    Plat::Ref<Engine> proxyEngine;

    // The engine choice (run once at creation).
    void SwitchEngine();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { SwitchEngine(); }
};

}  // namespace Caelix
