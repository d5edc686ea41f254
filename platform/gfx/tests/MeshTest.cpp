// Meshes kept in main memory and sent to the device on use: streams set one
// at a time, bounds and normals, the device copy made, refreshed and given
// back, and renderers drawing the shared mesh of their object's holder.

#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Plat {
namespace {

// A flat rectangle at z = 0 from (-1, -2) to (3, 4), made of two triangles sharing the edge
// between vertices 1 and 2. It lies off the origin so that minimum and maximum differ in more than
// sign. The tests below count on its 4 vertices and 6 indices.
MeshRef Quad()
{
    MeshRef m = Mesh::Make("quad");
    m->vertices(std::vector<Vector3>{{-1, -2, 0}, {3, -2, 0}, {-1, 4, 0}, {3, 4, 0}});
    m->uv(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    m->triangles({0, 2, 1, 2, 3, 1});
    return m;
}

TEST(Mesh, BoundsAndNormalsAreComputedFromTheStreams)
{
    MeshRef m = Quad();
    m->RecalculateBounds();
    EXPECT_EQ(m->bounds().min(), Vector3(-1, -2, 0));
    EXPECT_EQ(m->bounds().max(), Vector3(3, 4, 0));
    // Bounds takes a centre and a full size, so a size of 10 gives extents of 5. Bounds set by
    // hand replace the computed ones.
    m->bounds(Bounds(Vector3::zero, Vector3(10, 10, 10)));
    EXPECT_EQ(m->bounds().extents, Vector3(5, 5, 5));

    // (b - a) x (c - a) of clockwise-from-the-front triangles: towards -z.
    m->RecalculateNormals();
    // For triangle 0, 2, 1 the edges are (0, 6, 0) and (4, 0, 0); their cross product is (0, 0,
    // -24), which has the unit length normal (0, 0, -1).
    ASSERT_EQ(m->normals().size(), 4u);
    for (const Vector3& n : m->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    // A vertex in no triangle, or only in degenerate ones, gets zero.
    m->vertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}});
    // The three corners lie on one line, so their cross product is zero and has no direction;
    // dividing by its length would give NaN. Vertex 3 is used by no triangle.
    m->triangles({0, 1, 2});
    m->RecalculateNormals();
    for (const Vector3& n : m->normals()) EXPECT_EQ(n, Vector3::zero);

    m->Clear();
    EXPECT_EQ(m->vertexCount(), 0u);
    EXPECT_TRUE(m->triangles().empty());
    EXPECT_EQ(m->name, "quad");
    // With no vertices left there is nothing to enclose, and the bounds must collapse to zero
    // extents instead of keeping the old ones.
    m->RecalculateBounds();
    EXPECT_EQ(m->bounds().extents, Vector3::zero);
}

TEST(Mesh, WritingThePositionsKeepsTheOtherStreams)
{
    MeshRef m = Quad();
    m->RecalculateNormals();
    m->tangents(std::vector<Vector4>(4, Vector4(1, 0, 0, -1)));
    std::vector<Vector3> moved = m->vertices();
    for (Vector3& p : moved) p *= 2.0f;
    // The count stays at 4, so the entries of the other streams and the indices still match their
    // vertices. Corner 3 goes from (3, 4, 0) to (6, 8, 0).
    m->vertices(std::span<const Vector3>(moved));
    EXPECT_EQ(m->vertices()[3], Vector3(6, 8, 0));
    EXPECT_EQ(m->normals().size(), 4u);
    EXPECT_EQ(m->uv().size(), 4u);
    EXPECT_EQ(m->tangents().size(), 4u);
    EXPECT_EQ(m->triangles().size(), 6u);
}

TEST(Mesh, DeviceCopyIsMadeOnUseRefreshedWhenChangedAndGivenBack)
{
    Testing::TestHost host;
    MeshRef m = Quad();
    m->MarkDynamic();
    EXPECT_TRUE(m->dynamic());
    // The first call to handle() makes the device copy. Asking again without a change gives the
    // same handle and sends nothing, hence the update count of 0.
    const MeshHandle h = m->handle();
    ASSERT_TRUE(h);
    EXPECT_EQ(m->handle(), h);
    EXPECT_EQ(host.gfx().MeshUpdateCount(h), 0u);
    // Setting a stream only marks the mesh as changed; the next handle() sends it, under the same
    // handle, so holders of that handle need not be told.
    m->tangents(std::vector<Vector4>(4, Vector4(1, 0, 0, 1)));
    EXPECT_TRUE(m->changed());
    EXPECT_EQ(m->handle(), h);
    EXPECT_EQ(host.gfx().MeshUpdateCount(h), 1u);
    EXPECT_EQ(host.gfx().MeshTangentCount(h), 4u);

    // Bad data is refused by the device and draws nothing until mended.
    m->triangles({0, 1, 9});
    // Index 9 is beyond the 4 vertices, so handle() gives none. The device copy is not given up:
    // once the indices are valid, the same handle comes back.
    EXPECT_FALSE(m->handle());
    m->triangles({0, 2, 1});
    EXPECT_EQ(m->handle(), h);

    // Dropping the last reference destroys the device copy. It is done here, while the host is
    // still there to be asked about it.
    m.reset();
    EXPECT_FALSE(host.gfx().IsAlive(h));
    EXPECT_TRUE(host.gfx().CheckClean());
}

