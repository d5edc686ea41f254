#pragma once
// Plat::Layers: the 32 render layers of scene objects (SceneObject::layer)
// and the bit masks cameras and lights select them with.
//
// Fixed names: 0 "Default", 5 "UI", and the twelve depth layers of the scene
// view, "LayerSpace0" .. "LayerSpace11", at indices 8 .. 19. The remaining
// indices are unnamed until SetName gives them a name. Names are compared
// exactly (case-sensitive). Main thread only.
//
// Masks: bit i selects layer i. Bit(layer) takes the layer modulo 32 the way
// a shift of a 32-bit value does, so a missing layer (-1) maps to bit 31.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Plat {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr int kLayerSpaceFirst = 8;
    static constexpr int kLayerSpaceCount = 12;
    static constexpr std::uint32_t kNothing = 0u;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    // Index of the layer with that name, or -1 when none has it (also for "").
    static int NameToLayer(std::string_view name);
    // Name of layer 0..31; "" for an unnamed layer or an index out of range.
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // The bit of one layer (layer modulo 32).
    static constexpr std::uint32_t Bit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
    // True when the mask selects the layer (layer modulo 32).
    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }

    // Names layer 0..31 ("" removes the name). The fixed names can be
    // changed too; an index out of range is logged and ignored.
    static void SetName(int layer, std::string_view name);
    // Back to the fixed names.
    static void Reset();

private:
    static std::array<std::string, kCount>& Names();
};

// The name scene code uses for layer look-ups.
using LayerMask = Layers;

}  // namespace Plat
