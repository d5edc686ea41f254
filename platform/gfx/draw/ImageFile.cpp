#include "platform/gfx/draw/ImageFile.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Plat {

namespace {

bool SizeAllowed(int width, int height)
{
    return width >= 1 && height >= 1 && width <= TextureDesc::kMaxSize && height <= TextureDesc::kMaxSize;
}

// Copies top-to-bottom rows into bottom-to-top order (or back).
void FlipRows(const std::uint8_t* source, int width, int height, std::uint8_t* target)
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(target + static_cast<std::size_t>(height - 1 - y) * row, source + static_cast<std::size_t>(y) * row,
                    row);
}

bool Take(stbi_uc* pixels, int width, int height, ImageData& out)
{
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    FlipRows(pixels, width, height, out.rgba.data());
    stbi_image_free(pixels);
    return true;
}

}  // namespace

bool ImageFile::Load(const std::string& path, ImageData& out)
{
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) {
        Log::Error("[Image] {}: not a readable image ({})", path, stbi_failure_reason());
        return false;
    }
    if (!SizeAllowed(w, h)) {
        Log::Error("[Image] {}: size {} x {} outside 1 .. {}", path, w, h, TextureDesc::kMaxSize);
        return false;
    }
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("[Image] {}: could not be decoded ({})", path, stbi_failure_reason());
        return false;
    }
    return Take(pixels, w, h, out);
}

bool ImageFile::Decode(std::span<const std::uint8_t> bytes, ImageData& out)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("[Image] {} bytes cannot be an image", bytes.size());
        return false;
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        Log::Error("[Image] Bytes are not an image ({})", stbi_failure_reason());
        return false;
    }
    if (!SizeAllowed(w, h)) {
        Log::Error("[Image] Size {} x {} outside 1 .. {}", w, h, TextureDesc::kMaxSize);
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("[Image] Bytes could not be decoded ({})", stbi_failure_reason());
        return false;
    }
    return Take(pixels, w, h, out);
}

bool ImageFile::WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba)
{
    if (!SizeAllowed(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("[Image] {}: {} bytes are no {} x {} RGBA image", path, rgba.size(), width, height);
        return false;
    }
    std::vector<std::uint8_t> topDown(rgba.size());
    FlipRows(rgba.data(), width, height, topDown.data());
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), width * 4)) {
        Log::Error("[Image] {}: could not be written", path);
        return false;
    }
    return true;
}

TextureHandle ImageFile::LoadTexture(GfxDevice& device, const std::string& path, const TextureDesc& options)
{
    ImageData image;
    if (!Load(path, image)) return {};
    TextureDesc desc = options;
    desc.width = image.width;
    desc.height = image.height;
    desc.format = TextureFormat::RGBA32;
    return device.CreateTexture(desc, image.rgba);
}

}  // namespace Plat
