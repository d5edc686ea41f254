/*
 * Gathers the registration functions of the shell, the intro and the four screens behind one call
 * and hands the same registry to each in turn, so a further group of components needs its own line
 * here.
 */
#include "app/AppComponents.h"

#include "app/intro/IntroComponents.h"
#include "app/screens/audio/AudioScreenComponents.h"
#include "app/screens/menu/MenuScreenComponents.h"
#include "app/screens/settings/SettingsScreenComponents.h"
#include "app/screens/timeplace/TimePlaceScreenComponents.h"
#include "app/shell/ShellComponents.h"

namespace Caelix {

void RegisterAppComponents(Plat::ComponentRegistry& registry)
{
    RegisterShellComponents(registry);
    RegisterIntroComponents(registry);
    RegisterMenuScreenComponents(registry);
    RegisterTimePlaceScreenComponents(registry);
    RegisterSettingsScreenComponents(registry);
    RegisterAudioScreenComponents(registry);
}

}  // namespace Caelix
