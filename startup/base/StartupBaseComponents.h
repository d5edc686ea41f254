#pragma once
// Registration of the start-up services below the engine: component types
// "Caelix.ProjectSwitcher", "BodyBundleLoader", "BundleLoader" and
// "FontBundleLoader" (with "FontBundleLoader.AutoUpdater") with their fields, and
// persistent templates of the same names (an empty edition switch with the
// edition None, an empty package registry) unless a template of that name
// is already registered (for example from a scene file's templates).

namespace Plat {
class ComponentRegistry;
class TemplateRegistry;
}  // namespace Plat

namespace Caelix {

void RegisterStartupBaseComponents(Plat::ComponentRegistry& registry);
void RegisterStartupBaseTemplates(Plat::TemplateRegistry& templates);

}  // namespace Caelix
