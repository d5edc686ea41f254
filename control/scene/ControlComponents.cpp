#include "control/scene/ControlComponents.h"

#include <map>
#include <string>

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/SCSolarSystem.h"
#include "orbits/control/Bodies.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"

namespace CaelixControl {

void RegisterControlTemplates(Plat::TemplateRegistry& templates)
{
    if (templates.Has(GeoLocationCheck::singletonTemplate)) return;
    templates.RegisterFactory(
        GeoLocationCheck::singletonTemplate,
        [](Plat::Scene& scene, Plat::SceneObject* parent) {
            Plat::SceneObject* object = scene.CreateObject(GeoLocationCheck::singletonTemplate, parent);
            object->AddComponent<GeoLocationCheck>();
            return object;
        },
        true);
}

Plat::SceneObject* BuildControlScene(Plat::Scene& scene)
{
    Plat::SceneObject* root = scene.CreateObject("Control");
    // The hub first: the others find it when they wake.
    Control* hub = root->AddComponent<Control>();
    hub->date = root->AddComponent<DateControl>();
    hub->geo = root->AddComponent<GeoControl>();

    Plat::SceneObject* system = scene.CreateObject("SolarSystem", root);
    std::map<std::string, Plat::SceneObject*> objects;
    for (const BodyDef& def : BodyTable()) {
        Plat::SceneObject* parent = system;
        if (*def.parent != '\0') parent = objects.at(def.parent);
        Plat::SceneObject* object = scene.CreateObject(def.name, parent);
        def.add(*object)->UpdateScale();
        objects[def.name] = object;
    }
    hub->solarSystem = system->AddComponent<SCSolarSystem>();
    return root;
}

}  // namespace CaelixControl
