#pragma once
// Caelix::ModelCubeSphere: a body model whose surface is a cube sphere: six
// face child objects ("Side0_Top" .. "Side5_Back"), each showing one face
// mesh of the current level of detail. The face meshes are unit-radius
// meshes shared by every model from the cube-sphere store (CubeSphereSource)
// or, for a `CustomHeight` model with six height maps, relief meshes of its
// own. The model node is scaled by its body, so the faces show the body at
// its radius.
//
// Each frame the body calls FinalizeOnViewGroupsReady, which picks the level
// from the size on screen in pixels (below 8: 1, 16: 2, 32: 3, 256: 4, else
// 5; capped at the store's MaxLOD) and swaps the six mesh references when
// the level changes; nothing is allocated then. Create (on enable) builds
// the faces at the level held (3 at first); Clear (on disable and destroy)
// destroys them at once and keeps the level. Every level index is kept
// within 0..MaxLOD, so no lookup reads past the level arrays.
//
// Relief meshes are built once per model for its height maps and ratio,
// reused at the next enable while those are unchanged, and released with
// the model. Main thread only.

#include "engine/Model.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Texture2D.h"
#include "render/base/CubeMeshSides.h"
#include "render/base/CubeSphereHeightBuilder.h"

#include <span>
#include <vector>

namespace Plat {
class FieldList;
class MeshRenderer;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class ModelCubeSphere : public Model {
public:
    enum class MeshType : int { Default = 0, CustomHeight = 1 };
    using SideIndex = CubeSphereHeightBuilder::SideIndex;
    using VertexMapping = CubeSphereHeightBuilder::VertexMapping;

    MeshType meshType = MeshType::Default;
    // Face objects by face index; empty while no faces exist.
    std::vector<Plat::Ref<Plat::SceneObject>> sides;
    // Per level, the six face meshes (references to shared meshes).
    std::vector<CubeMeshSides> mesh6LODs;
    // Per level, the merged whole-sphere mesh from the store.
    std::vector<Plat::MeshRef> mesh1LODs;
    bool meshCreated = false;
    std::vector<Plat::Texture2DRef> meshHeightMap;
    float meshHeightRatio = 0.25f;

    int lod() const { return _lod; }
    ScreenObject& screenObject() override;
    void Create() override { CreateMesh(); }
    void Clear() override { ClearMesh(); }
    void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) override;

    virtual void CreateMesh();
    virtual void ClearMesh();
    virtual void UpdateLODMesh();

    // Sets the level (kept within 0..MaxLOD) and swaps the meshes when it
    // changed.
    void SetLOD(int lod);
    void UpdateLODFromScreenSizePX(float screenSizePX);
    // The level for a size in pixels, without the cap (NaN gives 5).
    static int GetLODFromScreenSizePX(float screenSizePX);
    // The store's MaxLOD, or the highest level this model holds without a
    // store (0 without either).
    int MaxLOD() const;
    void EnableSphereMesh(bool enable);

    // The face renderer of a face, or null (for subclasses and tests).
    Plat::MeshRenderer* SideRenderer(int face) const;

    // Relief builder of the body models and its work tables.
    static CubeSphereHeightBuilder& HeightBuilder();
    static std::vector<CubeMeshSides> CreateLODs(std::span<const Plat::Texture2DRef> heightTextures,
                                                 float heightTexturesRatio)
    {
        return HeightBuilder().CreateLODs(heightTextures, heightTexturesRatio);
    }
    static std::vector<Plat::MeshRef> CreateMeshSides(std::span<const Plat::Texture2DRef> heightTextures,
                                                      float heightTexturesRatio,
                                                      std::span<const Plat::MeshRef> SidesOrig)
    {
        return HeightBuilder().CreateMeshSides(heightTextures, heightTexturesRatio, SidesOrig);
    }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

    int _lod = -1;

private:
    void AttachMeshVars();
    void AttachMeshVarsCustomHeight();

    // The relief set built for these maps and ratio (reused while unchanged).
    std::vector<CubeMeshSides> relief_;
    std::vector<const Plat::Texture2D*> reliefMaps_;
    float reliefRatio_ = 0.0f;
    bool reliefTried_ = false;
};

}  // namespace Caelix
