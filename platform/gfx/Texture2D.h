#pragma once
// Plat::Texture2D: a 2D texture kept in main memory level by level, with its
// copy on the graphics device. Pixels are read and written one level at a
// time; the origin is bottom-left: row 0 is the bottom row (v = 0), and
// pixel (x, y) of a level of width W is entry y * W + x.
//
// A texture made with a mip chain has MipCount(width, height) levels, level
// L being max(1, width >> L) x max(1, height >> L). Apply sends every level
// to the current device; with updateMipmaps it first rebuilds levels 1 and
// up from level 0 with a 2 x 2 box filter (an odd size folds its last row
// or column into the one before it). With makeNoLongerReadable it then drops
// the copy in main memory: reads give nothing and writes are refused, both
// logged. Destroy gives the device copy back and drops the pixels; the
// object stays, reading as destroyed.
//
// Formats RGBA32, RGB24 and Alpha8 are stored as their bytes; a channel the
// format lacks reads as 255 (alpha of RGB24) or 255 (colour of Alpha8) and
// is ignored on write. RGBAFloat holds four floats a pixel; bytes read from
// it are the channels clamped to 0..1 times 255.
//
// The device copy is made on the current device by Apply (or by handle()
// when the texture changed since); without a device the pixels wait in main
// memory. Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Plat {

class GfxDevice;

class Texture2D {
public:
    // A texture of that size (each side 1 .. TextureDesc::kMaxSize; other
    // sizes are logged and give a 1 x 1 texture), every pixel 0. `linear`
    // tells that the pixels are not gamma-encoded colours.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    static std::shared_ptr<Texture2D> Make(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                           bool mipChain = true, bool linear = false)
    {
        return std::make_shared<Texture2D>(width, height, format, mipChain, linear);
    }

    // Levels of a full chain for that size: floor(log2(max(w, h))) + 1.
    static int MipCount(int width, int height);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;
    float mipMapBias = 0.0f;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool linear() const { return linear_; }
    int mipmapCount() const { return mipCount_; }
    int MipWidth(int level) const;
    int MipHeight(int level) const;
    bool isReadable() const { return readable_; }
    bool destroyed() const { return destroyed_; }

    // One pixel; out-of-range coordinates are clamped to the level, a level
    // out of range or a texture that is not readable reads transparent
    // black (logged).
    Color32 GetPixel32(int x, int y, int level = 0) const;
    Color GetPixel(int x, int y, int level = 0) const { return GetPixel32(x, y, level); }
    // Writes one pixel; out of range is ignored.
    void SetPixel32(int x, int y, const Color32& color, int level = 0);
    void SetPixel(int x, int y, const Color& color, int level = 0) { SetPixel32(x, y, Color32(color), level); }

    // Every pixel of a level, row by row from the bottom; empty (logged)
    // for a bad level or a texture that is not readable.
    std::vector<Color32> GetPixels32(int level = 0) const;
    // Writes a whole level; false (logged) when the count is not the level's
    // pixel count, the level is out of range or the texture is not readable.
    bool SetPixels32(std::span<const Color32> pixels, int level = 0);

    // The stored bytes of a level (empty when not readable or out of range).
    std::span<const std::uint8_t> LevelBytes(int level) const;

    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Rebuilds levels 1 and up from level 0 (box filter), in main memory.
    void GenerateMipmaps();
    // Destroys the device copy and drops the pixels; idempotent.
    void Destroy();

    // The device copy on the current device (sent now when changed).
    TextureHandle handle();

    // Bytes kept in main memory.
    std::size_t MemoryBytes() const;

private:
    bool CheckLevel(int level, const char* what) const;
    TextureDesc Desc() const;
    void Upload();
    void ReleaseDevice();

    int width_ = 1;
    int height_ = 1;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool linear_ = false;
    int mipCount_ = 1;
    bool readable_ = true;
    bool destroyed_ = false;
    bool changed_ = true;
    std::vector<std::vector<std::uint8_t>> levels_;
    GfxDevice* device_ = nullptr;
    TextureHandle handle_;
};

using Texture2DRef = std::shared_ptr<Texture2D>;

}  // namespace Plat
