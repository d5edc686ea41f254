/*
 * Turns lists of points into flat quads whose width is recalculated from the camera, and manages
 * the objects that carry them. A line is initialised with a material, given its points and
 * finalized, which builds its mesh at width 1; a later width pass by its owner brings it to the
 * wanted size. SphereLines is driven by explicit calls with a view and by its own LateUpdate,
 * while SphereLinesElement checks its widths in the view's transform step. Both remember the
 * inputs of the last pass, so that an unchanged frame rewrites no vertices.
 */
#include "render/SphereLines.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshNormals.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"

#include <cmath>
#include <cstdint>

namespace Caelix {

// ---- SphereLineWidth -------------------------------------------------------

float SphereLineWidth::Scale(float lineWidth, float tan, float screenHeight, float dpiScale)
{
    // Written as a negated comparison so that a NaN height also gives 0. For 2.5 pixels, a tangent
    // of 0.57735, a height of 1080 and a density factor of 1, the divisor below is about 0.866 *
    // 1080 = 935.3 and the result about 0.00267.
    if (!(screenHeight > 0.0f)) return 0.0f;
    return lineWidth / ((1.0f / (2.0f * tan)) * screenHeight) * dpiScale;
}

int SphereLineWidth::TintColorID()
{
    static const int id = Plat::Shader::PropertyToID("_TintColor");
    return id;
}

void SphereLineWidth::SetTint(Plat::MaterialHandle material, const Plat::Color& color, float opacity)
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device || !material) return;
    // The three factors multiply: a colour alpha of 0.8, an opacity of 0.5 and a fade of 0.5 give
    // 0.2. The fade is read at this moment, so changing it has no effect on a material until that
    // material is tinted again.
    device->SetColor(material, TintColorID(),
                     Plat::Color(color.r, color.g, color.b, color.a * opacity * skyLinesFade()));
}

float& SphereLineWidth::skyLinesFade()
{
    // One value shared by all callers; the reference returned is how it is both read and set.
    static float fade = 1.0f;
    return fade;
}

