#include "engine/EngineComponents.h"

#include "engine/BodyMetricsTable.h"

#include "engine/ElementGroup.h"
#include "engine/EngineRegistration.h"
#include "engine/ViewComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterEngineComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Element>("Caelix.Element");
    registry.Register<BodyMetricsTable>("Caelix.BodyMetricsTable", &BodyMetricsTable::Describe);
    registry.Register<ElementGroup>("Caelix.ElementGroup");
    RegisterEngineSetUpComponents(registry);
    RegisterViewComponents(registry);
}

}  // namespace Caelix
