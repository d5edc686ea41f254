/*
 * Ties the type names used in scene data to the component classes, and supplies a template for the
 * one start-up object that is made by name. Both functions first run the registration of the base
 * start-up layer and then add their own entries. Nothing is created here: the registries keep the
 * entries, and the template's factory builds its object when it is called.
 */
#include "startup/StartupComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/CameraDeviceOrientation.h"
#include "startup/DeviceEnabler.h"
#include "startup/EngineSwitcher.h"
#include "startup/Preloader.h"
#include "startup/Preloader_Save.h"
#include "startup/ProxyProjectEngine.h"
#include "startup/UIPreloaderBar.h"
#include "startup/UIPreloaderBar_Old.h"
#include "startup/UIPreloaderPlanet.h"
#include "startup/base/StartupBaseComponents.h"
#include "startup/content/DesktopVersionCheck.h"
#include "startup/content/SBundleBuilder.h"
#include "startup/content/SBundleTester.h"
#include "startup/content/ScreenshotCapture.h"
#include "startup/content/TextureTools.h"

namespace Caelix {

// The strings are keys into the registry and do not follow from the C++ names, so a renamed class
// must keep its old string or scenes that use it no longer find it.
void RegisterStartupComponents(Plat::ComponentRegistry& registry)
{
    RegisterStartupBaseComponents(registry);
    registry.Register<EngineSwitcher>("Caelix.EngineSwitcher");
    registry.Register<ProxyProject::ProxyProjectEngine>("Caelix.ProxyProject.ProxyProjectEngine");
    registry.Register<CameraDeviceOrientation>("Caelix.CameraDeviceOrientation");
    registry.Register<DeviceEnabler>("Caelix.DeviceEnabler", nullptr);
    // Where a Describe function is passed, it is what lists the type's fields; a field missing
    // there is not offered to the registry by this call.
    registry.Register<DesktopVersionCheck>("Caelix.DesktopVersionCheck", &DesktopVersionCheck::Describe);
    // The four keys from here to TextureSource carry no Caelix prefix, unlike the rest of the
    // list.
    registry.Register<SBundleTester>("SBundleTester", &SBundleTester::Describe);
    registry.Register<SBundleBuilder>("SBundleBuilder", nullptr);
    registry.Register<ScreenshotCapture>("ScreenshotCapture", &ScreenshotCapture::Describe);
    registry.Register<TextureSource>("TextureSource", &TextureSource::Describe);
    registry.Register<Preloader>("Caelix.Preloader", &Preloader::Describe);
    registry.Register<Preloader_Save>("Caelix.Preloader_Save", &Preloader_Save::Describe);
    registry.Register<PreloaderAddons::UIPreloaderBar>("Caelix.PreloaderAddons.UIPreloaderBar");
    registry.Register<PreloaderAddons::UIPreloaderBar_Old>("Caelix.PreloaderAddons.UIPreloaderBar_Old");
    registry.Register<PreloaderAddons::UIPreloaderPlanet>("Caelix.PreloaderAddons.UIPreloaderPlanet",
                                                          &PreloaderAddons::UIPreloaderPlanet::Describe);
}

void RegisterStartupTemplates(Plat::TemplateRegistry& templates)
{
    RegisterStartupBaseTemplates(templates);
    // A template already registered under this name is kept, so this factory is only the fallback
    // and a repeated call does not replace it.
    if (!templates.Has(DeviceEnabler::singletonTemplate)) {
        templates.RegisterFactory(
            DeviceEnabler::singletonTemplate,
            [](Plat::Scene& scene, Plat::SceneObject* parent) {
                // The object gets the template's own name and the parent handed in by whoever asks
                // for the template.
                Plat::SceneObject* object = scene.CreateObject(DeviceEnabler::singletonTemplate, parent);
                object->AddComponent<DeviceEnabler>();
                return object;
            },
            true);
    }
}

}  // namespace Caelix
