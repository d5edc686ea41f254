/*
 * Draws a body's atmosphere, clouds, ring, corona and prominence through child objects that the
 * shared shell holder makes, shows, hides and destroys. A model's feed calls at the end of the
 * file fill an effect's mesh list, then swap the meshes on the children in place, or remake the
 * children when the counts differ. Making children asks for the effect's material, which is
 * created on first use from the fields as they stand; later field changes reach it through the
 * separate update calls. The ring and the prominence build their own mesh when first enabled, and
 * the prominence also follows the scene's camera events.
 */
#include "render/SpaceEffects.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/SpaceShaders.h"
#include "render/NebraProminence.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Caelix {

// The old children go first, so child i shows meshes[i] and an empty list leaves no children. One
// mesh keeps the bare name, while two meshes named "Ring" would give "Ring0" and "Ring1". The
// enabled switch is not looked at here; callers set the active state afterwards.
void SpaceShells::Rebuild(Plat::SceneObject& owner, const std::vector<Plat::MeshRef>& meshes, std::string_view name,
                          float scale, const Plat::MaterialRef& material)
{
    Destroy();
    const bool numbered = meshes.size() > 1;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        std::string n(name);
        if (numbered) n += std::to_string(i);
        Plat::SceneObject* node = Plat::SceneObject::Create(n, &owner);
        node->layer(owner.layer());
        node->transform().localPosition(Plat::Vector3::zero);
        node->transform().localRotation(Plat::Quaternion::identity);
        node->transform().localScale(Plat::Vector3{scale, scale, scale});
        node->AddComponent<Plat::MeshHolder>()->sharedMesh = meshes[i];
        Plat::MeshRenderer* r = node->AddComponent<Plat::MeshRenderer>();
        r->castShadows = false;
        r->receiveShadows = false;
        if (material) r->material = material->handle();
        objects_.emplace_back(node);
    }
}

// A child may already be gone, for example with its owner, so each reference is checked before
// use. Clearing the list makes a second call harmless, which matters because both the effects'
// OnDestroy and the destructor end up here.
void SpaceShells::Destroy()
{
    for (const Plat::Ref<Plat::SceneObject>& o : objects_)
        if (Plat::SceneObject* p = o.get()) Plat::Object::DestroyImmediate(p);
    objects_.clear();
}

bool SpaceShells::SwapMeshes(const std::vector<Plat::MeshRef>& meshes)
{
    // The first pass only checks that every child still exists and has a mesh holder, so a false
    // result means no mesh was changed. With no meshes and no children it returns true without
    // doing anything.
    if (meshes.size() != objects_.size()) return false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Plat::SceneObject* o = objects_[i].get();
        Plat::MeshHolder* h = o ? o->GetComponent<Plat::MeshHolder>() : nullptr;
        if (!h) return false;
    }
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->GetComponent<Plat::MeshHolder>()->sharedMesh = meshes[i];
    return true;
}

void SpaceShells::SetActive(bool active)
{
    for (const Plat::Ref<Plat::SceneObject>& o : objects_)
        if (Plat::SceneObject* p = o.get()) p->SetActive(active);
}

void SpaceShells::SetScale(float scale)
{
    for (const Plat::Ref<Plat::SceneObject>& o : objects_)
        if (Plat::SceneObject* p = o.get()) p->transform().localScale(Plat::Vector3{scale, scale, scale});
}

// Null both for an index past the end and for a child that has been destroyed, so callers need
// only one check.
Plat::SceneObject* SpaceShells::object(std::size_t i) const
{
    return i < objects_.size() ? objects_[i].get() : nullptr;
}

Plat::MeshRenderer* SpaceShells::renderer(std::size_t i) const
{
    Plat::SceneObject* o = object(i);
    return o ? o->GetComponent<Plat::MeshRenderer>() : nullptr;
}

namespace {

// Makes the effect's material on first use.
const Plat::MaterialRef& EnsureMaterial(Plat::MaterialRef& material, std::string_view shader)
{
    if (!material) material = Plat::Material::Create(shader);
    return material;
}

}  // namespace

