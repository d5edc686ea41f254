/*
 * Turns image files or bytes into RGBA rows and such rows into PNG. Both readers take the same
 * path: the size is read and checked first, then stb_image decodes, and Take flips the rows into
 * the result and frees the decoder's buffer. For writing, EncodePng lets libpng fill a buffer in
 * memory and WritePng puts the finished bytes into a file. A failed read leaves the caller's
 * ImageData as it was, since Take runs last.
 */
#include "platform/gfx/draw/ImageFile.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"

#include "platform/core/ImageSignature.h"

#include <stb/stb_image.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace Plat {

namespace {

// Callers test this before they multiply width by height as std::size_t, where a negative side
// would turn into a huge count.
bool SizeAllowed(int width, int height)
{
    return width >= 1 && height >= 1 && width <= TextureDesc::kMaxSize && height <= TextureDesc::kMaxSize;
}

// Copies top-to-bottom rows into bottom-to-top order (or back).
void FlipRows(const std::uint8_t* source, int width, int height, std::uint8_t* target)
{
    // Row y lands in row height - 1 - y: of three rows, 0 goes to 2, 1 stays and 2 goes to 0. The
    // copy is not in place, so source and target must not overlap.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(target + static_cast<std::size_t>(height - 1 - y) * row, source + static_cast<std::size_t>(y) * row,
                    row);
}

// Owns pixels from here on and frees them, so a caller must not touch them afterwards. It returns
// true throughout, which lets the readers end with it.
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
    // Reads only the image's description, so a picture with too large a side is refused before
    // memory for its pixels is taken.
    if (!stbi_info(path.c_str(), &w, &h, &channels)) {
        Log::Error("[Image] {}: not a readable image ({})", path, stbi_failure_reason());
        return false;
    }
    if (!SizeAllowed(w, h)) {
        Log::Error("[Image] {}: size {} x {} outside 1 .. {}", path, w, h, TextureDesc::kMaxSize);
        return false;
    }
    // The last argument asks for four channels whatever the file holds, which the row size in
    // FlipRows and Take relies on; channels receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("[Image] {}: could not be decoded ({})", path, stbi_failure_reason());
        return false;
    }
    return Take(pixels, w, h, out);
}

bool ImageFile::Decode(std::span<const std::uint8_t> bytes, ImageData& out)
{
    // stb_image takes the length as an int, so a longer buffer has to be refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("[Image] {} bytes cannot be an image", bytes.size());
        return false;
    }
    if (!IsPngOrJpeg(bytes)) {
        Log::Error("[Image] Bytes are not a PNG or JPEG image");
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

bool ImageFile::EncodePng(int width, int height, std::span<const std::uint8_t> rgba, std::vector<std::uint8_t>& out)
{
    // The side check comes first so that the byte count is only worked out from positive sides. A
    // refusal here leaves out as it was, while a failed encoding empties it.
    if (!SizeAllowed(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("[Image] {} bytes are no {} x {} RGBA image", rgba.size(), width, height);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Speed over size: no row filters and a light deflate level.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // A negative stride reads the rows bottom to top, so no flipped copy.
    const png_int_32 stride = -static_cast<png_int_32>(width) * 4;
    // The buffer as it is (a quarter of the pixels at first) is tried; when
    // it is too small the encoder says how much it needs.
    if (out.size() < rgba.size() / 4 + 1024) out.resize(rgba.size() / 4 + 1024);
    // Two attempts are enough, as the second has the size libpng reported. A 256 x 256 picture is
    // 262144 bytes and starts with at least 66560; if 90000 are needed, the first call fails with
    // bytes at 90000 and the second writes into that much.
    for (int attempt = 0; attempt < 2; ++attempt) {
        png_alloc_size_t bytes = out.size();
        const png_alloc_size_t given = bytes;
        if (png_image_write_to_memory(&image, out.data(), &bytes, 0, rgba.data(), stride, nullptr)) {
            out.resize(bytes);
            return true;
        }
        if (bytes <= given) break;  // a failure other than the buffer's size
        out.resize(bytes);
        // The image structure is used again, so the first attempt's state and error mark are
        // cleared before the next call.
        png_image_free(&image);
        image.warning_or_error = 0;
    }
    Log::Error("[Image] {} x {} image could not be encoded: {}", width, height, image.message);
    png_image_free(&image);
    out.clear();
    return false;
}

bool ImageFile::WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba)
{
    // One encoding buffer per thread, kept between calls.
    thread_local std::vector<std::uint8_t> encoded;
    // EncodePng makes the same test, but its message has no path to name.
    if (!SizeAllowed(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("[Image] {}: {} bytes are no {} x {} RGBA image", path, rgba.size(), width, height);
        return false;
    }
    // Encoding ends before the file is opened, because "wb" empties an existing file; a picture
    // that cannot be encoded leaves that file alone.
    if (!EncodePng(width, height, rgba, encoded)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("[Image] {}: could not be written: {}", path,
                   std::error_code(errno, std::generic_category()).message());
        return false;
    }
    int error = 0;
    // errno is saved at once, before fclose can change it. The flush brings out write errors that
    // buffering would hold back.
    if (std::fwrite(encoded.data(), 1, encoded.size(), file) != encoded.size() || std::fflush(file) != 0) error = errno;
    // The file is closed even after a failed write, and an error from closing counts only when
    // there was none before, so the first cause is the one logged.
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error != 0) {
        Log::Error("[Image] {}: could not be written: {}", path,
                   std::error_code(error, std::generic_category()).message());
        // A cut-off file is no picture.
        std::remove(path.c_str());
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
