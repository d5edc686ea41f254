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
//
// The stereo editions' engine is made by the program's stereo edition
// (VREngineMaker) when the scene names none: the maker builds it on the
// scene and starts it; the switch then keeps it as its VR engine.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Plat {
class FieldList;
class Scene;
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

    // Builds and starts the stereo editions' engine on the scene; returns
    // it, or null when it could not start (the maker logs why). Empty
    // when the program has no stereo edition. Main thread only.
    using EngineMaker = std::function<Engine*(Plat::Scene&)>;
    static EngineMaker& VREngineMaker();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { SwitchEngine(); }
};

}  // namespace Caelix
