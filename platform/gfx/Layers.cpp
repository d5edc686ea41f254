/*
 * Keeps one process-wide table of layer names and translates between names, indices and culling
 * masks. Every lookup reads the table that SetName edits and Reset rebuilds, so a rename affects
 * later lookups but not masks already computed.
 */
#include "platform/gfx/Layers.h"

#include "platform/core/Log.h"

#include <string>

namespace Plat {

namespace {
std::array<std::string, Layers::kCount> FixedNames()
{
    std::array<std::string, Layers::kCount> names{};
    names[Layers::kDefault] = "Default";
    names[Layers::kUI] = "UI";
    for (int k = 0; k < Layers::kLayerSpaceCount; ++k)
        names[static_cast<std::size_t>(Layers::kLayerSpaceFirst + k)] = "LayerSpace" + std::to_string(k);
    return names;
}
}  // namespace

std::array<std::string, Layers::kCount>& Layers::Names()
{
    static std::array<std::string, kCount> names = FixedNames();
    return names;
}

int Layers::NameToLayer(std::string_view name)
{
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer)
{
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    // This refers into the live table: a later SetName or Reset changes the caller's text.
    return Names()[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // Unknown names add no bit.
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

void Layers::SetName(int layer, std::string_view name)
{
    if (layer < 0 || layer >= kCount) {
        Log::Error("[Layers] Layer index {} out of range 0..31", layer);
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
}

void Layers::Reset() { Names() = FixedNames(); }

}  // namespace Plat
