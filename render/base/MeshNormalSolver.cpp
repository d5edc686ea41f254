/*
 * Smooths normals by grouping triangle corners by rounded position. RecalculateNormals first walks
 * the triangles, storing a face normal for each usable one and filing its corners under their
 * VertexKey. Only then, with the groups complete, does it walk them and sum the face normals that
 * pass the angle test. Work per position grows with the square of the corners found there.
 */
#include "render/base/MeshNormalSolver.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

std::int64_t Scaled(float v)
{
    const double s =
        std::nearbyint(static_cast<double>(v) * static_cast<double>(MeshNormalSolver::VertexKey::Tolerance));
    // Out-of-range and NaN positions all fall on one key rather than
    // overflowing the conversion.
    if (!std::isfinite(s) || std::fabs(s) > 9.0e18) return 0;
    // The limit of 9.0e18 lies just under the largest signed 64-bit value, so this cast cannot
    // overflow.
    return static_cast<std::int64_t>(s);
}

}  // namespace

MeshNormalSolver::VertexKey::VertexKey(const Plat::Vector3& position)
    : _x(Scaled(position.x)), _y(Scaled(position.y)), _z(Scaled(position.z))
{
}

std::int32_t MeshNormalSolver::VertexKey::GetHashCode() const
{
    // Wrapping arithmetic, done unsigned.
    const auto u = static_cast<std::uint64_t>(_y) * 13u ^ static_cast<std::uint64_t>(_x) * 7u ^
                   static_cast<std::uint64_t>(_z) * 27u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(u) ^ static_cast<std::uint32_t>(u >> 32));
}

void MeshNormalSolver::VertexEntry::Add(int vertIndex, int triIndex)
{
    // Both arrays grow together so a pair shares one index; the fifth pair raises 4 to 8.
    if (_count >= _reserved) {
        _reserved *= 2;
        TriangleIndex.resize(static_cast<std::size_t>(_reserved));
        VertexIndex.resize(static_cast<std::size_t>(_reserved));
    }
    VertexIndex[static_cast<std::size_t>(_count)] = vertIndex;
    TriangleIndex[static_cast<std::size_t>(_count)] = triIndex;
    ++_count;
}

void MeshNormalSolver::RecalculateNormals(Plat::Mesh& mesh, float angle)
{
    const std::vector<std::uint32_t>& tris = mesh.triangles();
    const std::vector<Plat::Vector3>& v = mesh.vertices();
    const std::size_t triangleCount = tris.size() / 3;
    std::vector<Plat::Vector3> faceNormals(triangleCount);
    std::unordered_map<VertexKey, VertexEntry, VertexKeyHash> dict;
    dict.reserve(v.size());
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const std::uint32_t i[3] = {tris[3 * t], tris[3 * t + 1], tris[3 * t + 2]};
        // A triangle with an index out of range enters no group, so its face normal is not read
        // later.
        if (i[0] >= v.size() || i[1] >= v.size() || i[2] >= v.size()) continue;
        // Normalised, so a large triangle counts no more than a small one.
        faceNormals[t] = Plat::Vector3::Cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]).normalized();
        for (std::uint32_t k : i)
            dict.try_emplace(VertexKey(v[k])).first->second.Add(static_cast<int>(k), static_cast<int>(t));
    }
    const float limitRadians = angle * 0.017453292f;
    std::vector<Plat::Vector3> normals(v.size(), Plat::Vector3::zero);
    for (const auto& [key, entry] : dict) {
        for (int p = 0; p < entry._count; ++p) {
            const int vertex = entry.VertexIndex[static_cast<std::size_t>(p)];
            const Plat::Vector3& own =
                faceNormals[static_cast<std::size_t>(entry.TriangleIndex[static_cast<std::size_t>(p)])];
            Plat::Vector3 sum = Plat::Vector3::zero;
            for (int q = 0; q < entry._count; ++q) {
                const Plat::Vector3& other =
                    faceNormals[static_cast<std::size_t>(entry.TriangleIndex[static_cast<std::size_t>(q)])];
                if (entry.VertexIndex[static_cast<std::size_t>(q)] == vertex) {
                    sum += other;
                    continue;
                }
                // Keeps acos inside its domain when rounding pushes the dot past 1. The angle
                // compared thus runs from about 0.26 to 179.74 degrees, so a limit of 180 takes
                // all triangles at the position.
                const float dot = std::clamp(Plat::Vector3::Dot(own, other), -0.99999f, 0.99999f);
                if (std::acos(dot) <= limitRadians) sum += other;
            }
            // Written once per pair, so a vertex in several triangles keeps the result of its last
            // pair.
            normals[static_cast<std::size_t>(vertex)] = sum.normalized();
        }
    }
    mesh.normals(std::move(normals));
}
