#pragma once
// Plat::Line3D: a named 3D line of constant pixel width, made of straight
// segments between points given in the line's own space (drawTransform
// places them in the world). Discrete lines take the points in pairs, each
// pair a separate segment (an odd last point is ignored); continuous lines
// join every point to the next. Segments have no joins. Each segment has one
// colour (white unless set), multiplied by the material's "_TintColor" and
// "_MainTex" in the "Line" shader (BuiltinShaders.h); the width is in pixels
// of the camera's output and stays the same at every distance.
//
// The line builds a mesh on the current GfxDevice the first time it is drawn
// and refreshes it when points, colours or width changed; editing points in
// place with SetPoint keeps the mesh's size. Draw3D queues the line for the
// coming frame on its layer, for the camera set with SetCamera3D (every
// camera when none is set). The material and texture are not owned.
//
// Bad input: non-finite points are kept but their segments collapse to
// nothing on screen; a negative or non-finite width is logged and ignored;
// an index out of range is logged and ignored. A line must be destroyed while
// the device that holds its mesh is still current. Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color32.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Plat {

class Camera;
class GfxDevice;

class Line3D {
public:
    enum class LineType { Discrete = 0, Continuous = 1 };

    Line3D(std::string name, std::span<const Vector3> points, float widthPixels, LineType type);
    ~Line3D();
    Line3D(const Line3D&) = delete;
    Line3D& operator=(const Line3D&) = delete;

    const std::string& name() const { return name_; }
    LineType lineType() const { return type_; }

    // The point list (line space).
    const std::vector<Vector3>& points() const { return points_; }
    // Replaces the list (any length).
    void SetPoints(std::span<const Vector3> points);
    // Overwrites one point.
    void SetPoint(std::size_t index, const Vector3& point);

    // Discrete: points / 2; continuous: points - 1 (0 below two points).
    std::size_t segmentCount() const { return SegmentCount(type_, points_.size()); }
    static std::size_t SegmentCount(LineType type, std::size_t pointCount);

    // Width in pixels.
    float lineWidth() const { return width_; }
    void lineWidth(float pixels);

    // Every segment in one colour.
    void SetColor(const Color32& color);
    // One colour per segment, in segment order. Fewer colours leave the
    // remaining segments as they were; more are ignored (both logged).
    void SetColors(std::span<const Color32> colors);
    // The colour of a segment; white for one out of range.
    Color32 GetColor(std::size_t segment) const;

    MaterialHandle material;
    // Set as the material's "_MainTex" when drawn (none: left as it is).
    TextureHandle texture;
    Matrix4x4 drawTransform = Matrix4x4::identity;
    int layer = 0;
    bool active = true;

    // Queues the line for the coming frame (nothing when inactive, without
    // a device, without a material or without segments).
    void Draw3D();

    // The camera lines are drawn for; null: every camera.
    static void SetCamera3D(Camera* camera);
    static Camera* camera3D();

    // The mesh last built, none before the first draw.
    MeshHandle mesh() const { return mesh_; }

    // The mesh of segments for the "Line" shader: per segment four vertices
    // (start, start, end, end) at the segment's own end, the normal holding
    // the other end, uv (u along the segment 0 or 1, width in pixels), the
    // segment colour, and two triangles. Fills `out` reusing its storage.
    static void BuildMesh(std::span<const Vector3> points, LineType type, std::span<const Color32> colors,
                          float widthPixels, MeshData& out);

private:
    void ResizeColors();

    std::string name_;
    LineType type_;
    std::vector<Vector3> points_;
    std::vector<Color32> colors_;
    float width_ = 1.0f;
    bool dirty_ = true;
    bool reportedNoMaterial_ = false;
    MeshData data_;
    MeshHandle mesh_;
    GfxDevice* device_ = nullptr;
};

}  // namespace Plat
