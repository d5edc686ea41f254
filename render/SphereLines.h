#pragma once
// Lines on the unit sphere around the camera (sky grids, constellation
// figures and boundaries), kept at a constant width in screen pixels.
//
// Each line is a LineMeshObject on its own child scene object of the owner:
// one mesh of flat quads, one quad per segment (the chord between two
// points), widened sideways along the normal of the segment's great-circle
// plane by the line's scale (local units). Seen from the sphere's centre a
// scale of lineWidth * 2 * tan(fov / 2) / screenHeight is lineWidth pixels,
// so the owners rewrite the quads in place whenever the field of view, the
// screen height, the density factor or the requested width changes. Only
// the vertex positions change then; the mesh keeps its size, and its
// normals stay those computed from the triangles at width 1, and a width
// change sends the positions alone to the device.
//
// Two owners share the line objects: SphereLines, a plain component driven
// once per frame by its owner (the sky grids), and SphereLinesElement, an
// element that the view places and layers (the constellation lines).
//
// Materials are not owned by the lines: a line's renderer shares the
// material its owner gives it, and SetColor tints that shared material
// ("_TintColor"), so every line drawn with it changes. Without a graphics
// device nothing is drawn but points, normals and vertices are still kept.
// Main thread only.

#include "engine/Element.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Plat {
class GfxDevice;
class MeshRenderer;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class View;

// Shared helpers of both owners: the tint property and the scale that makes
// `lineWidth` pixels at distance 1 from the camera.
struct SphereLineWidth {
    // Tangent of 30 degrees: half of a 60-degree field of view.
    static constexpr float kTan60 = 0.57735026f;
    // lineWidth * 2 * tan / screenHeight * dpiScale; 0 for a screen height
    // that is not positive.
    static float Scale(float lineWidth, float tan, float screenHeight, float dpiScale);
    // The "_TintColor" property id.
    static int TintColorID();
    // Sets "_TintColor" of `material` to (r, g, b, a * opacity * the sky
    // lines' fade) on the current device (nothing without one or without
    // a material).
    static void SetTint(Plat::MaterialHandle material, const Plat::Color& color, float opacity);
    // The share of their light the sky's lines keep: less under the day sky
    // and, seen from out in space, less than the orbits' paths have (1 in
    // the night sky at night); the view settings set it each frame and the
    // line sets tint themselves again when it changes.
    static float& skyLinesFade();
    // A new line material ("Unlit/Tint", white tint) on the current device;
    // none without a device.
    static Plat::MaterialHandle CreateMaterial();
};

// The quads of one line, shared by the line objects and the model lines:
// one per segment (k - 1 of k points, plus 1 when closed), four vertices
// each (the segment's start and end, each moved by plus and minus half the
// width along the side direction), two triangles (2, 3, 1) and (2, 1, 0)
// of its four, u along the segment and v across it.
struct SphereLineQuads {
    // The side directions (the unit normal of each segment's great-circle
    // plane; zero for equal or opposite points), the quads' indices and
    // texture coordinates, and room for their vertices (zero).
    static void Build(std::span<const Plat::Vector3> points, bool continuous, std::vector<Plat::Vector3>& lineNormals,
                      std::vector<Plat::Vector3>& vertices, std::vector<std::uint32_t>& indices,
                      std::vector<Plat::Vector2>& uv);
    // The vertices of the quads for a full width `lineScale` (nothing when
    // their count is not four per side direction).
    static void WriteVertices(std::span<const Plat::Vector3> points, std::span<const Plat::Vector3> lineNormals,
                              float lineScale, std::vector<Plat::Vector3>& vertices);
};

class SphereLines : public Plat::Component {
public:
    // One line: its points, its per-segment side directions and its mesh.
    class LineMeshObject : public Plat::Component {
    public:
        LineMeshObject() = default;
        ~LineMeshObject() override;

        Plat::Ref<Plat::MeshRenderer> meshRenderer;
        // Points in the owner's local space, normally unit vectors.
        std::vector<Plat::Vector3> points;
        // One unit side direction per segment (zero for a segment whose
        // points are equal or opposite).
        std::vector<Plat::Vector3> lineNormals;
        bool continuous = false;
        // Full quad width last written into the vertices (local units).
        float lineScale = 0.0f;

        // The line's mesh (none without a device).
        Plat::MeshHandle mesh() const { return mesh_; }
        // The mesh contents as last written.
        const Plat::MeshData& meshData() const { return data_; }

