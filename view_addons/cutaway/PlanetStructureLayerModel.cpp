/*
 * Builds and drops the face objects of one shell, each a child node with a mesh from the shared
 * cube-sphere source. CreateMesh makes the nodes and two materials from the shell's layer data,
 * and ClearMesh destroys both. The outer faces of the ground shell borrow the planet's own
 * materials, which FollowPlanetMaterials keeps current. UpdateLOD picks the meshes by level of
 * detail. Being disabled clears the faces but keeps the type, so that OnEnable can build the same
 * ones again.
 */
#include "view_addons/cutaway/PlanetStructureLayerModel.h"

#include "engine/Body.h"
#include "engine/ModelPlanet.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "render/base/CubeMeshSides.h"
#include "render/base/CubeSphereSource.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"

#include <algorithm>
#include <string>

namespace Caelix::ViewAddons::PlanetStructure {

namespace {

// Both halves share one half mesh, and the shell turns half B into place. Null means there is
// nothing to build from.
const std::vector<CubeMeshSides>* Source(PlanetStructureLayerModel::MeshType type)
{
    CubeSphereSource* store = CubeSphereSource::A.get();
    if (!store) return nullptr;
    switch (type) {
    case PlanetStructureLayerModel::MeshType::SingleSphere: return &store->CubeSideMeshLODsNormalSame;
    case PlanetStructureLayerModel::MeshType::HalfSphereA:
    case PlanetStructureLayerModel::MeshType::HalfSphereB: return &store->CubeSideMeshHalf1LODs;
    case PlanetStructureLayerModel::MeshType::None: break;
    }
    return nullptr;
}

// Planet face material index for faces 0 to 3 of a ground half.
constexpr int kGroundFaceMaterial[4] = {0, 4, 3, 5};

}  // namespace

// Names each face by its index, with a suffix as far as the table reaches: face 4 of half B is
// SideB4_Cut, while a face 6 of a full sphere would be plain Side6.
std::vector<std::string> PlanetStructureLayerModel::FaceNames(MeshType type, std::size_t count)
{
    static const char* const full[6] = {"_Top", "_Left", "_Front", "_Right", "_Bottom", "_Back"};
    static const char* const halfA[5] = {"_Top", "_Bottom", "_Right", "_Back", "_Cut"};
    static const char* const halfB[5] = {"_Top", "_Bottom", "_Left", "_Front", "_Cut"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = "Side";
        const char* suffix = "";
        if (type == MeshType::SingleSphere) {
            suffix = i < 6 ? full[i] : "";
        } else {
            name += type == MeshType::HalfSphereA ? "A" : "B";
            suffix = i < 5 ? (type == MeshType::HalfSphereA ? halfA[i] : halfB[i]) : "";
        }
        out.push_back(name + std::to_string(i) + suffix);
    }
    return out;
}

void PlanetStructureLayerModel::CreateMesh(PlanetStructureLayer& shell, MeshType type)
{
    layer = &shell;
    if (meshCreated && meshType == type) return;
    ClearMesh();
    meshType = type;
    meshCreated = true;
    const std::vector<CubeMeshSides>* source = Source(type);
    if (!source || source->empty() || !shell.layerData) return;
    materialDevice_ = Plat::GfxDevice::Current();
    materialSph_ = shell.layerData->materials.CreateMaterialSph();
    materialCut_ = shell.layerData->materials.CreateMaterialCut();
    ModelPlanet* planet = nullptr;
    if (shell.groundLayer && shell.structureModel && shell.structureModel->bodyFrom)
        planet = shell.structureModel->bodyFrom->modelPlanet.get();
    const std::size_t count = (*source)[0].sides.size();
    const std::vector<std::string> names = FaceNames(type, count);
    const bool half = type != MeshType::SingleSphere;
    sides.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Plat::SceneObject* node = Plat::SceneObject::Create(names[i], &sceneObject());
        node->transform().localPosition(Plat::Vector3::zero);
        node->transform().localRotation(Plat::Quaternion::identity);
        node->transform().localScale(Plat::Vector3::one);
        node->layer(sceneObject().layer());
        node->AddComponent<Plat::MeshHolder>();
        Plat::MeshRenderer* r = node->AddComponent<Plat::MeshRenderer>();
        // Face 4 of a half is the flat cut and takes the cut material, on a ground shell too.
        if (half && i == 4) {
            r->material = materialCut_;
        } else if (planet) {
            // A half ground shell maps its faces through the table; a full
            // ground sphere (a single-layer body) takes face i's material.
            const int index = half ? (i < 4 ? kGroundFaceMaterial[i] : -1) : static_cast<int>(i);
            // A face the planet has no renderer for falls back to the layer's own sphere material.
            Plat::MeshRenderer* own = index >= 0 ? planet->SideRenderer(index) : nullptr;
            r->material = own ? own->material : materialSph_;
            // The planet's own surface takes no probe.
            if (own) r->useReflectionProbes = false;
        } else {
            r->material = materialSph_;
        }
        sides[i] = node;
    }
    // Materials made after the probe has rendered get its cube here at once, without waiting for
    // another render.
    if (shell.structureModel) reflection_ = shell.structureModel->reflectionTexture();
    SetReflection(reflection_);
    SetLOD(3);
    // SetLOD does nothing when the clamped level equals lod, as with a MaxLOD of 0 after ClearMesh
    // has left lod at 0. Calling UpdateLOD outright makes sure that the new nodes get their
    // meshes.
    UpdateLOD();
}

