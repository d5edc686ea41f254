/*
 * Converts a Gradient to and from its scene-file JSON. Read gathers keys and mode in local
 * variables and touches the gradient only once everything has been accepted, so a refused value
 * leaves it as it was.
 */
#include "platform/core/FieldCodecGradient.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Plat {

bool FieldCodec<Gradient>::Read(const nlohmann::json& j, Gradient& v, FieldContext& context)
{
    if (!j.is_object()) return false;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    if (const auto it = j.find("colorKeys"); it != j.end()) {
        if (!it->is_array()) return false;
        for (const nlohmann::json& k : *it) {
            // The library's const operator[] requires the key to exist, so these contains checks
            // must come before the lookups below.
            if (!k.is_object() || !k.contains("color") || !k.contains("time")) return false;
            GradientColorKey key;
            if (!FieldCodec<Color>::Read(k["color"], key.color, context) || !Detail::ReadFloat(k["time"], key.time) ||
                !std::isfinite(key.time))
                return false;
            colors.push_back(key);
        }
    }
    if (const auto it = j.find("alphaKeys"); it != j.end()) {
        if (!it->is_array()) return false;
        for (const nlohmann::json& k : *it) {
            if (!k.is_object() || !k.contains("alpha") || !k.contains("time")) return false;
            GradientAlphaKey key;
            // The tests here are for finite numbers, not for a range: an alpha or time of 1.5
            // passes them and goes on to SetKeys.
            if (!Detail::ReadFloat(k["alpha"], key.alpha) || !Detail::ReadFloat(k["time"], key.time) ||
                !std::isfinite(key.alpha) || !std::isfinite(key.time))
                return false;
            alphas.push_back(key);
        }
    }
    if (const auto it = j.find("mode"); it != j.end()) {
        // Comparing the JSON value itself needs no type check: a number, or "fixed" in lower case,
        // equals neither name and is refused.
        if (*it == "Fixed")
            mode = GradientMode::Fixed;
        else if (*it != "Blend")
            return false;
    }
    v.SetKeys(std::move(colors), std::move(alphas));
    v.mode = mode;
    return true;
}

nlohmann::json FieldCodec<Gradient>::Write(const Gradient& v)
{
    nlohmann::json colors = nlohmann::json::array();
    // Each inner brace pair starts with a string, which makes the library build an object rather
    // than an array.
    for (const GradientColorKey& k : v.colorKeys())
        colors.push_back({{"color", FieldCodec<Color>::Write(k.color)}, {"time", Detail::WriteFloat(k.time)}});
    nlohmann::json alphas = nlohmann::json::array();
    for (const GradientAlphaKey& k : v.alphaKeys())
        alphas.push_back({{"alpha", Detail::WriteFloat(k.alpha)}, {"time", Detail::WriteFloat(k.time)}});
    return {{"colorKeys", colors}, {"alphaKeys", alphas}, {"mode", v.mode == GradientMode::Fixed ? "Fixed" : "Blend"}};
}

}  // namespace Plat