        // Adds the renderer when missing, makes the empty mesh and sets the
        // renderer's material.
        void Init(Plat::MaterialHandle material);
        // Sets the renderer's material only when it differs.
        void SetMaterial(Plat::MaterialHandle material);
        Plat::MaterialHandle material() const;
        // "_TintColor" of the shared material := (r, g, b, a * opacity).
        void SetColor(const Plat::Color& color, float opacity);
        void AddPoint(const Plat::Vector3& point) { points.push_back(point); }
        // Stores the closure and builds the mesh at width 1, with its normals
        // from the triangles.
        void Finalize(bool isContinuous);
        void SetPointsAndFinalize(std::span<const Plat::Vector3> newPoints, bool isContinuous);
        // Rewrites the vertex positions for a new full width; nothing when
        // the width is the stored one.
        void UpdateLineWidth(float newLineScale);

        // Segments of k points: k - 1, plus 1 when closed; 0 below 2 points.
        static int SegmentCount(std::size_t pointCount, bool isContinuous);

    protected:
        void OnDestroy() override;

    private:
        void BuildMesh();
        void ReleaseMesh();
        void WriteVertices();
        void Upload();

        Plat::MeshData data_;
        Plat::MeshHandle mesh_;
        Plat::GfxDevice* device_ = nullptr;
    };

    SphereLines();

    Plat::Ref<View> view;
    float fov = 60.0f;
    float tan = SphereLineWidth::kTan60;
    float screenHeight = 0.0f;
    // Template material, read by subclasses only.
    Plat::MaterialHandle material;
    float lineWidth = 2.5f;
    float lineWidthLast = 0.0f;
    Plat::Color colorMobile{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::Color colorDesktop{1.0f, 1.0f, 1.0f, 1.0f};
    float opacity = 1.0f;
    bool lineWidthPending = false;
    std::vector<Plat::Ref<LineMeshObject>> lines;

    const Plat::Color& color() const { return colorMobile; }

    virtual void CreateLines();
    virtual void ClearLines();
    virtual LineMeshObject* AddLine(const std::string& name, Plat::MaterialHandle lineMaterial);
    virtual void UpdateColor();

    LineMeshObject* AddLine(const std::string& name, Plat::MaterialHandle lineMaterial,
                            std::span<const Plat::Vector3> points, bool continuous);
    LineMeshObject* AddLine(const std::string& name, Plat::MaterialHandle lineMaterial, const Plat::Color& lineColor,
                            float lineOpacity);

    // Render layer of the owner's object and of every line's object.
    void SetLayer(int layer);
    // Once per frame from the owner: recomputes the widths when the camera's
    // tangent or the screen height changed, or a recomputation is pending.
    void UpdateLineWidth(View& view);
    // The widths for the stored tangent and screen height (and the stored
    // view's density factor).
    void RecomputeLineWidths();

protected:
    void LateUpdate() override;
};

// Creates the line objects of both owners: a child object `name` of `owner`
// on its layer, at identity placement, with a LineMeshObject initialised
// with `material`.
SphereLines::LineMeshObject* CreateSphereLine(Plat::SceneObject& owner, const std::string& name,
                                              Plat::MaterialHandle material);
// Destroys at once the objects of the lines that still exist, last first,
// and empties the list.
void DestroySphereLines(std::vector<Plat::Ref<SphereLines::LineMeshObject>>& lines);

class SphereLinesElement : public Element {
public:
    SphereLinesElement();

    Plat::MaterialHandle material;
    float opacity = 1.0f;
    float lineWidth = 2.5f;
    float lineWidthLast = 0.0f;
    float lineDPIScreenScaleLast = 0.0f;
    Plat::Color colorMobile{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::Color colorDesktop{1.0f, 1.0f, 1.0f, 1.0f};
    float tan = SphereLineWidth::kTan60;
    float screenHeight = 0.0f;
    bool lineWidthPending = false;
    std::vector<Plat::Ref<SphereLines::LineMeshObject>> lines;

    const Plat::Color& color() const { return colorMobile; }

    void FinalizeView_Layer() override;
    void FinalizeView_Transform() override;

    virtual void CreateLines();
    virtual void ClearLines();
    virtual SphereLines::LineMeshObject* AddLine(const std::string& name, Plat::MaterialHandle lineMaterial);
    virtual void UpdateColor();

    SphereLines::LineMeshObject* AddLine(const std::string& name, Plat::MaterialHandle lineMaterial,
                                         std::span<const Plat::Vector3> points, bool continuous);
    SphereLines::LineMeshObject* AddLine(const std::string& name, Plat::MaterialHandle lineMaterial,
                                         const Plat::Color& lineColor, float lineOpacity);

    // The width check of the transform step for a camera tangent, screen
    // height and density factor.
    void UpdateLineWidth(float cameraTan, float currentScreenHeight, float dpiScale);
};

// A square of four chords through up, right, down and left: a scene fixture.
class TestSphereLines : public SphereLines {
public:
    void CreateLines() override;
};

}  // namespace Caelix
