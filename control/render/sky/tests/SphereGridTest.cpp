// Strip meshes of the sphere grid: segment and vertex counts, the quads'
// corners and width, the width following the field of view and the screen
// height (once per change), layers and the immediate clearing of strips.

#include <gtest/gtest.h>

#include "control/render/sky/SphereGrid.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

#include <cmath>
#include <memory>

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

// Builds polylines on the unit circle and checks them first as bare LineMesh records, then as the
// strips of a SphereGrid in a scene. A polyline takes its points first and gets its side
// directions and mesh from Finalize; only the width changes after that. In the scene, lines are
// put into the grid, linesCreatePending is raised, and the next Step creates one child object per
// line and fits the widths to the camera.
SphereGrid::LineMeshRef Circle(const char* name, int points, bool closed)
{
    auto line = std::make_shared<SphereGrid::LineMesh>(name);
    for (int k = 0; k < points; ++k) {
        // Dividing by the point count is harmless for an empty line, as the loop body then never
        // runs.
        const float t = 2.0f * 3.14159265f * static_cast<float>(k) / static_cast<float>(points);
        line->AddPoint({std::sin(t), 0.0f, std::cos(t)});
    }
    // The first point isn't added again at the end: closing the ring is left to Finalize, which
    // adds the segment from last to first.
    line->Finalize(closed);
    return line;
}

TEST(ControlSphereGridStrip, SegmentsVerticesAndTrianglesFollowThePolyline)
{
    struct Case {
        int points;
        bool closed;
        int segments;
    };
    // An open line of n points has n - 1 segments and a closed one n, but fewer than two points
    // give none even when closed. Ten open points give 9 segments, 36 vertices and 54 indices.
    const Case cases[] = {{48, true, 48}, {10, false, 9}, {10, true, 10}, {2, false, 1}, {1, false, 0}, {1, true, 0},
                          {0, true, 0}};
    for (const Case& c : cases) {
        const auto line = Circle("L", c.points, c.closed);
        const std::string what = std::to_string(c.points) + (c.closed ? " closed" : " open");
        EXPECT_EQ(line->lineNormals.size(), static_cast<std::size_t>(c.segments)) << what;
        EXPECT_EQ(line->mesh->vertexCount(), static_cast<std::size_t>(4 * c.segments)) << what;
        EXPECT_EQ(line->mesh->triangles().size(), static_cast<std::size_t>(6 * c.segments)) << what;
        EXPECT_EQ(line->mesh->uv().size(), static_cast<std::size_t>(4 * c.segments)) << what;
        EXPECT_EQ(line->lineScale, 1.0f) << what;  // built at width 1
    }
}

