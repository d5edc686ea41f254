/*
 * Enters Engine and CaelixBundleExternal in the caller's registry under the type names that scene
 * files use.
 */
#include "engine/EngineRegistration.h"

#include "engine/CaelixBundleExternal.h"
#include "engine/Engine.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterEngineSetUpComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Engine>("Caelix.Engine");
    registry.Register<CaelixBundleExternal>("Caelix.CaelixBundleExternal");
}

}  // namespace Caelix
