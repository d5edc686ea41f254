/*
 * Shows a body as a cube sphere: one child object per cube face, each with a mesh holder and a
 * renderer. CreateMesh attaches the mesh levels, from the shared store or from height maps, builds
 * the children and assigns their meshes. After that a change of detail swaps the meshes in place
 * through UpdateLODMesh and keeps the objects. The level in _lod outlives ClearMesh, so a rebuilt
 * sphere starts at the level it had.
 */
#include "engine/ModelCubeSphere.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "render/base/CubeSphereSource.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Caelix {

ScreenObject& ModelCubeSphere::screenObject()
{
    ScreenObject& s = Model::screenObject();
    s.type = ScreenObject::Type::Sphere;
    return s;
}

CubeSphereHeightBuilder& ModelCubeSphere::HeightBuilder()
{
    // Built on the first call and shared by every model of this class.
    static CubeSphereHeightBuilder builder;
    return builder;
}

// Each bound belongs to the finer level: 31.9 pixels gives 3 and 32 gives 4. The result may exceed
// the levels that exist, so the caller limits it with MaxLOD.
int ModelCubeSphere::GetLODFromScreenSizePX(float screenSizePX)
{
    if (screenSizePX < 8.0f) return 1;
    if (screenSizePX < 16.0f) return 2;
    if (screenSizePX < 32.0f) return 3;
    if (screenSizePX < 256.0f) return 4;
    return 5;
}

int ModelCubeSphere::MaxLOD() const
{
    // The store's figure takes precedence over the number of attached levels. The two can differ,
    // which is why UpdateLODMesh clamps again.
    if (const CubeSphereSource* s = CubeSphereSource::A.get()) return std::max(0, s->MaxLOD);
    return mesh6LODs.empty() ? 0 : static_cast<int>(mesh6LODs.size()) - 1;
}

void ModelCubeSphere::UpdateLODFromScreenSizePX(float screenSizePX)
{
    const int lod = std::min(GetLODFromScreenSizePX(screenSizePX), MaxLOD());
    if (lod == _lod) return;
    _lod = lod;
    UpdateLODMesh();
}

void ModelCubeSphere::SetLOD(int lod)
{
    lod = std::clamp(lod, 0, MaxLOD());
    if (lod == _lod) return;
    _lod = lod;
    UpdateLODMesh();
}

void ModelCubeSphere::FinalizeOnViewGroupsReady(ViewGroup& viewGroup)
{
    (void)viewGroup;
    UpdateLODFromScreenSizePX(screenObject().screenSizePX());
}

void ModelCubeSphere::AttachMeshVars()
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    if (!store || store->CubeSideMeshLODs.empty() || store->CubeSingleMeshLODs.empty()) {
        Plat::Log::Error("Cannot attach : Cube6 meshes not found");
        return;
    }
    mesh6LODs = store->CubeSideMeshLODs;
    mesh1LODs = store->CubeSingleMeshLODs;
    // One level with a first side is enough to count as loaded. Otherwise the error is logged and
    // the attached levels stay as they are.
    for (const CubeMeshSides& level : mesh6LODs) {
        if (!level.sides.empty() && level.sides[0]) return;
    }
    Plat::Log::Error("cube mesh missing - deserialization error ?");
}

void ModelCubeSphere::AttachMeshVarsCustomHeight()
{
    // Relief needs exactly six maps, one per face, and a ratio other than zero; anything else
    // falls back to the store's meshes.
    if (meshHeightMap.size() != 6 || meshHeightRatio == 0.0f) {
        AttachMeshVars();
        return;
    }
    std::vector<const Plat::Texture2D*> maps;
    for (const Plat::Texture2DRef& t : meshHeightMap) maps.push_back(t.get());
    // reliefTried_ also remembers a build that gave nothing, so it is not repeated at each
    // CreateMesh. Maps are compared by pointer: new pixels in the same texture do not cause a
    // rebuild.
    if (!reliefTried_ || maps != reliefMaps_ || reliefRatio_ != meshHeightRatio) {
        relief_ = CreateLODs(meshHeightMap, meshHeightRatio);
        reliefMaps_ = std::move(maps);
        reliefRatio_ = meshHeightRatio;
        reliefTried_ = true;
    }
    // With no relief, the store levels attached earlier by CreateMesh remain in use.
    if (!relief_.empty()) mesh6LODs = relief_;
}