Plat::MaterialHandle SphereLineWidth::CreateMaterial()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return {};
    Plat::MaterialHandle m = device->CreateMaterial(Plat::BuiltinShaders::kUnlitTint);
    SetTint(m, Plat::Color(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
    return m;
}

// ---- SphereLineQuads ------------------------------------------------------

void SphereLineQuads::Build(std::span<const Plat::Vector3> points, bool continuous,
                            std::vector<Plat::Vector3>& lineNormals, std::vector<Plat::Vector3>& vertices,
                            std::vector<std::uint32_t>& indices, std::vector<Plat::Vector2>& uv)
{
    // Four points closed give 4 segments, 16 vertices and 24 indices; the same points left open
    // give 3 segments, 12 vertices and 18 indices.
    const int n = SphereLines::LineMeshObject::SegmentCount(points.size(), continuous);
    const std::size_t k = points.size();
    const std::size_t quads = static_cast<std::size_t>(n);
    lineNormals.resize(quads);
    for (std::size_t a = 0; a < quads; ++a) {
        // The index wraps to 0 only for the closing segment; in an open line the last segment ends
        // at point k - 1.
        const std::size_t b = a + 1 < k ? a + 1 : 0;
        lineNormals[a] = Plat::Vector3::Normalize(Plat::Vector3::Cross(points[a], points[b]));
    }
    // Only makes room. WriteVertices has to run afterwards, and it relies on this exact count of
    // four per segment.
    vertices.assign(quads * 4, Plat::Vector3{});
    uv.resize(quads * 4);
    indices.resize(quads * 6);
    for (std::size_t i = 0; i < quads; ++i) {
        const std::uint32_t v = static_cast<std::uint32_t>(4 * i);
        uv[4 * i] = {0.0f, 1.0f};
        uv[4 * i + 1] = {0.0f, 0.0f};
        uv[4 * i + 2] = {1.0f, 1.0f};
        uv[4 * i + 3] = {1.0f, 0.0f};
        // The corners are 0 and 1 at the segment's start and 2 and 3 at its end, the even ones on
        // the plus side. The second quad has v = 4 and so gets the indices 6, 7, 5, 6, 5, 4. This
        // order has to match the order in which WriteVertices stores the corners.
        const std::uint32_t tri[6] = {v + 2, v + 3, v + 1, v + 2, v + 1, v};
        for (std::size_t t = 0; t < 6; ++t) indices[6 * i + t] = tri[t];
    }
}

void SphereLineQuads::WriteVertices(std::span<const Plat::Vector3> points, std::span<const Plat::Vector3> lineNormals,
                                    float lineScale, std::vector<Plat::Vector3>& vertices)
{
    // The count comes from the side directions and not from the points, so points added since the
    // last Build get no quads until the line is finalized again.
    const std::size_t quads = lineNormals.size();
    const std::size_t k = points.size();
    if (vertices.size() != quads * 4) return;
    const float half = 0.5f * lineScale;
    for (std::size_t i = 0; i < quads; ++i) {
        const Plat::Vector3& p = points[i];
        const Plat::Vector3& q = points[i + 1 < k ? i + 1 : 0];
        // From (0, 1, 0) to (1, 0, 0) the side direction is (0, 0, -1); at width 1 the start
        // corners become (0, 1, -0.5) and (0, 1, 0.5).
        const Plat::Vector3 side = lineNormals[i] * half;
        vertices[4 * i] = p + side;
        vertices[4 * i + 1] = p - side;
        vertices[4 * i + 2] = q + side;
        vertices[4 * i + 3] = q - side;
    }
}

// ---- LineMeshObject --------------------------------------------------------

using LineMeshObject = SphereLines::LineMeshObject;

int LineMeshObject::SegmentCount(std::size_t pointCount, bool isContinuous)
{
    if (pointCount < 2) return 0;
    return static_cast<int>(pointCount) - 1 + (isContinuous ? 1 : 0);
}

void LineMeshObject::Init(Plat::MaterialHandle material)
{
    if (!meshRenderer) {
        meshRenderer = GetComponent<Plat::MeshRenderer>();
        if (!meshRenderer) meshRenderer = sceneObject().AddComponent<Plat::MeshRenderer>();
    }
    // Resets the contents kept in memory but not the points; an existing mesh handle is reused,
    // and its contents change with the next upload.
    data_ = {};
    if (!mesh_) {
        // The device is kept together with the mesh, because the handle is used only while that
        // same device is current.
        device_ = Plat::GfxDevice::Current();
        if (device_) mesh_ = device_->CreateMesh(data_);
    }
    meshRenderer->mesh = mesh_;
    meshRenderer->material = material;
}

void LineMeshObject::SetMaterial(Plat::MaterialHandle material)
{
    if (meshRenderer && meshRenderer->material != material) meshRenderer->material = material;
}

Plat::MaterialHandle LineMeshObject::material() const
{
    return meshRenderer ? meshRenderer->material : Plat::MaterialHandle{};
}

void LineMeshObject::SetColor(const Plat::Color& color, float opacity)
{
    SphereLineWidth::SetTint(material(), color, opacity);
}

void LineMeshObject::Finalize(bool isContinuous)
{
    continuous = isContinuous;
    BuildMesh();
}

void LineMeshObject::SetPointsAndFinalize(std::span<const Plat::Vector3> newPoints, bool isContinuous)
{
    // Appends to the points already there, so a second call lengthens the line instead of
    // replacing it.
    points.insert(points.end(), newPoints.begin(), newPoints.end());
    Finalize(isContinuous);
}

void LineMeshObject::BuildMesh()
{
    // The order matters: Build sizes the arrays, WriteVertices fills in real positions, and only
    // then can normals be taken from the triangles. The scale is left at 1, so the line stays one
    // unit wide until its owner runs a width pass.
    SphereLineQuads::Build(points, continuous, lineNormals, data_.vertices, data_.indices, data_.uv);
    data_.colors.clear();
    lineScale = 1.0f;
    WriteVertices();
    Plat::RecalculateNormals(data_);
    Upload();
}

void LineMeshObject::UpdateLineWidth(float newLineScale)
{
    // An exact comparison is enough, since the same inputs give the same scale again.
    if (newLineScale == lineScale) return;
    lineScale = newLineScale;
    WriteVertices();
    // Only the positions moved: they alone go to the device.
    if (mesh_ && device_ && device_ == Plat::GfxDevice::Current() && device_->UpdateMeshVertices(mesh_, data_.vertices))
        return;
    // Reached when the positions could not be sent on their own; the whole mesh is sent instead,
    // or nothing if the mesh or its device is not available. The vertices in memory are up to date
    // either way.
    Upload();
}

void LineMeshObject::WriteVertices() { SphereLineQuads::WriteVertices(points, lineNormals, lineScale, data_.vertices); }

void LineMeshObject::Upload()
{
    if (mesh_ && device_ && device_ == Plat::GfxDevice::Current()) device_->UpdateMesh(mesh_, data_);
}

LineMeshObject::~LineMeshObject() { ReleaseMesh(); }

void LineMeshObject::OnDestroy() { ReleaseMesh(); }

// Runs from both OnDestroy and the destructor. Emptying the handle at the end makes the second run
// harmless, and a mesh whose device is no longer current is forgotten without a destroy call.
void LineMeshObject::ReleaseMesh()
{
    if (mesh_ && device_ && device_ == Plat::GfxDevice::Current()) device_->DestroyMesh(mesh_);
    if (meshRenderer) meshRenderer->mesh = {};
    mesh_ = {};
}

// ---- Shared line making ----------------------------------------------------

SphereLines::LineMeshObject* CreateSphereLine(Plat::SceneObject& owner, const std::string& name,
                                              Plat::MaterialHandle material)
{
    Plat::SceneObject* node = Plat::SceneObject::Create(name, &owner);
    node->layer(owner.layer());
    auto* line = node->AddComponent<SphereLines::LineMeshObject>();
    line->Init(material);
    return line;
}

void DestroySphereLines(std::vector<Plat::Ref<SphereLines::LineMeshObject>>& lines)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (*it) Plat::Object::DestroyImmediate(&(*it)->sceneObject());
    }
    lines.clear();
}

