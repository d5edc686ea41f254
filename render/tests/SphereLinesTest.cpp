// Lines on the unit sphere: the quad geometry of a line, the widths that
// keep a line's pixel width when the field of view or the screen changes,
// shared tint materials and clearing.

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "render/SphereLines.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Caelix {
namespace {

using Plat::Vector3;
using LineMeshObject = SphereLines::LineMeshObject;

// Radians in one degree.
constexpr float kDeg = 3.14159265358979f / 180.0f;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-6f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// One SphereLines owner and a view on a 1920 x 1080 screen. The resolution is global state that
// the line widths depend on, so SetUp fixes it and TearDown resets it for later tests.
class SphereLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        owner = Plat::SceneObject::Create("Grid");
        lines = owner->AddComponent<SphereLines>();
        lines->material = SphereLineWidth::CreateMaterial();
        Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
        view = viewObject->AddComponent<View>();
    }
    void TearDown() override
    {
        // The lines go before the material they draw with. The material was created by the
        // fixture, which therefore has to destroy it itself.
        lines->ClearLines();
        host.gfx().DestroyMaterial(lines->material);
        Plat::Screen::Reset();
    }

    void SetFov(float degrees)
    {
        // The camera keeps the angle and the tangent of half of it as separate fields, and both
        // must agree: 60 degrees goes with 0.57735. Widths are computed from the tangent, so
        // setting fov alone would leave them at the old zoom.
        view->camera().fov = degrees;
        view->camera().tan = std::tan(degrees * 0.5f * kDeg);
    }

    // Width on screen, in pixels, of the quad of segment `i` at its start,
    // seen from the centre with the view's camera looking at the point.
    float PixelWidth(const LineMeshObject& line, std::size_t i) const
    {
        const auto& v = line.meshData().vertices;
        // Vertices 4i and 4i + 1 are the two sides of the segment's start. That point is at
        // distance 1, where the screen's height spans 2 tan, so the chord over 2 tan is a fraction
        // of the rows: 0.002673 / 1.1547 x 1080 = 2.5 pixels.
        const float chord = (v[4 * i] - v[4 * i + 1]).magnitude();
        return chord / (2.0f * view->camera().tan) * static_cast<float>(Plat::Screen::height());
    }

    Plat::Testing::TestHost host;
    Plat::SceneObject* owner = nullptr;
    SphereLines* lines = nullptr;
    View* view = nullptr;
};

