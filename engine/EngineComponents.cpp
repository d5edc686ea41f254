/*
 * Binds the engine's component types to the names that stand for them in scene files.
 * RegisterEngineComponents enters three types itself, then hands the same registry to the set-up
 * and view registrations, so one call covers all of those groups.
 */
#include "engine/EngineComponents.h"

#include "engine/BodyMetricsTable.h"

#include "engine/ElementGroup.h"
#include "engine/ViewComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "engine/CaelixBundleExternal.h"
#include "engine/Engine.h"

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

namespace Caelix {

void RegisterEngineSetUpComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Engine>("Caelix.Engine");
    registry.Register<CaelixBundleExternal>("Caelix.CaelixBundleExternal");
}

}  // namespace Caelix
