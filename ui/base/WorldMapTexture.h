#pragma once
// The world map picture of the location screens: the packed equirectangular
// map, loaded as one texture without mip levels. Main thread only.

#include "platform/gfx/GfxHandles.h"

namespace Plat {
class GfxDevice;
}

namespace Caelix::UI {

inline constexpr const char* WorldMapPath = "UI/world_map.jpg";

// Loads the map; an empty handle, logged, when the file is missing (a
// warning: the map shows a plain panel) or unreadable (an error).
Plat::TextureHandle LoadWorldMapTexture(Plat::GfxDevice& device);

}  // namespace Caelix::UI
