#include "startup/StartupComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "startup/CameraDeviceOrientation.h"
#include "startup/EngineSwitcher.h"
#include "startup/ProxyProjectEngine.h"
#include "startup/base/StartupBaseComponents.h"

namespace Caelix {

void RegisterStartupComponents(Plat::ComponentRegistry& registry)
{
    RegisterStartupBaseComponents(registry);
    registry.Register<EngineSwitcher>("Caelix.EngineSwitcher");
    registry.Register<ProxyProject::ProxyProjectEngine>("Caelix.ProxyProject.ProxyProjectEngine");
    registry.Register<CameraDeviceOrientation>("Caelix.CameraDeviceOrientation");
}

void RegisterStartupTemplates(Plat::TemplateRegistry& templates) { RegisterStartupBaseTemplates(templates); }

}  // namespace Caelix
