/*
 * Makes the intro and its screen known to the registry, pairing the full type name as a string key
 * with the type's Describe function.
 */
#include "app/intro/IntroComponents.h"

#include "app/intro/SKV3Intro.h"
#include "app/intro/SKV3UIScreen_Intro.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterIntroComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<SKV3::SKV3Intro>("Caelix.SKV3.SKV3Intro", &SKV3::SKV3Intro::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Intro>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Intro",
                                                             &SKV3::UI::Screens::SKV3UIScreen_Intro::Describe);
}

}  // namespace Caelix
