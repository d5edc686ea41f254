#pragma once

#include <cmath>
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"

namespace Plat {

// An RGBA colour with byte channels (0..255), as stored in textures and
// vertex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_)
    {
    }
    // Each channel clamped to 0..1, times 255, rounded half to even. NaN
    // channels give 0.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}  // NOLINT
    // Each channel divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Channels interpolated and truncated, clamped to 0..255.
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t)
    {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

    static std::uint8_t ToByte(float channel)
    {
        if (std::isnan(channel)) return 0;
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
    }

private:
    static std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t)
    {
        float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
        if (!(v > 0.0f)) return 0;
        if (v >= 255.0f) return 255;
        return static_cast<std::uint8_t>(v);
    }
};

constexpr bool operator==(const Color32& x, const Color32& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

}  // namespace Plat
