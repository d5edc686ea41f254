#pragma once
// Plat::ImageFile: reads PNG, JPEG (and the other formats stb_image knows)
// into RGBA8 pixels, writes RGBA8 pixels as PNG, and makes textures from
// image files. Pixel rows run bottom to top, as in textures (row 0 is the
// bottom of the picture); files store them top to bottom and are flipped on
// the way in and out.
//
// Bad input (a missing or unreadable file, bytes that are no image, a side
// above TextureDesc::kMaxSize, a buffer of the wrong size) is logged
// ("[Image] ...") and gives false or no handle. Any thread; LoadTexture on
// the main thread.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Plat {

class GfxDevice;

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width x height x 4 bytes, rows bottom to top
};

class ImageFile {
public:
    static bool Load(const std::string& path, ImageData& out);
    // PNG or JPEG bytes only; any other kind is refused (logged) before the
    // decoder sees it.
    static bool Decode(std::span<const std::uint8_t> bytes, ImageData& out);
    // Writes a PNG file, encoded for speed (no row filters, light deflate).
    // A failed write is logged with the system's reason ("No space left on
    // device", ...) and leaves no file behind.
    static bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
    // The PNG bytes of the image into `out` (its storage is reused).
    static bool EncodePng(int width, int height, std::span<const std::uint8_t> rgba, std::vector<std::uint8_t>& out);
    // A texture of the image's size in RGBA32 with the filter, wrap and
    // mipmap choices of `options` (its size and format are ignored).
    static TextureHandle LoadTexture(GfxDevice& device, const std::string& path, const TextureDesc& options);
};

}  // namespace Plat
