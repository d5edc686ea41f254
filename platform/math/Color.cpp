/*
 * Converts colours between RGB and HSV, with hue as a fraction of a full turn split into six
 * sectors; alpha is not read on the way to HSV.
 */
#include "platform/math/Color.h"

#include <cmath>

namespace Plat {

namespace {

// Offset is the dominant channel's place on the wheel in sixths: 0 red, 2 green, 4 blue. The other
// two channels shift it by up to one either way.
void RGBToHSVHelper(float offset, float dominant, float one, float two, float& h, float& s, float& v)
{
    v = dominant;
    if (v != 0.0f) {
        float small = one > two ? two : one;
        float diff = v - small;
        if (diff != 0.0f) {
            s = diff / v;
            h = offset + (one - two) / diff;
        } else {
            s = 0.0f;
            h = offset + (one - two);
        }
        h /= 6.0f;
        // Red leaning to blue falls below zero: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
        // 0.917.
        if (h < 0.0f) h += 1.0f;
    } else {
        s = 0.0f;
        h = 0.0f;
    }
}

}  // namespace

// Ties between the largest channels go to red before green before blue, so greys get hue 0.
void Color::RGBToHSV(const Color& c, float& h, float& s, float& v)
{
    if (c.b > c.g && c.b > c.r)
        RGBToHSVHelper(4.0f, c.b, c.r, c.g, h, s, v);
    else if (c.g > c.r)
        RGBToHSVHelper(2.0f, c.g, c.b, c.r, h, s, v);
    else
        RGBToHSVHelper(0.0f, c.r, c.g, c.b, h, s, v);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr)
{
    Color result = white;
    if (s == 0.0f) {
        result.r = result.g = result.b = v;
    } else if (v == 0.0f) {
        result.r = result.g = result.b = 0.0f;
    } else {
        if (!std::isfinite(h)) h = 0.0f;
        // For example, -0.25 becomes 0.75.
        h -= std::floor(h);  // wrap into [0, 1)
        float hSix = h * 6.0f;
        int sector = Mathf::FloorToInt(hSix);
        // t is the position within the sector; q falls and u rises along it, while p stays the
        // lowest channel.
        float t = hSix - static_cast<float>(sector);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * t);
        float u = v * (1.0f - s * (1.0f - t));
        switch (sector) {
        case 0: result = {v, u, p, 1.0f}; break;
        case 1: result = {q, v, p, 1.0f}; break;
        case 2: result = {p, v, u, 1.0f}; break;
        case 3: result = {p, q, v, 1.0f}; break;
        case 4: result = {u, p, v, 1.0f}; break;
        default: result = {v, p, q, 1.0f}; break;  // sector 5 (6 only by rounding)
        }
        if (!hdr) {
            result.r = Mathf::Clamp01(result.r);
            result.g = Mathf::Clamp01(result.g);
            result.b = Mathf::Clamp01(result.b);
        }
    }
    return result;
}

}  // namespace Plat
