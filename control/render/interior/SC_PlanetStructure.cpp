/*
 * Builds the cut-away models as nested shells of cube-sphere faces, swings them open and decides
 * which model is shown. Building starts at the scene, which collects its models; each model scales
 * its layers, has them make their shells, then adds two surface halves whose cut material may come
 * from those shells. A rebuild saves face materials before destroying the faces and reapplies them
 * by face index. Opening uses the angles computed during the build, so a model has to be built
 * first. The scene keeps the shown model in structureBody, which follows the observable body or a
 * direct request by name.
 */
#include "control/render/interior/SC_PlanetStructure.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "engine/ModelCubeSphere.h"
#include "engine/base/Deg.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/math/Quaternion.h"
#include "render/base/CubeMeshSides.h"
#include "render/base/CubeSphereSource.h"

namespace CaelixControl {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The diagonal along which the layers part and the second surface half
// slides: the normal of the halves' cut plane x + z = 0.
Plat::Vector3 OpenDiagonal() { return Plat::Vector3{1.0f, 0.0f, 1.0f}.normalized(); }

// Empties the object from its last child to its first. The loop ends only because DestroyImmediate
// lowers childCount at once; a deferred destroy would keep it running forever.
void DestroyChildrenNow(Plat::SceneObject& object)
{
    while (object.childCount() > 0) Plat::Object::DestroyImmediate(object.GetChild(object.childCount() - 1));
}

}  // namespace

// ---- SC_PlanetStructure_LayerSphere -----------------------------------------

std::string SC_PlanetStructure_LayerSphere::FaceName(MeshType type, int index)
{
    // The position in these tables is the face's index in the mesh set. In both half tables index
    // 4 is the cut face, which the material code below relies on. An index outside the table gives
    // a name without a suffix: a full sphere with index 7 becomes "Side7".
    static const char* const full[6] = {"_Top", "_Left", "_Front", "_Right", "_Bottom", "_Back"};
    static const char* const halfA[5] = {"_Top", "_Bottom", "_Right", "_Back", "_Cut"};
    static const char* const halfB[5] = {"_Top", "_Bottom", "_Left", "_Front", "_Cut"};
    std::string name = "Side";
    const char* suffix = "";
    if (type == MeshType::FullSphere) {
        if (index >= 0 && index < 6) suffix = full[index];
    } else {
        name += type == MeshType::HalfSphereA ? "A" : "B";
        if (index >= 0 && index < 5) suffix = type == MeshType::HalfSphereA ? halfA[index] : halfB[index];
    }
    return name + std::to_string(index) + suffix;
}

// Picks the store's list of face sets for this shell's type. Both half types share the one half
// mesh, so a B half fits against its A half only once its object is turned by 180 degrees. Without
// a store the pointer stays null, and CreateSphere then makes no faces.
void SC_PlanetStructure_LayerSphere::CreateMesh()
{
    CubeSphereSource* store = CubeSphereSource::A.get();
    CubeSideMeshLODs = nullptr;
    if (store == nullptr) return;
    CubeSideMeshLODs =
        meshType == MeshType::FullSphere ? &store->CubeSideMeshLODsNormalSame : &store->CubeSideMeshHalf1LODs;
}

// Rebuilds the shell from nothing: old faces go first, then one child object is made per face of
// level 0. The faces start without a mesh and without a material; SetLOD gives them the mesh, and
// the caller loads materials afterwards.
void SC_PlanetStructure_LayerSphere::CreateSphere()
{
    ClearSphere();
    CreateMesh();
    if (CubeSideMeshLODs == nullptr || CubeSideMeshLODs->empty()) return;
    const std::size_t count = (*CubeSideMeshLODs)[0].sides.size();
    Sides.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Plat::SceneObject* face =
            sceneObject().scene().CreateObject(FaceName(meshType, static_cast<int>(i)), &sceneObject());
        face->layer(sceneObject().layer());
        face->AddComponent<Plat::MeshHolder>();
        face->AddComponent<Plat::MeshRenderer>();
        Sides[i] = face;
    }
    // Has to come after Sides is filled, since UpdateLOD hands meshes to the faces listed there.
    // The level is clamped to what the store offers.
    SetLOD(3);
}

