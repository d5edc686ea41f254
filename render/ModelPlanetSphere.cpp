/*
 * Keeps a planet's six face materials, its texture claim and its space effects in step. Create
 * makes the materials, then the faces, then starts the load; once the queue reports the package,
 * LoadTexturesFinished writes the maps into the materials. FinalizeOnViewGroupsReady remakes
 * materials that were made without a device, switches the shells by level of detail and passes on
 * the lights. The flags materialsCreated and componentsChecked make creation and lookup run once;
 * Clear resets only the first.
 */
#include "render/ModelPlanetSphere.h"

#include "engine/Body.h"
#include "engine/Protoforms.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/SpaceShaders.h"
#include "render/BodyPalette.h"
#include "render/SpaceEffects.h"

#include <algorithm>

namespace Caelix {

ModelPlanetSphere::~ModelPlanetSphere() = default;

// Caches the body found; a miss is not remembered, so the next call searches again.
Body* ModelPlanetSphere::body()
{
    if (!body_) body_ = sceneObject().GetComponentInParent<Body>(true);
    return body_.get();
}

Plat::Color ModelPlanetSphere::ResolvedColor()
{
    return BodyPalette::IsSet(color) ? color : BodyPalette::ColorFor(body());
}

// The name swap applies to the model's own `id` and to the body's alike: with `id` empty and a
// body called "proteus" the result is "phobos". Empty when neither gives a name.
std::string ModelPlanetSphere::loadID()
{
    std::string v = id;
    if (v.empty())
        if (const Body* b = body()) v = b->id;
    if (v == "puck" || v == "proteus") return "phobos";
    return v;
}

std::string ModelPlanetSphere::ResolvedShader() const
{
    if (!shader.empty()) return shader;
    if (const Protoforms* p = Protoforms::A.get(); p && !p->planetShader.empty()) return p->planetShader;
    return std::string(Plat::SpaceShaders::kPlanet);
}

// Fills the effect refs once. Until it has run they are null and UpdateEffects does nothing;
// effects added afterwards are not picked up.
void ModelPlanetSphere::CheckComponents()
{
    if (componentsChecked) return;
    componentsChecked = true;
    Plat::SceneObject& o = sceneObject();
    atmosphere_ = o.GetComponent<SpaceAtmosphere>();
    cloudsphere_ = o.GetComponent<SpaceCloudsphere>();
    sphereShadowOnRing_ = o.GetComponent<SpaceSphereShadow>();
    shadowLayer_ = o.GetComponent<SpaceShadowLayer>();
    ring_ = o.GetComponentInChildren<SpaceRing>(true);
    ringShadowOnSphere_ = o.GetComponentInChildren<SpaceRingShadow>(true);
    // The shells stay off until the level of detail asks for them.
    if (SpaceAtmosphere* a = atmosphere_.get()) a->enabled(false);
    if (SpaceCloudsphere* c = cloudsphere_.get()) c->enabled(false);
}

SpaceAtmosphere* ModelPlanetSphere::GetSpaceAtmosphere()
{
    CheckComponents();
    return atmosphere_.get();
}
SpaceCloudsphere* ModelPlanetSphere::GetCloudsphere()
{
    CheckComponents();
    return cloudsphere_.get();
}
SpaceRing* ModelPlanetSphere::GetSpaceRing()
{
    CheckComponents();
    return ring_.get();
}
SpaceRingShadow* ModelPlanetSphere::GetRingShadowOnSphere()
{
    CheckComponents();
    return ringShadowOnSphere_.get();
}
SpaceSphereShadow* ModelPlanetSphere::GetSphereShadowOnRing()
{
    CheckComponents();
    return sphereShadowOnRing_.get();
}
SpaceShadowLayer* ModelPlanetSphere::GetShadowLayer()
{
    CheckComponents();
    return shadowLayer_.get();
}

// The order matters: CreateMesh hands the materials to the face renderers, and the load ends by
// writing into those materials.
void ModelPlanetSphere::Create()
{
    CreateMaterials();
    CreateMesh();
    LoadTextures();
}

// UnloadTextures still writes to the materials, so they are released after it. Without the flag
// reset the next Create would leave the refs empty.
void ModelPlanetSphere::Clear()
{
    ClearMesh();
    UnloadTextures();
    ReleaseSet(materials);
    materialsCreated = false;
}

void ModelPlanetSphere::OnDestroy()
{
    if (loadQueue_) loadQueue_->Clear();
    ModelPlanet::OnDestroy();
    loadQueue_.reset();
}

// Renderers keep their old handles until AssignMaterials runs again; resetting materialsCreated is
// left to the caller.
void ModelPlanetSphere::ReleaseSet(std::array<Plat::MaterialRef, 6>& set)
{
    for (Plat::MaterialRef& m : set) m.reset();
}

void ModelPlanetSphere::CreateMaterials()
{
    if (materialsCreated) return;
    materialsCreated = true;
    const std::string s = ResolvedShader();
    for (Plat::MaterialRef& m : materials) {
        m = Plat::Material::Create(s);
        if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", 0.3f);
        // The palette colour until a colour map arrives.
        if (m->HasProperty("_Color")) m->SetColor("_Color", ResolvedColor());
        if (m->HasProperty("_Ambient")) m->SetColor("_Ambient", Plat::Color(ambient, ambient, ambient, 1.0f));
    }
}

// Hands over handles, so it must run again whenever a set is remade. An empty ref clears the
// renderer's material.
void ModelPlanetSphere::AssignMaterials(const std::array<Plat::MaterialRef, 6>& set)
{
    for (std::size_t i = 0; i < set.size() && i < sides.size(); ++i)
        if (Plat::MeshRenderer* r = SideRenderer(static_cast<int>(i)))
            r->material = set[i] ? set[i]->handle() : Plat::MaterialHandle{};
}

void ModelPlanetSphere::CreateMesh()
{
    ModelPlanet::CreateMesh();
    AssignMaterials(materials);
}

// The id enters the queue once, when the queue is made, so it has to be settled before the first
// load. The callback calls the virtual LoadTexturesFinished, so a derived model's version runs.
void ModelPlanetSphere::LoadTextures()
{
    if (!loadQueue_) {
        loadQueue_ = std::make_unique<BodyBundleLoader::BodyBundleQueueAuto>(BundleLoader::CallerKey(this),
                                                                             [this] { LoadTexturesFinished(); });
        loadQueue_->Add(loadID());
    }
    loadQueue_->Load();
}

const std::array<Caelix::ContentTexturePtr, 6>* ModelPlanetSphere::Tex6(Tex6Type type)
{
    return loadQueue_ ? loadQueue_->GetTex6(loadID(), type) : nullptr;
}

Plat::TextureHandle ModelPlanetSphere::Tex1(std::string_view name)
{
    if (!loadQueue_) return {};
    const ContentTexturePtr t = loadQueue_->GetTex1(loadID(), name);
    return t ? t->handle() : Plat::TextureHandle{};
}

namespace {

Plat::TextureHandle Face(const std::array<ContentTexturePtr, 6>* set, std::size_t i)
{
    return set && (*set)[i] ? (*set)[i]->handle() : Plat::TextureHandle{};
}

}  // namespace

// Also works with nothing loaded: both sets are then null, the maps are cleared and the palette
// colour shows. With a colour set the tint turns white.
void ModelPlanetSphere::ApplySurface(const std::array<Plat::MaterialRef, 6>& set, Tex6Type colour, Tex6Type normal)
{
    const auto* dif = Tex6(colour);
    const auto* nrm = Tex6(normal);
    // A body without colour maps keeps its palette colour.
    const Plat::Color tint = dif ? Plat::Color(1.0f, 1.0f, 1.0f, 1.0f) : ResolvedColor();
    for (std::size_t i = 0; i < set.size(); ++i) {
        Plat::Material* m = set[i].get();
        if (!m) continue;
        m->SetTexture("_MainTex", Face(dif, i));
        if (m->HasProperty("_Color")) m->SetColor("_Color", tint);
        if (nrm) {
            if (m->HasProperty("_BumpMap")) m->SetTexture("_BumpMap", Face(nrm, i));
            if (m->HasProperty("_BumpScale")) m->SetFloat("_BumpScale", normalStrength);
            m->EnableKeyword("_NORMALMAP");
        } else {
            // A package without normal maps may follow one that had them, so the old map and
            // keyword are taken off.
            if (m->HasProperty("_BumpMap")) m->SetTexture("_BumpMap", {});
            m->DisableKeyword("_NORMALMAP");
        }
    }
}

void ModelPlanetSphere::LoadTexturesFinished()
{
    ApplySurface(materials, Tex6Type::Diffuse, Tex6Type::Normal);
    CheckComponents();
    if (SpaceAtmosphere* a = atmosphere_.get()) a->ApplyInnerMaterial();
}

void ModelPlanetSphere::ClearSurface(const std::array<Plat::MaterialRef, 6>& set)
{
    for (const Plat::MaterialRef& ref : set) {
        Plat::Material* m = ref.get();
        if (!m) continue;
        if (m->HasProperty("_MainTex")) m->SetTexture("_MainTex", {});
        if (m->HasProperty("_BumpMap")) m->SetTexture("_BumpMap", {});
        m->DisableKeyword("_NORMALMAP");
    }
}

// The materials let go of their maps before the queue gives the package back, so none of them
// still points at an unloaded texture.
void ModelPlanetSphere::UnloadTextures()
{
    ClearSurface(materials);
    if (loadQueue_) loadQueue_->Unload();
}

bool ModelPlanetSphere::atmosphereShouldBeEnabled()
{
    return atmosphere_ && enableAtmosphere && _lod > 3 && meshCreated && !mesh1LODs.empty();
}

// Testing `_lod > 0` first keeps negative levels out of the unsigned cast. With six stored levels
// the clouds can show at levels 1 to 5.
bool ModelPlanetSphere::cloudsphereShouldBeEnabled()
{
    // The level is checked against the store's levels: without them (or at a
    // level past them) the shell has no meshes to take and stays off.
    return cloudsphere_ && enableCloudsphere && _lod > 0 && meshCreated &&
           static_cast<std::size_t>(_lod) < mesh6LODs.size();
}

// Unforced calls act only when a shell's state differs from the wanted one. Going from level 4 to
// 5 leaves the atmosphere enabled but calls for another mesh, hence the forced call in
// UpdateLODMesh.
void ModelPlanetSphere::UpdateEffects(bool forceUpdate)
{
    if (SpaceAtmosphere* a = atmosphere_.get(); a && (a->enabled() != atmosphereShouldBeEnabled() || forceUpdate))
        UpdateAtmosphere();
    if (SpaceCloudsphere* c = cloudsphere_.get(); c && (c->enabled() != cloudsphereShouldBeEnabled() || forceUpdate))
        UpdateCloudsphere();
}

void ModelPlanetSphere::UpdateAtmosphere()
{
    CheckComponents();
    SpaceAtmosphere* a = atmosphere_.get();
    if (!a) return;
    a->enabled(atmosphereShouldBeEnabled());
    if (!a->enabled()) return;
    if (FeedShell(*a, "Atmosphere")) a->ApplyInnerMaterial();
}

bool ModelPlanetSphere::FeedShell(ShellFeed& effect, const char* shellName)
{
    if (mesh1LODs.empty()) return false;
    // With three meshes, level 5 is clamped to index 2. An empty store has to leave first: the
    // upper bound would be -1, below the lower one, which std::clamp does not allow.
    const auto level = static_cast<std::size_t>(std::clamp(_lod, 0, static_cast<int>(mesh1LODs.size()) - 1));
    return FeedShellEffect(effect, mesh1LODs[level], sides, shellName);
}

void ModelPlanetSphere::UpdateCloudsphere()
{
    CheckComponents();
    SpaceCloudsphere* c = cloudsphere_.get();
    if (!c) return;
    c->enabled(cloudsphereShouldBeEnabled());
    if (!c->enabled()) return;
    // The index is not clamped: cloudsphereShouldBeEnabled has just checked it, and an override
    // must keep that bound.
    FeedCloudsphere(*c, mesh6LODs[static_cast<std::size_t>(_lod)], sides);
}

void ModelPlanetSphere::UpdateLODMesh()
{
    ModelPlanet::UpdateLODMesh();
    UpdateEffects(true);
}

// The effects are given a pointer to the caller's vector, not a copy, so it must live as long as
// they may read it. The shadows use just the first light.
void ModelPlanetSphere::UpdateLights(const std::vector<Plat::Light*>& lights)
{
    CheckComponents();
    if (SpaceAtmosphere* a = atmosphere_.get()) a->lights = &lights;
    if (SpaceCloudsphere* c = cloudsphere_.get()) c->lights = &lights;
    if (SpaceRing* r = ring_.get()) r->lights = &lights;
    Plat::Light* first = lights.empty() ? nullptr : lights.front();
    if (SpaceRingShadow* s = ringShadowOnSphere_.get()) s->light = first;
    if (SpaceSphereShadow* s = sphereShadowOnRing_.get()) s->light = first;
    if (SpaceRing* r = ring_.get()) {
        // The planet's shadow on the ring: its world centre and radius.
        const SpaceSphereShadow* s = sphereShadowOnRing_.get();
        const bool on = s && s->isActiveAndEnabled() && s->light && Plat::QualitySettings::shadowsOn();
        const Plat::Transform& t = transform();
        const Plat::Vector3 p = t.position();
        // The x scale serves as the radius, which assumes uniform scaling: a planet at (10, 0, 0)
        // with scale 2 gives (10, 0, 0, 2).
        r->SetShadowSphere(on ? Plat::Vector4{p.x, p.y, p.z, t.lossyScale().x} : Plat::Vector4{0.0f, 0.0f, 0.0f, 0.0f});
        UpdateRingShadowOnSphere(*r);
    }
}

// The w of `_RingCentre` is the switch, 1 for on and 0 for off; when off, the other ring values
// stay as last written. Radii go out in world size: an inner radius of 1.2 at ring scale 2 becomes
// 2.4.
void ModelPlanetSphere::UpdateRingShadowOnSphere(SpaceRing& ring)
{
    const SpaceRingShadow* s = ringShadowOnSphere_.get();
    const bool on = s && s->isActiveAndEnabled() && s->light && Plat::QualitySettings::shadowsOn();
    const Plat::Transform& t = ring.transform();
    const Plat::Vector3 c = t.position();
    const Plat::Vector3 n = t.up();
    const float scale = t.lossyScale().x;
    // Looked up once: this runs for every ringed planet in every frame.
    static const int centreId = Plat::Shader::PropertyToID("_RingCentre");
    static const int normalId = Plat::Shader::PropertyToID("_RingNormal");
    static const int radiiId = Plat::Shader::PropertyToID("_RingRadii");
    static const int textureId = Plat::Shader::PropertyToID("_RingTex");
    for (const Plat::MaterialRef& m : materials) {
        if (!m || !m->HasProperty(centreId)) continue;
        m->SetVector(centreId, Plat::Vector4{c.x, c.y, c.z, on ? 1.0f : 0.0f});
        if (!on) continue;
        m->SetVector(normalId, Plat::Vector4{n.x, n.y, n.z, 0.0f});
        m->SetVector(radiiId, Plat::Vector4{ring.innerRadius * scale, ring.outerRadius * scale, 0.0f, 0.0f});
        m->SetTexture(textureId, ring.mainTexture);
    }
}

// The first material stands for all six, which are made together; a null handle marks them as made
// without a device.
bool ModelPlanetSphere::MaterialsNeedDevice() const
{
    return materialsCreated && materials[0] && !materials[0]->handle() && Plat::GfxDevice::Current();
}

void ModelPlanetSphere::FinalizeOnViewGroupsReady(ViewGroup& viewGroup)
{
    if (MaterialsNeedDevice()) {
        // Enabled before a device existed: make the materials on it now.
        ReleaseSet(materials);
        materialsCreated = false;
        CreateMaterials();
        // In ModelVenus the LoadTexturesFinished below then puts the chosen set back on the faces,
        // after this assignment of the base set.
        AssignMaterials(materials);
        LoadTexturesFinished();
    }
    ModelPlanet::FinalizeOnViewGroupsReady(viewGroup);
    UpdateEffects(false);
    UpdateLights(viewGroup.lights);
}

void ModelPlanetSphere::Describe(Plat::FieldList& fields)
{
    ModelCubeSphere::Describe(fields);
    fields.Add("id", &ModelPlanetSphere::id);
    fields.Add("normalStrength", &ModelPlanetSphere::normalStrength);
    fields.Add("shader", &ModelPlanetSphere::shader);
    fields.Add("enableAtmosphere", &ModelPlanetSphere::enableAtmosphere);
    fields.Add("enableCloudsphere", &ModelPlanetSphere::enableCloudsphere);
    fields.Add("color", &ModelPlanetSphere::color);
    fields.Add("ambient", &ModelPlanetSphere::ambient);
}

}  // namespace Caelix
