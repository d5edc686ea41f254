// The unit cube-sphere meshes: counts per level, every vertex on the unit
// sphere, the halves on their side of the cut with a closed cap, the merged
// meshes and their index offsets, tangents, names, and the store's arrays.

#include "platform/core/SceneObject.h"
#include "render/base/ControlSceneHooks.h"
#include "render/base/CubeSphereBuilders.h"
#include "render/base/CubeSphereSource.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using Plat::Vector3;

// Levels outside 0 to 5 are part of the contract here: both 6 and -1 are expected to give the
// level 0 counts rather than fail.
TEST(CubeSphereFull, FaceCountsPerLevel)
{
    struct Case {
        int lod;
        std::size_t vertices;
        std::size_t indices;
    };
    // A face with n cells per edge has (n + 1)^2 vertices and 6 n^2 indices. Level 1 has n = 4,
    // giving 25 and 96; level 2 has n = 12, giving 169 and 864. The cell count does not simply
    // double per level, so these rows must be updated together with the level table.
    const Case cases[] = {{0, 4, 6},      {1, 25, 96},     {2, 169, 864}, {3, 289, 1536},
                          {4, 625, 3456}, {5, 1089, 6144}, {6, 4, 6},     {-1, 4, 6}};
    for (const Case& c : cases) {
        const auto sides = CubeSphereCreateFull::CreateMeshSides(c.lod, false);
        ASSERT_EQ(sides.size(), 6u);
        for (const auto& m : sides) {
            EXPECT_EQ(m->vertexCount(), c.vertices) << "level " << c.lod;
            EXPECT_EQ(m->triangles().size(), c.indices) << "level " << c.lod;
        }
    }
}

// Covers every level, because the face order, outward normals and winding must hold however finely
// a face is divided. Passing true leaves out the tangents, which this test does not look at.
TEST(CubeSphereFull, EveryVertexLiesOnTheUnitSphereWithItsPositionAsNormalOnItsFace)
{
    // Which axis each face lies on, and its sign.
    const int axis[6] = {1, 0, 2, 0, 1, 2};
    // Read together with the axis table, faces 0 to 5 are +y, +x, +z, -x, -y, -z. The half tables
    // further down rely on the same order.
    const float sign[6] = {1, 1, 1, -1, -1, -1};
    for (int lod = 0; lod <= 5; ++lod) {
        const auto sides = CubeSphereCreateFull::CreateMeshSides(lod, true);
        for (int f = 0; f < 6; ++f) {
            const auto& m = *sides[static_cast<std::size_t>(f)];
            for (std::size_t i = 0; i < m.vertexCount(); ++i) {
                const Vector3& p = m.vertices()[i];
                EXPECT_NEAR(p.magnitude(), 1.0f, 1e-6f);
                EXPECT_EQ(p, m.normals()[i]);
                const float on = axis[f] == 0 ? p.x : axis[f] == 1 ? p.y : p.z;
                // The smallest value a face's own axis can reach is at a cube corner, 1 / sqrt(3)
                // = 0.577, so 0.5 passes the corners with some room and still rejects a face with
                // the wrong sign.
                EXPECT_GT(on * sign[f], 0.5f) << "face " << f;
            }
            // Triangles wind so that (b - a) x (c - a) points outward.
            const auto& t = m.triangles();
            // Comparing k + 2 with the size avoids an unsigned subtraction, which would wrap
            // around for an empty index list.
            for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
                const Vector3 &a = m.vertices()[t[k]], &b = m.vertices()[t[k + 1]], &c = m.vertices()[t[k + 2]];
                // a + b + c points from the sphere's centre through the triangle, so a positive
                // dot product means the face looks outward.
                EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c), 0.0f);
            }
        }
    }
}

