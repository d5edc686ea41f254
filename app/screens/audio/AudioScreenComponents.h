#pragma once
// Registration of the audio player screen with the scene-file registry.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterAudioScreenComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
