// The overlay mesh component: its shapes, its line textures, and the mesh,
// material and texture it makes for its object's renderer and frees again.

#include "view_addons/overlays/OverlayMesh.h"

#include "platform/core/SceneObject.h"
#include "platform/gfx/MeshRenderer.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Caelix::ViewAddons {
namespace {

using Plat::Vector3;

TEST(OverlayMeshShapes, PlaneTileAndArrowLieWhereTheirUsersExpect)
{
    const Plat::MeshData plane = OverlayMesh::BuildShape(OverlayMesh::Shape::Plane);
    ASSERT_EQ(plane.vertices.size(), 4u);
    for (const Vector3& v : plane.vertices) {
        EXPECT_FLOAT_EQ(v.y, 0.0f);
        // Corners at -1 and 1 make the plane two units wide, while the tile below reaches only
        // half a unit to each side along z.
        EXPECT_FLOAT_EQ(std::abs(v.x), 1.0f);
    }
    const Plat::MeshData tile = OverlayMesh::BuildShape(OverlayMesh::Shape::Tile);
    for (const Vector3& v : tile.vertices) EXPECT_FLOAT_EQ(std::abs(v.z), 0.5f);
    const Plat::MeshData arrow = OverlayMesh::BuildShape(OverlayMesh::Shape::Arrow);
    // The tip at the origin, the rest behind it along +y, all in z = 0.
    EXPECT_EQ(arrow.vertices[0], Vector3::zero);
    for (const Vector3& v : arrow.vertices) {
        EXPECT_GE(v.y, 0.0f);
        EXPECT_FLOAT_EQ(v.z, 0.0f);
    }
    // Holds for every shape: indices come in whole triangles, and each vertex has its own texture
    // coordinate and colour.
    for (const Plat::MeshData* d : {&plane, &tile, &arrow}) {
        EXPECT_EQ(d->indices.size() % 3, 0u);
        EXPECT_EQ(d->uv.size(), d->vertices.size());
        EXPECT_EQ(d->colors.size(), d->vertices.size());
    }
}

TEST(OverlayMeshLines, CornerTilesIntoAGridAndBorderFramesTheSquare)
{
    const int n = 4;
    // Reads the alpha byte of a pixel: x = 0, y = 2 is byte (2 * 4 + 0) * 4 + 3 = 35.
    const auto at = [&](const std::vector<std::uint8_t>& px, int x, int y) { return px[(y * n + x) * 4 + 3]; };
    // Only column 0 and row 0 carry a line. The opposite sides stay clear, so repeated tiles share
    // single lines instead of doubling them.
    const auto corner = OverlayMesh::BuildLines(OverlayMesh::Lines::Corner, n);
    EXPECT_EQ(at(corner, 0, 2), 255);
    EXPECT_EQ(at(corner, 2, 0), 255);
    EXPECT_EQ(at(corner, 3, 3), 0);
    EXPECT_EQ(at(corner, 1, 1), 0);
    // The last argument is the alpha of the lines. Here the far column and row, both 3, are drawn
    // too, and (1, 2) shows that the inside stays empty.
    const auto border = OverlayMesh::BuildLines(OverlayMesh::Lines::Border, n, 100);
    EXPECT_EQ(at(border, 3, 1), 100);
    EXPECT_EQ(at(border, 1, 3), 100);
    EXPECT_EQ(at(border, 1, 2), 0);
}

TEST(OverlayMeshResources, RendererGetsItsMeshMaterialAndTextureFreedWithTheComponent)
{
    Plat::Testing::TestHost host;
    // Counted before the object exists, so the checks below measure only what the component adds.
    const std::size_t before = host.gfx().liveHandles();
    Plat::SceneObject* o = Plat::SceneObject::Create("Quad");
    // Kept inactive while the fields are set, so that the component first becomes enabled with its
    // final shape, shader and lines.
    o->SetActive(false);
    auto* mesh = o->AddComponent<OverlayMesh>();
    mesh->shape = OverlayMesh::Shape::Plane;
    mesh->shader = "Unlit/AdditiveTiled";
    mesh->lines = OverlayMesh::Lines::Corner;
    mesh->texturePixels = 16;
    o->SetActive(true);
    auto* renderer = o->GetComponent<Plat::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << "made when missing";
    EXPECT_EQ(renderer->mesh, mesh->mesh());
    EXPECT_EQ(renderer->material, mesh->material());
    EXPECT_TRUE(host.gfx().IsAlive(mesh->mesh()));
    // One handle each for the mesh, the material and the line texture.
    EXPECT_EQ(host.gfx().liveHandles(), before + 3);
    Plat::Object::DestroyImmediate(o);
    EXPECT_EQ(host.gfx().liveHandles(), before);
}

}  // namespace
}  // namespace Caelix::ViewAddons
