/*
 * Registers the audio player screen under its full type name, with the base screen's Describe, so
 * the fields described are those of the base.
 */
#include "app/screens/audio/AudioScreenComponents.h"

#include "app/screens/audio/SKV3UIScreen_AudioPlayer.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterAudioScreenComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_AudioPlayer>("Caelix.SKV3.UI.Screens.SKV3UIScreen_AudioPlayer",
                                                                   &SKV3::UI::Screens::SKV3UIScreen::Describe);
}

}  // namespace Caelix