// Atmosphere.

const Plat::MaterialRef& SpaceAtmosphere::material()
{
    // Read before EnsureMaterial, which fills the reference and would hide whether the material is
    // new. The start values are written only for a new material, so changing a field later has no
    // effect until ApplyInnerMaterial runs.
    const bool fresh = !material_;
    EnsureMaterial(material_, Plat::SpaceShaders::kAtmosphere);
    if (fresh) {
        material_->SetColor("_Color", color);
        material_->SetFloat("_Intensity", intensity);
        material_->SetFloat("_OuterRatio", outerRadius);
    }
    return material_;
}

void SpaceAtmosphere::RebuildShells()
{
    static const std::vector<Plat::MeshRef> none;
    // With no mesh list the static empty one is passed, which simply removes the old shells.
    shells_.Rebuild(sceneObject(), meshes ? *meshes : none, "AtmosphereShell", outerRadius, material());
    // Fresh children do not know the effect's enabled switch; without this a disabled effect would
    // show again after a rebuild.
    shells_.SetActive(isActiveAndEnabled());
}

// Null is ignored, so the list may end up shorter than the number of calls. Adding a renderer
// twice keeps two entries, and RemoveInnerRenderer takes out both.
void ShellFeed::AddInnerRenderer(Plat::MeshRenderer* renderer)
{
    if (!renderer) return;
    if (!innerRenderers) innerRenderers = std::make_unique<RendererList>();
    innerRenderers->emplace_back(renderer);
}

void ShellFeed::RemoveInnerRenderer(Plat::MeshRenderer* renderer)
{
    if (!innerRenderers || !renderer) return;
    std::erase_if(*innerRenderers, [renderer](const Plat::Ref<Plat::MeshRenderer>& r) { return r.get() == renderer; });
}

void SpaceAtmosphere::ApplyInnerMaterial()
{
    ++innerMaterialApplied;
    // The call to material() must come first because it creates a missing material; the lines
    // after it can then use material_ directly.
    material()->SetColor("_Color", color);
    material_->SetFloat("_Intensity", intensity);
    material_->SetFloat("_OuterRatio", outerRadius);
}

void SpaceAtmosphere::OnDestroy()
{
    // The shells go before the material they draw with.
    shells_.Destroy();
    material_.reset();
}

void SpaceAtmosphere::Describe(Plat::FieldList& fields)
{
    PlanetAtmosphere::Describe(fields);
    fields.Add("color", &SpaceAtmosphere::color);
    fields.Add("intensity", &SpaceAtmosphere::intensity);
}

// Cloud sphere.

const Plat::MaterialRef& SpaceCloudsphere::material()
{
    const bool fresh = !material_;
    EnsureMaterial(material_, Plat::SpaceShaders::kClouds);
    if (fresh) {
        material_->SetColor("_Color", color);
        material_->SetColor("_Ambient", Plat::Color(0.02f, 0.02f, 0.02f, 1.0f));
    }
    return material_;
}

void SpaceCloudsphere::Rebuild()
{
    static const std::vector<Plat::MeshRef> none;
    shells_.Rebuild(sceneObject(), meshes ? *meshes : none, "Cloudsphere", radius, material());
    shells_.SetActive(isActiveAndEnabled());
}