void SC_PlanetStructure_LayerSphere::ClearSphere()
{
    for (Plat::Ref<Plat::SceneObject>& face : Sides)
        if (Plat::SceneObject* f = face.get()) Plat::Object::DestroyImmediate(f);
    Sides.clear();
    ReleaseOwnMaterial();
    // The value is clamped to 0, and with Sides already empty no mesh is assigned. It only resets
    // the remembered level, so that a later call with a level above 0 counts as a change and
    // reaches UpdateLOD.
    SetLOD(-2);
}

void SC_PlanetStructure_LayerSphere::SetLOD(int value)
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    // The upper bound is kept at 0 or more because std::clamp requires its low bound not to exceed
    // its high one.
    const int maxLod = store != nullptr ? std::max(0, store->MaxLOD) : 0;
    value = std::clamp(value, 0, maxLod);
    if (value == LOD) return;
    LOD = value;
    UpdateLOD();
}

void SC_PlanetStructure_LayerSphere::UpdateLOD()
{
    if (CubeSideMeshLODs == nullptr || CubeSideMeshLODs->empty() || Sides.empty()) return;
    // Clamped again, here against the list itself, because SetLOD uses the store's MaxLOD and the
    // index below must lie inside this list.
    LOD = std::clamp(LOD, 0, static_cast<int>(CubeSideMeshLODs->size()) - 1);
    const CubeMeshSides& set = (*CubeSideMeshLODs)[static_cast<std::size_t>(LOD)];
    for (std::size_t i = 0; i < Sides.size() && i < set.sides.size(); ++i)
        if (Plat::SceneObject* face = Sides[i].get())
            if (Plat::MeshHolder* holder = face->GetComponent<Plat::MeshHolder>()) holder->sharedMesh = set.sides[i];
}

// Keeps one entry per face, in the order of Sides, and adds an empty handle where a face or its
// renderer is gone. Skipping such faces would shift the indexes, and entry 4 would no longer be
// the cut face of a half.
std::vector<Plat::MaterialHandle> SC_PlanetStructure_LayerSphere::SaveMaterials() const
{
    std::vector<Plat::MaterialHandle> out;
    out.reserve(Sides.size());
    for (const Plat::Ref<Plat::SceneObject>& face : Sides) {
        const Plat::MeshRenderer* r = face.get() != nullptr ? face->GetComponent<Plat::MeshRenderer>() : nullptr;
        out.push_back(r != nullptr ? r->material : Plat::MaterialHandle{});
    }
    return out;
}

// An empty list and a list of empty handles act differently: the first puts the default material
// on every face, the second changes nothing. Faces beyond the end of a shorter list keep what they
// wear.
void SC_PlanetStructure_LayerSphere::LoadMaterials(const std::vector<Plat::MaterialHandle>& materials)
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    static const int normalMap = Plat::Shader::PropertyToID("_NORMALMAP");
    const auto wear = [&](Plat::SceneObject* face, Plat::MaterialHandle m) {
        Plat::MeshRenderer* r = face != nullptr ? face->GetComponent<Plat::MeshRenderer>() : nullptr;
        if (r == nullptr || !m) return;
        r->material = m;
        if (device != nullptr) device->SetFloat(m, normalMap, 1.0f);
    };
    if (!materials.empty()) {
        for (std::size_t i = 0; i < materials.size() && i < Sides.size(); ++i)
            if (materials[i]) wear(Sides[i].get(), materials[i]);
        return;
    }
    if (device == nullptr) return;
    const SC_PlanetStructure* scene = SC_PlanetStructure::A;
    // Made once and reused by later calls, so all faces of this shell share one material.
    // "Space/Interior" is used when there is no live scene or its defaultShader is empty.
    if (!ownMaterial_)
        ownMaterial_ = device->CreateMaterial(scene != nullptr && !scene->defaultShader.empty()
                                                  ? std::string_view(scene->defaultShader)
                                                  : std::string_view("Space/Interior"));
    for (Plat::Ref<Plat::SceneObject>& face : Sides) wear(face.get(), ownMaterial_);
}

