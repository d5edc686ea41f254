#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace Plat {

// A colour key: colour (alpha ignored) at time 0..1 along a gradient.
struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color_, float time_) : color(color_), time(time_) {}
};

// An alpha key: alpha at time 0..1 along a gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

// How a gradient reads between keys.
enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // the colour of the next key at or after the time, without blending
};

// A colour ramp over time 0..1 from colour keys and alpha keys, which are
// evaluated separately. Keys are kept sorted by time (ties keep the order
// given); times are clamped to 0..1 and NaN times read as 0. Before the first
// key the first key holds, after the last the last. With no colour keys the
// colour is white; with no alpha keys alpha is 1. A new gradient is white
// and opaque from 0 to 1.
class Gradient {
public:
    Gradient();

    GradientMode mode = GradientMode::Blend;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    void colorKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void alphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Colour and alpha at time (clamped to 0..1; NaN reads as 0).
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Plat
