#pragma once
// CubeSphereSource: the one store of unit cube-sphere meshes of the program,
// per level of detail 0..MaxLOD (index = level): the six whole-sphere faces
// with and without tangents, the two half spheres cut by x + z = 0 with
// their caps, the halves laid out in whole-sphere order, and one merged
// mesh per level for the whole sphere and for each half. Every model shows
// these meshes by reference and scales them to its body.
//
// The live store is `A`, set when the component wakes; it builds its arrays
// then (CreateMeshes) unless they are filled already, so the scene only
// names it and its MaxLOD. MaxLOD is kept within 0..5, the levels with
// distinct detail (others are logged and clamped). The arrays do not change
// afterwards and live as long as the store. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "render/base/CubeMeshSides.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
}

class CubeSphereSource : public Plat::Behaviour {
public:
    static constexpr int kMaxLODLimit = 5;

    static inline Plat::Ref<CubeSphereSource> A;

    int MaxLOD = 5;
    std::vector<CubeMeshSides> CubeSideMeshLODs;
    std::vector<CubeMeshSides> CubeSideMeshHalf1LODs;
    std::vector<CubeMeshSides> CubeSideMeshHalf2LODs;
    std::vector<CubeMeshSides> CubeSideMeshLODsNormalSame;
    std::vector<CubeMeshSides> CubeSideMeshHalf1FromFullLODs;
    std::vector<CubeMeshSides> CubeSideMeshHalf2FromFullLODs;
    std::vector<Plat::MeshRef> CubeSingleMeshLODs;
    std::vector<Plat::MeshRef> CubeSingleMeshHalf1LODs;
    std::vector<Plat::MeshRef> CubeSingleMeshHalf2LODs;
    // Name of the shader the second front end's sphere materials use.
    std::string DefaultSphereShader = "Lit/Diffuse";

    // Fills every array (replacing what they held).
    void CreateMeshes();
    // One merged mesh per entry, "MergedMesh_LOD<index>".
    static std::vector<Plat::MeshRef> MergeSideMeshesForLODs(const std::vector<CubeMeshSides>& LODsOrig);
    // The meshes one after another (null entries skipped); indices raised
    // by the vertices before them; no tangents; "MergedMesh".
    static Plat::MeshRef MergeMeshes(const std::vector<Plat::MeshRef>& MeshesOrig);
    // Has the second front end rebuild its spheres and layer models from
    // the store (see ControlSceneHooks); nothing runs it in this program.
    void UpdateAllCubeSphereObjects();

    // Bytes of every mesh of the store in main memory, each counted once.
    std::size_t MemoryBytes() const;

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
};