// Destroys only the material made by this shell; handles passed in by a caller are left alone. The
// handle is cleared afterwards, so a second call, as from OnDestroy after ClearSphere, does
// nothing.
void SC_PlanetStructure_LayerSphere::ReleaseOwnMaterial()
{
    if (!ownMaterial_) return;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->DestroyMaterial(ownMaterial_);
    ownMaterial_ = {};
}

void SC_PlanetStructure_LayerSphere::OnDestroy() { ReleaseOwnMaterial(); }

// ---- SC_PlanetStructure_Layer ------------------------------------------------

void SC_PlanetStructure_Layer::CreateSpheres()
{
    // Has to run before meshType is acted on and new shells are made: it reads the materials off
    // the old faces into SavedMaterials, which LoadMaterials at the end applies to the new ones.
    ClearSpheres();
    const auto make = [this](const char* name, SC_PlanetStructure_LayerSphere::MeshType type) {
        Plat::SceneObject* child = sceneObject().scene().CreateObject(name, nullptr);
        child->layer(sceneObject().layer());
        child->SetParent(&sceneObject(), false);
        auto* shell = child->AddComponent<SC_PlanetStructure_LayerSphere>();
        shell->meshType = type;
        shell->CreateSphere();
        return shell;
    };
    if (meshType == MeshType::MultiSphere) {
        HalfSphereA = make("ObjectA", SC_PlanetStructure_LayerSphere::MeshType::HalfSphereA);
        HalfSphereB = make("ObjectB", SC_PlanetStructure_LayerSphere::MeshType::HalfSphereB);
    } else {
        HalfSphereA = make("ObjectA", SC_PlanetStructure_LayerSphere::MeshType::FullSphere);
        // A single sphere has no second half. SetLayerOpenPercent takes the null reference as the
        // sign that there is nothing to turn.
        HalfSphereB = nullptr;
    }
    LoadMaterials();
}

// Saves first, since the material handles are read from faces that the next step destroys. It
// removes every child of the layer object, not just the shells made by CreateSpheres.
void SC_PlanetStructure_Layer::ClearSpheres()
{
    SaveMaterials();
    DestroyChildrenNow(sceneObject());
    HalfSphereA = nullptr;
    HalfSphereB = nullptr;
}

void SC_PlanetStructure_Layer::SaveMaterials()
{
    // Only the first half is read; its list serves both halves because they use the same mesh and
    // so the same face order. With no first half the earlier list is kept, so clearing twice does
    // not lose it.
    if (SC_PlanetStructure_LayerSphere* a = HalfSphereA.get()) SavedMaterials = a->SaveMaterials();
}

void SC_PlanetStructure_Layer::LoadMaterials()
{
    SC_PlanetStructure_LayerSphere* a = HalfSphereA.get();
    if (a == nullptr) return;
    a->LoadMaterials(SavedMaterials);
    if (SC_PlanetStructure_LayerSphere* b = HalfSphereB.get()) b->LoadMaterials(SavedMaterials);
}

// Passes the level on unclamped, as each shell clamps it for itself. LOD therefore holds the level
// asked for, which can be higher than the one shown.
void SC_PlanetStructure_Layer::SetLOD(int value)
{
    if (value == LOD) return;
    LOD = value;
    if (SC_PlanetStructure_LayerSphere* a = HalfSphereA.get()) a->SetLOD(value);
    if (SC_PlanetStructure_LayerSphere* b = HalfSphereB.get()) b->SetLOD(value);
}

// ---- SC_PlanetStructure_Body -------------------------------------------------

std::string SC_PlanetStructure_Body::SourceName() const
{
    // The live body's object name wins over the stored one, so a renamed body is found under its
    // new name once it is linked.
    if (const SolarBody* b = BodySource.get()) return b->sceneObject().name;
    return BodySourceName;
}

Plat::Vector3 SC_PlanetStructure_Body::SourceEulerAngles() const
{
    if (const SolarBody* b = BodySource.get())
        if (const Plat::Transform* model = b->Model.get()) return model->rotation().eulerAngles();
    // With no linked body or model the rotation counts as zero, which makes CreateLayerModels
    // choose positive opening angles.
    return Plat::Vector3::zero;
}

