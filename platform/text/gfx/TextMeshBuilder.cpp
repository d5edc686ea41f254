/*
 * Turns laid-out glyph quads into a triangle mesh for one atlas page, so text spread over several
 * pages takes one Build call per page. The output mesh is emptied first and its normals stay
 * empty; the return value is the number of quads written, 0 when none matched.
 */
#include "platform/text/gfx/TextMeshBuilder.h"

#include "platform/math/Color.h"

#include <cmath>

namespace Plat {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

std::size_t TextMeshBuilder::Build(std::span<const TextQuad> quads, std::uint32_t page, MeshData& out)
{
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.colors.clear();
    out.indices.clear();
    out.topology = MeshTopology::Triangles;
    std::size_t glyphs = 0;
    for (const TextQuad& q : quads) {
        if (q.page != page) continue;
        // A NaN or infinite corner drops the whole quad, before anything is pushed, so the vertex,
        // uv and color arrays stay equally long.
        if (!Finite(q.min) || !Finite(q.max) || !Finite(q.uvMin) || !Finite(q.uvMax)) continue;
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({q.min.x, q.min.y, 0.0f});
        out.vertices.push_back({q.min.x, q.max.y, 0.0f});
        out.vertices.push_back({q.max.x, q.max.y, 0.0f});
        out.vertices.push_back({q.max.x, q.min.y, 0.0f});
        // The glyph's top edge is the page row uvMin.y.
        out.uv.push_back({q.uvMin.x, q.uvMax.y});
        out.uv.push_back({q.uvMin.x, q.uvMin.y});
        out.uv.push_back({q.uvMax.x, q.uvMin.y});
        out.uv.push_back({q.uvMax.x, q.uvMax.y});
        const Color c = q.color;
        for (int i = 0; i < 4; ++i) out.colors.push_back(c);
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad, with base
        // 4, gets 4, 5, 6, 4, 6, 7.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
        ++glyphs;
    }
    return glyphs;
}

}  // namespace Plat
