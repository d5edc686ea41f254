#include "app/AppComponents.h"

#include "app/SKV3Engine.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterAppComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<SKV3::SKV3Engine>("Caelix.SKV3.SKV3Engine");
}

}  // namespace Caelix
