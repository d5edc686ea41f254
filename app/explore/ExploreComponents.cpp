#include "app/explore/ExploreComponents.h"

#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterExploreComponents(Plat::ComponentRegistry& registry)
{
    // One line per screen or part, grouped by screen.
    (void)registry;
}

}  // namespace Caelix
