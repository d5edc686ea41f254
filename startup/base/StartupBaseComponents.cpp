#include "startup/base/StartupBaseComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"

namespace Caelix {

void RegisterStartupBaseComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<ProjectSwitcher>("Caelix.ProjectSwitcher");
    registry.Register<BodyBundleLoader>("BodyBundleLoader");
}

void RegisterStartupBaseTemplates(Plat::TemplateRegistry& templates)
{
    if (!templates.Has(ProjectSwitcher::singletonTemplate)) {
        templates.RegisterFactory(
            ProjectSwitcher::singletonTemplate,
            [](Plat::Scene& scene, Plat::SceneObject* parent) {
                Plat::SceneObject* o = scene.CreateObject(ProjectSwitcher::singletonTemplate, parent);
                o->AddComponent<ProjectSwitcher>();
                return o;
            },
            true);
    }
    if (!templates.Has(BodyBundleLoader::singletonTemplate)) {
        templates.RegisterFactory(
            BodyBundleLoader::singletonTemplate,
            [](Plat::Scene& scene, Plat::SceneObject* parent) {
                Plat::SceneObject* o = scene.CreateObject(BodyBundleLoader::singletonTemplate, parent);
                o->AddComponent<BodyBundleLoader>();
                return o;
            },
            true);
    }
}

}  // namespace Caelix
