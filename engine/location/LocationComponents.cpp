#include "engine/location/LocationComponents.h"

#include "engine/location/Geo.h"
#include "engine/location/GeoFind.h"
#include "engine/location/GeoFindFromMobileInput.h"
#include "engine/location/GeoFindFromPHP.h"
#include "engine/location/MetricSystem.h"
#include "engine/location/MobileInputEnabler.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"

#include <string>

namespace Caelix {

void RegisterLocationComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Geo>("Caelix.Geo", &Geo::Describe);
    registry.Register<GeoFind>("Caelix.GeoFind", &GeoFind::Describe);
    registry.Register<GeoFind::GeoFind_FromMobileInput>("Caelix.GeoFind.GeoFind_FromMobileInput",
                                                        &GeoFind::GeoFindFrom::Describe);
    registry.Register<GeoFind::GeoFind_FromPHP>("Caelix.GeoFind.GeoFind_FromPHP", &GeoFind::GeoFind_FromPHP::Describe);
    registry.Register<MetricSystem>("Caelix.MetricSystem", nullptr);
    registry.Register<MobileInputEnabler>("Caelix.MobileInputEnabler", nullptr);
}

namespace {

template <class T>
void AddServiceTemplate(Plat::TemplateRegistry& templates, const char* name, std::string webHost = {})
{
    if (templates.Has(name)) return;
    templates.RegisterFactory(
        name,
        [objectName = std::string(name), webHost](Plat::Scene& scene, Plat::SceneObject* parent) {
            Plat::SceneObject* object = scene.CreateObject(objectName, parent);
            T* component = object->AddComponent<T>();
            if constexpr (std::is_same_v<T, GeoFind>) component->webHost = webHost;
            (void)component;
            return object;
        },
        true);
}

}  // namespace

void RegisterLocationTemplates(Plat::TemplateRegistry& templates, const char* webHost)
{
    AddServiceTemplate<GeoFind>(templates, GeoFind::singletonTemplate, webHost ? webHost : "");
    AddServiceTemplate<MetricSystem>(templates, MetricSystem::singletonTemplate);
    AddServiceTemplate<MobileInputEnabler>(templates, MobileInputEnabler::singletonTemplate);
}

}  // namespace Caelix