TEST_F(SphereLinesTest, OpenLineOfTwoPointsIsOneQuadWidenedAlongTheGreatCircleNormal)
{
    const std::vector<Vector3> pts{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};
    LineMeshObject* line = lines->AddLine("l", lines->material, pts, false);
    const Plat::MeshData& d = line->meshData();
    ASSERT_EQ(d.vertices.size(), 4u);
    ASSERT_EQ(d.indices.size(), 6u);
    ASSERT_EQ(d.uv.size(), 4u);
    // z x x = +y: the side direction of this segment; width 1 after building.
    ExpectNear(line->lineNormals[0], {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(line->lineScale, 1.0f);
    // Vertices are the end points moved by half the line scale along the side direction, first to
    // its positive side, then to its negative; with scale 1 that is 0.5 up and 0.5 down.
    ExpectNear(d.vertices[0], {0.0f, 0.5f, 1.0f});
    ExpectNear(d.vertices[1], {0.0f, -0.5f, 1.0f});
    ExpectNear(d.vertices[2], {1.0f, 0.5f, 0.0f});
    ExpectNear(d.vertices[3], {1.0f, -0.5f, 0.0f});
    // Two triangles share the edge from vertex 1 to vertex 2. Their winding sets the way they
    // face: for 2, 3, 1 the cross product of the edges is (-1, 0, -1), toward the centre, where
    // the viewer is.
    EXPECT_EQ(d.indices, (std::vector<std::uint32_t>{2, 3, 1, 2, 1, 0}));
    // The first texture coordinate runs along the segment from 0 to 1; the second goes across it,
    // 1 on the positive side and 0 on the other.
    EXPECT_EQ(d.uv[0], Plat::Vector2(0.0f, 1.0f));
    EXPECT_EQ(d.uv[1], Plat::Vector2(0.0f, 0.0f));
    EXPECT_EQ(d.uv[2], Plat::Vector2(1.0f, 1.0f));
    EXPECT_EQ(d.uv[3], Plat::Vector2(1.0f, 0.0f));
    std::size_t vertices = 0, indices = 0;
    ASSERT_TRUE(host.gfx().GetMeshCounts(line->mesh(), vertices, indices));
    EXPECT_EQ(vertices, 4u);
    EXPECT_EQ(indices, 6u);
    // Normals from the triangles: all four face the sphere's centre, across
    // the chord, and stay when the width changes.
    ASSERT_EQ(d.normals.size(), 4u);
    const Vector3 inward = Vector3{-1.0f, 0.0f, -1.0f}.normalized();
    for (const Vector3& n : d.normals) ExpectNear(n, inward, 1e-5f);
    const std::size_t wholeUpdates = host.gfx().MeshUpdateCount(line->mesh());
    line->UpdateLineWidth(0.25f);
    ExpectNear(d.vertices[0], {0.0f, 0.125f, 1.0f});
    ASSERT_EQ(d.normals.size(), 4u);
    ExpectNear(d.normals[2], inward, 1e-5f);
    // The width change sent the positions alone: no whole mesh (indices,
    // texture coordinates, normals) went to the device again.
    EXPECT_EQ(host.gfx().MeshVertexUpdateCount(line->mesh()), 1u);
    EXPECT_EQ(host.gfx().MeshUpdateCount(line->mesh()), wholeUpdates);
    // Setting the width it already has sends nothing to the device, so the count of position
    // updates stays at 1.
    line->UpdateLineWidth(0.25f);
    EXPECT_EQ(host.gfx().MeshVertexUpdateCount(line->mesh()), 1u);
}

TEST_F(SphereLinesTest, SegmentCountsOfOpenClosedAndShortLines)
{
    struct Case {
        int points;
        bool closed;
        int quads;
    };
    // An open line of n points has n - 1 quads and a closed one has n. Below two points there is
    // no segment, so even a closed line of one point gets no quad joining it to itself.
    const Case cases[] = {{2, false, 1}, {5, false, 4}, {5, true, 5}, {1, false, 0}, {1, true, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        std::vector<Vector3> pts;
        for (int i = 0; i < c.points; ++i) {
            // Points 20 degrees apart on one great circle: five of them span 80 degrees, so no two
            // are equal or opposite and the closing segment has a proper side direction too.
            const float a = static_cast<float>(i) * 20.0f * kDeg;
            pts.push_back({std::sin(a), 0.0f, std::cos(a)});
        }
        LineMeshObject* line = lines->AddLine("l", lines->material, pts, c.closed);
        SCOPED_TRACE(testing::Message() << c.points << " points, closed " << c.closed);
        EXPECT_EQ(line->meshData().vertices.size(), static_cast<std::size_t>(4 * c.quads));
        EXPECT_EQ(line->meshData().indices.size(), static_cast<std::size_t>(6 * c.quads));
        EXPECT_EQ(line->lineNormals.size(), static_cast<std::size_t>(c.quads));
        if (c.closed && c.quads > 0) {
            // The closing quad joins the last point to the first.
            const auto& v = line->meshData().vertices;
            const std::size_t last = static_cast<std::size_t>(c.quads - 1);
            // The two sides lie equally far from the line, so the mean of a pair cancels the width
            // and gives back the point itself.
            ExpectNear((v[4 * last + 2] + v[4 * last + 3]) * 0.5f, pts[0]);
            ExpectNear((v[4 * last] + v[4 * last + 1]) * 0.5f, pts.back());
        }
    }
}

TEST_F(SphereLinesTest, EqualOrOppositePointsGiveAQuadOfZeroWidth)
{
    // The first segment joins equal points, the second opposite ones. Their cross product is zero
    // in both cases, so there is no side direction; the normal must stay zero, as dividing it by
    // its length would put NaN into the vertices.
    const std::vector<Vector3> pts{{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};
    LineMeshObject* line = lines->AddLine("l", lines->material, pts, false);
    line->UpdateLineWidth(0.3f);
    for (std::size_t i = 0; i < 2; ++i) {
        ExpectNear(line->lineNormals[i], {0.0f, 0.0f, 0.0f});
        ExpectNear(line->meshData().vertices[4 * i], line->meshData().vertices[4 * i + 1]);
    }
}

TEST_F(SphereLinesTest, WidthStaysTheSameInPixelsWhenTheFieldOfViewOrScreenChanges)
{
    lines->AddLine("l", lines->material, std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 0.995f}}, false);
    lines->CreateLines();
    for (float fov : {60.0f, 20.0f, 90.0f, 2.0f}) {
        SetFov(fov);
        for (int h : {1080, 480}) {
            // Integer division makes the narrower screen 853 pixels wide. That does not matter to
            // the result, because the pixel width is measured against the rows alone.
            Plat::Screen::SetResolution(h * 16 / 9, h);
            lines->UpdateLineWidth(*view);
            SCOPED_TRACE(testing::Message() << "fov " << fov << " height " << h);
            EXPECT_NEAR(PixelWidth(*lines->lines[0], 0), 2.5f, 1e-3f);
        }
    }
    // The example: 2.5 pixels at 60 degrees on 1080 rows.
    SetFov(60.0f);
    Plat::Screen::SetResolution(1920, 1080);
    lines->UpdateLineWidth(*view);
    // The chord for 2.5 pixels is 2.5 x 2 tan 30° / 1080, about 0.002673 on the unit sphere.
    // Narrowing the field of view or adding rows makes it smaller in proportion.
    EXPECT_FLOAT_EQ(lines->lines[0]->lineScale, 2.5f * 2.0f * 0.57735026f / 1080.0f);
}

TEST_F(SphereLinesTest, DensityFactorOfTheViewScalesTheWidth)
{
    lines->AddLine("l", lines->material, std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 0.995f}}, false);
    lines->CreateLines();
    view->lineDPIScreenScale = 2.0f;
    lines->UpdateLineWidth(*view);
    EXPECT_NEAR(PixelWidth(*lines->lines[0], 0), 5.0f, 1e-3f);
}

