/*
 * Builds unit cube-sphere meshes by laying an n by n grid on each cube face, pushing its points
 * onto the sphere and adding triangles. CreateMeshSides makes one level for either a whole sphere
 * or a half, both from the same face grid, and CreateLODs repeats that through Levels for levels 0
 * to a maximum. That maximum is an argument or comes from the live store, which is the only shared
 * state read here. Whole faces can then get tangents from TangentSolver, which needs positions,
 * normals, UVs and triangles already in the mesh.
 */
#include "render/base/CubeSphereBuilders.h"

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "render/base/CubeSphereSource.h"

#include <cmath>
#include <cstdint>
#include <string>

const char* const kCubeFaceSuffix[6] = {"_Top", "_Left", "_Front", "_Right", "_Bottom", "_Back"};

// Every builder takes its grid size from here, so whole and half spheres of one level have
// matching edges. Level 3 gives 16 cells, hence 17 * 17 = 289 vertices per face; level 6 falls
// back to a single cell.
int CubeSphereCellsPerEdge(int lod)
{
    switch (lod) {
    case 1: return 4;
    case 2: return 12;
    case 3: return 16;
    case 4: return 24;
    case 5: return 32;
    default: return 1;
    }
}

namespace {

using Plat::Vector2;
using Plat::Vector3;
using Plat::Vector4;

// 2i / n - 1, computed as (2i - n) / n so that s(n - i) is exactly -s(i):
// the faces meeting on a cube edge then compute bit-equal points.
float S(int i, int n) { return static_cast<float>(2 * i - n) / static_cast<float>(n); }

float Frac(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

// The grid point and texture coordinate of vertex (a, b) of a face.
void FacePoint(int face, int a, int b, int n, Vector3& p, Vector2& uv)
{
    const float sa = S(a, n);
    const float sb = S(b, n);
    // The signs give every face the same handedness: the step along b crossed with the step along
    // a points outward. That lets one index pattern serve all six faces; flipping a single sign
    // would turn that face inside out.
    switch (face) {
    case 0: p = {sa, 1.0f, sb}; break;
    case 1: p = {1.0f, sa, -sb}; break;
    case 2: p = {sa, -sb, 1.0f}; break;
    case 3: p = {-1.0f, sa, sb}; break;
    case 4: p = {sa, -1.0f, -sb}; break;
    default: p = {sa, sb, -1.0f}; break;
    }
    // On these two faces a runs along y instead of x, so the roles of a and b swap and v grows
    // with height: a = n gives y = 1 and v = 1.
    if (face == 1 || face == 3) {
        uv = {1.0f - Frac(b, n), Frac(a, n)};
    } else {
        uv = {1.0f - Frac(a, n), 1.0f - Frac(b, n)};
    }
}

// Needs a non-zero vector, as the length is not checked. Cube surface points have a coordinate of
// 1 or -1, so their length is at least 1.
Vector3 Unit(const Vector3& p)
{
    const float m = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return {p.x / m, p.y / m, p.z / m};
}

// Splits the cell along the diagonal from (a, b + 1) to (a + 1, b). The top half face relies on
// this choice, because its cut runs along that diagonal. With n = 4, cell (1, 2) has m = 7 and d =
// 5, giving 7, 8, 12 and 12, 8, 13.
void AddCell(std::vector<std::uint32_t>& out, int a, int b, int n)
{
    const auto m = static_cast<std::uint32_t>(a * (n + 1) + b);
    const auto d = static_cast<std::uint32_t>(n + 1);
    out.insert(out.end(), {m, m + 1, m + d, m + d, m + 1, m + d + 1});
}

std::vector<std::uint32_t> WholeFaceIndices(int n)
{
    std::vector<std::uint32_t> idx;
    idx.reserve(static_cast<std::size_t>(6 * n * n));
    for (int b = 0; b < n; ++b)
        for (int a = 0; a < n; ++a) AddCell(idx, a, b, n);
    return idx;
}

// The face's grid with positions, normals and UVs (no triangles).
Plat::MeshRef FaceGrid(int face, int n)
{
    const std::size_t count = static_cast<std::size_t>((n + 1) * (n + 1));
    std::vector<Vector3> pos(count);
    std::vector<Vector2> uv(count);
    for (int a = 0; a <= n; ++a) {
        for (int b = 0; b <= n; ++b) {
            const std::size_t k = static_cast<std::size_t>(a * (n + 1) + b);
            Vector3 p;
            FacePoint(face, a, b, n, p, uv[k]);
            pos[k] = Unit(p);
        }
    }
    Plat::MeshRef mesh = Plat::Mesh::Make();
    // On a unit sphere around the origin the normal equals the position. The normals must be set
    // first, since the next line moves the array away.
    mesh->normals(pos);
    mesh->vertices(std::move(pos));
    mesh->uv(std::move(uv));
    return mesh;
}

// Calls make once per level and appends the level to the names it set, such as
// "CubeSideMesh0_LOD2". A maxLOD of 2 gives three sets, so the index in the result is the level.
template <class Make>
std::vector<CubeMeshSides> Levels(int maxLOD, Make make)
{
    std::vector<CubeMeshSides> out;
    if (maxLOD < 0) return out;
    out.reserve(static_cast<std::size_t>(maxLOD) + 1);
    for (int lod = 0; lod <= maxLOD; ++lod) {
        CubeMeshSides set;
        set.sides = make(lod);
        const std::string suffix = "_LOD" + std::to_string(lod);
        for (const Plat::MeshRef& m : set.sides)
            if (m) m->name += suffix;
        out.push_back(std::move(set));
    }
    return out;
}

// Without a store, -1 makes Levels return an empty list.
int StoreMaxLOD()
{
    const CubeSphereSource* s = CubeSphereSource::A.get();
    return s ? s->MaxLOD : -1;
}

}  // namespace

std::vector<Plat::MeshRef> CubeSphereCreateFull::CreateMeshSides(int LOD, bool normalSame)
{
    const int n = CubeSphereCellsPerEdge(LOD);
    const std::vector<std::uint32_t> indices = WholeFaceIndices(n);
    std::vector<Plat::MeshRef> sides(6);
    for (int f = 0; f < 6; ++f) {
        Plat::MeshRef mesh = FaceGrid(f, n);
        mesh->triangles(indices);
        // Runs after the triangles are set because the solver reads them back from the mesh. Each
        // face is solved alone, so vertices on a shared cube edge have equal normals but not
        // necessarily equal tangents.
        if (!normalSame) TangentSolver::Solve(*mesh, false);
        sides[static_cast<std::size_t>(f)] = std::move(mesh);
    }
    for (int f = 0; f < 6; ++f) {
        Plat::Mesh& m = *sides[static_cast<std::size_t>(f)];
        m.RecalculateBounds();
        m.name = "CubeSideMesh" + std::to_string(f) + (normalSame ? "_NormalsSame" : "");
    }
    return sides;
}

std::vector<CubeMeshSides> CubeSphereCreateFull::CreateLODs(bool normalSame, int maxLOD)
{
    return Levels(maxLOD, [normalSame](int lod) { return CreateMeshSides(lod, normalSame); });
}

std::vector<CubeMeshSides> CubeSphereCreateFull::CreateLODs(bool normalSame)
{
    return CreateLODs(normalSame, StoreMaxLOD());
}

std::vector<Plat::MeshRef> CubeSphereCreateHalf::CreateMeshSides(int LOD, bool inv)
{
    const int n = CubeSphereCellsPerEdge(LOD);
    const auto d = static_cast<std::uint32_t>(n + 1);
    auto cell = [n](int a, int b) { return static_cast<std::uint32_t>(a * (n + 1) + b); };

    // Half of the top face.
    std::vector<std::uint32_t> top;
    for (int b = 0; b < n; ++b) {
        if (!inv) {
            // On the top face x + z <= 0 means a + b <= n. Cells up to a = n - 2 - b lie wholly
            // inside, and cell n - 1 - b is cut along its usual diagonal, so one of its two
            // triangles is kept. With n = 4 and b = 1, cells 0 and 1 are whole and cell 2 is
            // halved.
            for (int a = 0; a <= n - 2 - b; ++a) AddCell(top, a, b, n);
            const std::uint32_t m = cell(n - 1 - b, b);
            top.insert(top.end(), {m, m + 1, m + d});
        } else {
            for (int a = n - b; a <= n - 1; ++a) AddCell(top, a, b, n);
            const std::uint32_t m = cell(n - 1 - b, b);
            top.insert(top.end(), {m + 1, m + d + 1, m + d});
        }
    }
    // Half of the bottom face.
    std::vector<std::uint32_t> bottom;
    for (int b = 0; b < n; ++b) {
        if (!inv) {
            // On the bottom face z is -sb, so x + z <= 0 means a <= b and the cut runs through (b,
            // b) and (b + 1, b + 1). That is the other diagonal from AddCell's, so the halved cell
            // is written out by hand.
            for (int a = 0; a <= b - 1; ++a) AddCell(bottom, a, b, n);
            const std::uint32_t m = cell(b, b);
            bottom.insert(bottom.end(), {m, m + 1, m + d + 1});
        } else {
            for (int a = b + 1; a <= n - 1; ++a) AddCell(bottom, a, b, n);
            const std::uint32_t m = cell(b, b);
            bottom.insert(bottom.end(), {m, m + d + 1, m + d});
        }
    }
    std::vector<Plat::MeshRef> meshes(5);
    meshes[0] = FaceGrid(0, n);
    meshes[0]->triangles(std::move(top));
    meshes[1] = FaceGrid(4, n);
    meshes[1]->triangles(std::move(bottom));
    const std::vector<std::uint32_t> whole = WholeFaceIndices(n);
    // Faces 1 and 2 (x = 1, z = 1) have x + z >= 0 throughout; faces 3 and 5 have x + z <= 0.
    meshes[2] = FaceGrid(inv ? 1 : 3, n);
    meshes[2]->triangles(whole);
    meshes[3] = FaceGrid(inv ? 2 : 5, n);
    meshes[3]->triangles(whole);

    // The cut cap: the centre and 4n rim points through the cube's points
    // on the plane x + z = 0.
    const std::size_t rim = static_cast<std::size_t>(4 * n);
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    pos.reserve(rim + 1);
    uv.reserve(rim + 1);
    pos.push_back(Vector3::zero);
    uv.push_back({0.5f, 0.5f});
    auto addRim = [&pos, &uv](const Vector3& p) {
        pos.push_back(Unit(p));
        const float m = std::sqrt(p.x * p.x + p.y * p.y);
        const float dx = m > 0.0f ? p.x / m : 0.0f;
        const float dy = m > 0.0f ? p.y / m : 0.0f;
        uv.push_back({0.5f + 0.5f * dx, 0.5f - 0.5f * dy});
    };
    // The four loops walk the rim once around, each skipping its starting corner because the
    // previous loop added it. The last ends at (-1, 1, 1), the corner the first one skips, so
    // there are exactly 4n distinct points at indexes 1 to 4n. S keeps them bit-equal to the half
    // sphere's own cut vertices.
    for (int l = 1; l <= n; ++l) addRim({S(l, n), 1.0f, -S(l, n)});
    for (int g = 1; g <= n; ++g) addRim({1.0f, -S(g, n), -1.0f});
    for (int k = n - 1; k >= 0; --k) addRim({S(k, n), -1.0f, -S(k, n)});
    for (int k = n - 1; k >= 0; --k) addRim({-1.0f, -S(k, n), 1.0f});
    // Points away from the half being closed. The fan's winding flips with inv to match.
    const Vector3 capNormal = inv ? Unit({-1.0f, 0.0f, -1.0f}) : Unit({1.0f, 0.0f, 1.0f});
    std::vector<std::uint32_t> fan;
    fan.reserve(3 * rim);
    const auto last = static_cast<std::uint32_t>(rim);
    for (std::uint32_t l = 0; l + 1 < last; ++l) {
        if (!inv) {
            fan.insert(fan.end(), {0u, l + 2, l + 1});
        } else {
            fan.insert(fan.end(), {0u, l + 1, l + 2});
        }
    }
    // Closes the fan between the last and first rim points. With n = 4 the loop makes 15 triangles
    // and this is the 16th.
    if (!inv) {
        fan.insert(fan.end(), {0u, 1u, last});
    } else {
        fan.insert(fan.end(), {0u, last, 1u});
    }
    meshes[4] = Plat::Mesh::Make();
    meshes[4]->normals(std::vector<Vector3>(pos.size(), capNormal));
    meshes[4]->vertices(std::move(pos));
    meshes[4]->uv(std::move(uv));
    meshes[4]->triangles(std::move(fan));

    for (int i = 0; i < 5; ++i) {
        Plat::Mesh& m = *meshes[static_cast<std::size_t>(i)];
        m.RecalculateBounds();
        m.name = std::string("CubeSideMeshHalf") + (inv ? "A" : "B") + std::to_string(i);
    }
    return meshes;
}

std::vector<CubeMeshSides> CubeSphereCreateHalf::CreateLODs(bool inv, int maxLOD)
{
    return Levels(maxLOD, [inv](int lod) { return CreateMeshSides(lod, inv); });
}

std::vector<CubeMeshSides> CubeSphereCreateHalf::CreateLODs(bool inv) { return CreateLODs(inv, StoreMaxLOD()); }

void TangentSolver::Solve(Plat::Mesh& theMesh, bool inv)
{
    const std::vector<Vector3>& v = theMesh.vertices();
    const std::vector<Vector3>& normals = theMesh.normals();
    const std::vector<Vector2>& uv = theMesh.uv();
    const std::vector<std::uint32_t>& idx = theMesh.triangles();
    const std::size_t count = v.size();
    std::vector<Vector3> tan1(count, Vector3::zero);
    std::vector<Vector3> tan2(count, Vector3::zero);
    std::vector<Vector4> tangents(count);
    // Without one UV per vertex no triangle is read, though a tangent is still written for each
    // vertex.
    const bool hasUV = uv.size() == count;
    const std::size_t triangles = idx.size() < 3 ? 0 : idx.size() / 3;
    for (std::size_t t = 0; hasUV && t < triangles; ++t) {
        const std::uint32_t i1 = idx[3 * t], i2 = idx[3 * t + 1], i3 = idx[3 * t + 2];
        if (i1 >= count || i2 >= count || i3 >= count) continue;
        const Vector3 e1 = v[i2] - v[i1];
        const Vector3 e2 = v[i3] - v[i1];
        const float s1 = uv[i2].x - uv[i1].x, t1 = uv[i2].y - uv[i1].y;
        const float s2 = uv[i3].x - uv[i1].x, t2 = uv[i3].y - uv[i1].y;
        const float r = 1.0f / (s1 * t2 - s2 * t1);
        // Skipping here keeps an infinite or NaN factor out of the sums, where it would spoil
        // every triangle sharing those corners.
        if (!std::isfinite(r)) continue;
        // Solves the two edges for the direction in which u grows; tdir does the same for v. In
        // the first triangle of face 0 with n = 1 the UV steps are (0, -1) and (-1, 0), so r = -1
        // and sdir = -e2, as u falls while a rises.
        const Vector3 sdir((t2 * e1.x - t1 * e2.x) * r, (t2 * e1.y - t1 * e2.y) * r, (t2 * e1.z - t1 * e2.z) * r);
        const Vector3 tdir((s1 * e2.x - s2 * e1.x) * r, (s1 * e2.y - s2 * e1.y) * r, (s1 * e2.z - s2 * e1.z) * r);
        for (std::uint32_t i : {i1, i2, i3}) {
            tan1[i] += sdir;
            tan2[i] += tdir;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 n = (i < normals.size() ? normals[i] : Vector3::zero).normalized();
        Vector3 t = tan1[i];
        t = (t - n * Vector3::Dot(n, t)).normalized();
        // Uses t before k is applied, so inv reverses the tangent but leaves w alone. A dot
        // product of exactly zero gives -1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), tan2[i]) < 0.0f ? 1.0f : -1.0f;
        const float k = inv ? -1.0f : 1.0f;
        tangents[i] = Vector4(t.x * k, t.y * k, t.z * k, w);
    }
    theMesh.tangents(std::move(tangents));
}