// Builds the same level with and without tangents and compares the two, which shows that the flag
// changes the tangents and leaves the positions alone.
TEST(CubeSphereFull, TangentsAreUnitPerpendicularAndOnlyWhenAsked)
{
    const auto with = CubeSphereCreateFull::CreateMeshSides(2, false);
    const auto without = CubeSphereCreateFull::CreateMeshSides(2, true);
    for (int f = 0; f < 6; ++f) {
        const auto& m = *with[static_cast<std::size_t>(f)];
        ASSERT_EQ(m.tangents().size(), m.vertexCount());
        EXPECT_TRUE(without[static_cast<std::size_t>(f)]->tangents().empty());
        // The positions must be equal in both variants, so that callers can swap one for the other
        // without moving the surface.
        EXPECT_EQ(without[static_cast<std::size_t>(f)]->vertices(), m.vertices());
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            const Plat::Vector4& t = m.tangents()[i];
            const Vector3 t3(t.x, t.y, t.z);
            EXPECT_NEAR(t3.magnitude(), 1.0f, 1e-4f);
            EXPECT_NEAR(Vector3::Dot(t3, m.normals()[i]), 0.0f, 1e-4f);
            // w holds just the handedness of the tangent frame, so values other than plus or minus
            // one would scale the bitangent.
            EXPECT_TRUE(t.w == 1.0f || t.w == -1.0f);
        }
    }
}

TEST(TangentSolver, SignIsPlusOneWhenNormalCrossTangentOpposesTheVDirection)
{
    // One triangle in the xy plane, normal +z, u along +x and v along +y:
    // n x t = z x x = +y, along v, so w = -1; v flipped gives +1.
    for (const bool flipV : {false, true}) {
        Plat::Mesh m;
        m.vertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        m.normals(std::vector<Vector3>(3, Vector3(0, 0, 1)));
        const float v = flipV ? -1.0f : 1.0f;
        m.uv(std::vector<Plat::Vector2>{{0, 0}, {1, 0}, {0, v}});
        m.triangles({0, 1, 2});
        // Flipping v leaves the tangent at +x, since u still grows along x; only the handedness in
        // w changes.
        TangentSolver::Solve(m, false);
        ASSERT_EQ(m.tangents().size(), 3u);
        EXPECT_FLOAT_EQ(m.tangents()[0].x, 1.0f);
        EXPECT_FLOAT_EQ(m.tangents()[0].w, flipV ? 1.0f : -1.0f);
        // Solving again replaces the earlier tangents. With true, the tangent's direction is
        // reversed from +x to -x, while w keeps the sign it had before the reversal.
        TangentSolver::Solve(m, true);
        EXPECT_FLOAT_EQ(m.tangents()[0].x, -1.0f);
        EXPECT_FLOAT_EQ(m.tangents()[0].w, flipV ? 1.0f : -1.0f);
    }
}

TEST(TangentSolver, TrianglesWithoutUvAreaOrTooFewIndicesAddNothing)
{
    Plat::Mesh m;
    m.vertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.normals(std::vector<Vector3>(3, Vector3(0, 0, 1)));
    // Three equal uv pairs span no area, so a solver that divided by that area would produce
    // infinities or NaN. The finite checks below catch this.
    m.uv(std::vector<Plat::Vector2>(3, Plat::Vector2{0.5f, 0.5f}));
    m.triangles({0, 1, 2});
    TangentSolver::Solve(m, false);
    ASSERT_EQ(m.tangents().size(), 3u);
    for (const auto& t : m.tangents()) EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.w));
    // Two indices do not make a triangle. The solver must still leave one tangent per vertex,
    // without reading past the end of the list.
    m.triangles({0, 1});
    TangentSolver::Solve(m, false);
    EXPECT_EQ(m.tangents().size(), 3u);
}

