// The model lines on the unit sphere: a line's fresh mesh, its width changes
// and the object that shows it.

#include "platform/core/SceneObject.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "render/ModelSphereLines.h"
#include "render/SphereLines.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Caelix {
namespace {

using Plat::Vector3;
using LineMesh = ModelSphereLines::LineMesh;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-6f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(ModelSphereLines, LineMeshBuildsTheSkyLinesQuadsOnAFreshNamedMeshAtWidthOne)
{
    Plat::Testing::TestHost host;
    const std::vector<Vector3> pts{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    // The same points through a sky line object, for the same quads.
    auto* sky = Plat::SceneObject::Create("Sky")->AddComponent<SphereLines>();
    SphereLines::LineMeshObject* reference = sky->AddLine("ref", {}, pts, true);

    LineMesh line("equator");
    for (const Vector3& p : pts) line.AddPoint(p);
    line.Finalize(true);
    ASSERT_TRUE(line.mesh);
    const Plat::Mesh& m = *line.mesh;
    EXPECT_EQ(m.name, "equator");
    EXPECT_TRUE(m.dynamic());
    EXPECT_EQ(line.lineScale, 1.0f);
    ASSERT_EQ(m.vertexCount(), 12u);  // closed: three quads
    EXPECT_EQ(m.triangles(), reference->meshData().indices);
    EXPECT_EQ(m.uv(), reference->meshData().uv);
    for (std::size_t i = 0; i < 12; ++i) {
        ExpectNear(m.vertices()[i], reference->meshData().vertices[i]);
        ExpectNear(m.normals()[i], reference->meshData().normals[i]);
    }
    ASSERT_EQ(line.lineNormals.size(), 3u);
    ExpectNear(line.lineNormals[0], {0.0f, 0.0f, -1.0f});
    // Bounds at width 1: the points, half a unit off the plane on each side.
    ExpectNear(m.bounds().min(), {0.0f, -1.0f, -0.5f});
    ExpectNear(m.bounds().max(), {1.0f, 1.0f, 0.5f});

    // A width change rewrites the positions only.
    const std::vector<std::uint32_t> indices = m.triangles();
    const std::vector<Vector3> normals = m.normals();
    const Plat::Bounds bounds = m.bounds();
    const Plat::MeshHandle onDevice = line.mesh->handle();
    ASSERT_TRUE(onDevice);
    line.UpdateLineWidth(0.5f);
    EXPECT_EQ(line.lineScale, 0.5f);
    ExpectNear(m.vertices()[0], {0.0f, 1.0f, -0.25f});
    EXPECT_EQ(m.triangles(), indices);
    EXPECT_EQ(m.normals(), normals);
    ExpectNear(m.bounds().max(), bounds.max());
    // On the device only the positions are sent again, into the same mesh.
    EXPECT_EQ(line.mesh->handle(), onDevice);
    EXPECT_EQ(host.gfx().MeshVertexUpdateCount(onDevice), 1u);
    EXPECT_EQ(host.gfx().MeshUpdateCount(onDevice), 0u);
    // Building again makes a new mesh.
    const Plat::MeshRef first = line.mesh;
    line.Finalize(false);
    EXPECT_NE(line.mesh, first);
    EXPECT_EQ(line.mesh->vertexCount(), 8u);
    EXPECT_EQ(line.lineScale, 1.0f);
    // A line without a mesh yet ignores width changes.
    LineMesh empty("none");
    empty.UpdateLineWidth(2.0f);
    EXPECT_EQ(empty.lineScale, 0.0f);
    sky->ClearLines();
}

TEST(ModelSphereLines, LineObjectShowsTheLinesMeshWithTheMaterial)
{
    Plat::Testing::TestHost host;
    auto line = std::make_shared<LineMesh>("figure");
    line->AddPoint({0.0f, 0.0f, 1.0f});
    line->AddPoint({1.0f, 0.0f, 0.0f});
    line->Finalize(false);
    const Plat::MaterialHandle material = SphereLineWidth::CreateMaterial();
    auto* object = Plat::SceneObject::Create("Line")->AddComponent<ModelSphereLines::LineObject>();
    object->CreateLine(line, material);
    EXPECT_EQ(object->sceneObject().name, "figure");
    EXPECT_EQ(object->line, line);
    auto* holder = object->GetComponent<Plat::MeshHolder>();
    auto* renderer = object->GetComponent<Plat::MeshRenderer>();
    ASSERT_TRUE(holder && renderer);
    EXPECT_EQ(holder->sharedMesh, line->mesh);
    EXPECT_EQ(renderer->material, material);
    EXPECT_TRUE(renderer->DrawnMesh());
    // Again with another line: the same components, the new mesh.
    auto other = std::make_shared<LineMesh>("other");
    other->AddPoint({0.0f, 1.0f, 0.0f});
    other->AddPoint({1.0f, 0.0f, 0.0f});
    other->Finalize(false);
    object->CreateLine(other, material);
    EXPECT_EQ(object->GetComponent<Plat::MeshHolder>(), holder);
    EXPECT_EQ(holder->sharedMesh, other->mesh);
    host.gfx().DestroyMaterial(material);
}

}  // namespace
}  // namespace Caelix