TEST_F(SphereLinesTest, UnchangedCameraAndScreenDoNotRecompute)
{
    lines->AddLine("l", lines->material, std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}, false);
    lines->CreateLines();
    lines->UpdateLineWidth(*view);
    const float scale = lines->lines[0]->lineScale;
    EXPECT_FALSE(lines->lineWidthPending);
    lines->lineWidth = 10.0f;  // not yet applied: only the frame's late step looks at it
    lines->UpdateLineWidth(*view);
    EXPECT_EQ(lines->lines[0]->lineScale, scale);
    // lineWidthLast is the width in force, and it lags behind lineWidth until the late step has
    // run. With the camera and screen as before, the call above returns the quads unchanged.
    EXPECT_EQ(lines->lineWidthLast, 2.5f);
}

TEST_F(SphereLinesTest, ChangedLineWidthTakesEffectAfterTheFrame)
{
    lines->AddLine("l", lines->material, std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 0.995f}}, false);
    lines->CreateLines();
    lines->UpdateLineWidth(*view);
    lines->lineWidth = 4.0f;
    // No UpdateLineWidth call follows the change, so the step itself has to notice the new width
    // and resize the quads for the camera and screen of the earlier call.
    host.Step(1);
    EXPECT_EQ(lines->lineWidthLast, 4.0f);
    EXPECT_NEAR(PixelWidth(*lines->lines[0], 0), 4.0f, 1e-3f);
}

TEST_F(SphereLinesTest, SetColorTintsTheSharedMaterialWithOpacityInAlpha)
{
    LineMeshObject* a = lines->AddLine("a", lines->material);
    LineMeshObject* b = lines->AddLine("b", lines->material);
    EXPECT_EQ(a->material(), b->material());
    a->SetColor(Plat::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.5f);
    // The tint was set through a and is read through b's material: recolouring one line recolours
    // the others that share it.
    const auto* record = host.gfx().FindMaterial(b->material());
    ASSERT_NE(record, nullptr);
    const Plat::Color tint = record->colors.at(Plat::Shader::PropertyToID("_TintColor"));
    EXPECT_EQ(tint, Plat::Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(record->shader, "Unlit/Tint");

    // SetMaterial switches only to a different material.
    Plat::MaterialHandle other = host.gfx().CopyMaterial(lines->material);
    a->SetMaterial(lines->material);
    EXPECT_EQ(a->material(), lines->material);
    a->SetMaterial(other);
    EXPECT_EQ(a->material(), other);
    // Line a still draws with the copy, so the lines are cleared before it is destroyed. TearDown
    // clears again, which does nothing on an empty list.
    lines->ClearLines();
    host.gfx().DestroyMaterial(other);
}

TEST_F(SphereLinesTest, LinesTakeTheOwnersLayerAndSetLayerMovesThemAll)
{
    // The owner's layer is set first because a new line takes it when it is added. SetLayer then
    // changes the owner together with the lines it already has.
    owner->layer(5);
    LineMeshObject* line = lines->AddLine("l", lines->material);
    EXPECT_EQ(line->sceneObject().layer(), 5);
    EXPECT_EQ(line->sceneObject().parent(), owner);
    lines->SetLayer(9);
    EXPECT_EQ(owner->layer(), 9);
    EXPECT_EQ(line->sceneObject().layer(), 9);
}

TEST_F(SphereLinesTest, ClearLinesDestroysTheLinesAndTheirMeshesAndForcesTheNextRecomputation)
{
    lines->AddLine("l", lines->material, std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}, false);
    lines->CreateLines();
    // An angle other than 60 degrees makes the reset visible: without it the stored fov would read
    // 60 whether or not ClearLines had put it back.
    SetFov(30.0f);
    lines->UpdateLineWidth(*view);
    const std::size_t meshesBefore = host.gfx().liveMeshes();
    lines->ClearLines();
    EXPECT_TRUE(lines->lines.empty());
    EXPECT_EQ(owner->childCount(), 0u);
    EXPECT_EQ(host.gfx().liveMeshes(), meshesBefore - 1);
    // A stored height of 0 matches no real screen, so the next UpdateLineWidth sees a change and
    // recomputes even if the camera has not moved. Otherwise new lines would keep their building
    // width of 1, which the last check on line "m" rules out.
    EXPECT_EQ(lines->screenHeight, 0.0f);
    EXPECT_EQ(lines->fov, 60.0f);
    EXPECT_FLOAT_EQ(lines->tan, 0.57735026f);
    lines->AddLine("m", lines->material, std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}, false);
    lines->UpdateLineWidth(*view);
    EXPECT_EQ(lines->screenHeight, 1080.0f);
    EXPECT_NE(lines->lines[0]->lineScale, 1.0f);
    EXPECT_TRUE(host.gfx().faults().empty());
}

