#pragma once
// Registers the widget kit's component types ("CaelixControl.<type>") for
// scene files and the templates that Instantiate copies. Registering twice
// changes nothing.

namespace Plat {
class ComponentRegistry;
}

namespace CaelixControl {

void RegisterControlWidgetKitComponents(Plat::ComponentRegistry& registry);

}  // namespace CaelixControl
