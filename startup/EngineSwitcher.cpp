/*
 * Chooses one of three engine references by the running edition and activates it, at creation
 * through Awake. The two deactivations come first, so the application and VR engines are not left
 * running beside the chosen one.
 */
#include "startup/EngineSwitcher.h"

#include "engine/Engine.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "startup/base/ProjectSwitcher.h"

namespace Caelix {

void EngineSwitcher::SwitchEngine()
{
    using Project = ProjectSwitcher::Project;
    const Project project = ProjectSwitcher::CurrentProject();
    if (project == Project::None) return;
    if (Engine* e = skv3.get()) e->Deactivate();
    if (Engine* e = vr.get()) e->Deactivate();
    Engine* chosen = nullptr;
    const char* missing = "";
    switch (project) {
    case Project::SKV3:
        chosen = skv3.get();
        missing = "SKV3Engine Missing!";
        break;
    case Project::VR:
    case Project::VRRingfall:
        chosen = vr.get();
        missing = "VREngine Missing!";
        // Reached when the scene names no VR engine; an empty maker tests false and falls to the
        // error below. A maker has already started its engine, so the return skips Activate.
        if (!chosen && VREngineMaker()) {
            // Made and started by the maker; a refusal is logged there.
            if (Engine* made = VREngineMaker()(Plat::Scene::Current())) vr = made;
            return;
        }
        break;
    case Project::ProxyProject:
        chosen = proxyEngine.get();
        missing = "ProxyProjectEngine Missing!";
        break;
    case Project::None: break;
    }
    if (chosen) {
        chosen->Activate();
    } else {
        Plat::Log::Error(missing);
    }
}

EngineSwitcher::EngineMaker& EngineSwitcher::VREngineMaker()
{
    // Built on the first call, so it can be set before any switcher exists.
    static EngineMaker maker;
    return maker;
}

void EngineSwitcher::Describe(Plat::FieldList& f)
{
    f.Add("skv3", &EngineSwitcher::skv3);
    f.Add("vr", &EngineSwitcher::vr);
    f.Add("proxyEngine", &EngineSwitcher::proxyEngine);
}

}  // namespace Caelix