TEST(ControlSphereGridStrip, QuadsStraddleTheSegmentSidewaysByTheWidth)
{
    const auto line = Circle("Ring", 48, true);
    line->UpdateLineWidth(0.01f);
    const auto& v = line->mesh->vertices();
    const auto& idx = line->mesh->triangles();
    const auto& uv = line->mesh->uv();
    // The closing segment (47) runs from the last point back to the first.
    for (int i : {0, 47}) {
        const auto s = static_cast<std::size_t>(i);
        const Plat::Vector3 a = line->points[s];
        // The modulo wraps the closing segment: for 47 the end point is (47 + 1) % 48 = 0.
        const Plat::Vector3 b = line->points[(s + 1) % 48];
        const Plat::Vector3 n = line->lineNormals[s];
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
        // The side direction is perpendicular to both end points, so the quad shows its full width
        // to an eye at the centre of the sphere.
        EXPECT_NEAR(Plat::Vector3::Dot(n, a), 0.0f, 1e-5f);
        EXPECT_NEAR(Plat::Vector3::Dot(n, b), 0.0f, 1e-5f);
        // Vertices 0 and 1 of a quad straddle the start of the segment and 2 and 3 its end, each
        // pair one full width apart.
        EXPECT_NEAR((v[4 * s] - v[4 * s + 1]).magnitude(), 0.01f, 1e-5f);
        EXPECT_NEAR(((v[4 * s + 2] + v[4 * s + 3]) * 0.5f - b).magnitude(), 0.0f, 1e-5f);
        const std::uint32_t q = static_cast<std::uint32_t>(4 * i);
        // Two triangles share the edge from q + 1 to q + 2. Segment 47 starts at vertex 188 and
        // gives 188, 189, 190 and 189, 191, 190.
        const std::uint32_t want[6] = {q, q + 1, q + 2, q + 1, q + 3, q + 2};
        for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(idx[6 * s + k], want[k]);
        // The first texture coordinate runs along the segment, the second across the strip.
        EXPECT_EQ(uv[4 * s + 0], Plat::Vector2(0.0f, 1.0f));
        EXPECT_EQ(uv[4 * s + 1], Plat::Vector2(0.0f, 0.0f));
        EXPECT_EQ(uv[4 * s + 2], Plat::Vector2(1.0f, 1.0f));
        EXPECT_EQ(uv[4 * s + 3], Plat::Vector2(1.0f, 0.0f));
    }
    // Equal or opposite points give a zero side direction, never NaN.
    SphereGrid::LineMesh flat("Flat");
    // Three points give one segment of equal ends and one of opposite ends; neither pair spans a
    // plane to take a side direction from.
    flat.AddPoint({0.0f, 1.0f, 0.0f});
    flat.AddPoint({0.0f, 1.0f, 0.0f});
    flat.AddPoint({0.0f, -1.0f, 0.0f});
    flat.Finalize(false);
    for (const Plat::Vector3& n : flat.lineNormals) EXPECT_EQ(n, Plat::Vector3::zero);
    // The sum is finite only if no component is NaN or infinite, so one check covers all three.
    for (const Plat::Vector3& p : flat.mesh->vertices()) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
}

// A grid of one closed and one open line before the rig's camera, on a 640 by 480 screen. The
// resolution is static, so the destructor puts the default back for later tests.
struct GridScene {
    explicit GridScene(Plat::Testing::TestHost& host) : rig(host)
    {
        Plat::Screen::SetResolution(640, 480);
        object = rig.Object(host, "Grid", CameraRig::kLayerA);
        grid = object->AddComponent<SphereGrid>();
        grid->lines = {Circle("A", 48, true), Circle("B", 10, false)};
        grid->linesCreatePending = true;
    }
    ~GridScene() { Plat::Screen::SetResolution(Plat::Screen::kDefaultWidth, Plat::Screen::kDefaultHeight); }
    // The full width in local units that makes `px` pixels at distance 1.
    static float WidthFor(float px, float fovDeg, float screenH)
    {
        // The view at distance 1 is 2 * tan(fov / 2) high, and dividing by 360 instead of 180
        // halves the angle. For 1.5 pixels at 60 degrees and height 480: 1.5 * 2 * 0.57735 / 480 =
        // 0.00361.
        return px * 2.0f * std::tan(fovDeg * 3.14159265f / 360.0f) / screenH;
    }
    CameraRig rig;
    Plat::SceneObject* object = nullptr;
    SphereGrid* grid = nullptr;
};

