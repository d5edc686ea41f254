// Relief meshes from six height maps: normalised heights, the ratio blend,
// the pixel chosen for a texture coordinate, seams closed in position and
// normal, refused builds, and the crease-keeping normal solver.

#include "platform/core/SceneObject.h"
#include "render/base/CubeSphereBuilders.h"
#include "render/base/CubeSphereHeightBuilder.h"
#include "render/base/CubeSphereSource.h"
#include "render/base/MeshNormalSolver.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Plat::Color32;
using Plat::Texture2D;
using Plat::Texture2DRef;
using Plat::Vector3;

// Equal red, green and blue make the weighted grey proportional to the callback's value, and the
// factor drops out when heights are divided by their mean, so the tests can reason in raw grey
// levels.
Texture2DRef Filled(int size, const std::function<std::uint8_t(int, int)>& grey)
{
    Texture2DRef t = Texture2D::Make(size, size, Plat::TextureFormat::RGBA32, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t g = grey(x, y);
            t->SetPixel32(x, y, Color32(g, g, g, 255));
        }
    return t;
}

std::vector<Texture2DRef> Six(const std::function<Texture2DRef(int)>& make)
{
    std::vector<Texture2DRef> out;
    for (int f = 0; f < 6; ++f) out.push_back(make(f));
    return out;
}

class Relief : public ::testing::Test {
protected:
    // The tests read the store's mesh arrays right after this, so they depend on the component
    // having woken and built them. `store` is a plain pointer that does not own the component.
    void SetUp() override { store = host.CreatePath("Store")->AddComponent<CubeSphereSource>(); }
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    CubeSphereSource* store = nullptr;
    CubeSphereHeightBuilder builder;
};

TEST_F(Relief, UniformGreyGivesTheUnitSphereAtEveryLevelWithTheGivenNames)
{
    // With one grey everywhere each height equals the mean, so the displacement factor is 1 and
    // the template's unit radius must come back.
    const auto maps = Six([](int) { return Filled(16, [](int, int) { return std::uint8_t{90}; }); });
    const auto lods = builder.CreateLODs(maps, 1.0f);
    ASSERT_EQ(lods.size(), store->CubeSideMeshLODs.size());
    for (std::size_t l = 0; l < lods.size(); ++l) {
        ASSERT_EQ(lods[l].sides.size(), 6u);
        for (std::size_t f = 0; f < 6; ++f) {
            const auto& m = *lods[l].sides[f];
            EXPECT_EQ(m.name, "CubeSideMeshCustomHeight" + std::to_string(f) + "_LOD" + std::to_string(l));
            EXPECT_EQ(m.tangents().size(), m.vertexCount());
            EXPECT_NE(lods[l].sides[f], store->CubeSideMeshLODs[l].sides[f]);
            for (const Vector3& p : m.vertices()) EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
        }
    }
    EXPECT_EQ(log.CountContaining("FAILED"), 0u) << log.Dump();
}

