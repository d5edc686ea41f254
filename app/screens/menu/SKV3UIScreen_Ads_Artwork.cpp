/*
 * Turns a picture name into a sprite through a static table that holds the decoded pixels and the
 * last texture made from them. The first request for a name reads and decodes the file; later ones
 * start from the table. Only the texture depends on the graphics device, so a change of device
 * costs an upload and no file access.
 */
#include "app/screens/menu/SKV3UIScreen_Ads_Artwork.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Texture2D.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/storage/PackedData.h"

#include <cstdint>
#include <map>
#include <string>

namespace Caelix::SKV3::UI::Screens::Components::Ads {

Plat::Sprite BannerArtwork::Sprite(std::string_view name)
{
    struct Entry {
        std::vector<Plat::Color32> pixels;  // empty: the file was missing or bad (logged once)
        int width = 0, height = 0;
        Plat::Texture2DRef texture;
        std::uint64_t device = 0;  // the device the texture was made for
    };
    // std::less<> lets find take the string_view as it is, so a hit builds no string for the
    // lookup.
    static std::map<std::string, Entry, std::less<>> entries;
    auto it = entries.find(name);
    if (it == entries.end()) {
        Entry e;
        const std::string path = Folder + std::string(name);
        Plat::ImageData image;
        if (const auto bytes = Plat::PackedData::ReadBytes(path); !bytes) {
            Plat::Log::Warning("BannerArtwork : no picture [{}]", path);
        } else if (Plat::ImageFile::Decode(*bytes, image)) {
            e.width = image.width;
            e.height = image.height;
            e.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
            for (std::size_t i = 0; i < e.pixels.size(); ++i)
                e.pixels[i] = {image.rgba[i * 4], image.rgba[i * 4 + 1], image.rgba[i * 4 + 2], image.rgba[i * 4 + 3]};
        }
        // Stored even when the read or decode failed: the empty entry stops later calls from
        // trying the file again.
        it = entries.emplace(std::string(name), std::move(e)).first;
    }
    Entry& e = it->second;
    // Without a device the pixels stay in the table, and a later call can still make the texture.
    if (e.pixels.empty() || !Plat::GfxDevice::Current()) return {};
    // A texture per device: a new device (a new window or test run) gets
    // its own copy.
    if (!e.texture || e.device != Plat::GfxDevice::CurrentSerial()) {
        e.texture = Plat::Texture2D::Make(e.width, e.height, Plat::TextureFormat::RGBA32, false);
        e.texture->name = std::string(Folder) + std::string(name);
        e.texture->wrapMode = Plat::TextureWrapMode::Clamp;
        e.texture->SetPixels32(e.pixels);
        e.device = Plat::GfxDevice::CurrentSerial();
    }
    return Plat::Sprite::Whole(e.texture->handle(), e.width, e.height);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads
