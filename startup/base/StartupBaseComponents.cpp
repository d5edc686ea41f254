/*
 * Makes the start-up services known to the engine in two steps: component types go by name into
 * one registry, and a factory for each singleton service goes into another. Registering creates no
 * service; a factory, when it is called, builds one object that carries one component and fills in
 * its defaults.
 */
#include "startup/base/StartupBaseComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/base/BodyBundleLoader.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/FontBundleLoader.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"
#include "startup/content/CaelixTextureExternal.h"
#include "startup/content/Messier.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/content/ContentLoaders.h"
#include "startup/content/TextureQuality.h"

namespace Caelix {

void RegisterStartupBaseComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<ProjectSwitcher>("Caelix.ProjectSwitcher");
    registry.Register<BodyBundleLoader>("BodyBundleLoader");
    registry.Register<BundleLoader>("BundleLoader");
    registry.Register<FontBundleLoader>("FontBundleLoader");
    registry.Register<FontBundleLoader::AutoUpdater>("FontBundleLoader.AutoUpdater");
    registry.Register<ControlSKV3AssetsPreloader>("ControlSKV3AssetsPreloader");
    registry.Register<TextureQuality>("TextureQuality");
    registry.Register<Brisko::AssetBundlesLoader>("Brisko.AssetBundlesLoader");
    registry.Register<Brisko::TexturesLoader>("Brisko.TexturesLoader");
    // These two types hand over their Describe function explicitly. Neither is a service, so
    // neither gets a template below.
    registry.Register<CaelixTextureExternal>("Caelix.CaelixTextureExternal", &CaelixTextureExternal::Describe);
    registry.Register<ImageLoaders::Messier>("Caelix.ImageLoaders.Messier", &ImageLoaders::Messier::Describe);
}

namespace {

// A persistent template of one service component, unless one is registered.
template <class T>
void RegisterServiceTemplate(Plat::TemplateRegistry& templates, void (*setUp)(T&) = nullptr)
{
    // The first registration under a name wins: a template already present keeps its own values,
    // and setUp never runs for it.
    if (templates.Has(T::singletonTemplate)) return;
    // The factory runs after this function has returned, so it holds its own copy of setUp. That
    // is a plain function pointer, so a lambda passed for it must capture nothing.
    templates.RegisterFactory(
        T::singletonTemplate,
        [setUp](Plat::Scene& scene, Plat::SceneObject* parent) {
            Plat::SceneObject* o = scene.CreateObject(T::singletonTemplate, parent);
            T* t = o->AddComponent<T>();
            // Comes after AddComponent, because setUp needs the component to work on. With null
            // the component keeps its default values.
            if (setUp) setUp(*t);
            return o;
        },
        true);
}

}  // namespace

void RegisterStartupBaseTemplates(Plat::TemplateRegistry& templates)
{
    RegisterServiceTemplate<ProjectSwitcher>(templates);
    // The default package list: the packages the texture converter wrote.
    RegisterServiceTemplate<BodyBundleLoader>(templates, [](BodyBundleLoader& b) { b.LoadIndex(); });
    // Gets no package list here, unlike the two registries around it; its callers name each
    // package when they ask for it.
    RegisterServiceTemplate<BundleLoader>(templates);
    // The default package list: the font packages the build packed.
    RegisterServiceTemplate<FontBundleLoader>(templates, [](FontBundleLoader& f) { f.LoadIndex(); });
    RegisterServiceTemplate<ControlSKV3AssetsPreloader>(templates);
    RegisterServiceTemplate<TextureQuality>(templates);
    RegisterServiceTemplate<Brisko::AssetBundlesLoader>(templates);
    RegisterServiceTemplate<Brisko::TexturesLoader>(templates);
}

}  // namespace Caelix