TEST_F(Relief, RatioBlendsFromTheUnitSphereToTheNormalisedHeight)
{
    // Face 0 bright, the others darker: face 0's centre stands out.
    const auto maps =
        Six([](int f) { return Filled(8, [f](int, int) { return static_cast<std::uint8_t>(f == 0 ? 200 : 100); }); });
    const auto& tpl = store->CubeSideMeshLODs[1].sides;
    const std::size_t centre = 2 * 5 + 2;  // (a, b) = (2, 2) of a 4-cell face
    auto radiusAt = [&](float ratio) {
        const auto sides = builder.CreateMeshSides(maps, ratio, tpl);
        return sides.empty() ? -1.0f : sides[0]->vertices()[centre].magnitude();
    };
    // Mean of the normalised heights is 1, so face 0's raw 200 becomes
    // 200 / mean, with the seams' averages in the mean.
    const float full = radiusAt(1.0f);
    EXPECT_GT(full, 1.3f);
    // The ratio is clamped: 5 acts as 1, -2 as 0, and NaN is taken as 0. Half the ratio gives half
    // the offset, about 1.36.
    EXPECT_FLOAT_EQ(radiusAt(5.0f), full);
    EXPECT_NEAR(radiusAt(0.5f), 1.0f + (full - 1.0f) * 0.5f, 1e-5f);
    EXPECT_NEAR(radiusAt(-2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(radiusAt(0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(radiusAt(std::nanf("")), 1.0f, 1e-6f);
}

TEST_F(Relief, TextureCoordinateScaledToHalfAPixelRoundsToEven)
{
    // The face centre has u = v = 0.5: on 4 pixels that is 1.5 (pixel 2),
    // on 6 pixels 2.5 (pixel 2 as well, not 3).
    for (const int size : {4, 6}) {
        const auto maps = Six([size](int) {
            return Filled(size, [](int x, int y) { return static_cast<std::uint8_t>(x == 2 && y == 2 ? 250 : 50); });
        });
        const auto sides = builder.CreateMeshSides(maps, 1.0f, store->CubeSideMeshLODs[1].sides);
        ASSERT_EQ(sides.size(), 6u);
        // On 6 pixels the bright pixel is only hit if 2.5 rounds to 2; rounding up to 3 would read
        // 50 at both vertices. With ratio 1 the radii stand as 250 to 50, far above the factor 2
        // asked for.
        const float centre = sides[2]->vertices()[2 * 5 + 2].magnitude();
        const float beside = sides[2]->vertices()[3 * 5 + 2].magnitude();  // u = 0.25: pixel 1
        EXPECT_GT(centre, 2.0f * beside) << size;
    }
}

TEST_F(Relief, LevelZeroHasOnlyCornersToShare)
{
    // Greys run from 20 to 220, so no face is black and each value fits a byte.
    const auto maps =
        Six([](int f) { return Filled(4, [f](int, int) { return static_cast<std::uint8_t>(40 * f + 20); }); });
    const auto sides = builder.CreateMeshSides(maps, 1.0f, store->CubeSideMeshLODs[0].sides);
    ASSERT_EQ(sides.size(), 6u);
    // One cell per edge gives d = 2, where 12 * d - 24 expects no edge positions, so the empty
    // table must not be logged.
    EXPECT_TRUE(builder.edgeDict.empty());
    EXPECT_EQ(builder.cornerDict.size(), 8u);
    EXPECT_EQ(log.CountContaining("FAILED"), 0u) << log.Dump();
}

TEST_F(Relief, FacesMeetWithEqualPositionsAndNormalsAtEverySharedVertex)
{
    // A different pattern on every face, so unaveraged seams would differ.
    const auto maps = Six([](int f) {
        // Values stay within 30..229: they fit a byte and keep the mean above 0.
        return Filled(32,
                      [f](int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 13 + f * 37) % 200 + 30); });
    });
    for (std::size_t lod = 0; lod < store->CubeSideMeshLODs.size(); ++lod) {
        const auto sides = builder.CreateMeshSides(maps, 1.0f, store->CubeSideMeshLODs[lod].sides);
        ASSERT_EQ(sides.size(), 6u);
        const int n = CubeSphereCellsPerEdge(static_cast<int>(lod));
        EXPECT_EQ(builder.cornerDict.size(), 8u);
        // The same count as 12 * d - 24 in the builder, with d = n + 1: n = 4 gives 36.
        EXPECT_EQ(builder.edgeDict.size(), static_cast<std::size_t>(12 * (n - 1)));
        for (const auto* dict : {&builder.cornerDict, &builder.edgeDict}) {
            for (const auto& [key, m] : *dict) {
                EXPECT_EQ(m.sideIndices.size(), dict == &builder.cornerDict ? 3u : 2u);
                // The first copy serves as reference. Exact equality is required, since the
                // builder multiplies equal template positions by equal factors and writes one
                // normal to the whole group.
                const auto& first = m.sideIndices[0];
                const Vector3 p =
                    sides[static_cast<std::size_t>(first.side)]->vertices()[static_cast<std::size_t>(first.index)];
                const Vector3 nrm =
                    sides[static_cast<std::size_t>(first.side)]->normals()[static_cast<std::size_t>(first.index)];
                for (const auto& s : m.sideIndices) {
                    EXPECT_EQ(sides[static_cast<std::size_t>(s.side)]->vertices()[static_cast<std::size_t>(s.index)],
                              p);
                    EXPECT_EQ(sides[static_cast<std::size_t>(s.side)]->normals()[static_cast<std::size_t>(s.index)],
                              nrm);
                }
            }
        }
    }
    // Heights average 1 over all vertices (up to the seams being shared).
    const auto sides = builder.CreateMeshSides(maps, 1.0f, store->CubeSideMeshLODs[3].sides);
    // At ratio 1 a vertex's radius is its normalised height, so the mean radius must be 1 up to
    // float rounding.
    double sum = 0.0;
    std::size_t count = 0;
    for (const auto& m : sides)
        for (const Vector3& p : m->vertices()) {
            sum += p.magnitude();
            ++count;
        }
    EXPECT_NEAR(sum / static_cast<double>(count), 1.0, 1e-4);
    EXPECT_EQ(log.CountContaining("FAILED"), 0u) << log.Dump();
}

TEST_F(Relief, MismatchedTemplatesAreLoggedAndTheBuildGoesOn)
{
    // Face 5 from another level: its corners and edges are found nowhere else.
    std::vector<Plat::MeshRef> mixed = store->CubeSideMeshLODs[2].sides;
    // CreateVertexMappings takes the grid size from face 0, so its indices do not fit this face's
    // grid.
    mixed[5] = store->CubeSideMeshLODs[3].sides[5];
    const auto maps = Six([](int) { return Filled(8, [](int, int) { return std::uint8_t{80}; }); });
    const auto sides = builder.CreateMeshSides(maps, 1.0f, mixed);
    EXPECT_EQ(sides.size(), 6u);
    // Four checks fail, each logged once: the (2) loops stop at their first bad position, however
    // many are wrong.
    EXPECT_EQ(log.CountContaining("Mapping corners FAILED (1) ...  cornerDict.Keys.Count:"), 1u) << log.Dump();
    EXPECT_EQ(log.CountContaining("Mapping edges FAILED (1) ...  edgeDict.Keys.Count:"), 1u);
    EXPECT_EQ(log.CountContaining("Mapping corners FAILED (2) ...  m.sideIndices.Count:"), 1u);
    EXPECT_EQ(log.CountContaining("Mapping edges FAILED (2) ...  m.sideIndices.Count:"), 1u);
}

TEST_F(Relief, BlackOrMissingMapsAreRefusedOnceAndBuildNothing)
{
    const auto black = Six([](int) { return Filled(4, [](int, int) { return std::uint8_t{0}; }); });
    // The first level already refuses and ends the call, so there is one line and not one per
    // level.
    EXPECT_TRUE(builder.CreateLODs(black, 1.0f).empty());
    EXPECT_EQ(log.CountContaining("give no relief"), 1u) << log.Dump();

    auto holed = Six([](int) { return Filled(4, [](int, int) { return std::uint8_t{99}; }); });
    holed[3] = nullptr;
    EXPECT_TRUE(builder.CreateLODs(holed, 1.0f).empty());
    // A null map before, a list of five now: both end in the Textures refusal, one line per call.
    holed.pop_back();
    EXPECT_TRUE(builder.CreateLODs(holed, 1.0f).empty());
    EXPECT_EQ(log.CountContaining("six readable height maps"), 2u);
}

TEST(CubeSphereGridIndices, CornersAndEdgesOfAFaceGrid)
{
    // With vertex (a, b) at a * (n + 1) + b, n = 4 gives rows of 5, so the last corner is 4 * 5 +
    // 4 = 24.
    EXPECT_EQ(CubeSphereHeightBuilder::CreateCornerIndices(4), (std::vector<int>{0, 4, 20, 24}));
    EXPECT_EQ(CubeSphereHeightBuilder::CreateEdgeIndices(3), (std::vector<int>{1, 2, 13, 14, 4, 8, 7, 11}));
    EXPECT_TRUE(CubeSphereHeightBuilder::CreateEdgeIndices(1).empty());
    EXPECT_EQ(CubeSphereHeightBuilder::CreateEdgeIndices(32).size(), 124u);
}

// Two triangles meeting at a right angle along the edge (0,0,0)-(0,1,0),
// each with its own copies of the edge's vertices.
Plat::MeshRef Hinge()
{
    // Vertices 0 and 3 share a position, as do 1 and 5; vertex 6 belongs to no triangle. The face
    // normals are (0, 0, -1) and (-1, 0, 0), 90 degrees apart.
    Plat::MeshRef m = Plat::Mesh::Make();
    m->vertices(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {5, 5, 5}});
    m->triangles({0, 1, 2, 3, 4, 5});
    return m;
}

TEST(MeshNormalSolver, AngleDecidesWhetherCreasesAreSmoothed)
{
    struct Case {
        float angle;
        bool smooth;
    };
    // 91 and 89 sit on either side of the 90 degree crease; 180 takes everything and 0.2 only the
    // vertex's own triangle.
    for (const Case c : {Case{180.0f, true}, Case{91.0f, true}, Case{89.0f, false}, Case{0.2f, false}}) {
        Plat::MeshRef hinge = Hinge();
        Plat::Mesh& m = *hinge;
        MeshNormalSolver::RecalculateNormals(m, c.angle);
        ASSERT_EQ(m.normals().size(), 7u);
        const Vector3 a = Vector3::Cross(Vector3(0, 1, 0), Vector3(1, 0, 0)).normalized();
        const Vector3 b = Vector3::Cross(Vector3(0, 0, 1), Vector3(0, 1, 0)).normalized();
        // Smoothed, both face normals count equally: about (-0.707, 0, -0.707).
        const Vector3 want0 = c.smooth ? (a + b).normalized() : a;
        EXPECT_LT((m.normals()[0] - want0).magnitude(), 1e-5f) << c.angle;
        EXPECT_LT((m.normals()[2] - a).magnitude(), 1e-5f);  // alone at its position
        EXPECT_EQ(m.normals()[6], Vector3::zero);            // in no triangle
    }
}

TEST(MeshNormalSolver, KeysRoundPositionsToTheToleranceHalvesToEven)
{
    using Key = MeshNormalSolver::VertexKey;
    // Scaled by 100000 the second position becomes about 100000.1, 200000.2 and 299999.9, which
    // round to the first one's steps; 1.00002 below becomes 100002 and makes a different key.
    EXPECT_TRUE(Key(Vector3(1.0f, 2.0f, 3.0f)).Equals(Key(Vector3(1.000001f, 2.000002f, 2.999999f))));
    EXPECT_FALSE(Key(Vector3(1.0f, 2.0f, 3.0f)).Equals(Key(Vector3(1.00002f, 2.0f, 3.0f))));
    EXPECT_EQ(Key(Vector3(0.0f, 0.0f, 0.0f))._x, 0);
    EXPECT_EQ(Key(Vector3(0.5f, 0.0f, 0.0f))._x, 50000);
    // (y * 13) ^ (x * 7) ^ (z * 27) folded: x = 1e5 -> 700000.
    EXPECT_EQ(Key(Vector3(1.0f, 0.0f, 0.0f)).GetHashCode(), 700000);
    MeshNormalSolver::VertexEntry e;
    // The fifth pair grows the arrays to 8 and the ninth to 16, with the earlier pairs kept.
    for (int i = 0; i < 9; ++i) e.Add(i, 100 + i);
    EXPECT_EQ(e.Count(), 9);
    EXPECT_EQ(e._reserved, 16);
    EXPECT_EQ(e.TriangleIndex[8], 108);
}

}  // namespace