// ---- SphereLines -----------------------------------------------------------

SphereLines::SphereLines() = default;

// Adds no lines itself. Marking the widths as pending makes the next UpdateLineWidth run even if
// the camera and screen are unchanged, which new lines need because they start at width 1.
// Overrides should keep this call.
void SphereLines::CreateLines() { lineWidthPending = true; }

void SphereLines::ClearLines()
{
    DestroySphereLines(lines);
    fov = 60.0f;
    tan = SphereLineWidth::kTan60;
    // A height of 0 differs from that of any real screen, so the next UpdateLineWidth recomputes.
    screenHeight = 0.0f;
}

SphereLines::LineMeshObject* SphereLines::AddLine(const std::string& name, Plat::MaterialHandle lineMaterial)
{
    LineMeshObject* line = CreateSphereLine(sceneObject(), name, lineMaterial);
    lines.emplace_back(line);
    return line;
}

SphereLines::LineMeshObject* SphereLines::AddLine(const std::string& name, Plat::MaterialHandle lineMaterial,
                                                  std::span<const Plat::Vector3> points, bool continuous)
{
    // Goes through the virtual two-argument AddLine, so a subclass that overrides it also affects
    // this overload and the coloured one.
    LineMeshObject* line = AddLine(name, lineMaterial);
    line->SetPointsAndFinalize(points, continuous);
    return line;
}

SphereLines::LineMeshObject* SphereLines::AddLine(const std::string& name, Plat::MaterialHandle lineMaterial,
                                                  const Plat::Color& lineColor, float lineOpacity)
{
    LineMeshObject* line = AddLine(name, lineMaterial);
    line->SetColor(lineColor, lineOpacity);
    return line;
}

void SphereLines::SetLayer(int layer)
{
    sceneObject().layer(layer);
    for (auto& line : lines)
        if (line) line->sceneObject().layer(layer);
}

void SphereLines::UpdateColor()
{
    for (auto& line : lines)
        if (line) line->SetColor(colorMobile, opacity);
}

void SphereLines::UpdateLineWidth(View& v)
{
    const float h = static_cast<float>(Plat::Screen::height());
    const View::Camera& cam = v.camera();
    // A changed lineWidth is not tested here; LateUpdate compares it with the last one used.
    if (tan == cam.tan && screenHeight == h && !lineWidthPending) return;
    view = &v;
    fov = cam.fov;
    tan = cam.tan;
    screenHeight = h;
    RecomputeLineWidths();
}