// Strips the model to its layer objects: these stay in Layers with their weights and saved
// materials but lose their shells, while the two surface halves are destroyed whole.
void SC_PlanetStructure_Body::ClearLayerModels()
{
    SaveMaterials();
    for (Plat::Ref<SC_PlanetStructure_Layer>& layer : Layers)
        if (SC_PlanetStructure_Layer* l = layer.get()) l->ClearSpheres();
    for (Plat::Ref<SC_PlanetStructure_LayerSphere>* half : {&BodySphereA, &BodySphereB}) {
        if (SC_PlanetStructure_LayerSphere* h = half->get()) Plat::Object::DestroyImmediate(&h->sceneObject());
        *half = nullptr;
    }
}

void SC_PlanetStructure_Body::SaveMaterials()
{
    if (SC_PlanetStructure_LayerSphere* a = BodySphereA.get()) {
        const std::vector<Plat::MaterialHandle> faces = a->SaveMaterials();
        // Only a cut material that exists replaces the saved one, so a half without a material on
        // face 4 does not erase an earlier value.
        if (faces.size() > 4 && faces[4]) SavedBodyCutMaterial = faces[4];
    }
    for (Plat::Ref<SC_PlanetStructure_Layer>& layer : Layers)
        if (SC_PlanetStructure_Layer* l = layer.get()) l->SaveMaterials();
}

// Turns the layer weights into nested scales and opening angles, then adds the surface. The
// outermost layer with a weight gets no shell, because the surface halves at scale 1 stand for it.
// Weights 1, 2, 1 give a sum of 4 and n of 2: layer 0 is a full sphere scaled 0.25, layer 1 a pair
// of halves scaled 0.75.
void SC_PlanetStructure_Body::CreateLayerModels()
{
    ClearLayerModels();
    if (Layers.empty()) return;
    float sum = 0.0f;
    int n = 0;
    for (std::size_t j = 0; j < Layers.size(); ++j) {
        const SC_PlanetStructure_Layer* l = Layers[j].get();
        const float w = l != nullptr ? l->Weight : 0.0f;
        sum += w;
        // Ends as the index of the last layer with a positive weight, so empty layers at the outer
        // end do not count. With a single weighted layer at index 0 it stays 0 and only the
        // surface is built.
        if (w > 0.0f) n = static_cast<int>(j);
    }
    float running = 0.0f;
    for (int j = 0; j < n; ++j) {
        SC_PlanetStructure_Layer* l = Layers[static_cast<std::size_t>(j)].get();
        if (l == nullptr) continue;
        l->meshType = j == 0 ? SC_PlanetStructure_Layer::MeshType::SingleSphere
                             : SC_PlanetStructure_Layer::MeshType::MultiSphere;
        running += l->Weight;
        // Zero weights everywhere leave no scale to divide by.
        const float s = sum > 0.0f ? running / sum : 0.0f;
        l->transform().localScale({s, s, s});
        if (l->Weight > 0.0f) l->CreateSpheres();
    }
    // One angle per layer, so that layer indexes can be used directly. The core and the layers
    // from n outward keep 0.
    layerRotations.assign(Layers.size(), 0.0f);
    float a = n == 2 ? 45.0f : 90.0f;
    const Plat::Vector3 euler = SourceEulerAngles();
    // A source tilted by more than 90 degrees about x or z is upside down, so the sign is turned
    // and the halves open the other way: a z of 177 degrees makes 90 into -90.
    if (std::fabs(Deg::normalize180(euler.x)) > 90.0f || std::fabs(Deg::normalize180(euler.z)) > 90.0f) a = -a;
    // Spreads the angles evenly from the inside out. For n of 4 layers 1 to 3 get 90, 60 and 30;
    // for n of 2 layer 1 gets 45. The loop runs only for n of 2 or more, so n - 1 is never 0.
    for (int i = 1; i < n; ++i)
        layerRotations[static_cast<std::size_t>(i)] =
            a - a * static_cast<float>(i - 1) / static_cast<float>(n - 1);
    // Follows the layer shells because it may borrow a cut material from their faces.
    CreateBodyModels();
    const int layer = sceneObject().layer();
    const auto setLayer = [layer](auto& self, Plat::SceneObject& o) -> void {
        o.layer(layer);
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.GetChild(i));
    };
    setLayer(setLayer, sceneObject());
    // New shells start at level 3 while the model and its layers may still remember another one.
    // Bringing the remembered values in line keeps the next SetLOD from being dropped as no
    // change.
    if (LOD != 3) {
        LOD = 3;
        UpdateLOD();
    }
}

