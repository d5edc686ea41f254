#pragma once
// Registration of the text renderer with the scene-file registry.

#include "platform/core/ComponentRegistry.h"

namespace Plat {

// Registers "Plat.TextRenderer" with the scene-file registry.
void RegisterTextGfxComponents(ComponentRegistry& registry);

}  // namespace Plat
