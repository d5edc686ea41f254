#pragma once
// Registration of the satellites' components with the scene-file registry.

#include "platform/core/ComponentRegistry.h"

namespace Caelix {

// Registers "Caelix.SatellitesMaker" and lets the satellite components find
// the id of the element on their object.
void RegisterSatellitesComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
