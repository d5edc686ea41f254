#pragma once
// Registration of the start-up components with the scene-file registry:
// "Caelix.EngineSwitcher" (skv3, vr, proxyEngine),
// "Caelix.ProxyProject.ProxyProjectEngine" (the engine's fields and
// baseElement) and "Caelix.CameraDeviceOrientation". Also registers the
// types and templates of the start-up services below the engine.

namespace Plat {
class ComponentRegistry;
class TemplateRegistry;
}  // namespace Plat

namespace Caelix {

void RegisterStartupComponents(Plat::ComponentRegistry& registry);
void RegisterStartupTemplates(Plat::TemplateRegistry& templates);

}  // namespace Caelix
