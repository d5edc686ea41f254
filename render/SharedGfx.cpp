/*
 * Keeps one quad mesh and one dot texture per device, counted by users. Both go through the same
 * Shared template: Acquire makes the resource for the first user and counts further ones, and
 * Release counts down and destroys at zero. The two static instances are independent, so a quad
 * user does not keep the dot alive.
 */
#include "render/SharedGfx.h"

#include "platform/gfx/GfxDevice.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Caelix {

namespace {

// One shared resource: the serial of the device it lives on, its handle and
// its users.
template <class Handle>
struct Shared {
    // 0 means that nothing is held; Release ignores a serial of 0 for the same reason.
    std::uint64_t device = 0;
    Handle handle;
    int users = 0;

    template <class Make>
    Handle Acquire(Make make)
    {
        Plat::GfxDevice* current = Plat::GfxDevice::Current();
        if (!current) return {};
        if (device != current->serial() || !handle) {
            // First user on this device (users of an older device keep
            // their handle, which is theirs to drop).
            device = current->serial();
            handle = make(*current);
            users = 0;
            // A failed creation leaves the slot empty and counts no user, so the next Acquire
            // tries again.
            if (!handle) {
                device = 0;
                return {};
            }
        }
        ++users;
        return handle;
    }

    template <class Destroy>
    void Release(std::uint64_t from, Destroy destroy)
    {
        // Only a user of the device held now may lower the count. After a remake from serial 3 to
        // serial 4, a late release with 3 stops here and leaves the users of 4 untouched.
        if (from == 0 || from != device || users <= 0) return;
        if (--users > 0) return;
        Plat::GfxDevice* current = Plat::GfxDevice::Current();
        // Handles belong to their device, so destruction needs that same device to be current.
        // Otherwise the handle is just forgotten.
        if (current && current->serial() == device && handle) destroy(*current, handle);
        handle = {};
        device = 0;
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
    // u rises with y and v falls with x, so a texture shows turned by a quarter; the round dot
    // looks the same either way.
    d.uv = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    d.colors.assign(4, Plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
    d.indices = {2, 3, 1, 2, 1, 0};
    return d;
}

Plat::MeshHandle SharedGfx::AcquireQuad()
{
    return quad.Acquire([](Plat::GfxDevice& d) { return d.CreateMesh(QuadData()); });
}
void SharedGfx::ReleaseQuad(std::uint64_t deviceSerial) { quad.Release(deviceSerial, DestroyMesh); }

Plat::TextureHandle SharedGfx::AcquireDot()
{
    return dot.Acquire([](Plat::GfxDevice& d) {
        constexpr int n = 32;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n * n * 4));
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Takes the pixel's centre and maps the width to -1..1: x = 0 gives -0.96875 and x
                // = 15 gives -0.03125. No pixel sits exactly at the centre, so the highest alpha
                // stored is 254.
                const float dx = (static_cast<float>(x) + 0.5f) / (n * 0.5f) - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / (n * 0.5f) - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float t = r < 1.0f ? 1.0f - r : 0.0f;
                // Smoothstep of the distance from the rim, flat at both ends so neither the centre
                // nor the edge shows a crease: t = 0.5 gives 0.5, t = 0.25 gives 0.156. Corners
                // beyond the circle have t = 0.
                const float v = t * t * (3.0f - 2.0f * t);
                const std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
                pixels[i] = 255;
                pixels[i + 1] = 255;
                pixels[i + 2] = 255;
                pixels[i + 3] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
            }
        }
        Plat::TextureDesc desc;
        desc.width = n;
        desc.height = n;
        desc.format = Plat::TextureFormat::RGBA32;
        return d.CreateTexture(desc, pixels);
    });
}
void SharedGfx::ReleaseDot(std::uint64_t deviceSerial) { dot.Release(deviceSerial, DestroyTexture); }

int SharedGfx::quadUsers() { return quad.users; }
int SharedGfx::dotUsers() { return dot.users; }

}  // namespace Caelix
