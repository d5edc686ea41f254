#pragma once
// Registration of the text components with the scene-file registry.

#include "platform/core/ComponentRegistry.h"

namespace Plat {

// Registers "Plat.TextComponent" and "Plat.RightToLeftTextComponent".
void RegisterTextComponents(ComponentRegistry& registry);

}  // namespace Plat
