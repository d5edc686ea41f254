/*
 * Builds quads whose four vertices share the centre position, the turned corner offset travelling
 * in the normal, and appends them after what the arrays already hold, so a new batch starts with
 * Clear.
 */
#include "platform/gfx/draw/CameraQuads.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Plat::CameraQuads {

void Clear(MeshData& data)
{
    data.vertices.clear();
    data.normals.clear();
    data.uv.clear();
    data.colors.clear();
    data.indices.clear();
    data.topology = MeshTopology::Triangles;
}

void Append(MeshData& data, const Vector3& centre, const Vector2& size, const Color& color, float rotationDegrees)
{
    const float hx = std::isfinite(size.x) ? 0.5f * size.x : 0.0f;
    const float hy = std::isfinite(size.y) ? 0.5f * size.y : 0.0f;
    const float angle = std::isfinite(rotationDegrees) ? rotationDegrees * std::numbers::pi_v<float> / 180.0f : 0.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Taken before the corners are pushed, so it is the index of this quad's first vertex.
    const auto base = static_cast<std::uint32_t>(data.vertices.size());
    static constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& k : kCorners) {
        const float x = k[0] * hx;
        const float y = k[1] * hy;
        data.vertices.push_back(centre);
        data.normals.push_back({c * x - s * y, s * x + c * y, 0.0f});
        data.uv.push_back({0.5f * (k[0] + 1.0f), 0.5f * (k[1] + 1.0f)});
        data.colors.push_back(color);
    }
    // Both triangles run clockwise with y up. The second quad of a batch has base 4 and gets 4, 6,
    // 5, 5, 6, 7.
    for (std::uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u}) data.indices.push_back(base + i);
}

}  // namespace Plat::CameraQuads
