/*
 * Builds the store's mesh arrays and adds up their memory. Awake publishes the object as `A` and,
 * when the face array is empty, runs CreateMeshes, which clamps MaxLOD first because the builders
 * are given it as their level limit. The half arrays must be built before the reordered sets and
 * the merged half meshes, which are derived from them. The reordered sets share the half meshes by
 * reference while merging copies geometry, so MemoryBytes has to count by mesh and not by array
 * entry.
 */
#include "render/base/CubeSphereSource.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "render/base/ControlSceneHooks.h"
#include "render/base/CubeSphereBuilders.h"

#include <cstdint>
#include <set>
#include <string>

void CubeSphereSource::Awake()
{
    A = this;
    // Only this array is tested: if it is filled beforehand, none of the others are built here.
    if (CubeSideMeshLODs.empty()) CreateMeshes();
}

void CubeSphereSource::CreateMeshes()
{
    if (MaxLOD < 0 || MaxLOD > kMaxLODLimit) {
        Plat::Log::Warning("[CubeSphereSource] MaxLOD {} outside 0 .. {}; clamped", MaxLOD, kMaxLODLimit);
        // The member itself is changed, so a MaxLOD of 9 reads as 5 from here on.
        MaxLOD = MaxLOD < 0 ? 0 : kMaxLODLimit;
    }
    CubeSideMeshLODs = CubeSphereCreateFull::CreateLODs(false, MaxLOD);
    CubeSideMeshHalf1LODs = CubeSphereCreateHalf::CreateLODs(false, MaxLOD);
    // The flag picks the half: false above gave the first, true gives the second.
    CubeSideMeshHalf2LODs = CubeSphereCreateHalf::CreateLODs(true, MaxLOD);
    CubeSideMeshLODsNormalSame = CubeSphereCreateFull::CreateLODs(true, MaxLOD);

    // Slots in whole-sphere face order: the first half shows the top (0),
    // right (3), bottom (4) and back (5) faces, the second the top (0),
    // left (1), front (2) and bottom (4); slot 6 is the cap.
    constexpr int kFirst[7] = {0, -1, -1, 2, 1, 3, 4};
    constexpr int kSecond[7] = {0, 2, 3, -1, 1, -1, 4};
    // Position in `slots` is the whole-sphere slot, the value is the index in the half's own list,
    // and -1 leaves the slot null. kSecond[1] = 2 puts the half's third mesh in slot 1. Only
    // references are copied.
    auto fromFull = [](const std::vector<CubeMeshSides>& halves, const int(&slots)[7]) {
        std::vector<CubeMeshSides> out;
        out.reserve(halves.size());
        for (const CubeMeshSides& h : halves) {
            CubeMeshSides s(7);
            for (std::size_t i = 0; i < 7; ++i) {
                if (slots[i] >= 0 && static_cast<std::size_t>(slots[i]) < h.sides.size())
                    s.sides[i] = h.sides[static_cast<std::size_t>(slots[i])];
            }
            out.push_back(std::move(s));
        }
        return out;
    };
    CubeSideMeshHalf1FromFullLODs = fromFull(CubeSideMeshHalf1LODs, kFirst);
    CubeSideMeshHalf2FromFullLODs = fromFull(CubeSideMeshHalf2LODs, kSecond);

    CubeSingleMeshLODs = MergeSideMeshesForLODs(CubeSideMeshLODs);
    CubeSingleMeshHalf1LODs = MergeSideMeshesForLODs(CubeSideMeshHalf1LODs);
    CubeSingleMeshHalf2LODs = MergeSideMeshesForLODs(CubeSideMeshHalf2LODs);
}

std::vector<Plat::MeshRef> CubeSphereSource::MergeSideMeshesForLODs(const std::vector<CubeMeshSides>& LODsOrig)
{
    std::vector<Plat::MeshRef> out;
    out.reserve(LODsOrig.size());
    for (std::size_t i = 0; i < LODsOrig.size(); ++i) {
        // MergeMeshes returns a mesh even for an empty list, so each level keeps its index and the
        // name can be extended.
        Plat::MeshRef m = MergeMeshes(LODsOrig[i].sides);
        m->name += "_LOD" + std::to_string(i);
        out.push_back(std::move(m));
    }
    return out;
}