TEST(ControlSphereGrid, StripsKeepTheirPixelWidthThroughZoomAndScreenChanges)
{
    Plat::Testing::TestHost host;
    GridScene s(host);
    host.Step(1);
    ASSERT_EQ(s.grid->lineObjects.size(), 2u);
    EXPECT_EQ(s.object->childCount(), 2u);
    EXPECT_FALSE(s.grid->linesCreatePending);
    EXPECT_EQ(s.object->GetChild(0)->name, "A");
    EXPECT_EQ(s.object->GetChild(0)->layer(), CameraRig::kLayerA);
    EXPECT_NEAR(s.grid->lines[0]->lineScale, GridScene::WidthFor(1.5f, 60.0f, 480.0f), 1e-7f);

    // Still: a tampered width stays, so nothing was rewritten.
    s.grid->lines[1]->lineScale = 0.125f;
    host.Step(2);
    // 0.125 is exact in binary and far from any real width here, so an equal compare shows whether
    // the grid wrote to it.
    EXPECT_EQ(s.grid->lines[1]->lineScale, 0.125f);

    struct Case {
        const char* what;
        void (*change)(GridScene&);
        float fov, height;
    };
    // The cases build on each other: the turned screen still has the 20-degree view of the first
    // row, and the last row keeps the height of 640.
    const Case cases[] = {
        {"zoomed in", [](GridScene& g) { g.rig.a->fieldOfView(20.0f); }, 20.0f, 480.0f},
        {"screen turned", [](GridScene&) { Plat::Screen::SetResolution(480, 640); }, 20.0f, 640.0f},
        {"wider lines with the next change", [](GridScene& g) {
             // The new pixel width is applied along with the changed field of view: 3 * 2 *
             // tan(22.5 degrees) / 640 = 0.00388.
             g.grid->lineWidth = 3.0f;
             g.rig.a->fieldOfView(45.0f);
         }, 45.0f, 640.0f},
    };
    for (const Case& c : cases) {
        c.change(s);
        host.Step(1);
        const float want = GridScene::WidthFor(s.grid->lineWidth, c.fov, c.height);
        for (const auto& line : s.grid->lines) EXPECT_NEAR(line->lineScale, want, 1e-7f) << c.what;
        // The marker is planted after the update has been checked; if it survives another frame,
        // the widths were written once for the change and not per frame.
        s.grid->lines[0]->lineScale = 0.125f;
        host.Step(1);
        EXPECT_EQ(s.grid->lines[0]->lineScale, 0.125f) << "a second frame after " << c.what;
    }
}

TEST(ControlSphereGrid, LayersMoveTogetherAndClearingDestroysStripsAtOnce)
{
    Plat::Testing::TestHost host;
    GridScene s(host);
    host.Step(1);
    ASSERT_EQ(s.grid->lineObjects.size(), 2u);

    // Setting the layer the grid already has must leave the strips on it too.
    s.grid->SetLayer(CameraRig::kLayerA);
    EXPECT_EQ(s.object->GetChild(1)->layer(), CameraRig::kLayerA);
    s.grid->SetLayer(CameraRig::kLayerB);
    EXPECT_EQ(s.object->layer(), CameraRig::kLayerB);
    for (std::size_t i = 0; i < s.object->childCount(); ++i)
        EXPECT_EQ(s.object->GetChild(i)->layer(), CameraRig::kLayerB);

    // A shared reference, taken before the clearing, keeps the record alive once the grid has
    // dropped it.
    const auto kept = s.grid->lines[0];
    s.grid->ClearLines();
    EXPECT_EQ(s.object->childCount(), 0u);  // within the same frame
    EXPECT_TRUE(s.grid->lines.empty());
    EXPECT_TRUE(s.grid->lineObjects.empty());
    EXPECT_EQ(kept->mesh->vertexCount(), 192u);  // the dropped record keeps its mesh

    // A new fill replaces the set.
    s.grid->lines = {kept};
    // Called directly, CreateLines needs neither the pending flag nor a Step: the child is there
    // at once.
    s.grid->CreateLines();
    EXPECT_EQ(s.object->childCount(), 1u);
    host.Step(1);
    // The rebuilt strip takes the grid's present layer, not the one it was first created on.
    EXPECT_EQ(s.object->GetChild(0)->layer(), CameraRig::kLayerB);
}

// Building strips doesn't depend on a camera, only fitting their width does: with no rig the strip
// appears and keeps the width of 1 it was built with.
TEST(ControlSphereGrid, WithoutACameraTheWidthsWait)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* object = host.scene().CreateObject("Lonely");
    auto* grid = object->AddComponent<SphereGrid>();
    grid->lines = {Circle("A", 48, true)};
    grid->linesCreatePending = true;
    host.Step(2);
    EXPECT_EQ(grid->lineObjects.size(), 1u);
    EXPECT_EQ(grid->lines[0]->lineScale, 1.0f);
    // A zero field of view gives no pixel size: nothing divides by it.
    grid->cameraFOV = 0.0f;
    grid->UpdateLinesScale();
    EXPECT_EQ(grid->lines[0]->lineScale, 1.0f);
}

}  // namespace
