#include "startup/base/StartupBaseComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/content/ContentLoaders.h"
#include "startup/content/TextureQuality.h"

namespace Caelix {

void RegisterStartupBaseComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<ProjectSwitcher>("Caelix.ProjectSwitcher");
    registry.Register<BodyBundleLoader>("BodyBundleLoader");
    registry.Register<BundleLoader>("BundleLoader");
    registry.Register<TextureQuality>("TextureQuality");
    registry.Register<Brisko::AssetBundlesLoader>("Brisko.AssetBundlesLoader");
    registry.Register<Brisko::TexturesLoader>("Brisko.TexturesLoader");
}

namespace {

// A persistent template of one service component, unless one is registered.
template <class T>
void RegisterServiceTemplate(Plat::TemplateRegistry& templates)
{
    if (templates.Has(T::singletonTemplate)) return;
    templates.RegisterFactory(
        T::singletonTemplate,
        [](Plat::Scene& scene, Plat::SceneObject* parent) {
            Plat::SceneObject* o = scene.CreateObject(T::singletonTemplate, parent);
            o->AddComponent<T>();
            return o;
        },
        true);
}

}  // namespace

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
                // The default list: the packages the texture converter wrote.
                o->AddComponent<BodyBundleLoader>()->LoadIndex();
                return o;
            },
            true);
    }
    RegisterServiceTemplate<BundleLoader>(templates);
    RegisterServiceTemplate<TextureQuality>(templates);
    RegisterServiceTemplate<Brisko::AssetBundlesLoader>(templates);
    RegisterServiceTemplate<Brisko::TexturesLoader>(templates);
}

}  // namespace Caelix