Plat::MeshRef CubeSphereSource::MergeMeshes(const std::vector<Plat::MeshRef>& MeshesOrig)
{
    std::vector<Plat::Vector3> pos;
    std::vector<Plat::Vector3> normals;
    std::vector<Plat::Vector2> uv;
    std::vector<std::uint32_t> idx;
    std::size_t vertices = 0, indices = 0;
    for (const Plat::MeshRef& m : MeshesOrig) {
        if (!m) continue;
        vertices += m->vertexCount();
        indices += m->triangles().size();
    }
    pos.reserve(vertices);
    normals.reserve(vertices);
    uv.reserve(vertices);
    idx.reserve(indices);
    for (const Plat::MeshRef& m : MeshesOrig) {
        if (!m) continue;
        // Taken before this mesh is appended, so it counts the vertices of the earlier ones. After
        // two meshes of 25 vertices the base is 50, and index 3 becomes 53.
        const auto base = static_cast<std::uint32_t>(pos.size());
        const std::size_t n = m->vertexCount();
        pos.insert(pos.end(), m->vertices().begin(), m->vertices().end());
        // A mesh without normals or UVs gets zeros, so the streams stay in
        // step with the positions.
        if (m->normals().size() == n) {
            normals.insert(normals.end(), m->normals().begin(), m->normals().end());
        } else {
            // `pos` already holds this mesh, so its size is the length the stream must reach.
            normals.resize(pos.size(), Plat::Vector3::zero);
        }
        if (m->uv().size() == n) {
            uv.insert(uv.end(), m->uv().begin(), m->uv().end());
        } else {
            uv.resize(pos.size(), Plat::Vector2{0.0f, 0.0f});
        }
        for (std::uint32_t i : m->triangles()) idx.push_back(i + base);
    }
    Plat::MeshRef merged = Plat::Mesh::Make("MergedMesh");
    merged->vertices(std::move(pos));
    merged->normals(std::move(normals));
    merged->uv(std::move(uv));
    merged->triangles(std::move(idx));
    merged->RecalculateBounds();
    return merged;
}

void CubeSphereSource::UpdateAllCubeSphereObjects()
{
    // Either hook may be unset. Spheres are recreated before the layer models.
    if (ControlSceneHooks::recreateSpheres) ControlSceneHooks::recreateSpheres();
    if (ControlSceneHooks::createAllBodyLayerModels) ControlSceneHooks::createAllBodyLayerModels();
}

std::size_t CubeSphereSource::MemoryBytes() const
{
    std::set<const Plat::Mesh*> seen;
    std::size_t bytes = 0;
    auto count = [&](const Plat::MeshRef& m) {
        // insert reports true only the first time a pointer is seen, so a half mesh that also sits
        // in a reordered set adds its bytes once. Null slots are skipped.
        if (m && seen.insert(m.get()).second) bytes += m->MemoryBytes() + sizeof(Plat::Mesh);
    };
    for (const auto* sets :
         {&CubeSideMeshLODs, &CubeSideMeshHalf1LODs, &CubeSideMeshHalf2LODs, &CubeSideMeshLODsNormalSame,
          &CubeSideMeshHalf1FromFullLODs, &CubeSideMeshHalf2FromFullLODs}) {
        for (const CubeMeshSides& s : *sets)
            for (const Plat::MeshRef& m : s.sides) count(m);
    }
    for (const auto* singles : {&CubeSingleMeshLODs, &CubeSingleMeshHalf1LODs, &CubeSingleMeshHalf2LODs})
        for (const Plat::MeshRef& m : *singles) count(m);
    return bytes;
}

void CubeSphereSource::Describe(Plat::FieldList& fields)
{
    // The mesh arrays are not listed; CreateMeshes derives them from MaxLOD.
    fields.Add("MaxLOD", &CubeSphereSource::MaxLOD);
    fields.Add("DefaultSphereShader", &CubeSphereSource::DefaultSphereShader);
}
