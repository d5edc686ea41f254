#pragma once
// Registration of the canvas's components with the scene-file registry.

#include "platform/core/ComponentRegistry.h"

namespace Plat {

void RegisterCanvasWidgets(ComponentRegistry& registry);

}  // namespace Plat
