/*
 * Samples a colour ramp from two separately timed key lists, one for colour and one for alpha.
 * Each setter cleans and sorts its list before storing it, and Evaluate depends on that order for
 * its binary search without checking it again. The two searches share one cleaned time and meet in
 * a single Color, whose alpha comes from the alpha keys.
 */
#include "platform/math/Gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Plat {

namespace {

float CleanTime(float t)
{
    // Clamp01 passes NaN through, and a NaN time would break the ordering that both the sort and
    // the binary search need.
    if (std::isnan(t)) return 0.0f;
    return Mathf::Clamp01(t);
}

template <typename Key>
void Prepare(std::vector<Key>& keys)
{
    for (Key& k : keys) k.time = CleanTime(k.time);
    // Stability gives ties a meaning: with A then B both at 0.5, time 0.5 reads A and blending
    // just after it starts from B, a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the first key with time >= t, or keys.size().
template <typename Key>
std::size_t FirstAtOrAfter(const std::vector<Key>& keys, float t)
{
    auto it = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    return static_cast<std::size_t>(it - keys.begin());
}

// Blend weight of key i (the later one) against key i - 1 at time t.
template <typename Key>
float Weight(const std::vector<Key>& keys, std::size_t i, float t)
{
    float t0 = keys[i - 1].time, t1 = keys[i].time;
    if (t1 <= t0) return 1.0f;
    // Keys at 0.2 and 0.6 with t = 0.3 give about 0.25.
    return (t - t0) / (t1 - t0);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey{Color::white, 0.0f}, GradientColorKey{Color::white, 1.0f}},
      alphaKeys_{GradientAlphaKey{1.0f, 0.0f}, GradientAlphaKey{1.0f, 1.0f}}
{
}

void Gradient::colorKeys(std::vector<GradientColorKey> keys)
{
    Prepare(keys);
    colorKeys_ = std::move(keys);
}

void Gradient::alphaKeys(std::vector<GradientAlphaKey> keys)
{
    Prepare(keys);
    alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    this->colorKeys(std::move(colorKeys));
    this->alphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const
{
    float t = CleanTime(time);
    Color result = Color::white;
    if (!colorKeys_.empty()) {
        std::size_t i = FirstAtOrAfter(colorKeys_, t);
        if (i == 0) {
            result = colorKeys_.front().color;
        } else if (i == colorKeys_.size()) {
            result = colorKeys_.back().color;
        } else if (mode == GradientMode::Fixed || colorKeys_[i].time == t) {
            // An exact hit returns the stored colour without blend rounding. In Fixed mode, keys
            // at 0.5 and 1 read the key at 1 for time 0.6.
            result = colorKeys_[i].color;
        } else {
            result = Color::LerpUnclamped(colorKeys_[i - 1].color, colorKeys_[i].color, Weight(colorKeys_, i, t));
        }
    }
    float alpha = 1.0f;
    if (!alphaKeys_.empty()) {
        std::size_t i = FirstAtOrAfter(alphaKeys_, t);
        if (i == 0) {
            alpha = alphaKeys_.front().alpha;
        } else if (i == alphaKeys_.size()) {
            alpha = alphaKeys_.back().alpha;
        } else if (mode == GradientMode::Fixed || alphaKeys_[i].time == t) {
            alpha = alphaKeys_[i].alpha;
        } else {
            alpha = Mathf::LerpUnclamped(alphaKeys_[i - 1].alpha, alphaKeys_[i].alpha, Weight(alphaKeys_, i, t));
        }
    }
    // Replaces whatever alpha the colour keys carried.
    result.a = alpha;
    return result;
}

}  // namespace Plat
