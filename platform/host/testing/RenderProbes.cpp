/*
 * Builds a sphere mesh to render and reads single pixels back from the finished image. The two
 * functions share no state: a test draws the mesh, then passes the captured frame and a screen
 * point to the lookup.
 */
#include "platform/host/testing/RenderProbes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace Plat::Testing {

MeshData UvSphere(int rings, int sectors)
{
    MeshData d;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions so that u can reach 1 at the seam;
        // each row therefore holds sectors + 1 vertices.
        for (int s = 0; s <= sectors; ++s) {
            const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(sectors);
            const Vector3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            d.vertices.push_back(p);
            d.normals.push_back(p);
            d.uv.push_back({static_cast<float>(s) / static_cast<float>(sectors),
                            1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    auto at = [sectors](int r, int s) { return static_cast<std::uint32_t>(r * (sectors + 1) + s); };
    auto add = [&d](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 &pa = d.vertices[a], &pb = d.vertices[b], &pc = d.vertices[c];
        const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
        const Vector3 centre = (pa + pb + pc) / 3.0f;
        // The cross product must point away from the origin; otherwise two corners are swapped, so
        // callers may pass corners in either order.
        if (Vector3::Dot(n, centre) >= 0.0f) {
            d.indices.insert(d.indices.end(), {a, b, c});
        } else {
            d.indices.insert(d.indices.end(), {a, c, b});
        }
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sectors; ++s) {
            // At a pole one triangle of each quad has two coinciding corners and is left out: 2
            // rings and 3 sectors give 6 triangles.
            if (r > 0) add(at(r, s), at(r + 1, s), at(r, s + 1));
            if (r < rings - 1) add(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    }
    return d;
}

Rgba PixelAt(const ImageData& image, const Vector3& screen)
{
    // Checked before lround, whose result is unspecified for NaN and infinities.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return {};
    const long x = std::lround(screen.x);
    const long y = std::lround(screen.y);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    // Rows are stored bottom first, four bytes a pixel: (2, 1) in an image 3 wide starts at byte
    // 20.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

}  // namespace Plat::Testing
