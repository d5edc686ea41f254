#pragma once
// Registration of the labels' components (and the enablers the labels switch by) with the scene-file registry.

#include "platform/core/ComponentRegistry.h"

namespace Caelix::ViewAddons::ScreenTopics {

// Registers the label add-on, the four families, their label kinds, the
// fixed-position labels, the enablers, the fast options and the two
// visibility add-ons with the scene-file registry.
void RegisterScreenTopicsComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix::ViewAddons::ScreenTopics
