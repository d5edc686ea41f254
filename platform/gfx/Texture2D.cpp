/*
 * Keeps each mip level as a tightly packed byte array and converts between those bytes and colours
 * through Decode and Encode. Pixel writes touch main memory only and set changed_; Upload, reached
 * from Apply or handle(), sends the levels to the current device and then clears the flag. A
 * device copy belongs to the device that made it, so a different current device gets a new one.
 * Once Apply or Destroy has dropped the pixels, levels_ is empty while mipCount_ keeps its value,
 * and the readable_ checks are what stop the pixel methods from indexing it.
 */
#include "platform/gfx/Texture2D.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>
#include <cstring>

namespace Plat {

namespace {

float ReadFloat(const std::uint8_t* p)
{
    // Copied byte by byte because the pointer into a level's byte array is not a float object and
    // need not be aligned for one.
    float f = 0.0f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

void WriteFloat(std::uint8_t* p, float f) { std::memcpy(p, &f, sizeof f); }

Color32 Decode(TextureFormat format, const std::uint8_t* p)
{
    switch (format) {
    case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
    case TextureFormat::RGBAFloat:
        return Color32(Color(ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8), ReadFloat(p + 12)));
    }
    return {};
}

void Encode(TextureFormat format, std::uint8_t* p, const Color32& c)
{
    switch (format) {
    case TextureFormat::RGBA32:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        return;
    case TextureFormat::RGB24:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        return;
    case TextureFormat::Alpha8: p[0] = c.a; return;
    case TextureFormat::RGBAFloat: {
        const Color f = c;
        WriteFloat(p, f.r);
        WriteFloat(p + 4, f.g);
        WriteFloat(p + 8, f.b);
        WriteFloat(p + 12, f.a);
        return;
    }
    }
}

bool ValidSize(int v) { return v >= 1 && v <= TextureDesc::kMaxSize; }

}  // namespace

int Texture2D::MipCount(int width, int height) { return MipLevelCount(width, height); }

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : format_(format), linear_(linear)
{
    // Settled before the levels are sized: bpp is taken from format_, and GetPixels32 divides by
    // it, so it must not be 0.
    if (BytesPerPixel(format) == 0) {
        Log::Error("[Texture2D] Unknown format {}; RGBA32 used", static_cast<int>(format));
        format_ = TextureFormat::RGBA32;
    }
    if (ValidSize(width) && ValidSize(height)) {
        width_ = width;
        height_ = height;
    } else {
        Log::Error("[Texture2D] Size {} x {} outside 1 .. {}; 1 x 1 used", width, height, TextureDesc::kMaxSize);
    }
    // A 5 x 3 RGB24 texture with a chain gets 3 levels, 5 x 3, 2 x 1 and 1 x 1, of 45, 6 and 3
    // bytes.
    mipCount_ = mipChain ? MipCount(width_, height_) : 1;
    levels_.resize(static_cast<std::size_t>(mipCount_));
    const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    for (int l = 0; l < mipCount_; ++l) {
        levels_[static_cast<std::size_t>(l)].assign(
            static_cast<std::size_t>(MipWidth(l)) * static_cast<std::size_t>(MipHeight(l)) * bpp, 0);
    }
}

Texture2D::~Texture2D() { ReleaseDevice(); }

// A shift by a negative count, or by 32 or more, is undefined for an int, so those levels are
// answered without shifting. From level 31 up a positive int would shift down to 0 anyway, which
// the max turns into 1.
int Texture2D::MipWidth(int level) const { return level < 0 || level >= 31 ? 1 : std::max(1, width_ >> level); }
int Texture2D::MipHeight(int level) const { return level < 0 || level >= 31 ? 1 : std::max(1, height_ >> level); }

bool Texture2D::CheckLevel(int level, const char* what) const
{
    // Asked first because Destroy clears readable_ too; in the other order a destroyed texture
    // would be logged as merely unreadable.
    if (destroyed_) {
        Log::Error("[Texture2D] {} on destroyed texture '{}'", what, name);
        return false;
    }
    if (!readable_) {
        Log::Error("[Texture2D] {}: texture '{}' is not readable", what, name);
        return false;
    }
    if (level < 0 || level >= mipCount_) {
        Log::Error("[Texture2D] {}: level {} outside 0 .. {} of '{}'", what, level, mipCount_ - 1, name);
        return false;
    }
    return true;
}

Color32 Texture2D::GetPixel32(int x, int y, int level) const
{
    if (!CheckLevel(level, "GetPixel")) return {};
    const int w = MipWidth(level);
    const int h = MipHeight(level);
    // Every level is at least 1 x 1, so the clamp ranges are never empty.
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    // Widened before multiplying, so a large level cannot overflow int. Pixel (3, 2) of a level 8
    // wide in RGB24 starts at byte (2 * 8 + 3) * 3 = 57.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * bpp;
    return Decode(format_, levels_[static_cast<std::size_t>(level)].data() + i);
}

void Texture2D::SetPixel32(int x, int y, const Color32& color, int level)
{
    if (!CheckLevel(level, "SetPixel")) return;
    const int w = MipWidth(level);
    // Unlike a bad level, a coordinate outside is dropped without a log line, and changed_ is not
    // touched.
    if (x < 0 || y < 0 || x >= w || y >= MipHeight(level)) return;
    const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * bpp;
    Encode(format_, levels_[static_cast<std::size_t>(level)].data() + i, color);
    changed_ = true;
}

std::vector<Color32> Texture2D::GetPixels32(int level) const
{
    std::vector<Color32> out;
    if (!CheckLevel(level, "GetPixels32")) return out;
    const std::vector<std::uint8_t>& bytes = levels_[static_cast<std::size_t>(level)];
    const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    out.resize(bytes.size() / bpp);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Decode(format_, bytes.data() + i * bpp);
    return out;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels, int level)
{
    if (!CheckLevel(level, "SetPixels32")) return false;
    std::vector<std::uint8_t>& bytes = levels_[static_cast<std::size_t>(level)];
    const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    // Compared in bytes and before the first write, so a refused call leaves the level and
    // changed_ as they were.
    if (pixels.size() * bpp != bytes.size()) {
        Log::Error("[Texture2D] SetPixels32: {} pixels for level {} of {} x {}", pixels.size(), level, MipWidth(level),
                   MipHeight(level));
        return false;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) Encode(format_, bytes.data() + i * bpp, pixels[i]);
    changed_ = true;
    return true;
}

std::span<const std::uint8_t> Texture2D::LevelBytes(int level) const
{
    // Same conditions as CheckLevel, but silent. The span looks straight into levels_, so it must
    // not be kept past Destroy or an Apply that drops the pixels.
    if (destroyed_ || !readable_ || level < 0 || level >= mipCount_) return {};
    return levels_[static_cast<std::size_t>(level)];
}

void Texture2D::GenerateMipmaps()
{
    if (!CheckLevel(0, "GenerateMipmaps")) return;
    const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    // Each level is averaged from the one just above it, not from level 0, so the levels have to
    // be built in rising order.
    for (int l = 1; l < mipCount_; ++l) {
        const int sw = MipWidth(l - 1);
        const int sh = MipHeight(l - 1);
        const int dw = MipWidth(l);
        const int dh = MipHeight(l);
        const std::vector<std::uint8_t>& src = levels_[static_cast<std::size_t>(l - 1)];
        std::vector<std::uint8_t>& dst = levels_[static_cast<std::size_t>(l)];
        auto at = [&](int x, int y) {
            return Color(Decode(format_, src.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) +
                                                       static_cast<std::size_t>(x)) *
                                                          bpp));
        };
        for (int y = 0; y < dh; ++y) {
            // The source rows and columns this pixel averages: two, or
            // three at the end of an odd size.
            const int y0 = 2 * y;
            // The last row takes whatever is left: 5 rows become 2, the first averaging rows 0..1
            // and the second rows 2..4. A side of 1 stays 1 and averages that single row. Columns
            // work the same way below.
            const int y1 = (y == dh - 1) ? sh - 1 : std::min(2 * y + 1, sh - 1);
            for (int x = 0; x < dw; ++x) {
                const int x0 = 2 * x;
                const int x1 = (x == dw - 1) ? sw - 1 : std::min(2 * x + 1, sw - 1);
                Color sum(0.0f, 0.0f, 0.0f, 0.0f);
                int count = 0;
                for (int yy = y0; yy <= y1; ++yy) {
                    for (int xx = x0; xx <= x1; ++xx) {
                        const Color c = at(xx, yy);
                        sum.r += c.r;
                        sum.g += c.g;
                        sum.b += c.b;
                        sum.a += c.a;
                        ++count;
                    }
                }
                // Divides by the number actually summed, since it varies: 4 for a 2 x 2 patch, 9
                // when a 3 x 3 level becomes 1 x 1, 2 when one side is already 1.
                const float k = 1.0f / static_cast<float>(count);
                const Color avg(sum.r * k, sum.g * k, sum.b * k, sum.a * k);
                Encode(format_,
                       dst.data() +
                           (static_cast<std::size_t>(y) * static_cast<std::size_t>(dw) + static_cast<std::size_t>(x)) *
                               bpp,
                       Color32(avg));
            }
        }
    }
    changed_ = true;
}

