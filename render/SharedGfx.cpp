#include "render/SharedGfx.h"

#include "platform/gfx/GfxDevice.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Caelix {

namespace {

// One shared resource: the device it lives on, its handle and its users.
template <class Handle>
struct Shared {
    Plat::GfxDevice* device = nullptr;
    Handle handle;
    int users = 0;

    template <class Make>
    Handle Acquire(Make make)
    {
        Plat::GfxDevice* current = Plat::GfxDevice::Current();
        if (!current) return {};
        if (device != current || !handle) {
            // First user on this device (users of an older device keep
            // their handle, which is theirs to drop).
            device = current;
            handle = make(*current);
            users = 0;
            if (!handle) {
                device = nullptr;
                return {};
            }
        }
        ++users;
        return handle;
    }

    template <class Destroy>
    void Release(Plat::GfxDevice* from, Destroy destroy)
    {
        if (!from || from != device || users <= 0) return;
        if (--users > 0) return;
        if (Plat::GfxDevice::Current() == device && handle) destroy(*device, handle);
        handle = {};
        device = nullptr;
    }
};

Shared<Plat::MeshHandle> quad;
Shared<Plat::TextureHandle> dot;

void DestroyMesh(Plat::GfxDevice& d, Plat::MeshHandle h) { d.DestroyMesh(h); }
void DestroyTexture(Plat::GfxDevice& d, Plat::TextureHandle h) { d.DestroyTexture(h); }

}  // namespace

Plat::MeshData SharedGfx::QuadData()
{
    Plat::MeshData d;
    d.vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    d.normals.assign(4, Plat::Vector3::zero);
    d.uv = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    d.colors.assign(4, Plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
    d.indices = {2, 3, 1, 2, 1, 0};
    return d;
}

Plat::MeshHandle SharedGfx::AcquireQuad()
{
    return quad.Acquire([](Plat::GfxDevice& d) { return d.CreateMesh(QuadData()); });
}
void SharedGfx::ReleaseQuad(Plat::GfxDevice* device) { quad.Release(device, DestroyMesh); }

Plat::TextureHandle SharedGfx::AcquireDot()
{
    return dot.Acquire([](Plat::GfxDevice& d) {
        constexpr int n = 32;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n * n * 4));
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / (n * 0.5f) - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / (n * 0.5f) - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float t = r < 1.0f ? 1.0f - r : 0.0f;
                const float v = t * t * (3.0f - 2.0f * t);
                const auto b = static_cast<std::uint8_t>(std::lround(v * 255.0f));
                const std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
                pixels[i] = b;
                pixels[i + 1] = b;
                pixels[i + 2] = b;
                pixels[i + 3] = b;
            }
        }
        Plat::TextureDesc desc;
        desc.width = n;
        desc.height = n;
        desc.format = Plat::TextureFormat::RGBA32;
        return d.CreateTexture(desc, pixels);
    });
}
void SharedGfx::ReleaseDot(Plat::GfxDevice* device) { dot.Release(device, DestroyTexture); }

int SharedGfx::quadUsers() { return quad.users; }
int SharedGfx::dotUsers() { return dot.users; }

}  // namespace Caelix
