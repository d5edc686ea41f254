#pragma once
// Registration of the sky's components with the scene-file registry.

#include "platform/core/ComponentRegistry.h"

namespace Caelix::Stars {

// Registers "Caelix.Stars.StarsGroup", "Caelix.Stars.Skybox", "Caelix.DeepSpace.DSO",
// "Caelix.DeepSpace.Galaxy", "Caelix.DeepSpace.MessierObject" and
// "Caelix.Stars.StarSpectralClassHelperTable", and
// installs the hooks.
void RegisterSkyComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix::Stars
