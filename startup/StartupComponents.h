#pragma once
// Registration of the start-up components with the scene-file registry:
// "Caelix.EngineSwitcher" (skv3, vr, proxyEngine),
// "Caelix.ProxyProject.ProxyProjectEngine" (the engine's fields and
// baseElement), "Caelix.CameraDeviceOrientation", the start-up scene's
// "Caelix.Preloader" and its displays ("Caelix.PreloaderAddons.
// UIPreloaderBar", "...UIPreloaderBar_Old", "...UIPreloaderPlanet"). Also registers the
// types and templates of the start-up services below the engine.

namespace Plat {
class ComponentRegistry;
class TemplateRegistry;
}  // namespace Plat

namespace Caelix {

void RegisterStartupComponents(Plat::ComponentRegistry& registry);
void RegisterStartupTemplates(Plat::TemplateRegistry& templates);

}  // namespace Caelix
