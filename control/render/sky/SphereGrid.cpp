/*
 * Builds camera-facing line strips whose on-screen width stays constant while the view changes.
 * Data runs from a record's points to side normals, then to indices and vertices in its mesh, and
 * finally to a child object that shares that mesh. Setting linesCreatePending or linesScalePending
 * asks for work, and WidthCheck does it, creating before scaling. Rescaling rewrites the vertices
 * inside the shared mesh, so the child objects are not touched.
 */
#include "control/render/sky/SphereGrid.h"

#include "control/scene/CameraControl.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Quaternion.h"

#include <cmath>

namespace CaelixControl {

// ---- Strip geometry -----------------------------------------------------------

int SphereGridStrip::SegmentCount(std::size_t pointCount, bool continuous)
{
    if (pointCount < 2) return 0;
    // Four points give 3 segments when open and 4 when closed.
    return static_cast<int>(pointCount) - 1 + (continuous ? 1 : 0);
}

void SphereGridStrip::SideNormals(std::span<const Plat::Vector3> points, bool continuous,
                                  std::vector<Plat::Vector3>& lineNormals)
{
    const int n = SegmentCount(points.size(), continuous);
    lineNormals.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Plat::Vector3& a = points[static_cast<std::size_t>(i)];
        // The modulo matters only for the closing segment: with 4 closed points, i = 3 pairs point
        // 3 with point 0.
        const Plat::Vector3& b = points[static_cast<std::size_t>(i + 1) % points.size()];
        lineNormals[static_cast<std::size_t>(i)] = Plat::Vector3::Normalize(Plat::Vector3::Cross(a, b));
    }
}

void SphereGridStrip::Topology(int segments, std::vector<std::uint32_t>& indices, std::vector<Plat::Vector2>& uv)
{
    // A negative count is treated as zero, which leaves both arrays empty.
    const std::size_t n = segments > 0 ? static_cast<std::size_t>(segments) : 0;
    indices.resize(n * 6);
    uv.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint32_t>(4 * i);
        // The two triangles share the edge v+1, v+2 and wind the same way. Segment 1 has v = 4 and
        // gives 4, 5, 6 and 5, 7, 6.
        const std::uint32_t tri[6] = {v, v + 1, v + 2, v + 1, v + 3, v + 2};
        for (std::size_t k = 0; k < 6; ++k) indices[6 * i + k] = tri[k];
        // The first coordinate runs along the segment and restarts at 0 on each one; the second
        // runs across the width.
        uv[4 * i + 0] = {0.0f, 1.0f};
        uv[4 * i + 1] = {0.0f, 0.0f};
        uv[4 * i + 2] = {1.0f, 1.0f};
        uv[4 * i + 3] = {1.0f, 0.0f};
    }
}

void SphereGridStrip::Vertices(std::span<const Plat::Vector3> points, std::span<const Plat::Vector3> lineNormals,
                               float scale, std::vector<Plat::Vector3>& vertices)
{
    // The count comes from lineNormals, so the corners match the indices that CreateMesh builds
    // from the same array.
    const std::size_t n = lineNormals.size();
    vertices.resize(n * 4);
    if (points.empty()) return;
    // Half the width goes to each side: a scale of 0.02 moves the corners 0.01 either way.
    const float h = scale * 0.5f;
    for (std::size_t i = 0; i < n && i < points.size(); ++i) {
        const Plat::Vector3& a = points[i];
        const Plat::Vector3& b = points[(i + 1) % points.size()];
        const Plat::Vector3 side = lineNormals[i] * h;
        vertices[4 * i + 0] = a + side;
        vertices[4 * i + 1] = a - side;
        vertices[4 * i + 2] = b + side;
        vertices[4 * i + 3] = b - side;
    }
}

// ---- Line records -------------------------------------------------------------

void SphereGrid::LineMesh::Finalize(bool isContinuous)
{
    continuous = isContinuous;
    CreateMesh();
}

void SphereGrid::LineMesh::CreateMesh()
{
    // The side normals must come first, because their number sets the size of the topology and the
    // vertices.
    SphereGridStrip::SideNormals(points, continuous, lineNormals);
    std::vector<std::uint32_t> indices;
    std::vector<Plat::Vector2> uv;
    SphereGridStrip::Topology(static_cast<int>(lineNormals.size()), indices, uv);
    // A second call refills the existing mesh, so objects already showing it keep a valid handle.
    if (!mesh) mesh = Plat::Mesh::Make(name);
    mesh->name = name;
    mesh->MarkDynamic();
    SphereGridStrip::Vertices(points, lineNormals, 1.0f, vertices_);
    mesh->vertices(std::span<const Plat::Vector3>(vertices_));
    mesh->triangles(std::move(indices));
    mesh->uv(std::move(uv));
    // Zeroing the stored width keeps UpdateLineWidth from returning early when the record was
    // already at width 1.
    lineScale = 0.0f;
    UpdateLineWidth(1.0f);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
}