// Chooses the cube map to show, then hands it to the material. Without a texture or a device
// shown_ stays empty, and the shells are hidden at the end.
void SpaceCloudsphere::UpdateMaterial()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // The converted cube is good only for the texture it was made from and the device it was made
    // on, so a change of either, or a missing device, drops it before a new choice is made.
    if (ownCube_ && (cubeSource_ != mainTexture || !device || device->serial() != cubeDevice_)) ReleaseCube();
    shown_ = {};
    if (mainTexture && device) {
        if (device->IsCubemap(mainTexture)) {
            shown_ = mainTexture;
        } else {
            if (!ownCube_) {
                int w = 0;
                int h = 0;
                device->GetTextureSize(mainTexture, w, h);
                // A quarter of the map's width covers 90 degrees, one cube face. A width of 2048
                // gives 512 a side; 8192 would give 2048 and is held to 1024, and 40 would give 10
                // and is raised to 16.
                ownCube_ = device->CreateCubemapFromEquirect(mainTexture, std::clamp(w / 4, 16, 1024));
                // After a failed conversion the source and serial stay empty and ownCube_ is still
                // unset, so the next call tries again.
                cubeSource_ = ownCube_ ? mainTexture : Plat::TextureHandle{};
                cubeDevice_ = ownCube_ ? device->serial() : 0;
            }
            shown_ = ownCube_;
        }
    }
    material()->SetTexture("_MainTex", shown_);
    material_->SetColor("_Color", color);
    // Without a cloud map the shells stay hidden rather than a white veil.
    shells_.SetActive(isActiveAndEnabled() && shown_.valid());
}

void SpaceCloudsphere::ReleaseCube()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // A handle belongs to the device that made it. If that device is gone or replaced, the handle
    // is only forgotten, not destroyed through the new device.
    if (ownCube_ && device && device->serial() == cubeDevice_) device->DestroyTexture(ownCube_);
    ownCube_ = {};
    cubeSource_ = {};
    cubeDevice_ = 0;
}

void SpaceCloudsphere::OnDestroy()
{
    shells_.Destroy();
    // The material goes first: it must not keep the cube map it shows.
    material_.reset();
    ReleaseCube();
    shown_ = {};
}

void SpaceCloudsphere::Describe(Plat::FieldList& fields)
{
    fields.Add("radius", &SpaceCloudsphere::radius);
    fields.Add("color", &SpaceCloudsphere::color);
}

// Ring.

Plat::MeshRef SpaceRing::DiscMesh(float innerRadius, float outerRadius)
{
    constexpr int kSegments = 128;
    std::vector<Plat::Vector3> v;
    std::vector<Plat::Vector3> n;
    std::vector<Plat::Vector2> uv;
    std::vector<std::uint32_t> idx;
    // Each angle has two vertices, the inner one at index 2i and the outer one at 2i + 1.
    v.reserve(kSegments * 2);
    for (int i = 0; i < kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const float c = std::cos(a);
        const float s = std::sin(a);
        v.push_back({c * innerRadius, 0.0f, s * innerRadius});
        v.push_back({c * outerRadius, 0.0f, s * outerRadius});
        n.push_back({0.0f, 1.0f, 0.0f});
        n.push_back({0.0f, 1.0f, 0.0f});
        // Across the ring u runs from 0 at the inner edge to 1 at the outer edge. As v stays at
        // 0.5 all the way round, the texture varies along the radius only.
        uv.push_back({0.0f, 0.5f});
        uv.push_back({1.0f, 0.5f});
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        // The last segment wraps to the first pair: for i = 127, a is 254 and b is 0, giving
        // triangles 254, 255, 0 and 0, 255, 1. No doubled seam vertices are needed because the
        // texture coordinates do not depend on the angle.
        const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % kSegments));
        idx.insert(idx.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
    Plat::MeshRef mesh = Plat::Mesh::Make("RingDisc");
    mesh->vertices(std::move(v));
    mesh->normals(std::move(n));
    mesh->uv(std::move(uv));
    mesh->triangles(std::move(idx));
    mesh->RecalculateBounds();
    return mesh;
}

const Plat::MaterialRef& SpaceRing::material()
{
    const bool fresh = !material_;
    EnsureMaterial(material_, Plat::SpaceShaders::kRing);
    if (fresh) {
        material_->SetColor("_Color", color);
        // The radii reach the material only here, and the disc mesh is likewise built once in
        // OnEnable. Each takes the fields' values at its own first use, so set the radii before
        // either happens.
        material_->SetFloat("_InnerRadius", innerRadius);
        material_->SetFloat("_OuterRadius", outerRadius);
        material_->SetVector("_ShadowSphere", Plat::Vector4{0.0f, 0.0f, 0.0f, 0.0f});
    }
    return material_;
}

