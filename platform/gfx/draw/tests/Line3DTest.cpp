// 3D lines on the recording device: segments, colours, mesh reuse, draws.

#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/Line3D.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Plat {
namespace {

using LineType = Line3D::LineType;

// Points on a parabola, (0,0), (1,1), (2,4), (3,9) and so on. All differ, so a corner taken from
// the wrong point fails the comparison.
std::vector<Vector3> Points(int n)
{
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) p.push_back({static_cast<float>(i), static_cast<float>(i * i), 0.0f});
    return p;
}

TEST(Line3D, DiscreteLinesPairThePointsAndContinuousLinesJoinNeighbours)
{
    // The rows cover the edges of both rules: no points, a single point, the smallest drawable
    // line, and an odd discrete count, where 5 points give 2 segments and the last point is
    // unused.
    const struct {
        LineType type;
        int points;
        std::size_t segments;
    } cases[] = {
        {LineType::Discrete, 0, 0},   {LineType::Discrete, 1, 0},   {LineType::Discrete, 2, 1},
        {LineType::Discrete, 5, 2},   {LineType::Discrete, 6, 3},   {LineType::Continuous, 0, 0},
        {LineType::Continuous, 1, 0}, {LineType::Continuous, 2, 1}, {LineType::Continuous, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type == LineType::Discrete ? "discrete " : "continuous ") << c.points);
        const std::vector<Vector3> p = Points(c.points);
        EXPECT_EQ(Line3D::SegmentCount(c.type, p.size()), c.segments);
        MeshData d;
        // The empty colour list is allowed; BuildMesh falls back to white.
        Line3D::BuildMesh(p, c.type, {}, 3.0f, d);
        // These are ASSERTs because the loop below indexes by segment; a wrong size has to end the
        // test before it reads out of bounds.
        ASSERT_EQ(d.vertices.size(), 4 * c.segments);
        ASSERT_EQ(d.indices.size(), 6 * c.segments);
        for (std::size_t s = 0; s < c.segments; ++s) {
            const std::size_t a = c.type == LineType::Discrete ? 2 * s : s;
            // Corners 0, 1 at the start, 2, 3 at the end; each holds the other end.
            EXPECT_EQ(d.vertices[4 * s], p[a]);
            EXPECT_EQ(d.vertices[4 * s + 1], p[a]);
            EXPECT_EQ(d.vertices[4 * s + 2], p[a + 1]);
            EXPECT_EQ(d.vertices[4 * s + 3], p[a + 1]);
            EXPECT_EQ(d.normals[4 * s], p[a + 1]);
            EXPECT_EQ(d.normals[4 * s + 3], p[a]);
            EXPECT_FLOAT_EQ(d.uv[4 * s].y, 3.0f);
            EXPECT_FLOAT_EQ(d.uv[4 * s + 2].x, 1.0f);
            // Each segment may only refer to its own four vertices, for example 4 to 7 for segment
            // 1, so neighbouring segments never share corners.
            for (std::size_t k = 0; k < 6; ++k) {
                EXPECT_GE(d.indices[6 * s + k], 4 * s);
                EXPECT_LT(d.indices[6 * s + k], 4 * s + 4);
            }
        }
    }
}

TEST(Line3D, EachSegmentCarriesItsOwnColourOnAllFourCorners)
{
    Testing::TestHost host;
    const std::vector<Vector3> p = Points(4);
    Line3D line("Colours", p, 2.0f, LineType::Continuous);
    ASSERT_EQ(line.segmentCount(), 3u);
    EXPECT_EQ(line.GetColor(2), (Color32{255, 255, 255, 255}));

    // The alphas differ too (255, 128, 0), so a lost or forced alpha shows up.
    const std::vector<Color32> colors = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
    line.SetColors(colors);
    MeshData d;
    std::vector<Color32> current;
    // Line3D does not expose its colour list, so it is read back one segment at a time to give
    // BuildMesh what the line would pass when drawn.
    for (std::size_t s = 0; s < line.segmentCount(); ++s) current.push_back(line.GetColor(s));
    Line3D::BuildMesh(line.points(), line.lineType(), current, line.lineWidth(), d);
    // The mesh stores float colours; converting back to bytes has to return exactly the values
    // that went in.
    for (std::size_t s = 0; s < 3; ++s)
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(Color32(d.colors[4 * s + k]), colors[s]);

    Testing::LogCapture log;
    // One colour for three segments: segment 0 changes, segment 1 keeps its earlier green, and the
    // mismatch is a warning rather than a refusal.
    const std::vector<Color32> one = {{9, 9, 9, 9}};
    line.SetColors(one);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Line3D] Colours: 1 colours for 3 segments"));
    EXPECT_EQ(line.GetColor(0), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(line.GetColor(1), colors[1]);

    // A longer point list gives the new segments white.
    line.SetPoints(Points(6));
    // Six points make five segments, so index 4 is the last of the two added ones, while segment 1
    // keeps its colour through the resize.
    EXPECT_EQ(line.GetColor(4), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(line.GetColor(1), colors[1]);
}

// Gives each test a device, a line material and two cameras, so that a draw for every camera can
// be told from a draw for one. Lines are locals of the test bodies and so are destroyed before
// TearDown, while the host and its device still exist.
class LineDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        material = host.gfx().CreateMaterial(BuiltinShaders::kLine);
        SceneObject* a = SceneObject::Create("CamA");
        camA = a->AddComponent<Camera>();
        SceneObject* b = SceneObject::Create("CamB");
        camB = b->AddComponent<Camera>();
        camB->depth(1.0f);
    }
    void TearDown() override
    {
        // The line camera is static and outlives the test; left set, it would carry over into the
        // next one.
        Line3D::SetCamera3D(nullptr);
        host.gfx().DestroyMaterial(material);
    }
    // Counts draws in the last rendered frame, so RenderFrame has to run first. A camera missing
    // from that frame counts as zero.
    std::size_t DrawsOf(const char* camera)
    {
        const auto* c = host.gfx().lastFrame().FindCamera(camera);
        return c ? c->draws.size() : 0;
    }

    Testing::TestHost host;
    MaterialHandle material;
    Camera* camA = nullptr;
    Camera* camB = nullptr;
};