// The cut is the plane x + z = 0. Without inv the half keeps x + z <= 0, with inv it keeps x + z
// >= 0. Meshes 0 to 3 are faces and mesh 4 is the cap, which has its own test.
TEST(CubeSphereHalf, HalfFacesKeepTheirSideAndHoldHalfTheCells)
{
    for (int lod = 0; lod <= 5; ++lod) {
        const int n = CubeSphereCellsPerEdge(lod);
        for (const bool inv : {false, true}) {
            const auto meshes = CubeSphereCreateHalf::CreateMeshSides(lod, inv);
            ASSERT_EQ(meshes.size(), 5u);
            for (int i = 0; i < 4; ++i) {
                const auto& m = *meshes[static_cast<std::size_t>(i)];
                EXPECT_EQ(m.vertexCount(), static_cast<std::size_t>((n + 1) * (n + 1)));
                const std::size_t triangles = m.triangles().size() / 3;
                // Faces 0 and 1 are split along their diagonal and keep n^2 triangles; faces 2 and
                // 3 are whole, with 2 n^2. At level 1 that is 16 against 32.
                EXPECT_EQ(triangles, static_cast<std::size_t>(i < 2 ? n * n : 2 * n * n)) << lod << " " << i;
                // Walks the indices and not the vertex array, because a split face still has the
                // full grid of (n + 1)^2 vertices, and what counts is the side of those its
                // triangles use.
                for (std::uint32_t k : m.triangles()) {
                    const Vector3& p = m.vertices()[k];
                    const float side = p.x + p.z;
                    if (inv) {
                        EXPECT_GE(side, -1e-6f);
                    } else {
                        EXPECT_LE(side, 1e-6f);
                    }
                }
            }
        }
    }
}

TEST(CubeSphereHalf, CapIsAClosedFanThroughTheCubePointsOnTheCut)
{
    // Must match the cells per edge of level 1, the level requested below.
    const int n = 4;
    for (const bool inv : {false, true}) {
        const auto cap = CubeSphereCreateHalf::CreateMeshSides(1, inv)[4];
        // One centre vertex plus a rim of 4 n points makes 17. The fan has one triangle per rim
        // point, so 16 triangles and 48 indices.
        ASSERT_EQ(cap->vertexCount(), static_cast<std::size_t>(4 * n + 1));
        ASSERT_EQ(cap->triangles().size(), static_cast<std::size_t>(12 * n));
        EXPECT_EQ(cap->vertices()[0], Vector3::zero);
        const Vector3 corners[4] = {{1, 1, -1}, {1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}};
        for (int c = 0; c < 4; ++c) {
            const Vector3 want = corners[c].normalized();
            // Rim numbering starts one step after a corner, so the corners fall on vertices 4, 8,
            // 12 and 16. The rim closes from 16 back to 1.
            EXPECT_LT((cap->vertices()[static_cast<std::size_t>((c + 1) * n)] - want).magnitude(), 1e-6f);
        }
        // The cap faces away from the half it closes: the half with x + z <= 0 gets a normal
        // towards +x +z, and the inverted half gets the opposite.
        const Vector3 normal = (inv ? Vector3(-1, 0, -1) : Vector3(1, 0, 1)).normalized();
        for (std::size_t i = 0; i < cap->vertexCount(); ++i) {
            EXPECT_LT((cap->normals()[i] - normal).magnitude(), 1e-6f);
            // Vertex 0 is the centre of the sphere, so the unit length check applies from the rim
            // onwards.
            if (i > 0) {
                EXPECT_NEAR(cap->vertices()[i].magnitude(), 1.0f, 1e-6f);
                EXPECT_NEAR(cap->vertices()[i].x + cap->vertices()[i].z, 0.0f, 1e-6f);
            }
        }
        // Closed: every rim edge is used by exactly one triangle, and every
        // fan triangle faces along the cap's normal.
        std::multiset<std::pair<std::uint32_t, std::uint32_t>> rimEdges;
        const auto& t = cap->triangles();
        for (std::size_t k = 0; k < t.size(); k += 3) {
            EXPECT_EQ(t[k], 0u);
            // Ordering the pair makes the edge independent of winding, and the multiset keeps
            // duplicates, so an edge used twice is counted as two.
            rimEdges.insert({std::min(t[k + 1], t[k + 2]), std::max(t[k + 1], t[k + 2])});
            const Vector3 &a = cap->vertices()[t[k]], &b = cap->vertices()[t[k + 1]], &c = cap->vertices()[t[k + 2]];
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), normal), 0.0f);
        }
        for (std::uint32_t r = 1; r <= static_cast<std::uint32_t>(4 * n); ++r) {
            const std::uint32_t next = r == static_cast<std::uint32_t>(4 * n) ? 1 : r + 1;
            EXPECT_EQ(rimEdges.count({std::min(r, next), std::max(r, next)}), 1u) << r;
        }
        // The rim meets the top face's diagonal and the vertical cube edge.
        const auto top = CubeSphereCreateHalf::CreateMeshSides(1, inv)[0];
        std::set<std::tuple<float, float, float>> topPoints;
        for (const Vector3& p : top->vertices()) topPoints.insert({p.x, p.y, p.z});
        for (int l = 1; l <= n; ++l) {
            const Vector3& p = cap->vertices()[static_cast<std::size_t>(l)];
            // The lookup has no tolerance on purpose: rim points 1 to n must equal the top face's
            // vertices exactly, as even a tiny difference could open a crack along the cut.
            EXPECT_TRUE(topPoints.count({p.x, p.y, p.z})) << l;
        }
    }
}