void SphereGrid::LineMesh::UpdateLineWidth(float scale)
{
    if (scale == lineScale) return;
    lineScale = scale;
    SphereGridStrip::Vertices(points, lineNormals, scale, vertices_);
    if (mesh) mesh->vertices(std::span<const Plat::Vector3>(vertices_));
}

// The mesh handle is read once here, so the record must be finalized beforehand. A null record
// leaves the object's name alone and shows no mesh.
void SphereGrid::LineObject::CreateLine(const LineMeshRef& record, Plat::MaterialHandle lineMaterial)
{
    line = record;
    if (record) sceneObject().name = record->name;
    auto* holder = sceneObject().AddComponent<Plat::MeshHolder>();
    holder->sharedMesh = record ? record->mesh : nullptr;
    renderer = sceneObject().AddComponent<Plat::MeshRenderer>();
    renderer->material = lineMaterial;
}

// ---- The grid -----------------------------------------------------------------

void SphereGrid::DestroyLineObjects()
{
    for (auto it = lineObjects.rbegin(); it != lineObjects.rend(); ++it) {
        LineObject* o = it->get();
        // The whole child object goes, not just its LineObject component.
        if (o != nullptr) Plat::Object::DestroyImmediate(&o->sceneObject());
    }
    lineObjects.clear();
}

void SphereGrid::ClearLines()
{
    lines.clear();
    DestroyLineObjects();
}

// Appends to lineObjects without removing earlier strips, so a rebuild has to destroy those first.
// New meshes have width 1, hence the scale request.
void SphereGrid::CreateLines()
{
    lineObjects.reserve(lineObjects.size() + lines.size());
    for (const LineMeshRef& record : lines) CreateLineObject(record);
    linesScalePending = true;
    linesCreatePending = false;
}

SphereGrid::LineObject* SphereGrid::CreateLineObject(const LineMeshRef& record)
{
    Plat::SceneObject* child =
        sceneObject().scene().CreateObject(record ? record->name : std::string("GridLine"), &sceneObject());
    // With an identity local transform, the record's points are read directly in the grid's own
    // space.
    Plat::Transform& t = child->transform();
    t.localPosition(Plat::Vector3::zero);
    t.localRotation(Plat::Quaternion::identity);
    t.localScale(Plat::Vector3::one);
    child->layer(sceneObject().layer());
    LineObject* line = child->AddComponent<LineObject>();
    line->CreateLine(record, material);
    lineObjects.emplace_back(line);
    return line;
}

void SphereGrid::UpdateLinesScale()
{
    // Cleared even if no width can be computed below; the next change of field of view or screen
    // height sets it again.
    linesScalePending = false;
    const float unitPx = CameraControl::CameraQuadSizePX(cameraFOV, 1.0f);
    // A zero or unknown screen or field of view gives no pixel size: keep
    // the widths as they are rather than divide by it.
    if (!(unitPx > 0.0f) || !std::isfinite(unitPx)) return;
    // With lineWidth 1.5 and a unit quad 1000 pixels high, the width becomes 0.0015.
    const float s = lineWidth / unitPx;
    for (const Plat::Ref<LineObject>& o : lineObjects) {
        LineObject* lo = o.get();
        if (lo != nullptr && lo->line) lo->line->UpdateLineWidth(s);
    }
}

void SphereGrid::SetLayer(int layer)
{
    if (sceneObject().layer() == layer) return;
    sceneObject().layer(layer);
    for (const Plat::Ref<LineObject>& o : lineObjects)
        if (LineObject* lo = o.get()) lo->sceneObject().layer(layer);
}

void SphereGrid::WidthCheck()
{
    // Creation runs before the scale test so that new strips get their proper width in the same
    // call.
    if (linesCreatePending) CreateLines();
    if (const Plat::Camera* cam = camera()) {
        const float fov = cam->fieldOfView();
        const float h = static_cast<float>(Plat::Screen::height());
        if (fov != cameraFOV || h != screenHeight) {
            cameraFOV = fov;
            screenHeight = h;
            linesScalePending = true;
        }
    }
    if (linesScalePending) UpdateLinesScale();
}

void SphereGrid::OnEnable() { WidthCheck(); }

void SphereGrid::LateUpdate()
{
    // Lines that AfterUpdates marks as pending are then created and widened in the same frame.
    AfterUpdates();
    WidthCheck();
}

}  // namespace CaelixControl