void SpaceRing::OnEnable()
{
    // Children and mesh are made at the first enabling only; later ones just show them again.
    if (shells_.size() == 0) {
        if (!mesh_) mesh_ = DiscMesh(innerRadius, outerRadius);
        shells_.Rebuild(sceneObject(), {mesh_}, "Ring", 1.0f, material());
    }
    shells_.SetActive(true);
}

void SpaceRing::UpdateMaterial()
{
    material()->SetTexture("_MainTex", mainTexture);
    material_->SetColor("_Color", color);
}

// Goes through material(), so it also works before the ring was first enabled.
void SpaceRing::SetShadowSphere(const Plat::Vector4& sphere) { material()->SetVector("_ShadowSphere", sphere); }

void SpaceRing::OnDestroy()
{
    shells_.Destroy();
    material_.reset();
    mesh_.reset();
}

void SpaceRing::Describe(Plat::FieldList& fields)
{
    PlanetRing::Describe(fields);
    fields.Add("innerRadius", &SpaceRing::innerRadius);
    fields.Add("color", &SpaceRing::color);
}

void SpaceShadowLayer::ApplyMaterial()
{
    // Counts the calls, including those that find no renderer list.
    ++applied;
    if (!renderers) return;
    for (const Plat::Ref<Plat::MeshRenderer>& r : *renderers)
        if (Plat::MeshRenderer* p = r.get()) p->receiveShadows = true;
}

// Corona.

const Plat::MaterialRef& SpaceCorona::material()
{
    const bool fresh = !material_;
    EnsureMaterial(material_, Plat::SpaceShaders::kCorona);
    if (fresh) {
        material_->SetFloat("_Intensity", intensity);
        material_->SetFloat("_OuterRatio", outerRadius);
        // Must follow EnsureMaterial, since the look-up returns early while material_ is empty.
        UpdateColorLookup();
    }
    return material_;
}

void SpaceCorona::RebuildShells()
{
    static const std::vector<Plat::MeshRef> none;
    shells_.Rebuild(sceneObject(), meshes ? *meshes : none, "CoronaShell", outerRadius, material());
    shells_.SetActive(isActiveAndEnabled());
}

void SpaceCorona::UpdateColorLookup()
{
    // A gradient set before the material exists is not lost, as material() calls this when it
    // creates one. Using material_ here instead of material() keeps the two from calling each
    // other.
    if (!material_) return;
    // The shell's colour is the density gradient's dense end, its opacity
    // the gradient's far end.
    const Plat::Color dense = densityColor.Evaluate(0.0f);
    const float alpha = densityColor.Evaluate(1.0f).a;
    // The dense end's own alpha is not used: a gradient from (1, 0.8, 0.6, 1) to an end with alpha
    // 0.2 gives (1, 0.8, 0.6, 0.2).
    material_->SetColor("_Color", Plat::Color(dense.r, dense.g, dense.b, alpha));
}

void SpaceCorona::OnDestroy()
{
    shells_.Destroy();
    material_.reset();
}

void SpaceCorona::Describe(Plat::FieldList& fields)
{
    fields.Add("outerRadius", &SpaceCorona::outerRadius);
    fields.Add("intensity", &SpaceCorona::intensity);
}

// Prominence.

const Plat::MaterialRef& SpaceProminence::material()
{
    const bool fresh = !material_;
    EnsureMaterial(material_, Plat::SpaceShaders::kProminence);
    if (fresh) material_->SetColor("_Color", color);
    return material_;
}