void ModelCubeSphere::CreateMesh()
{
    if (meshCreated) return;
    // Set before the meshes are looked up, so when none are found the search is not repeated until
    // ClearMesh resets the flag.
    meshCreated = true;
    AttachMeshVars();
    if (meshType == MeshType::CustomHeight) AttachMeshVarsCustomHeight();
    sides.clear();
    if (mesh6LODs.empty()) {
        // Nothing to show (logged by AttachMeshVars).
        if (_lod == -1) _lod = 3;
        return;
    }
    const CubeMeshSides& first = mesh6LODs[0];
    sides.resize(first.sides.size());
    Plat::SceneObject& self = sceneObject();
    for (std::size_t i = 0; i < first.sides.size(); ++i) {
        // A missing side leaves a null entry instead of shortening the list, so the index stays
        // the face number SideRenderer expects.
        if (!first.sides[i]) continue;
        const std::string name = "Side" + std::to_string(i) + (i < 6 ? kCubeFaceSuffix[i] : "");
        Plat::SceneObject* node = Plat::SceneObject::Create(name, &self);
        node->transform().localPosition(Plat::Vector3::zero);
        node->transform().localRotation(Plat::Quaternion::identity);
        node->transform().localScale(Plat::Vector3::one);
        node->layer(self.layer());
        node->AddComponent<Plat::MeshHolder>();
        Plat::MeshRenderer* r = node->AddComponent<Plat::MeshRenderer>();
        r->useReflectionProbes = false;
        r->castShadows = true;
        r->receiveShadows = false;
        sides[i] = node;
    }
    // -1 means that no level has been chosen yet. Level 3 is a starting value that UpdateLODMesh
    // clamps: with two levels attached, level 1 is shown.
    if (_lod == -1) _lod = 3;
    UpdateLODMesh();
}

void ModelCubeSphere::ClearMesh()
{
    meshCreated = false;
    for (const Plat::Ref<Plat::SceneObject>& s : sides) {
        // The reference may already be null if the child was destroyed elsewhere.
        if (Plat::SceneObject* o = s.get()) Plat::Object::DestroyImmediate(o);
    }
    sides.clear();
}

void ModelCubeSphere::UpdateLODMesh()
{
    if (!meshCreated || mesh6LODs.empty() || sides.empty()) return;
    const auto level = static_cast<std::size_t>(std::clamp(_lod, 0, static_cast<int>(mesh6LODs.size()) - 1));
    const CubeMeshSides& set = mesh6LODs[level];
    for (std::size_t i = 0; i < sides.size(); ++i) {
        Plat::SceneObject* o = sides[i].get();
        if (!o) continue;
        // A level with fewer sides than the first clears the mesh on the surplus faces, so they do
        // not keep one from the previous level.
        if (Plat::MeshHolder* h = o->GetComponent<Plat::MeshHolder>())
            h->sharedMesh = i < set.sides.size() ? set.sides[i] : nullptr;
    }
}

void ModelCubeSphere::EnableSphereMesh(bool enable)
{
    for (const Plat::Ref<Plat::SceneObject>& s : sides) {
        if (Plat::SceneObject* o = s.get()) o->SetActive(enable);
    }
}

Plat::MeshRenderer* ModelCubeSphere::SideRenderer(int face) const
{
    if (face < 0 || static_cast<std::size_t>(face) >= sides.size()) return nullptr;
    Plat::SceneObject* o = sides[static_cast<std::size_t>(face)].get();
    return o ? o->GetComponent<Plat::MeshRenderer>() : nullptr;
}

void ModelCubeSphere::OnDestroy()
{
    Model::OnDestroy();
    // ClearMesh leaves this cache alone, so that hiding and rebuilding the sphere can reuse the
    // relief; it is released with the component.
    relief_.clear();
    reliefMaps_.clear();
    reliefTried_ = false;
}

void ModelCubeSphere::Describe(Plat::FieldList& fields)
{
    fields.Enum("meshType", &ModelCubeSphere::meshType,
                {{"Default", MeshType::Default}, {"CustomHeight", MeshType::CustomHeight}});
    fields.Add("meshHeightRatio", &ModelCubeSphere::meshHeightRatio);
}

}  // namespace Caelix