// Makes one surface half at scale 1 and dresses it. The look is BodySurfaceMaterial, else the
// first saved face material found going inward from the outermost layer. If there is none, the
// outer faces are left without a material.
Plat::SceneObject* SC_PlanetStructure_Body::MakeSurfaceHalf(const char* suffix,
                                                              SC_PlanetStructure_LayerSphere::MeshType type,
                                                              Plat::MaterialHandle cut)
{
    Plat::SceneObject* half = sceneObject().scene().CreateObject(SourceName() + suffix, nullptr);
    half->layer(sceneObject().layer());
    half->SetParent(&sceneObject(), false);
    half->transform().SetLocalPositionAndRotation(Plat::Vector3::zero, Plat::Quaternion::identity);
    half->transform().localScale(Plat::Vector3::one);
    auto* shell = half->AddComponent<SC_PlanetStructure_LayerSphere>();
    shell->meshType = type;
    shell->CreateSphere();
    // The outer faces wear the body's look (else the outermost layer's own
    // outer material), the cut face the cut material.
    std::vector<Plat::MaterialHandle> faces(shell->Sides.size());
    Plat::MaterialHandle outer = BodySurfaceMaterial;
    if (!outer)
        for (auto it = Layers.rbegin(); it != Layers.rend() && !outer; ++it)
            if (const SC_PlanetStructure_Layer* l = it->get(); l != nullptr && !l->SavedMaterials.empty())
                outer = l->SavedMaterials.front();
    for (std::size_t i = 0; i < faces.size(); ++i) faces[i] = i == 4 ? cut : outer;
    // Without a cut material the cut face wears the outer look instead of staying bare.
    if (faces.size() > 4 && !faces[4]) faces[4] = outer;
    shell->LoadMaterials(faces);
    return half;
}

void SC_PlanetStructure_Body::CreateBodyModels()
{
    Plat::MaterialHandle cut = SavedBodyCutMaterial;
    if (!cut) {
        // Searches inward from the outermost layer for a shell with a material on face 4. If the
        // search gets as far as the core, a full sphere, that face is its "_Bottom", as a full
        // sphere has no cut.
        for (auto it = Layers.rbegin(); it != Layers.rend() && !cut; ++it) {
            const SC_PlanetStructure_Layer* l = it->get();
            const SC_PlanetStructure_LayerSphere* a = l != nullptr ? l->HalfSphereA.get() : nullptr;
            if (a == nullptr || a->Sides.size() <= 4) continue;
            const std::vector<Plat::MaterialHandle> faces = a->SaveMaterials();
            cut = faces[4];
        }
    }
    using Type = SC_PlanetStructure_LayerSphere::MeshType;
    BodySphereA = MakeSurfaceHalf("_SphereA", Type::HalfSphereA, cut)->GetComponent<SC_PlanetStructure_LayerSphere>();
    Plat::SceneObject* b = MakeSurfaceHalf("_SphereB", Type::HalfSphereB, cut);
    // The second half is the first one's mesh turned half a turn.
    b->transform().localRotation(Plat::Quaternion::AngleAxis(180.0f, Plat::Vector3::up));
    BodySphereB = b->GetComponent<SC_PlanetStructure_LayerSphere>();
    // The second half starts hidden; SetBodySphereBOpenPercent switches it on for values below 1.
    b->SetActive(false);
}

