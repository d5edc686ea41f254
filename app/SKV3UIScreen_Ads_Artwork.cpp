/*
 * Loads banner pictures from packed data and hands them out as sprites. Each name is read and
 * decoded once, and the texture then stays in a static map for the rest of the run.
 */
#include "app/SKV3UIScreen_Ads_Artwork.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Texture2D.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/storage/PackedData.h"

#include <map>
#include <string>

namespace Caelix::SKV3::UI::Screens::Components::Ads {

Plat::Sprite BannerArtwork::Sprite(std::string_view name)
{
    // Null: the file was missing or bad (logged once).
    static std::map<std::string, Plat::Texture2DRef, std::less<>> textures;
    auto it = textures.find(name);
    if (it == textures.end()) {
        Plat::Texture2DRef texture;
        const std::string path = Folder + std::string(name);
        Plat::ImageData image;
        if (const auto bytes = Plat::PackedData::ReadBytes(path); !bytes) {
            Plat::Log::Warning("BannerArtwork : no picture [{}]", path);
        } else if (Plat::ImageFile::Decode(*bytes, image)) {
            texture = Plat::Texture2D::Make(image.width, image.height, Plat::TextureFormat::RGBA32, false);
            texture->name = path;
            texture->wrapMode = Plat::TextureWrapMode::Clamp;
            std::vector<Plat::Color32> pixels(static_cast<std::size_t>(image.width) * image.height);
            // Four bytes make one pixel: pixel 2 takes bytes 8 to 11.
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = {image.rgba[i * 4], image.rgba[i * 4 + 1], image.rgba[i * 4 + 2], image.rgba[i * 4 + 3]};
            texture->SetPixels32(pixels);
        }
        // Stored even when null, so that a missing or undecodable picture is not read again at
        // every call.
        it = textures.emplace(std::string(name), std::move(texture)).first;
    }
    const Plat::Texture2DRef& t = it->second;
    // Without a current device the sprite is empty, but the texture stays in the map and a later
    // call can succeed.
    if (!t || !Plat::GfxDevice::Current()) return {};
    return Plat::Sprite::Whole(t->handle(), t->width(), t->height());
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads
