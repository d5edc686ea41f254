#pragma once
// CaelixControl::SphereGrid: lines on a sphere of radius 1 around the
// viewer (the night-sky grids, the far constellation figures) drawn as
// ordinary meshes: each polyline (LineMesh) becomes one strip of flat quads,
// one quad per segment, widened sideways along the normal of the segment's
// great-circle plane, and hangs on its own child object (LineObject) with a
// mesh renderer. Seen from the sphere's centre a quad width of
// lineWidth / (screen pixels of a unit quad at distance 1) is lineWidth
// pixels, so the grid rewrites the vertices whenever the camera's field of
// view or the screen height changes, and does nothing else per frame.
//
// The main front end's sky lines (render/SphereLines) build the same kind of
// strips, but they live in the main renderer's library, which the Control
// front end does not stand on, and their quads use a different corner order
// and winding; the strip geometry here is its own (SphereGridStrip below).
//
// The grid owns its records, their meshes and its strip objects; ClearLines
// destroys the strip objects at once and only drops the records (a subclass
// may keep them cached). Main thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace CaelixControl {

// The strip geometry of one polyline on the sphere, as free functions so the
// records and the tests share one form.
struct SphereGridStrip {
    // Segments of a polyline: points - 1, plus 1 when closed; 0 below two
    // points (a lone point has no closing segment either).
    static int SegmentCount(std::size_t pointCount, bool continuous);
    // One side direction per segment: the normalised cross product of its
    // start and end (zero when they are equal or opposite).
    static void SideNormals(std::span<const Plat::Vector3> points, bool continuous,
                            std::vector<Plat::Vector3>& lineNormals);
    // Four corners a segment: its indices (4i, 4i+1, 4i+2), (4i+1, 4i+3, 4i+2)
    // and texture coordinates (0,1), (0,0), (1,1), (1,0).
    static void Topology(int segments, std::vector<std::uint32_t>& indices, std::vector<Plat::Vector2>& uv);
    // Corners of every segment for a full width `scale`: start + N h,
    // start - N h, end + N h, end - N h with h = scale / 2. `vertices` is
    // resized to four per side direction.
    static void Vertices(std::span<const Plat::Vector3> points, std::span<const Plat::Vector3> lineNormals,
                         float scale, std::vector<Plat::Vector3>& vertices);
};

class SphereGrid : public ObjectViewUpdater {
public:
    // One polyline and its strip mesh.
    struct LineMesh {
        explicit LineMesh(std::string lineName = {}) : name(std::move(lineName)) {}

        std::vector<Plat::Vector3> points;
        std::vector<Plat::Vector3> lineNormals;
        bool continuous = false;
        std::string name;
        Plat::MeshRef mesh;
        // The full quad width (local units) the vertices were last built for.
        float lineScale = 0.0f;

        void AddPoint(const Plat::Vector3& point) { points.push_back(point); }
        // Stores the closure and builds the mesh.
        void Finalize(bool isContinuous);
        // Side directions, triangles and texture coordinates once, the
        // vertices at width 1, then bounds and normals.
        void CreateMesh();
        // Rewrites the vertices for a new full width; nothing when it is the
        // stored one.
        void UpdateLineWidth(float scale);

    private:
        std::vector<Plat::Vector3> vertices_;
    };
    using LineMeshRef = std::shared_ptr<LineMesh>;

    // The component of a strip's child object.
    class LineObject : public Plat::Component {
    public:
        LineMeshRef line;
        // The renderer that draws the strip (its material may be changed).
        Plat::Ref<Plat::MeshRenderer> renderer;
        // Stores the record, names the object after it, shows its mesh with
        // `material` (both shared).
        void CreateLine(const LineMeshRef& record, Plat::MaterialHandle material);
    };

    SphereGrid() = default;
    ~SphereGrid() override = default;

    float lineWidth = 1.5f;
    Plat::MaterialHandle material;
    std::vector<LineMeshRef> lines;
    std::vector<Plat::Ref<LineObject>> lineObjects;
    float cameraFOV = 0.0f;
    float screenHeight = 0.0f;
    bool linesScalePending = false;
    bool linesCreatePending = false;

    // Empties `lines` and destroys every strip object at once.
    virtual void ClearLines();
    // One strip object per record of `lines`; the widths follow.
    virtual void CreateLines();
    LineObject* CreateLineObject(const LineMeshRef& record);
    // Widths for `cameraFOV` and the current screen height (nothing when a
    // unit quad has no pixel size there).
    void UpdateLinesScale();
    // Moves the grid and every strip object to `layer` when it differs.
    void SetLayer(int layer);

    // Creates pending lines and re-widens on a field of view or screen
    // height change (run on enable and after each frame's updates).
    void WidthCheck();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    // Destroys every strip object at once and empties `lineObjects`.
    void DestroyLineObjects();
};

}  // namespace CaelixControl
