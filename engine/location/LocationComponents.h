#pragma once

namespace Plat {
class ComponentRegistry;
class TemplateRegistry;
}  // namespace Plat

namespace Caelix {

// Registers the observer location, the location finder with its two
// sources, the unit system and the device-input switch with their
// scene-file fields (named as the members): "Caelix.Geo", "Caelix.GeoFind",
// "Caelix.GeoFind.GeoFind_FromMobileInput", "Caelix.GeoFind.GeoFind_FromPHP",
// "Caelix.MetricSystem", "Caelix.MobileInputEnabler".
void RegisterLocationComponents(Plat::ComponentRegistry& registry);

// Persistent templates "GeoFind", "MetricSystem" and "MobileInputEnabler",
// each a root object with its one component, for the single-instance
// services; a template of that name that is already registered (from a
// scene file) is kept. `webHost` is copied into the finder the template
// makes (empty: the environment setting decides).
void RegisterLocationTemplates(Plat::TemplateRegistry& templates, const char* webHost = "");

}  // namespace Caelix