// Adding the component to an active object is enough to fill the arrays; the test makes no build
// call of its own.
TEST(CubeSphereSource, FillsEveryArrayAtWakeWithSharedHalvesAndMergedMeshes)
{
    Plat::Testing::TestHost host;
    auto* store = host.CreatePath("Store")->AddComponent<CubeSphereSource>();
    ASSERT_EQ(CubeSphereSource::A.get(), store);
    for (const auto* a : {&store->CubeSideMeshLODs, &store->CubeSideMeshHalf1LODs, &store->CubeSideMeshHalf2LODs,
                          &store->CubeSideMeshLODsNormalSame, &store->CubeSideMeshHalf1FromFullLODs,
                          &store->CubeSideMeshHalf2FromFullLODs})
        EXPECT_EQ(a->size(), 6u);
    for (const auto* a : {&store->CubeSingleMeshLODs, &store->CubeSingleMeshHalf1LODs, &store->CubeSingleMeshHalf2LODs})
        EXPECT_EQ(a->size(), 6u);

    // Halves in whole-sphere order hold the half sets' own meshes.
    const int first[7] = {0, -1, -1, 2, 1, 3, 4};
    const int second[7] = {0, 2, 3, -1, 1, -1, 4};
    for (std::size_t lod = 0; lod < 6; ++lod) {
        for (std::size_t s = 0; s < 7; ++s) {
            const auto& h1 = store->CubeSideMeshHalf1FromFullLODs[lod].sides[s];
            const auto& h2 = store->CubeSideMeshHalf2FromFullLODs[lod].sides[s];
            // Compares pointers, so an equal copy of the mesh would fail: both arrays must share
            // one object.
            EXPECT_EQ(h1, first[s] < 0 ? nullptr
                                       : store->CubeSideMeshHalf1LODs[lod].sides[static_cast<std::size_t>(first[s])]);
            EXPECT_EQ(h2, second[s] < 0 ? nullptr
                                        : store->CubeSideMeshHalf2LODs[lod].sides[static_cast<std::size_t>(second[s])]);
        }
    }

    // Merged whole sphere: 6 (n + 1)^2 vertices, 36 n^2 indices; the second
    // face's indices start at (n + 1)^2; no tangents.
    for (std::size_t lod = 0; lod < 6; ++lod) {
        const int n = CubeSphereCellsPerEdge(static_cast<int>(lod));
        const auto& merged = *store->CubeSingleMeshLODs[lod];
        EXPECT_EQ(merged.vertexCount(), static_cast<std::size_t>(6 * (n + 1) * (n + 1)));
        ASSERT_EQ(merged.triangles().size(), static_cast<std::size_t>(36 * n * n));
        // Each face contributes 6 n^2 indices, so this is the second face's first index. At level
        // 1, entry 96 must be 25, the number of vertices before that face.
        EXPECT_EQ(merged.triangles()[static_cast<std::size_t>(6 * n * n)],
                  static_cast<std::uint32_t>((n + 1) * (n + 1)));
        EXPECT_TRUE(merged.tangents().empty());
        EXPECT_EQ(merged.normals().size(), merged.vertexCount());
        EXPECT_EQ(merged.name, "MergedMesh_LOD" + std::to_string(lod));
        // Level 0 is the cube's corners alone; finer levels reach the face centres.
        EXPECT_NEAR(merged.bounds().extents.x, lod == 0 ? 0.57735026f : 1.0f, 1e-6f);
    }

    // Names.
    EXPECT_EQ(store->CubeSideMeshLODs[3].sides[2]->name, "CubeSideMesh2_LOD3");
    EXPECT_EQ(store->CubeSideMeshLODsNormalSame[1].sides[5]->name, "CubeSideMesh5_NormalsSame_LOD1");
    // The letters run against the numbers: meshes of the Half1 arrays are named HalfB and those of
    // Half2 HalfA. Side 4 here is the cap.
    EXPECT_EQ(store->CubeSideMeshHalf1LODs[0].sides[4]->name, "CubeSideMeshHalfB4_LOD0");
    EXPECT_EQ(store->CubeSideMeshHalf2LODs[5].sides[1]->name, "CubeSideMeshHalfA1_LOD5");
    EXPECT_GT(store->MemoryBytes(), 0u);
}

