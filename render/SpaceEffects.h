#pragma once
// The space effects a body model drives (its scene template puts them on
// the model's object): an atmosphere shell, a cloud sphere, a ring, the
// ring's shadow on the sphere, the sphere's shadow on the ring and a shadow
// layer. Each draws through child objects of its own with a material of its
// own (SpaceShaders.h); the enabled switch shows and hides them. The model
// feeds them meshes, renderers, textures and lights; they release every
// child and material when destroyed. Main thread only.
//
// Atmosphere: one shell object per shell mesh, scaled to `outerRadius`
// (planet radii), drawn from its inside faces with a glow toward the limb
// on the lit side; inner renderers are the surface renderers it lies over
// (ApplyInnerMaterial gives them the ground tint of `groundScattering`).
// Cloud sphere: one child per mesh ("Cloudsphere<face>" named by the
// model), scaled to `radius`, showing the cloud map (`mainTexture`).
// Ring: a flat disc in the object's xz plane between `innerRadius` and
// `outerRadius` planet radii, the ring texture along the radius, darkened
// where the planet hides the light (`SetShadowSphere`).

#include "engine/ModelPlanet.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector4.h"
#include "render/base/CubeMeshSides.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class Camera;
class ComponentRegistry;
class FieldList;
class Light;
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace Plat

namespace Caelix {

using LightList = std::vector<Plat::Light*>;
using RendererList = std::vector<Plat::Ref<Plat::MeshRenderer>>;

// Child objects that each show one mesh with one shared material.
class SpaceShells {
public:
    ~SpaceShells() { Destroy(); }
    // Remakes the children of `owner` from the meshes (named name, or
    // name + index when numbered), at a uniform local scale.
    void Rebuild(Plat::SceneObject& owner, const std::vector<Plat::MeshRef>& meshes, std::string_view name, float scale,
                 const Plat::MaterialRef& material);
    void Destroy();
    // Shows `meshes` on the children there are, one each, when their counts
    // agree (a change of level of detail); false, nothing changed, else.
    bool SwapMeshes(const std::vector<Plat::MeshRef>& meshes);
    void SetActive(bool active);
    void SetScale(float scale);
    std::size_t size() const { return objects_.size(); }
    Plat::SceneObject* object(std::size_t i) const;
    Plat::MeshRenderer* renderer(std::size_t i) const;

private:
    std::vector<Plat::Ref<Plat::SceneObject>> objects_;
};

// What a shell effect is fed by its model: its shell meshes and the inner
// renderers (the surface it lies over); null lists: none yet.
class ShellFeed {
public:
    virtual ~ShellFeed() = default;
    std::unique_ptr<std::vector<Plat::MeshRef>> meshes;
    std::unique_ptr<RendererList> innerRenderers;

    // Remakes the shell objects from `meshes`.
    virtual void RebuildShells() = 0;
    // Gives the shell objects there are the meshes of `meshes` in place
    // (false when the counts differ: then RebuildShells).
    virtual bool SwapShellMeshes() = 0;
    virtual Plat::SceneObject* shellObject(std::size_t i) const = 0;
    void AddInnerRenderer(Plat::MeshRenderer* renderer);
    void RemoveInnerRenderer(Plat::MeshRenderer* renderer);
};

class SpaceAtmosphere : public PlanetAtmosphere, public ShellFeed {
public:
    Plat::Color color{0.35f, 0.6f, 1.0f, 1.0f};
    float intensity = 1.3f;
    const LightList* lights = nullptr;
    int innerMaterialApplied = 0;

    void RebuildShells() override;
    bool SwapShellMeshes() override { return meshes && shells_.SwapMeshes(*meshes); }
    Plat::SceneObject* shellObject(std::size_t i) const override { return shells_.object(i); }
    void ApplyInnerMaterial();
    const Plat::MaterialRef& material();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override { shells_.SetActive(true); }
    void OnDisable() override { shells_.SetActive(false); }
    void OnDestroy() override;

private:
    SpaceShells shells_;
    Plat::MaterialRef material_;
};

class SpaceCloudsphere : public Plat::Behaviour {
public:
    float radius = 1.012f;
    Plat::Color color{1.0f, 1.0f, 1.0f, 0.9f};
    std::unique_ptr<std::vector<Plat::MeshRef>> meshes;
    Plat::TextureHandle mainTexture;
    const LightList* lights = nullptr;