TEST_F(LineDraw, MeshIsMadeOnceAndEditedInPlace)
{
    {
        // Four discrete points make two segments, hence the 8 vertices expected below.
        Line3D line("Orbit", Points(4), 2.5f, LineType::Discrete);
        line.material = material;
        line.layer = 9;
        line.drawTransform = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
        line.Draw3D();
        const MeshHandle first = line.mesh();
        ASSERT_TRUE(first);
        std::size_t vertices = 0, indices = 0;
        ASSERT_TRUE(host.gfx().GetMeshCounts(first, vertices, indices));
        EXPECT_EQ(vertices, 8u);
        Graphics::RenderFrame(host.scene());
        ASSERT_EQ(DrawsOf("CamA"), 1u);
        const DrawCall& d = host.gfx().lastFrame().FindCamera("CamA")->draws[0];
        EXPECT_EQ(d.mesh, first);
        EXPECT_EQ(d.material, material);
        EXPECT_EQ(d.layer, 9);
        EXPECT_EQ(d.localToWorld.GetPosition(), (Vector3{1.0f, 2.0f, 3.0f}));

        // Covers both kinds of edit: one that keeps the mesh size, then one that doubles it to 8
        // points, 4 segments and 16 vertices. The handle must survive both, as callers may hold on
        // to mesh().
        line.SetPoint(3, {7.0f, 7.0f, 7.0f});
        line.Draw3D();
        line.SetPoints(Points(8));
        line.lineWidth(4.0f);
        line.Draw3D();
        EXPECT_EQ(line.mesh(), first);
        ASSERT_TRUE(host.gfx().GetMeshCounts(first, vertices, indices));
        EXPECT_EQ(vertices, 16u);
        EXPECT_EQ(host.gfx().liveMeshes(), 1u);
        // Uses up the queued draws while the line, and so its mesh, still exists; the scope ends
        // right after.
        Graphics::RenderFrame(host.scene());
    }
    // The line released its mesh.
    EXPECT_EQ(host.gfx().liveMeshes(), 0u);
    EXPECT_TRUE(host.gfx().faults().empty());
}

TEST_F(LineDraw, DrawsOnlyForTheLineCameraWhenOneIsSet)
{
    Line3D line("Path", Points(2), 1.0f, LineType::Continuous);
    line.material = material;
    // No line camera is set, so this single call must show up once in both cameras.
    line.Draw3D();
    Graphics::RenderFrame(host.scene());
    EXPECT_EQ(DrawsOf("CamA"), 1u);
    EXPECT_EQ(DrawsOf("CamB"), 1u);

    Line3D::SetCamera3D(camB);
    EXPECT_EQ(Line3D::camera3D(), camB);
    // Queued again because RenderFrame consumed the earlier draw; the new one picks up camB.
    line.Draw3D();
    Graphics::RenderFrame(host.scene());
    EXPECT_EQ(DrawsOf("CamA"), 0u);
    EXPECT_EQ(DrawsOf("CamB"), 1u);

    line.active = false;
    line.Draw3D();
    // Zero also depends on the previous RenderFrame having emptied the queue.
    EXPECT_EQ(Graphics::queuedDrawCount(), 0u);
}

TEST_F(LineDraw, MissingMaterialAndBadWidthsAreLoggedOnce)
{
    Testing::LogCapture log;
    Line3D line("Bare", Points(3), 2.0f, LineType::Continuous);
    line.Draw3D();
    // The second call checks that the message is not repeated.
    line.Draw3D();
    EXPECT_EQ(log.Count(LogLevel::Error, "[Line3D] Bare: no material, not drawn"), 1u);
    EXPECT_EQ(Graphics::queuedDrawCount(), 0u);
    // The material check comes before any mesh work, so a line without one creates nothing on the
    // device.
    EXPECT_FALSE(line.mesh());

    // Unlike the missing material, each bad width is logged, so two calls give two messages and
    // the width stays at 2.
    line.lineWidth(-1.0f);
    line.lineWidth(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.CountContaining("[Line3D] Bare: width "), 2u);
    EXPECT_FLOAT_EQ(line.lineWidth(), 2.0f);
    // Index 3 is one past the end of three points, the nearest value that must be refused.
    line.SetPoint(3, {});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Line3D] Bare: point 3 out of range of 3"));
}

TEST_F(LineDraw, TextureIsSetOnTheMaterialWhenDrawn)
{
    TextureDesc desc;
    desc.width = 2;
    desc.height = 2;
    const TextureHandle tex = host.gfx().CreateTexture(desc, {});
    Line3D line("Textured", Points(2), 1.0f, LineType::Discrete);
    line.material = material;
    line.texture = tex;
    line.Draw3D();
    // Checked before any frame is rendered, since Draw3D sets the texture straight away instead of
    // queueing it.
    const auto* record = host.gfx().FindMaterial(material);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->textures.at(Shader::PropertyToID("_MainTex")), tex);
    // The queued draw uses the texture through its material, so the frame is rendered before the
    // texture is destroyed.
    Graphics::RenderFrame(host.scene());
    host.gfx().DestroyTexture(tex);
}

}  // namespace
}  // namespace Plat
