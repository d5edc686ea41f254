#include "engine/EngineComponents.h"

#include "engine/ElementGroup.h"
#include "engine/EngineRegistration.h"
#include "engine/ViewComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterEngineComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Element>("Caelix.Element");
    registry.Register<ElementGroup>("Caelix.ElementGroup");
    RegisterEngineSetUpComponents(registry);
    RegisterViewComponents(registry);
}

}  // namespace Caelix