    void Rebuild();
    // The meshes of `meshes` on the shells there are, when the counts agree.
    bool SwapMeshes() { return meshes && shells_.SwapMeshes(*meshes); }
    std::size_t objectCount() const { return shells_.size(); }
    Plat::SceneObject* object(std::size_t i) const { return shells_.object(i); }
    // Gives the main texture to the shells' cube sampler. A cube map is
    // used as it is; a 2D map (longitude across, north at the top) is drawn
    // once into a cube map of the cloud sphere's own, a quarter of its width
    // a side, which lives until the main texture changes.
    void UpdateMaterial();
    const Plat::MaterialRef& material();
    // The cube map the shells sample (none without a main texture).
    Plat::TextureHandle cubemap() const { return shown_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override { shells_.SetActive(true); }
    void OnDisable() override { shells_.SetActive(false); }
    void OnDestroy() override;

private:
    void ReleaseCube();

    SpaceShells shells_;
    Plat::MaterialRef material_;
    Plat::TextureHandle shown_;
    Plat::TextureHandle ownCube_;     // made from a 2D main texture
    Plat::TextureHandle cubeSource_;  // that 2D texture
    std::uint64_t cubeDevice_ = 0;    // serial of the device both live on
};

class SpaceRing : public PlanetRing {
public:
    float innerRadius = 1.2f;
    Plat::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::TextureHandle mainTexture;
    const LightList* lights = nullptr;

    void UpdateMaterial();
    // The planet's shadow: world centre and radius (radius 0: none).
    void SetShadowSphere(const Plat::Vector4& sphere);
    const Plat::MaterialRef& material();
    Plat::SceneObject* disc() const { return shells_.object(0); }
    // The shared flat ring mesh (unit radius units, xz plane, both faces).
    static Plat::MeshRef DiscMesh(float innerRadius, float outerRadius);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override { shells_.SetActive(false); }
    void OnDestroy() override;

private:
    SpaceShells shells_;
    Plat::MaterialRef material_;
    Plat::MeshRef mesh_;
};

// The ring's shadow on the sphere and the sphere's shadow on the ring: the
// light that casts them (the model's first light).
class SpaceRingShadow : public Plat::Behaviour {
public:
    Plat::Light* light = nullptr;
};

class SpaceSphereShadow : public Plat::Behaviour {
public:
    Plat::Light* light = nullptr;
};

// Renderers that receive shadows: ApplyMaterial marks each one.
class SpaceShadowLayer : public Plat::Behaviour {
public:
    std::unique_ptr<RendererList> renderers;
    int applied = 0;
    void ApplyMaterial();
};

// A star's corona: a shell of `outerRadius` star radii around the inner
// renderers (the star's faces), glowing in the colour its density gradient
// starts with, fading outward.
class SpaceCorona : public Plat::Behaviour, public ShellFeed {
public:
    float outerRadius = 2.2f;
    float intensity = 1.0f;
    Plat::Gradient densityColor;

    void RebuildShells() override;
    bool SwapShellMeshes() override { return meshes && shells_.SwapMeshes(*meshes); }
    Plat::SceneObject* shellObject(std::size_t i) const override { return shells_.object(i); }
    // Rebuilds the colour look-up from `densityColor`.
    void UpdateColorLookup();
    const Plat::MaterialRef& material();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override { shells_.SetActive(true); }
    void OnDisable() override { shells_.SetActive(false); }
    void OnDestroy() override;

private:
    SpaceShells shells_;
    Plat::MaterialRef material_;
};

// Glowing planes over a star's limb: a camera-facing quad of `size` star
// radii showing `mainTexture` in `color`.
// A star's prominences: a plane of `size` star radii. Around every camera's
// rendering it is given two steps: before the camera culls, the plane moves
// `cameraOffset` star radii toward that camera; after the camera rendered, it
// goes back where it rests (the node's centre).
class SpaceProminence : public Plat::Behaviour {
public:
    float size = 2.6f;
    float cameraOffset = 0.0f;
    Plat::Color color{1.0f, 0.6f, 0.2f, 1.0f};
    Plat::TextureHandle mainTexture;

    void UpdateMaterial();
    const Plat::MaterialRef& material();
    Plat::SceneObject* plane() const { return shells_.object(0); }

    // The two per-camera steps (the scene's before-cull and after-render
    // events call them with the camera concerned).
    virtual void CameraPreCull(Plat::Camera& camera);
    virtual void CameraPostRender(Plat::Camera& camera);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBeforeCull(Plat::SceneObject& cameraObject);
    void OnAfterRender(Plat::SceneObject& cameraObject);

    SpaceShells shells_;
    Plat::MaterialRef material_;
    Plat::MeshRef mesh_;
    Plat::Scene* hooked_ = nullptr;
};

// Feeding a shell effect from a cube-sphere model, shared by every model
// that has faces (both front ends): the effect's shell list becomes exactly
// `single` (the level's merged mesh, the first shell named `shellName`) and
// its inner renderers the faces' renderers, face 0 first. True when the
// inner renderers were given anew. Nothing changes when both already hold.
bool FeedShellEffect(ShellFeed& effect, const Plat::MeshRef& single,
                     std::span<const Plat::Ref<Plat::SceneObject>> sides, const char* shellName);
// The cloud sphere's meshes become the level's meshes of the faces that
// exist ("Cloudsphere<face>"), face 0 first, unless they already are; then
// the cloud material is refreshed.
void FeedCloudsphere(SpaceCloudsphere& clouds, const CubeMeshSides& level,
                     std::span<const Plat::Ref<Plat::SceneObject>> sides);

}  // namespace Caelix