TextureDesc Texture2D::Desc() const
{
    TextureDesc d;
    d.width = width_;
    d.height = height_;
    d.format = format_;
    d.mipmaps = mipCount_ > 1;
    // Upload passes these settings only when it creates a device copy; set the public fields
    // before that for the copy to carry them.
    d.filter = filterMode;
    d.wrap = wrapMode;
    d.anisoLevel = anisoLevel;
    d.mipMapBias = mipMapBias;
    return d;
}

void Texture2D::Upload()
{
    GfxDevice* current = GfxDevice::Current();
    if (!current || destroyed_) return;
    if (!readable_) {
        // Nothing left to send (the pixels were dropped after the last send).
        return;
    }
    // A handle means something only to the device that issued it, so after a switch the old one is
    // forgotten, not destroyed, and the branch below creates a new texture.
    if (device_ != current) {
        handle_ = {};
        device_ = current;
    }
    if (!handle_) {
        handle_ = current->CreateTexture(Desc(), levels_[0]);
        if (!handle_) return;
    } else if (!current->UpdateTexture(handle_, levels_[0])) {
        // Leaves changed_ as it was; if it was set, the next handle() tries again.
        return;
    }
    for (int l = 1; l < mipCount_; ++l) current->UpdateTextureLevel(handle_, l, levels_[static_cast<std::size_t>(l)]);
    changed_ = false;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (destroyed_) {
        Log::Error("[Texture2D] Apply on destroyed texture '{}'", name);
        return;
    }
    if (!readable_) {
        Log::Error("[Texture2D] Apply: texture '{}' is not readable", name);
        return;
    }
    // Runs before Upload so that the new levels are the ones sent. Passing false keeps mip levels
    // that were filled by hand.
    if (updateMipmaps && mipCount_ > 1) GenerateMipmaps();
    Upload();
    if (makeNoLongerReadable) {
        // Comes after Upload, which still reads levels_.
        readable_ = false;
        levels_.clear();
        levels_.shrink_to_fit();
    }
}

TextureHandle Texture2D::handle()
{
    if (destroyed_) return {};
    GfxDevice* current = GfxDevice::Current();
    if (!current) return {};
    if (device_ != current || changed_) Upload();
    // When the pixels were dropped and the device has changed since, Upload does nothing and
    // device_ still names the old device; the caller then gets an empty handle, not one of another
    // device.
    return device_ == current ? handle_ : TextureHandle{};
}

void Texture2D::ReleaseDevice()
{
    // device_ is followed only when it equals the current device; otherwise the pointer and the
    // handle are just forgotten.
    if (handle_ && device_ && GfxDevice::Current() == device_) device_->DestroyTexture(handle_);
    handle_ = {};
    device_ = nullptr;
}

void Texture2D::Destroy()
{
    if (destroyed_) return;
    ReleaseDevice();
    destroyed_ = true;
    readable_ = false;
    levels_.clear();
    levels_.shrink_to_fit();
}

std::size_t Texture2D::MemoryBytes() const
{
    std::size_t n = 0;
    // Counts reserved storage, not used bytes, which is why the places that drop pixels also call
    // shrink_to_fit.
    for (const auto& l : levels_) n += l.capacity();
    return n;
}

}  // namespace Plat
