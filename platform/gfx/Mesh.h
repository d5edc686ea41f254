#pragma once
// Plat::Mesh: a mesh kept in main memory with its copy on the graphics
// device: a name, positions, normals, one UV set, tangents (xyz along
// increasing u, w the sign of the bitangent), one triangle index list and
// its bounds. Meshes are shared by reference (std::shared_ptr, through the
// MeshHolder of each object that shows one) and never copied by the code
// that shows them.
//
// Setting a stream changes only that stream; the device copy is refreshed
// on the next handle() call, so a mesh can be built and changed before any
// device exists. The device copy is made on the current device and given
// back when the mesh goes (or is remade when the current device changed).
// Streams other than positions may be empty; a stream whose length differs
// from the vertex count, or an index at or past it, is refused by the device
// (logged) and the mesh draws nothing until mended.
// Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Bounds.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Plat {

class GfxDevice;

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Make(std::string meshName = {}) { return std::make_shared<Mesh>(std::move(meshName)); }

    std::string name;

    const std::vector<Vector3>& vertices() const { return data_.vertices; }
    const std::vector<Vector3>& normals() const { return data_.normals; }
    const std::vector<Vector2>& uv() const { return data_.uv; }
    const std::vector<Vector4>& tangents() const { return data_.tangents; }
    const std::vector<std::uint32_t>& triangles() const { return data_.indices; }
    std::size_t vertexCount() const { return data_.vertices.size(); }
    const MeshData& data() const { return data_; }

    // Each replaces one stream and leaves the others as they are (writing
    // back only the positions of a deformed mesh keeps its normals, UVs
    // and indices). When only the positions changed since the device copy
    // was made, and their count is the same, the next handle() sends the
    // positions alone.
    void vertices(std::vector<Vector3> value);
    void vertices(std::span<const Vector3> value);
    void normals(std::vector<Vector3> value);
    void uv(std::vector<Vector2> value);
    void tangents(std::vector<Vector4> value);
    void triangles(std::vector<std::uint32_t> value);

    // Empties every stream and the bounds (the name stays).
    void Clear();

    // Axis-aligned box around the positions; set explicitly or recomputed.
    const Bounds& bounds() const { return bounds_; }
    void bounds(const Bounds& value) { bounds_ = value; }
    // The box of every position (an empty box at the origin without any).
    void RecalculateBounds();
    // Per-vertex normals from the triangles: each triangle's cross product
    // (b - a) x (c - a), which points outward for the clockwise winding of
    // front faces, is added to its three corners weighted by its area, then
    // normalised. A vertex used by no triangle, or only by degenerate ones,
    // gets the zero vector.
    void RecalculateNormals();

    // A mesh changed often (every frame) rather than once.
    void MarkDynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }

    // The device copy on the current device, made or refreshed now when
    // needed; none without a device or when the device refuses the data.
    MeshHandle handle();
    // Whether the device copy is out of date (for tests).
    bool changed() const { return changed_ || verticesChanged_; }

    // Bytes of the streams kept in main memory.
    std::size_t MemoryBytes() const;

private:
    void Changed() { changed_ = true; }
    // Positions replaced: only they need sending when the count stayed.
    void VerticesChanged(std::size_t oldCount);
    void Release();

    MeshData data_;
    Bounds bounds_;
    bool dynamic_ = false;
    bool changed_ = true;
    bool verticesChanged_ = false;
    GfxDevice* device_ = nullptr;
    MeshHandle handle_;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace Plat
