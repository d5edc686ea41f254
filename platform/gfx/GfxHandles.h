#pragma once
// Typed handles of device resources: meshes, materials and textures. A handle
// is an opaque number issued by the current GfxDevice; 0 is "none". Handles
// are plain values: copying one does not keep the resource alive, and the
// code that created a resource destroys it (GfxDevice::Destroy*). Using a
// handle after its resource was destroyed is a fault the backends report
// (the null backend records it; see NullGfxDevice).

#include <compare>
#include <cstdint>

namespace Plat {

template <class Tag>
struct GfxHandle {
    std::uint32_t id = 0;

    constexpr GfxHandle() = default;
    constexpr explicit GfxHandle(std::uint32_t value) : id(value) {}
    constexpr bool valid() const { return id != 0; }
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr auto operator<=>(GfxHandle, GfxHandle) = default;
};

struct MeshTag;
struct MaterialTag;
struct TextureTag;

using MeshHandle = GfxHandle<MeshTag>;
using MaterialHandle = GfxHandle<MaterialTag>;
using TextureHandle = GfxHandle<TextureTag>;

}  // namespace Plat