void PlanetStructureLayerModel::FollowPlanetMaterials(ModelPlanet& planet)
{
    if (!meshCreated || !layer || !layer->groundLayer) return;
    const bool half = meshType != MeshType::SingleSphere;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        if (half && i == 4) continue;  // the cut face keeps the layer's material
        // The table pairs faces by name: face 1 of half A is _Bottom and maps to 4, which is
        // _Bottom among the full sphere's names.
        const int index = half ? (i < 4 ? kGroundFaceMaterial[i] : -1) : static_cast<int>(i);
        Plat::MeshRenderer* own = index >= 0 ? planet.SideRenderer(index) : nullptr;
        Plat::SceneObject* node = sides[i].get();
        Plat::MeshRenderer* r = node ? node->GetComponent<Plat::MeshRenderer>() : nullptr;
        if (!own || !r || r->material == own->material) continue;
        r->material = own->material;
        r->useReflectionProbes = false;
    }
}

void PlanetStructureLayerModel::SetReflection(Plat::TextureHandle cube)
{
    reflection_ = cube;
    // Material handles belong to the device that made them, so after a device change they are not
    // touched.
    if (!materialDevice_ || materialDevice_ != Plat::GfxDevice::Current()) return;
    static const int id = Plat::Shader::PropertyToID("_ReflectionCube");
    static const int strength = Plat::Shader::PropertyToID("_ReflectionStrength");
    for (Plat::MaterialHandle m : {materialSph_, materialCut_}) {
        if (!m) continue;
        if (cube) materialDevice_->SetTexture(m, id, cube);
        // Until the probe has rendered, nothing is reflected.
        materialDevice_->SetFloat(m, strength, cube ? 1.0f : 0.0f);
    }
}

// Destroys only the two materials made in CreateMesh; those borrowed from the planet stay the
// planet's. If the device has changed, the handles are merely forgotten.
void PlanetStructureLayerModel::ReleaseMaterials()
{
    if (materialDevice_ && materialDevice_ == Plat::GfxDevice::Current()) {
        if (materialSph_) materialDevice_->DestroyMaterial(materialSph_);
        if (materialCut_) materialDevice_->DestroyMaterial(materialCut_);
    }
    materialSph_ = {};
    materialCut_ = {};
    materialDevice_ = nullptr;
}

void PlanetStructureLayerModel::ClearMesh()
{
    meshCreated = false;
    for (const Plat::Ref<Plat::SceneObject>& s : sides)
        if (Plat::SceneObject* o = s.get()) Plat::Object::DestroyImmediate(o);
    sides.clear();
    // Released once the nodes whose renderers use them are gone.
    ReleaseMaterials();
    // With no sides left this only resets lod: -2 is clamped to 0, and UpdateLOD returns early.
    SetLOD(-2);
}

void PlanetStructureLayerModel::SetLayer(int renderLayer)
{
    sceneObject().layer(renderLayer);
    for (const Plat::Ref<Plat::SceneObject>& s : sides)
        if (Plat::SceneObject* o = s.get()) o->layer(renderLayer);
}

void PlanetStructureLayerModel::SetLOD(int level)
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    const int maxLod = store ? store->MaxLOD : 0;
    const int clamped = std::clamp(level, 0, maxLod);
    if (clamped == lod) return;
    lod = clamped;
    UpdateLOD();
}

void PlanetStructureLayerModel::UpdateLOD()
{
    const std::vector<CubeMeshSides>* source = Source(meshType);
    if (!source || source->empty() || sides.empty()) return;
    // Clamped again to the number of levels this source really has, which SetLOD does not look at.
    // A level with fewer faces clears the mesh of the surplus holders.
    const int level = std::clamp(lod, 0, static_cast<int>(source->size()) - 1);
    const CubeMeshSides& set = (*source)[static_cast<std::size_t>(level)];
    for (std::size_t i = 0; i < sides.size(); ++i) {
        Plat::SceneObject* o = sides[i].get();
        if (!o) continue;
        if (Plat::MeshHolder* h = o->GetComponent<Plat::MeshHolder>())
            h->sharedMesh = i < set.sides.size() ? set.sides[i] : nullptr;
    }
}

void PlanetStructureLayerModel::OnEnable()
{
    // Before the first CreateMesh the layer reference is null and nothing happens. Later,
    // CreateMesh returns at once if the faces still stand, and rebuilds them if OnDisable has
    // cleared them.
    if (PlanetStructureLayer* shell = layer.get(); shell && meshType != MeshType::None) CreateMesh(*shell, meshType);
}

void PlanetStructureLayerModel::OnDisable() { ClearMesh(); }

// If OnDisable has cleared already, this finds no sides and empty handles and destroys nothing
// twice.
void PlanetStructureLayerModel::OnDestroy() { ClearMesh(); }

}  // namespace Caelix::ViewAddons::PlanetStructure