void SphereLines::RecomputeLineWidths()
{
    lineWidthPending = false;
    lineWidthLast = lineWidth;
    const float dpi = view ? view->lineDPIScreenScale : 1.0f;
    // Before the first UpdateLineWidth the stored height is 0, so the scale is 0 and the quads
    // collapse to nothing instead of showing one unit wide.
    const float scale = SphereLineWidth::Scale(lineWidth, tan, screenHeight, dpi);
    for (auto& line : lines)
        if (line) line->UpdateLineWidth(scale);
}

void SphereLines::LateUpdate()
{
    // lineWidthLast starts at 0, so with the default width of 2.5 the first LateUpdate recomputes.
    if (lineWidth != lineWidthLast) RecomputeLineWidths();
}

// ---- SphereLinesElement ----------------------------------------------------

SphereLinesElement::SphereLinesElement() = default;

void SphereLinesElement::CreateLines() { lineWidthPending = true; }

void SphereLinesElement::ClearLines()
{
    DestroySphereLines(lines);
    tan = SphereLineWidth::kTan60;
    screenHeight = 0.0f;
}

SphereLines::LineMeshObject* SphereLinesElement::AddLine(const std::string& name, Plat::MaterialHandle lineMaterial)
{
    SphereLines::LineMeshObject* line = CreateSphereLine(sceneObject(), name, lineMaterial);
    lines.emplace_back(line);
    return line;
}

SphereLines::LineMeshObject* SphereLinesElement::AddLine(const std::string& name, Plat::MaterialHandle lineMaterial,
                                                         std::span<const Plat::Vector3> points, bool continuous)
{
    SphereLines::LineMeshObject* line = AddLine(name, lineMaterial);
    line->SetPointsAndFinalize(points, continuous);
    return line;
}

SphereLines::LineMeshObject* SphereLinesElement::AddLine(const std::string& name, Plat::MaterialHandle lineMaterial,
                                                         const Plat::Color& lineColor, float lineOpacity)
{
    SphereLines::LineMeshObject* line = AddLine(name, lineMaterial);
    line->SetColor(lineColor, lineOpacity);
    return line;
}

void SphereLinesElement::UpdateColor()
{
    for (auto& line : lines)
        if (line) line->SetColor(colorMobile, opacity);
}

void SphereLinesElement::FinalizeView_Layer()
{
    // Without a group there is no layer to take, and the objects keep the one they have.
    if (!viewGroup) return;
    const int layer = viewGroup->layer;
    sceneObject().layer(layer);
    for (auto& line : lines)
        if (line) line->sceneObject().layer(layer);
}

void SphereLinesElement::FinalizeView_Transform()
{
    Element::FinalizeView_Transform();
    if (!view) return;
    // Checked at every transform step, since the field of view or the screen can change while the
    // element itself stays put.
    UpdateLineWidth(view->camera().tan, static_cast<float>(Plat::Screen::height()), view->lineDPIScreenScale);
}

void SphereLinesElement::UpdateLineWidth(float cameraTan, float currentScreenHeight, float dpiScale)
{
    // Any one changed input is enough to go on. All of them are stored below before the scale is
    // computed, so the next call with equal values returns here.
    if (!lineWidthPending && lineWidth == lineWidthLast && cameraTan == tan && currentScreenHeight == screenHeight &&
        dpiScale == lineDPIScreenScaleLast)
        return;
    lineWidthPending = false;
    lineWidthLast = lineWidth;
    lineDPIScreenScaleLast = dpiScale;
    tan = cameraTan;
    screenHeight = currentScreenHeight;
    const float scale = SphereLineWidth::Scale(lineWidth, tan, screenHeight, dpiScale);
    for (auto& line : lines)
        if (line) line->UpdateLineWidth(scale);
}

// ---- TestSphereLines -------------------------------------------------------

void TestSphereLines::CreateLines()
{
    // The base call marks the widths as pending; without it the square could stay one unit wide.
    SphereLines::CreateLines();
    LineMeshObject* line = SphereLines::AddLine("line", material);
    line->AddPoint({0.0f, 1.0f, 0.0f});
    line->AddPoint({1.0f, 0.0f, 0.0f});
    line->AddPoint({0.0f, -1.0f, 0.0f});
    line->AddPoint({-1.0f, 0.0f, 0.0f});
    // Closing adds the fourth chord, from (-1, 0, 0) back to (0, 1, 0). All four segments lie in
    // the plane z = 0 and share the side direction (0, 0, -1).
    line->Finalize(true);
}

}  // namespace Caelix