TEST(CubeSphereSource, MaxLODOutsideTheDistinctLevelsIsClampedWithAWarning)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    Plat::SceneObject* o = host.CreatePath("Store");
    // The object is made inactive first so that MaxLOD can be set before the component wakes.
    // Activating it then runs the clamp and the build, with the log capture already in place.
    o->SetActive(false);
    auto* store = o->AddComponent<CubeSphereSource>();
    store->MaxLOD = 1000000;
    o->SetActive(true);
    EXPECT_EQ(store->MaxLOD, 5);
    EXPECT_EQ(store->CubeSideMeshLODs.size(), 6u);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Warning, "[CubeSphereSource] MaxLOD 1000000 outside 0 .. 5; clamped"));
    // MaxLOD is inclusive, so 2 gives the three levels 0, 1 and 2. CreateMeshes rebuilds for the
    // new value without another wake.
    store->MaxLOD = 2;
    store->CreateMeshes();
    EXPECT_EQ(store->CubeSingleMeshHalf2LODs.size(), 3u);
    // No level count is passed, so the three entries show that the builder follows the store's
    // current MaxLOD.
    EXPECT_EQ(CubeSphereCreateFull::CreateLODs(false).size(), 3u);
}

// The hooks are optional, and when installed the spheres must be recreated before the layer
// models; the joined string checks both the calls and their order.
TEST(CubeSphereSource, RefreshOfTheSecondFrontEndCallsItsHooksWhenInstalled)
{
    Plat::Testing::TestHost host;
    auto* store = host.CreatePath("Store")->AddComponent<CubeSphereSource>();
    store->UpdateAllCubeSphereObjects();  // no hooks: nothing happens
    std::string calls;
    ControlSceneHooks::recreateSpheres = [&calls] { calls += "spheres "; };
    ControlSceneHooks::createAllBodyLayerModels = [&calls] { calls += "layers"; };
    store->UpdateAllCubeSphereObjects();
    // The hooks outlive this test and capture a local string by reference, so they must be cleared
    // before it goes out of scope, or a later refresh would write to a dead object.
    ControlSceneHooks::recreateSpheres = nullptr;
    ControlSceneHooks::createAllBodyLayerModels = nullptr;
    EXPECT_EQ(calls, "spheres layers");
}

}  // namespace
