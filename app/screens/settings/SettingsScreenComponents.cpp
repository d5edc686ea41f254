/*
 * Registers the two settings screens under dotted names, both with the Describe function of
 * SKV3UIScreen.
 */
#include "app/screens/settings/SettingsScreenComponents.h"

#include "app/screens/settings/SKV3UIScreen_Options.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterSettingsScreenComponents(Plat::ComponentRegistry& registry)
{
    // The string is the key given to the registry, separate from the C++ name, so renaming the
    // class does not change it.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Options>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Options",
                                                               &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_OptionsVList>("Caelix.SKV3.UI.Screens.SKV3UIScreen_OptionsVList",
                                                                    &SKV3::UI::Screens::SKV3UIScreen::Describe);
}

}  // namespace Caelix
