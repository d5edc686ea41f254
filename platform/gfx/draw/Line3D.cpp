/*
 * Keeps a list of points, one colour per segment and a width on the CPU, and turns them into a
 * quad mesh that is queued for drawing. The setters only store values and mark the line dirty;
 * Draw3D does all the device work, rebuilding through BuildMesh when something changed or the mesh
 * is missing. The segment count, derived from line type and point count, sizes both colours and
 * mesh, so the point list and colour list must change together. One camera setting is shared by
 * all lines.
 */
#include "platform/gfx/draw/Line3D.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Shader.h"

#include <cmath>
#include <utility>

namespace Plat {

namespace {
// Function-local static, so it is constructed on first use, whatever the start-up order of other
// statics.
Ref<Camera>& LineCamera()
{
    static Ref<Camera> camera;
    return camera;
}
const Color32 kWhite{255, 255, 255, 255};
}  // namespace

Line3D::Line3D(std::string name, std::span<const Vector3> points, float widthPixels, LineType type)
    : name_(std::move(name)), type_(type), points_(points.begin(), points.end())
{
    // A rejected width leaves the member's default of 1 pixel in place.
    lineWidth(widthPixels);
    ResizeColors();
}

Line3D::~Line3D()
{
    // A line that never got as far as creating a mesh has nothing to release. The pointer
    // comparison keeps the handle from being passed to a device that did not issue it.
    if (!mesh_) return;
    if (device_ && GfxDevice::Current() == device_) device_->DestroyMesh(mesh_);
}

std::size_t Line3D::SegmentCount(LineType type, std::size_t pointCount)
{
    if (type == LineType::Discrete) return pointCount / 2;
    return pointCount < 2 ? 0 : pointCount - 1;
}

// Restores the rule of one colour per segment. Surviving segments keep their colours by index:
// going from 4 to 6 continuous points grows 3 colours to 5, with 3 and 4 white; shrinking drops
// the tail for good.
void Line3D::ResizeColors()
{
    const std::size_t n = segmentCount();
    if (colors_.size() != n) colors_.resize(n, kWhite);
}

void Line3D::SetPoints(std::span<const Vector3> points)
{
    points_.assign(points.begin(), points.end());
    ResizeColors();
    dirty_ = true;
}

void Line3D::SetPoint(std::size_t index, const Vector3& point)
{
    if (index >= points_.size()) {
        Log::Error("[Line3D] {}: point {} out of range of {}", name_, index, points_.size());
        return;
    }
    points_[index] = point;
    dirty_ = true;
}

void Line3D::lineWidth(float pixels)
{
    // NaN compares false with everything, so the sign test alone would let it through. Zero is
    // accepted.
    if (!std::isfinite(pixels) || pixels < 0.0f) {
        Log::Error("[Line3D] {}: width {} ignored", name_, pixels);
        return;
    }
    if (pixels != width_) dirty_ = true;
    width_ = pixels;
}

void Line3D::SetColor(const Color32& color)
{
    for (Color32& c : colors_) c = color;
    dirty_ = true;
}

void Line3D::SetColors(std::span<const Color32> colors)
{
    if (colors.size() != colors_.size())
        Log::Warning("[Line3D] {}: {} colours for {} segments", name_, colors.size(), colors_.size());
    const std::size_t n = colors.size() < colors_.size() ? colors.size() : colors_.size();
    for (std::size_t i = 0; i < n; ++i) colors_[i] = colors[i];
    dirty_ = true;
}

Color32 Line3D::GetColor(std::size_t segment) const { return segment < colors_.size() ? colors_[segment] : kWhite; }

void Line3D::SetCamera3D(Camera* camera) { LineCamera() = camera; }

Camera* Line3D::camera3D() { return LineCamera().get(); }

// Needs no line or device, so it checks the width itself and accepts a colour list shorter than
// the segment list, filling in white.
void Line3D::BuildMesh(std::span<const Vector3> points, LineType type, std::span<const Color32> colors,
                       float widthPixels, MeshData& out)
{
    const std::size_t segments = SegmentCount(type, points.size());
    const std::size_t vertexCount = segments * 4;
    out.topology = MeshTopology::Triangles;
    out.vertices.resize(vertexCount);
    out.normals.resize(vertexCount);
    out.uv.resize(vertexCount);
    out.colors.resize(vertexCount);
    out.indices.resize(segments * 6);
    const float width = std::isfinite(widthPixels) && widthPixels > 0.0f ? widthPixels : 0.0f;
    for (std::size_t s = 0; s < segments; ++s) {
        // With segment 1, discrete lines read points 2 and 3, continuous lines points 1 and 2.
        // SegmentCount guarantees that first + 1 exists.
        const std::size_t first = type == LineType::Discrete ? 2 * s : s;
        const Vector3& a = points[first];
        const Vector3& b = points[first + 1];
        const Color color = s < colors.size() ? static_cast<Color>(colors[s]) : static_cast<Color>(kWhite);
        const std::size_t v = 4 * s;
        out.vertices[v] = a;
        out.vertices[v + 1] = a;
        out.vertices[v + 2] = b;
        out.vertices[v + 3] = b;
        out.normals[v] = b;
        out.normals[v + 1] = b;
        out.normals[v + 2] = a;
        out.normals[v + 3] = a;
        out.uv[v] = {0.0f, width};
        out.uv[v + 1] = {0.0f, width};
        out.uv[v + 2] = {1.0f, width};
        out.uv[v + 3] = {1.0f, width};
        for (std::size_t k = 0; k < 4; ++k) out.colors[v + k] = color;
        const auto base = static_cast<std::uint32_t>(v);
        // Both triangles share the edge between corners 1 and 2; segment 1 has base 4 and gets 4,
        // 5, 6 and 6, 5, 7.
        std::uint32_t* idx = &out.indices[6 * s];
        idx[0] = base;
        idx[1] = base + 1;
        idx[2] = base + 2;
        idx[3] = base + 2;
        idx[4] = base + 1;
        idx[5] = base + 3;
    }
}

void Line3D::Draw3D()
{
    if (!active || segmentCount() == 0) return;
    GfxDevice* device = GfxDevice::Current();
    if (!device) return;
    if (!material) {
        // The flag is never cleared, so a line reports this once in its lifetime, not every frame.
        if (!reportedNoMaterial_) Log::Error("[Line3D] {}: no material, not drawn", name_);
        reportedNoMaterial_ = true;
        return;
    }
    // Must come before the dirty check, or a handle from the old device would reach UpdateMesh.
    // The first draw also passes here, as device_ starts null.
    if (device != device_) {
        // The mesh belonged to another device; it cannot be released here.
        mesh_ = MeshHandle{};
        device_ = device;
        dirty_ = true;
    }
    if (dirty_ || !mesh_) {
        BuildMesh(points_, type_, colors_, width_, data_);
        if (mesh_) {
            // On failure the line stays dirty, so the next Draw3D tries again.
            if (!device->UpdateMesh(mesh_, data_)) return;
        } else {
            mesh_ = device->CreateMesh(data_);
            if (!mesh_) return;
        }
        dirty_ = false;
    }
    if (texture) {
        static const int mainTex = Shader::PropertyToID("_MainTex");
        device->SetTexture(material, mainTex, texture);
    }
    // The camera is read now, so SetCamera3D affects later Draw3D calls, not draws already queued.
    Graphics::DrawMesh(mesh_, drawTransform, material, layer, camera3D());
}

}  // namespace Plat