TEST(Mesh, MovedPositionsAloneGoToTheDeviceAloneAndAnyOtherChangeSendsTheWholeMesh)
{
    Testing::TestHost host;
    MeshRef m = Quad();
    const MeshHandle h = m->handle();
    ASSERT_TRUE(h);
    std::vector<Vector3> moved = m->vertices();
    for (Vector3& p : moved) p *= 2.0f;
    // Same vertex count and no other stream touched: this is the case that takes the
    // positions-only path, counted apart from whole updates.
    m->vertices(moved);
    EXPECT_TRUE(m->changed());
    EXPECT_EQ(m->handle(), h);
    EXPECT_FALSE(m->changed());
    EXPECT_EQ(host.gfx().MeshVertexUpdateCount(h), 1u);
    EXPECT_EQ(host.gfx().MeshUpdateCount(h), 0u);
    // Positions together with another stream, or a new vertex count: whole.
    m->vertices(std::span<const Vector3>(moved));
    m->uv(std::vector<Vector2>(4, Vector2(0.5f, 0.5f)));
    EXPECT_EQ(m->handle(), h);
    // The fifth vertex makes the four uv entries one too few, so they are removed, and the new
    // indices use vertex 4. All three changes go out with one handle() call, which brings the
    // whole updates to 2.
    moved.push_back({0, 0, 0});
    m->vertices(moved);
    m->triangles({0, 1, 2, 2, 1, 4});
    m->uv({});
    EXPECT_EQ(m->handle(), h);
    EXPECT_EQ(host.gfx().MeshVertexUpdateCount(h), 1u);
    EXPECT_EQ(host.gfx().MeshUpdateCount(h), 2u);
    std::size_t v = 0, i = 0;
    ASSERT_TRUE(host.gfx().GetMeshCounts(h, v, i));
    EXPECT_EQ(v, 5u);
    m.reset();
}

TEST(Mesh, WithoutADeviceTheMeshWaitsAndIsSentOnceOneExists)
{
    MeshRef m = Quad();
    // Without a device there is no handle, but the streams stay in the mesh, and the same call
    // succeeds once the host has made one.
    EXPECT_FALSE(m->handle());
    Testing::TestHost host;
    const MeshHandle h = m->handle();
    EXPECT_TRUE(host.gfx().IsAlive(h));
    std::size_t v = 0, i = 0;
    ASSERT_TRUE(host.gfx().GetMeshCounts(h, v, i));
    EXPECT_EQ(v, 4u);
    EXPECT_EQ(i, 6u);
    // The mesh was declared before the host and would outlive it at the end of the scope; the
    // reset gives the device copy back while the device exists.
    m.reset();
}

TEST(MeshHolder, RendererDrawsTheHoldersSharedMeshInEitherAddingOrder)
{
    Testing::TestHost host;
    Graphics::ResetGlobals();
    Screen::SetResolution(64, 64);
    SceneObject::Create("Camera")->AddComponent<Camera>();
    const MaterialHandle material = host.gfx().CreateMaterial("Unlit/Color");
    MeshRef shared = Quad();

    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<MeshHolder>()->sharedMesh = shared;
    a->AddComponent<MeshRenderer>()->material = material;
    SceneObject* b = SceneObject::Create("B");
    // B gets its renderer before its holder, so the renderer has to cope with a holder that
    // arrives later.
    MeshRenderer* rb = b->AddComponent<MeshRenderer>();
    rb->material = material;
    MeshHolder* hb = b->AddComponent<MeshHolder>();
    hb->sharedMesh = shared;

    Graphics::RenderFrame(host.scene());
    const auto& draws = host.gfx().lastFrame().cameras.at(0).draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].mesh, shared->handle());
    EXPECT_EQ(draws[1].mesh, shared->handle());

    // Swapping the reference swaps what is drawn; none draws nothing.
    MeshRef other = Quad();
    hb->sharedMesh = other;
    EXPECT_EQ(rb->DrawnMesh(), other->handle());
    hb->sharedMesh = nullptr;
    Graphics::RenderFrame(host.scene());
    // Only A's draw is left, since B's holder has no mesh now.
    EXPECT_EQ(host.gfx().lastFrame().cameras.at(0).draws.size(), 1u);
    // A handle of the renderer's own comes first.
    const MeshHandle own = host.gfx().CreateMesh(shared->data());
    rb->mesh = own;
    EXPECT_EQ(rb->DrawnMesh(), own);
    // This handle was created directly on the device, with no Mesh to give it back, so the test
    // destroys it and then clears the renderer's reference to it.
    host.gfx().DestroyMesh(own);
    rb->mesh = {};
    host.gfx().DestroyMaterial(material);
}

}  // namespace
}  // namespace Plat
