#pragma once
// MeshNormalSolver: recomputes a mesh's normals smoothly across vertices
// that lie at the same position (compared after rounding to steps of 1e-5),
// keeping creases sharper than a given angle: at each vertex the normals of
// the triangles at its position are summed, taking a triangle when it uses
// the vertex itself or when its normal is within `angle` degrees of the
// normal of a triangle that uses the vertex. A vertex used by no triangle
// gets the zero vector. A mesh utility; nothing in the program calls it.

#include "platform/gfx/Mesh.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MeshNormalSolver {
public:
    struct VertexKey {
        static constexpr long long Tolerance = 100000;
        std::int64_t _x = 0;
        std::int64_t _y = 0;
        std::int64_t _z = 0;

        explicit VertexKey(const Plat::Vector3& position);
        bool Equals(const VertexKey& other) const { return _x == other._x && _y == other._y && _z == other._z; }
        bool operator==(const VertexKey& other) const { return Equals(other); }
        // (y * 13) xor (x * 7) xor (z * 27), folded to 32 bits.
        std::int32_t GetHashCode() const;
    };
    struct VertexKeyHash {
        std::size_t operator()(const VertexKey& k) const { return static_cast<std::uint32_t>(k.GetHashCode()); }
    };
    struct VertexEntry {
        std::vector<int> TriangleIndex = std::vector<int>(4);
        std::vector<int> VertexIndex = std::vector<int>(4);
        int _reserved = 4;
        int _count = 0;

        int Count() const { return _count; }
        // Appends a pair, doubling both arrays when full.
        void Add(int vertIndex, int triIndex);
    };

    static void RecalculateNormals(Plat::Mesh& mesh, float angle);
};