void SC_PlanetStructure_Body::UpdateOnChange()
{
    const Plat::Camera* cam = camera();
    if (cam == nullptr) return;
    const float radius = transform().lossyScale().x;
    // The floor of 0.01 keeps the distance above zero when the camera sits at the model's centre.
    // The radius is read from the x scale alone, so the model is expected to be scaled evenly.
    const float distance = std::max(0.01f, (cam->transform().position() - transform().position()).magnitude());
    const float size = CameraControl::CameraSphereSizePX(*cam, distance, radius);
    const int level = Caelix::ModelCubeSphere::GetLODFromScreenSizePX(size);
    SetLOD(level);
}

void SC_PlanetStructure_Body::SetLOD(int value)
{
    if (value == LOD) return;
    LOD = value;
    UpdateLOD();
}

void SC_PlanetStructure_Body::UpdateLOD()
{
    for (Plat::Ref<SC_PlanetStructure_Layer>& layer : Layers)
        if (SC_PlanetStructure_Layer* l = layer.get()) l->SetLOD(LOD);
    if (SC_PlanetStructure_LayerSphere* a = BodySphereA.get()) a->SetLOD(LOD);
    if (SC_PlanetStructure_LayerSphere* b = BodySphereB.get()) b->SetLOD(LOD);
}

void SC_PlanetStructure_Body::OpenBodyTween(bool open, bool tween)
{
    // Running tweens stop first, otherwise an old and a new one would write the same layer's value
    // in turn.
    for (Plat::TweenHandle& t : openTweens) t.Kill(false);
    openTweens.clear();
    const float target = open ? 1.0f : 0.0f;
    bool atOnce = !tween;
    // On the first call, or after the number of layers changed, there are no usable starting
    // values, so the target is set directly even when a tween was asked for.
    if (layersOpenPercent.size() != Layers.size()) {
        layersOpenPercent.assign(Layers.size(), 0.0f);
        atOnce = true;
    }
    if (!atOnce) {
        SetBodySphereBOpenPercent(1.0f);
        // Counts only layers that have shells, so the outermost one takes up no delay. With four
        // weighted layers, layer 2 starts after 0.2 s, layer 1 after 0.7 s and the core after 1.2
        // s.
        int m = 0;
        for (int i = static_cast<int>(Layers.size()) - 1; i >= 0; --i) {
            const SC_PlanetStructure_Layer* l = Layers[static_cast<std::size_t>(i)].get();
            if (l == nullptr || l->HalfSphereA.get() == nullptr) continue;
            // Starts from the layer's present value, so reversing halfway continues from there
            // without a jump.
            const float from = layersOpenPercent[static_cast<std::size_t>(i)];
            Plat::TweenHandle h = Plat::Tween::Value(*this, from, target, kOpenDuration,
                                                     [this, i](float v) { SetLayerOpenPercent(v, i); });
            h.SetEase(Plat::Ease::InOutQuad).SetDelay(kOpenStartDelay + kOpenLayerDelay * static_cast<float>(m));
            openTweens.push_back(h);
            ++m;
        }
        return;
    }
    SetLayerOpenPercent(target, -1);
    bodySphereBOpenPercent = target;
    SetBodySphereBOpenPercent(target);
}

