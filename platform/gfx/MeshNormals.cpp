/*
 * Sums triangle cross products per corner and normalises the sums, replacing any normals already
 * there.
 */
#include "platform/gfx/MeshNormals.h"

#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Plat {

void RecalculateNormals(MeshData& data)
{
    const std::size_t n = data.vertices.size();
    std::vector<Vector3> sum(n, Vector3::zero);
    // Whole triangles only: 7 indices make 2, and the last index is ignored.
    const std::size_t triangles = data.indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t a = data.indices[3 * t];
        const std::uint32_t b = data.indices[3 * t + 1];
        const std::uint32_t c = data.indices[3 * t + 2];
        // One bad index skips its whole triangle instead of reading past the vertices.
        if (a >= n || b >= n || c >= n) continue;
        const Vector3& pa = data.vertices[a];
        // Left unnormalised, because its length is twice the triangle's area and so supplies the
        // weight.
        const Vector3 face = Vector3::Cross(data.vertices[b] - pa, data.vertices[c] - pa);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    for (Vector3& v : sum) {
        const float m = v.magnitude();
        v = m > 0.0f ? v / m : Vector3::zero;
    }
    data.normals = std::move(sum);
}

}  // namespace Plat