TEST_F(SphereLinesTest, TestFixtureDrawsASquareOfFourChords)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("Square");
    auto* square = o->AddComponent<TestSphereLines>();
    square->material = lines->material;
    square->CreateLines();
    ASSERT_EQ(square->lines.size(), 1u);
    EXPECT_EQ(square->lines[0]->name(), "line");
    EXPECT_TRUE(square->lines[0]->continuous);
    // A closed line of four points gives four quads of four vertices.
    EXPECT_EQ(square->lines[0]->meshData().vertices.size(), 16u);
    EXPECT_TRUE(square->lineWidthPending);
    // The square borrows the fixture's material, so its lines must be gone before TearDown
    // destroys that material.
    square->ClearLines();
}

// This variant is given the tangent, rows and density directly instead of a view. The scale is
// lineWidth x density x 2 tan / rows, so doubling the density or halving the rows doubles it, and
// halving the tangent halves it.
TEST(SphereLinesElement, RecomputesOnEveryTriggerAndOnlyThen)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = Plat::SceneObject::Create("Figures");
    auto* element = o->AddComponent<SphereLinesElement>();
    element->material = SphereLineWidth::CreateMaterial();
    element->AddLine("l", element->material, std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 0.995f}}, false);
    element->CreateLines();
    element->UpdateLineWidth(0.57735026f, 1080.0f, 1.0f);
    const float base = element->lines[0]->lineScale;
    EXPECT_FLOAT_EQ(base, 2.5f * 2.0f * 0.57735026f / 1080.0f);
    element->UpdateLineWidth(0.57735026f, 1080.0f, 1.0f);
    EXPECT_EQ(element->lines[0]->lineScale, base);
    element->UpdateLineWidth(0.57735026f, 1080.0f, 2.0f);  // density
    EXPECT_FLOAT_EQ(element->lines[0]->lineScale, 2.0f * base);
    element->UpdateLineWidth(0.57735026f, 540.0f, 1.0f);  // screen
    EXPECT_FLOAT_EQ(element->lines[0]->lineScale, 2.0f * base);
    element->UpdateLineWidth(0.57735026f / 2.0f, 1080.0f, 1.0f);  // zoom
    EXPECT_FLOAT_EQ(element->lines[0]->lineScale, 0.5f * base);
    // Here a new width takes effect at the next UpdateLineWidth call, with no frame step in
    // between: 5 pixels instead of 2.5 doubles the scale.
    element->lineWidth = 5.0f;  // width
    element->UpdateLineWidth(0.57735026f, 1080.0f, 1.0f);
    EXPECT_FLOAT_EQ(element->lines[0]->lineScale, 2.0f * base);
    element->ClearLines();
    EXPECT_EQ(element->screenHeight, 0.0f);
    host.gfx().DestroyMaterial(element->material);
}

}  // namespace
}  // namespace Caelix