// Sets how far one layer is open, 0 closed and 1 open; a key of -1 does so for every layer. Other
// keys outside the list are ignored. The value is stored even for a layer with no second half,
// such as the core.
void SC_PlanetStructure_Body::SetLayerOpenPercent(float percent, int layerKey)
{
    if (layerKey == -1) {
        for (int k = 0; k < static_cast<int>(Layers.size()); ++k) SetLayerOpenPercent(percent, k);
        return;
    }
    if (layerKey < 0 || layerKey >= static_cast<int>(Layers.size())) return;
    const auto key = static_cast<std::size_t>(layerKey);
    if (layersOpenPercent.size() != Layers.size()) layersOpenPercent.assign(Layers.size(), 0.0f);
    layersOpenPercent[key] = percent;
    SC_PlanetStructure_Layer* layer = Layers[key].get();
    if (layer == nullptr || layer->HalfSphereA.get() == nullptr || layer->HalfSphereB.get() == nullptr) return;
    const float rotation = key < layerRotations.size() ? layerRotations[key] : 0.0f;
    // At 180 degrees the second half completes the sphere, so turning begins there. The start
    // takes the sign of the target to go the short way: for 60 at 0.5 the angle is 180 - 120 * 0.5
    // = 120, for -90 it is -135.
    const float start = rotation >= 0.0f ? 180.0f : -180.0f;
    const float angle = start + (rotation - start) * percent;
    layer->HalfSphereB->transform().localRotation(Plat::Quaternion::AngleAxis(angle, Plat::Vector3::up));
    const Plat::Vector3 d = OpenDiagonal();
    float offset = 0.0f;
    // Moves the layers apart along the diagonal, adding one gap per layer going inward. The
    // outermost layer stays put and the core shares the offset of layer 1: with four layers,
    // layers 2, 1 and 0 sit at 0.01, 0.02 and 0.02. The offsets do not depend on percent.
    for (int i = static_cast<int>(Layers.size()) - 2; i >= 0; --i) {
        if (i != 0) offset += kLayerGap;
        if (SC_PlanetStructure_Layer* l = Layers[static_cast<std::size_t>(i)].get())
            l->transform().localPosition(d * offset);
    }
}

void SC_PlanetStructure_Body::SetBodySphereBOpenPercent(float percent)
{
    bodySphereBOpenPercent = percent;
    SC_PlanetStructure_LayerSphere* b = BodySphereB.get();
    if (b == nullptr) return;
    // The half is active only while it is not fully open; at 0.5 it stands 1 unit out along the
    // diagonal, and at 1 it is switched off.
    b->sceneObject().SetActive(percent < 1.0f);
    b->transform().localPosition(OpenDiagonal() * (2.0f * percent));
}

void SC_PlanetStructure_Body::OnDestroy()
{
    // The tween callbacks hold a plain pointer to this object, so they have to stop before it
    // goes.
    for (Plat::TweenHandle& t : openTweens) t.Kill(false);
    openTweens.clear();
}

// ---- SC_PlanetStructure ------------------------------------------------------

SC_PlanetStructure* SC_PlanetStructure::A = nullptr;

SC_PlanetStructure::SC_PlanetStructure() = default;

SC_PlanetStructure::~SC_PlanetStructure()
{
    if (A == this) A = nullptr;
}

void SC_PlanetStructure::Awake()
{
    A = this;
    // Runs before the first subscription, when the handler is not yet attached, and leaves every
    // model hidden.
    ClearBody();
    if (!subscribed_) {
        // Removing the handler before adding it keeps it attached once at most.
        body.change -= {this, &SC_PlanetStructure::OnBodyChange};
        body.change += {this, &SC_PlanetStructure::OnBodyChange};
        subscribed_ = true;
    }
}

void SC_PlanetStructure::OnDestroy()
{
    body.change -= {this, &SC_PlanetStructure::OnBodyChange};
    subscribed_ = false;
    // Cleared only if it still points here, so a scene woken later keeps its place.
    if (A == this) A = nullptr;
}

void SC_PlanetStructure::ClearBody()
{
    body.v(nullptr);
    // Goes through all models, not just structureBody, so models that were active without ever
    // being chosen are hidden too.
    for (Plat::Ref<SC_PlanetStructure_Body>& model : structureBodies)
        if (SC_PlanetStructure_Body* m = model.get()) m->sceneObject().SetActive(false);
    structureBody = nullptr;
    if (Plat::Transform* probe = reflection.get()) {
        probe->SetParent(&transform(), true);
        probe->localPosition(Plat::Vector3::zero);
        probe->sceneObject().SetActive(false);
    }
}

