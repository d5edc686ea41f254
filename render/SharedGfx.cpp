#include "render/SharedGfx.h"

#include "platform/gfx/GfxDevice.h"

#include <cmath>
#include <cstdint>
#include <numbers>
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

Shared<Plat::MeshHandle> sphere;
Shared<Plat::MeshHandle> quad;
Shared<Plat::TextureHandle> dot;

void DestroyMesh(Plat::GfxDevice& d, Plat::MeshHandle h) { d.DestroyMesh(h); }
void DestroyTexture(Plat::GfxDevice& d, Plat::TextureHandle h) { d.DestroyTexture(h); }

}  // namespace

Plat::MeshData SharedGfx::SphereData(int rings, int sectors)
{
    if (rings < 2) rings = 2;
    if (sectors < 3) sectors = 3;
    Plat::MeshData d;
    const float pi = std::numbers::pi_v<float>;
    const auto ringCount = static_cast<std::size_t>(rings) + 1;
    const auto sectorCount = static_cast<std::size_t>(sectors) + 1;
    d.vertices.reserve(ringCount * sectorCount);
    d.normals.reserve(ringCount * sectorCount);
    d.uv.reserve(ringCount * sectorCount);
    for (int r = 0; r <= rings; ++r) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= sectors; ++s) {
            const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(sectors);
            const Plat::Vector3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            d.vertices.push_back(p);
            d.normals.push_back(p);
            d.uv.push_back({static_cast<float>(s) / static_cast<float>(sectors),
                            1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    auto at = [sectors](int r, int s) { return static_cast<std::uint32_t>(r * (sectors + 1) + s); };
    // Clockwise seen from outside (left-handed front faces): the triangle's
    // normal by the left-hand rule points away from the centre.
    auto add = [&d](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Plat::Vector3 &pa = d.vertices[a], &pb = d.vertices[b], &pc = d.vertices[c];
        const Plat::Vector3 n = Plat::Vector3::Cross(pb - pa, pc - pa);
        const Plat::Vector3 centre = (pa + pb + pc) / 3.0f;
        if (Plat::Vector3::Dot(n, centre) >= 0.0f) {
            d.indices.insert(d.indices.end(), {a, b, c});
        } else {
            d.indices.insert(d.indices.end(), {a, c, b});
        }
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sectors; ++s) {
            if (r > 0) add(at(r, s), at(r + 1, s), at(r, s + 1));
            if (r < rings - 1) add(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    }
    return d;
}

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

Plat::MeshHandle SharedGfx::AcquireSphere()
{
    return sphere.Acquire([](Plat::GfxDevice& d) { return d.CreateMesh(SphereData(kSphereRings, kSphereSectors)); });
}
void SharedGfx::ReleaseSphere(Plat::GfxDevice* device) { sphere.Release(device, DestroyMesh); }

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

int SharedGfx::sphereUsers() { return sphere.users; }
int SharedGfx::quadUsers() { return quad.users; }
int SharedGfx::dotUsers() { return dot.users; }

}  // namespace Caelix
