/*
 * Resolves the packed map's path and loads the picture as a texture, reporting a missing file and
 * an unreadable one at different log levels.
 */
#include "ui/base/WorldMapTexture.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/storage/PackedData.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Caelix::UI {

Plat::TextureHandle LoadWorldMapTexture(Plat::GfxDevice& device)
{
    const std::optional<std::filesystem::path> path = Plat::PackedData::Resolve(WorldMapPath);
    if (!path) {
        Plat::Log::Warning("World map missing [" + std::string(WorldMapPath) + "]: the map shows a plain panel");
        return {};
    }
    Plat::TextureDesc desc;
    desc.mipmaps = false;
    Plat::TextureHandle texture = Plat::ImageFile::LoadTexture(device, path->string(), desc);
    // The empty handle is still returned after logging, so a caller tests the handle in both
    // failure cases.
    if (!texture) Plat::Log::Error("World map unreadable [" + path->string() + "]");
    return texture;
}

}  // namespace Caelix::UI