void SpaceProminence::OnEnable()
{
    if (shells_.size() == 0) {
        if (!mesh_) {
            mesh_ = Plat::Mesh::Make("ProminencePlane");
            // A unit square around the origin, so the child's scale is the plane's full width: a
            // size of 2.6 reaches 1.3 to each side.
            mesh_->vertices(std::vector<Plat::Vector3>{
                {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
            mesh_->uv(std::vector<Plat::Vector2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
            mesh_->normals(std::vector<Plat::Vector3>(4, Plat::Vector3{0.0f, 0.0f, -1.0f}));
            mesh_->triangles({0, 2, 1, 2, 3, 1});
            mesh_->RecalculateBounds();
        }
        shells_.Rebuild(sceneObject(), {mesh_}, "Prominence", size, material());
    }
    // Without its picture a plane would show as a solid square of its tint.
    shells_.SetActive(mainTexture.valid());
    Plat::Scene& scene = sceneObject().scene();
    // If the object has come to another scene while still hooked, the handlers must leave the old
    // scene, which would otherwise keep calling this object.
    if (hooked_ && hooked_ != &scene) {
        hooked_->onBeforeCull -= {this, &SpaceProminence::OnBeforeCull};
        hooked_->onAfterRender -= {this, &SpaceProminence::OnAfterRender};
    }
    // Each handler is taken off before it is put on, so repeated enabling leaves one entry per
    // event.
    scene.onBeforeCull -= {this, &SpaceProminence::OnBeforeCull};
    scene.onBeforeCull += {this, &SpaceProminence::OnBeforeCull};
    scene.onAfterRender -= {this, &SpaceProminence::OnAfterRender};
    scene.onAfterRender += {this, &SpaceProminence::OnAfterRender};
    hooked_ = &scene;
}

void SpaceProminence::OnDisable()
{
    shells_.SetActive(false);
    // Unhooks from the remembered scene rather than the object's present one, since only the
    // remembered one holds the handlers.
    if (hooked_) {
        hooked_->onBeforeCull -= {this, &SpaceProminence::OnBeforeCull};
        hooked_->onAfterRender -= {this, &SpaceProminence::OnAfterRender};
        hooked_ = nullptr;
    }
}

void SpaceProminence::OnBeforeCull(Plat::SceneObject& cameraObject)
{
    if (Plat::Camera* c = cameraObject.GetComponent<Plat::Camera>()) CameraPreCull(*c);
}

void SpaceProminence::OnAfterRender(Plat::SceneObject& cameraObject)
{
    if (Plat::Camera* c = cameraObject.GetComponent<Plat::Camera>()) CameraPostRender(*c);
}

void SpaceProminence::CameraPreCull(Plat::Camera& camera)
{
    Plat::SceneObject* p = plane();
    if (!p || cameraOffset == 0.0f) return;
    // Toward the camera, in the node's own units (star radii).
    const Plat::Vector3 toCamera =
        transform().InverseTransformDirection(camera.transform().position() - transform().position());
    // Normalizing drops the camera's distance, so only its direction counts: with an offset of
    // 1.2, a camera anywhere along the node's own z axis puts the plane at (0, 0, 1.2). Only the
    // position is set; the plane's rotation is left alone.
    p->transform().localPosition(Plat::Vector3::Normalize(toCamera) * cameraOffset);
}

void SpaceProminence::CameraPostRender(Plat::Camera&)
{
    // The move was meant for one camera only, so the plane does not keep it once that camera has
    // rendered.
    if (Plat::SceneObject* p = plane()) p->transform().localPosition(Plat::Vector3::zero);
}

void SpaceProminence::UpdateMaterial()
{
    material()->SetTexture("_MainTex", mainTexture);
    material_->SetColor("_Color", color);
    // Runs the same picture test as OnEnable, so a texture that arrives or goes while enabled
    // shows or hides the plane.
    shells_.SetActive(isActiveAndEnabled() && mainTexture.valid());
}

void SpaceProminence::OnDestroy()
{
    // The scene events are not handled here; OnDisable takes them off.
    shells_.Destroy();
    material_.reset();
    mesh_.reset();
}

void SpaceProminence::Describe(Plat::FieldList& fields)
{
    fields.Add("size", &SpaceProminence::size);
    fields.Add("cameraOffset", &SpaceProminence::cameraOffset);
    fields.Add("color", &SpaceProminence::color);
}

bool FeedShellEffect(ShellFeed& effect, const Plat::MeshRef& single,
                     std::span<const Plat::Ref<Plat::SceneObject>> sides, const char* shellName)
{
    // Gives null for a face that is missing or has no renderer; the add and remove calls ignore
    // null.
    const auto renderer = [&sides](std::size_t i) -> Plat::MeshRenderer* {
        const Plat::SceneObject* o = i < sides.size() ? sides[i].get() : nullptr;
        return o ? o->GetComponent<Plat::MeshRenderer>() : nullptr;
    };
    // Meshes are compared by reference, so a new mesh object counts as a new level. This half is
    // independent of the renderer half below, and the return value reports only the latter.
    if (!effect.meshes || effect.meshes->size() != 1 || (*effect.meshes)[0] != single) {
        if (!effect.meshes) effect.meshes = std::make_unique<std::vector<Plat::MeshRef>>();
        effect.meshes->assign(1, single);
        // A new level: the shell there is shows its mesh; made only at first.
        if (!effect.SwapShellMeshes()) {
            effect.RebuildShells();
            // Naming is needed only after a rebuild, because a swap keeps the child and its name.
            if (Plat::SceneObject* shell = effect.shellObject(0)) shell->name = shellName;
        }
    }
    // The count and face 0's renderer stand for the whole list here; the other entries are not
    // compared.
    if (effect.innerRenderers && effect.innerRenderers->size() == sides.size() && !effect.innerRenderers->empty() &&
        (*effect.innerRenderers)[0].get() == renderer(0))
        return false;
    if (effect.innerRenderers) {
        for (std::size_t i = 0; i < sides.size(); ++i) effect.RemoveInnerRenderer(renderer(i));
        // Also drops entries whose renderer no longer exists, which removal by pointer cannot
        // match.
        effect.innerRenderers->clear();
    } else {
        effect.innerRenderers = std::make_unique<RendererList>();
    }
    for (std::size_t i = 0; i < sides.size(); ++i) effect.AddInnerRenderer(renderer(i));
    return true;
}

void FeedCloudsphere(SpaceCloudsphere& c, const CubeMeshSides& level,
                     std::span<const Plat::Ref<Plat::SceneObject>> sides)
{
    if (!c.meshes || c.meshes->size() != sides.size() || c.meshes->empty() || level.sides.empty() ||
        (*c.meshes)[0] != level.sides[0]) {
        // The list is kept and refilled (no allocation at a new level).
        if (!c.meshes) c.meshes = std::make_unique<std::vector<Plat::MeshRef>>();
        c.meshes->clear();
        // Missing faces are skipped, so the list is packed and a position in it need not be the
        // face number.
        for (std::size_t i = 0; i < 6 && i < sides.size() && i < level.sides.size(); ++i)
            if (sides[i]) c.meshes->push_back(level.sides[i]);
        // The same faces at another level: the shells there are show the
        // new meshes; otherwise they are made anew and named by face.
        if (!c.SwapMeshes()) {
            c.Rebuild();
            // Here k counts shells and i counts faces. With only faces 0, 2 and 5 present, Rebuild
            // names the shells by position, and this loop renames them Cloudsphere0, Cloudsphere2
            // and Cloudsphere5.
            std::size_t k = 0;
            for (std::size_t i = 0; i < 6 && i < sides.size() && i < level.sides.size(); ++i) {
                if (!sides[i]) continue;
                if (Plat::SceneObject* o = c.object(k)) o->name = "Cloudsphere" + std::to_string(i);
                ++k;
            }
        }
    }
    // Runs even when the meshes are unchanged, so a new texture or colour still reaches the
    // material, and shells just made are hidden if there is no cloud map.
    c.UpdateMaterial();
}


}  // namespace Caelix
