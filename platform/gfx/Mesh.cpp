/*
 * Holds the mesh streams and two flags that tell how stale the device copy is: one for everything,
 * one for positions alone. Setters replace a stream and raise a flag; handle() does the sending
 * and clears them. Bounds are separate: setting positions does not touch them, so the caller sets
 * or recalculates them.
 */
#include "platform/gfx/Mesh.h"

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshNormals.h"

namespace Plat {

Mesh::~Mesh() { Release(); }

void Mesh::Release()
{
    // Only the device that made the handle may destroy it, and only while it is current.
    if (handle_ && device_ && GfxDevice::Current() == device_) device_->DestroyMesh(handle_);
    handle_ = {};
    device_ = nullptr;
}

// The caller must take the old count before replacing the positions. Going from 4 to 4 needs
// positions only; from 4 to 5 the whole mesh is sent.
void Mesh::VerticesChanged(std::size_t oldCount)
{
    if (data_.vertices.size() == oldCount) {
        verticesChanged_ = true;
    } else {
        Changed();
    }
}

void Mesh::vertices(std::vector<Vector3> value)
{
    const std::size_t oldCount = data_.vertices.size();
    data_.vertices = std::move(value);
    VerticesChanged(oldCount);
}

void Mesh::vertices(std::span<const Vector3> value)
{
    const std::size_t oldCount = data_.vertices.size();
    data_.vertices.assign(value.begin(), value.end());
    VerticesChanged(oldCount);
}

void Mesh::normals(std::vector<Vector3> value)
{
    data_.normals = std::move(value);
    Changed();
}

void Mesh::uv(std::vector<Vector2> value)
{
    data_.uv = std::move(value);
    Changed();
}

void Mesh::tangents(std::vector<Vector4> value)
{
    data_.tangents = std::move(value);
    Changed();
}

void Mesh::triangles(std::vector<std::uint32_t> value)
{
    data_.indices = std::move(value);
    Changed();
}

void Mesh::Clear()
{
    // The topology is a setting rather than a stream, so it survives the reset.
    const MeshTopology topology = data_.topology;
    data_ = MeshData{};
    data_.topology = topology;
    bounds_ = Bounds{};
    Changed();
}

void Mesh::RecalculateBounds()
{
    if (data_.vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts at a real vertex, not at zero: x values 2 and 5 give 2 to 5, not 0 to 5.
    Vector3 lo = data_.vertices[0];
    Vector3 hi = lo;
    for (const Vector3& p : data_.vertices) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals()
{
    // The qualifier is needed, since the plain name would find this member, which takes no
    // argument.
    Plat::RecalculateNormals(data_);
    Changed();
}

MeshHandle Mesh::handle()
{
    GfxDevice* current = GfxDevice::Current();
    if (!current) return {};
    if (device_ != current) {
        // The device this copy lived on is gone or no longer current: its
        // handle means nothing on the new one.
        handle_ = {};
        device_ = current;
        // A new device has none of the data, so a positions-only update cannot do.
        changed_ = true;
    }
    if (!changed_ && !verticesChanged_) return handle_;
    // When the device declines the short update, control falls through to the full one.
    if (!changed_ && handle_ && current->UpdateMeshVertices(handle_, data_.vertices)) {
        verticesChanged_ = false;
        return handle_;
    }
    if (handle_) {
        // On failure both flags stay as they are, so the next call tries again.
        if (!current->UpdateMesh(handle_, data_)) return {};
    } else {
        handle_ = current->CreateMesh(data_);
        if (!handle_) return {};
    }
    changed_ = false;
    verticesChanged_ = false;
    return handle_;
}

std::size_t Mesh::MemoryBytes() const
{
    // Counts capacity, not size, so reserved but unused room is included.
    return data_.vertices.capacity() * sizeof(Vector3) + data_.normals.capacity() * sizeof(Vector3) +
           data_.uv.capacity() * sizeof(Vector2) + data_.colors.capacity() * sizeof(Color) +
           data_.tangents.capacity() * sizeof(Vector4) + data_.indices.capacity() * sizeof(std::uint32_t) +
           name.capacity();
}

}  // namespace Plat
