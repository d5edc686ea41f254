#pragma once
// Caelix::ViewAddons::PlanetStructure::PlanetStructureLayerModel: one full
// or half sphere of a cut-away shell, shown with the cube-sphere store's
// shared unit meshes (never copied). Its faces are child nodes "Side...",
// each with a mesh holder and renderer. The cut face (face 4 of a half) wears
// the layer's cut material; the other faces the layer's outer material, or,
// on the ground shell, the planet model's own face materials. The two layer
// materials are made for each build and destroyed when the faces go (on
// ClearMesh, disable or destroy); they reflect the cut-away's probe once it
// has rendered, while faces wearing the planet's materials take no probe.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"

#include <vector>

namespace Plat {
class GfxDevice;
class SceneObject;
}  // namespace Plat

namespace Caelix {
class ModelPlanet;
}  // namespace Caelix

namespace Caelix::ViewAddons::PlanetStructure {

class PlanetStructureLayer;

class PlanetStructureLayerModel : public Plat::Behaviour {
public:
    enum class MeshType { None = 0, SingleSphere = 1, HalfSphereA = 2, HalfSphereB = 3 };

    Plat::Ref<PlanetStructureLayer> layer;
    MeshType meshType = MeshType::None;
    bool meshCreated = false;
    std::vector<Plat::Ref<Plat::SceneObject>> sides;
    int lod = -1;

    void CreateMesh(PlanetStructureLayer& layer, MeshType type);
    void ClearMesh();
    void SetLayer(int renderLayer);
    void SetLOD(int level);
    void UpdateLOD();
    // A ground shell's faces wear the planet model's current face materials
    // (the planet makes its materials anew, on a new device for one, which
    // left the faces with materials that no longer draw: black).
    void FollowPlanetMaterials(ModelPlanet& planet);
    // The cut-away's reflections for the layer materials (the faces that
    // wear the planet's own materials take no probe); kept for rebuilds.
    void SetReflection(Plat::TextureHandle cube);

    // The face node names of a model type ("SideA2_Right"), for tests.
    static std::vector<std::string> FaceNames(MeshType type, std::size_t count);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseMaterials();
    Plat::MaterialHandle materialSph_;
    Plat::MaterialHandle materialCut_;
    Plat::TextureHandle reflection_;
    Plat::GfxDevice* materialDevice_ = nullptr;
};

}  // namespace Caelix::ViewAddons::PlanetStructure