void SC_PlanetStructure::OnBodyChange()
{
    // The model of the body shown until now goes, so that switching the
    // body directly never leaves two cut-aways in the scene.
    SC_PlanetStructure_Body* previous = structureBody.get();
    const SolarBody* current = body.v().get();
    SC_PlanetStructure_Body* model = current != nullptr ? GetStructureBody(current) : nullptr;
    if (previous != nullptr && previous != model) previous->sceneObject().SetActive(false);
    structureBody = model;
    Plat::Transform* probe = reflection.get();
    if (model == nullptr) {
        // Nothing shown: the probe waits under the scene, switched off.
        if (probe != nullptr && previous != nullptr) {
            probe->SetParent(&transform(), true);
            probe->localPosition(Plat::Vector3::zero);
            probe->sceneObject().SetActive(false);
        }
        return;
    }
    model->sceneObject().SetActive(true);
    if (probe != nullptr) {
        probe->sceneObject().SetActive(true);
        probe->SetParent(&model->transform(), false);
        probe->localPosition(Plat::Vector3::zero);
    }
}

SC_PlanetStructure_Body* SC_PlanetStructure::GetStructureBody(const SolarBody* value) const
{
    if (value == nullptr) return nullptr;
    const std::string name = Lower(value->sceneObject().name);
    for (const Plat::Ref<SC_PlanetStructure_Body>& model : structureBodies) {
        SC_PlanetStructure_Body* m = model.get();
        if (m == nullptr) continue;
        // A linked body is matched by identity. The name counts only for a model with no link yet,
        // so a model tied to another body is passed over even if the names agree.
        if (m->BodySource.get() == value) return m;
        // A model built before the body joined knows it by name.
        if (m->BodySource.get() == nullptr && Lower(m->BodySourceName) == name) return m;
    }
    return nullptr;
}

SC_PlanetStructure_Body* SC_PlanetStructure::GetStructureBody(std::string_view name) const
{
    const std::string key = Lower(name);
    for (const Plat::Ref<SC_PlanetStructure_Body>& model : structureBodies)
        if (SC_PlanetStructure_Body* m = model.get(); m != nullptr && Lower(m->SourceName()) == key) return m;
    return nullptr;
}

bool SC_PlanetStructure::HasBody(const SolarBody* value) const { return GetStructureBody(value) != nullptr; }

bool SC_PlanetStructure::HasBody(std::string_view name) const { return GetStructureBody(name) != nullptr; }

// Tries the solar system first, then the models by name. On the first path the result depends on
// OnBodyChange having updated structureBody by the time it is read below, so the subscription made
// in Awake is needed.
Plat::Transform* SC_PlanetStructure::SetBodyByName(std::string_view name)
{
    const SCSolarSystem* system = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    Plat::SceneObject* bodyObject = system != nullptr ? system->sceneObject().Find(name) : nullptr;
    if (SolarBody* solar = bodyObject != nullptr ? bodyObject->GetComponent<SolarBody>() : nullptr) {
        body.v(solar);
    } else {
        // Here body keeps its earlier value, so structureBody, not body, tells which model is
        // shown. An unknown name hides the previous model and parks the probe.
        SC_PlanetStructure_Body* previous = structureBody.get();
        SC_PlanetStructure_Body* model = GetStructureBody(name);
        if (previous != nullptr && previous != model) previous->sceneObject().SetActive(false);
        structureBody = model;
        if (model != nullptr) {
            model->sceneObject().SetActive(true);
            if (Plat::Transform* probe = reflection.get()) {
                probe->sceneObject().SetActive(true);
                probe->SetParent(&model->transform(), false);
                probe->localPosition(Plat::Vector3::zero);
            }
        } else if (Plat::Transform* probe = reflection.get()) {
            probe->SetParent(&transform(), true);
            probe->localPosition(Plat::Vector3::zero);
            probe->sceneObject().SetActive(false);
        }
    }
    SC_PlanetStructure_Body* shown = structureBody.get();
    return shown != nullptr ? &shown->transform() : nullptr;
}

void SC_PlanetStructure::CreateAllBodyLayerModels()
{
    std::vector<SC_PlanetStructure_Body*> found;
    sceneObject().GetComponentsInChildren(true, found);
    // Replaces the list instead of adding to it, so a repeated call leaves no duplicates. Each
    // model then clears itself before it is rebuilt.
    structureBodies.assign(found.begin(), found.end());
    for (SC_PlanetStructure_Body* m : found) m->CreateLayerModels();
}

}  // namespace CaelixControl
