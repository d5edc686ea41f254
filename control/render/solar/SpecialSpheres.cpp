/*
 * Gives the Earth, the ringed planets, Venus and the Sun their own behaviour on top of SphereBody,
 * and adds a half sphere that stands alone. The overrides follow one path: building finds the
 * effect components on the object, materials are made per face, loaded textures go into materials
 * and effects, and level changes switch and feed the effects. Effects are optional, so their
 * references are tested before use. Light lists are shared by address: an effect points at its
 * sphere's own list, which FindLights refills. Unloading takes textures out of the effects and
 * materials first and calls the base last.
 */
#include "control/render/solar/SpecialSpheres.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/math/Gradient.h"
#include "platform/math/Quaternion.h"
#include "render/ModelStar.h"
#include "render/SpaceEffects.h"
#include "render/base/CubeSphereSource.h"

namespace CaelixControl {

namespace {

using Tex6Type = SphereBody::Tex6Type;

// A missing set or a missing picture both give an empty handle. The index itself is not checked
// and must be below 6.
Plat::TextureHandle Face(const std::array<Caelix::ContentTexturePtr, 6>* set, std::size_t i)
{
    return set != nullptr && (*set)[i] ? (*set)[i]->handle() : Plat::TextureHandle{};
}

// A texture of a six-face set into a property, with its keyword.
void SetMap(Plat::Material& m, const char* property, const char* keyword,
            const std::array<Caelix::ContentTexturePtr, 6>* set, std::size_t face)
{
    // The keyword follows the set as a whole, not the single face: a set without a picture for
    // this face still turns the keyword on, with an empty handle as texture.
    if (set != nullptr) {
        if (m.HasProperty(property)) m.SetTexture(property, Face(set, face));
        m.EnableKeyword(keyword);
    } else {
        if (m.HasProperty(property)) m.SetTexture(property, {});
        m.DisableKeyword(keyword);
    }
}

// Clamping comes before rounding, since a value outside 0 to 1 would not fit the byte: 0.5 gives
// 128 and 1.2 gives 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Colours are written as 0 to 255 levels divided by 255, so 150 becomes about 0.59. SphereEarth
// and SphereStructure both call this for a new material, which keeps their shading alike.
void ShadedPlanetSettings::Apply(Plat::Material& m)
{
    m.SetColor("_Color", Plat::Color(150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f));
    m.SetColor("_SpecColor", Plat::Color(140.0f / 255.0f, 132.0f / 255.0f, 66.0f / 255.0f, 1.0f));
    m.SetFloat("_Shininess", 0.4f);
    m.SetFloat("_Divide", 0.0f);
    m.SetFloat("_Sharpness", 3.0f);
}

// ---- layer watch -------------------------------------------------------------

void SphereWithLights::LateUpdate()
{
    // The layer is polled every frame, but the light search runs only after a change, so a sphere
    // moved to another layer finds its lights anew.
    const int layer = gameObject().layer();
    if (layer == LastLayer) return;
    LastLayer = layer;
    UpdateLights();
}

// ---- Earth -------------------------------------------------------------------

float SphereEarth::AtmosphereOpacity(float screenSizePX)
{
    // Fades the air in with the size on screen: 16 pixels or less give 0, 40 give 0.5, 64 or more
    // give 1.
    return std::clamp((screenSizePX - 16.0f) / 48.0f, 0.0f, 1.0f);
}

// The flags hold just what is wanted; UpdateLOD decides, together with the level of detail,
// whether an effect is really on.
void SphereEarth::EnableEffects(bool flag)
{
    enableAtmosphere = flag;
    enableCloudsphere = flag;
    UpdateLOD();
}

void SphereEarth::EnableAtmosphere(bool flag)
{
    enableAtmosphere = flag;
    UpdateLOD();
}

void SphereEarth::CreateSphere()
{
    // Fetched before the base builds, so an override that runs during the build already finds
    // them.
    atmosphere = gameObject().GetComponent<Caelix::SpaceAtmosphere>();
    cloudsphere = gameObject().GetComponent<Caelix::SpaceCloudsphere>();
    SphereBody::CreateSphere();
}

void SphereEarth::CreateMaterials()
{
    for (int i = 0; i < kFaces; ++i) {
        Plat::MaterialRef& m = materials[static_cast<std::size_t>(i)];
        m.reset();
        // A face without a renderer keeps an empty slot, so slot numbers stay equal to face
        // numbers. The texture methods skip empty slots.
        if (SideRenderer(i) == nullptr) continue;
        m = Plat::Material::Create(shaderEarth);
        ShadedPlanetSettings::Apply(*m);
        m->SetFloat("_SpecMap", NormalStrength);
    }
    AssignMaterials(materials);
}

// Fills the materials without calling the base version. A map set that has not been loaded clears
// its property and keyword, so calling this again after a change of textures leaves no old map
// behind.
void SphereEarth::LoadTexturesFinished()
{
    const auto* dif = Tex6(Tex6Type::Diffuse);
    const auto* night = Tex6(Tex6Type::DiffuseNight);
    const auto* nrm = Tex6(Tex6Type::Normal);
    const auto* spc = Tex6(Tex6Type::Specular);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        Plat::Material* m = materials[i].get();
        if (m == nullptr) continue;
        m->SetTexture("_MainTex", Face(dif, i));
        SetMap(*m, "_Illum", "_EMISSION", night, i);
        SetMap(*m, "_SpecMap", "_SPECGLOSSMAP", spc, i);
        SetMap(*m, "_BumpMap", "_NORMALMAP", nrm, i);
        if (nrm != nullptr && m->HasProperty("_BumpScale")) m->SetFloat("_BumpScale", NormalStrength);
    }
    if (Caelix::SpaceCloudsphere* c = cloudsphere.get()) {
        c->mainTexture = Tex1("cld");
        c->UpdateMaterial();
    }
    // Comes last, once the face materials have their new maps.
    if (Caelix::SpaceAtmosphere* a = atmosphere.get()) a->ApplyInnerMaterial();
}

void SphereEarth::UnloadTextures()
{
    for (const Plat::MaterialRef& ref : materials) {
        Plat::Material* m = ref.get();
        if (m == nullptr) continue;
        // The handles leave the materials before the base unloads, so no material still names a
        // texture that goes away.
        for (const char* p : {"_MainTex", "_Illum", "_BumpMap", "_SpecMap"})
            if (m->HasProperty(p)) m->SetTexture(p, {});
        m->DisableKeyword("_EMISSION");
        m->DisableKeyword("_NORMALMAP");
        m->DisableKeyword("_SPECGLOSSMAP");
    }
    SphereBody::UnloadTextures();
}

void SphereEarth::UpdateScreenSize(const Plat::Camera& camera)
{
    SphereBody::UpdateScreenSize(camera);
    Caelix::SpaceAtmosphere* a = atmosphere.get();
    if (a == nullptr) return;
    // Read after the base call, which brings the screen size up to date.
    const float alpha = AtmosphereOpacity(ScreenSizePX);
    // Once the fade rests at 0 or 1 the difference is zero, and the inner material is not applied
    // again each frame.
    if (std::fabs(alpha - a->color.a) < 1e-4f) return;
    a->color.a = alpha;
    a->ApplyInnerMaterial();
}

void SphereEarth::UpdateLOD()
{
    SphereBody::UpdateLOD();
    // Before the sides exist there is nothing to feed the effects with.
    if (Sides.empty()) return;
    if (Caelix::SpaceAtmosphere* a = atmosphere.get()) {
        // The air needs a level above 2 and a joined mesh, while the clouds accept any level that
        // has side meshes. With four levels, level 2 shows clouds alone and level 3 can show both.
        const bool on = enableAtmosphere && LOD > 2 && CurrentSingleMesh() != nullptr;
        if (a->enabled() != on) a->enabled(on);
        // The inner material is applied again just when FeedShellEffect returns true.
        if (on && Caelix::FeedShellEffect(*a, *CurrentSingleMesh(), Sides, "Atmosphere")) a->ApplyInnerMaterial();
    }
    if (Caelix::SpaceCloudsphere* c = cloudsphere.get()) {
        const bool on = enableCloudsphere && LOD >= 0 && static_cast<std::size_t>(LOD) < CubeSideMeshLODs.size();
        if (c->enabled() != on) c->enabled(on);
        if (on) Caelix::FeedCloudsphere(*c, CubeSideMeshLODs[static_cast<std::size_t>(LOD)], Sides);
    }
}

void SphereEarth::SetTypeHalf(bool inv, CubeSphere* halfA)
{
    SphereBody::SetTypeHalf(inv, halfA);
    // A cut-away half keeps its clouds but not its air. The flags are set after the base call and
    // take effect through UpdateLOD.
    enableAtmosphere = false;
    enableCloudsphere = true;
    UpdateLOD();
}

void SphereEarth::UpdateLights()
{
    FindLights(lights_);
    // The effects keep the address of this member, so a later FindLights reaches them through the
    // same list, and the list has to live as long as they use it.
    if (Caelix::SpaceAtmosphere* a = atmosphere.get()) a->lights = &lights_;
    if (Caelix::SpaceCloudsphere* c = cloudsphere.get()) c->lights = &lights_;
}

SphereBody* SphereEarth::AddCopy(Plat::SceneObject& object) const
{
    // The air and the clouds come with the copy (a picture of the Earth
    // shows them as the scene does).
    if (const Caelix::SpaceAtmosphere* own = atmosphere.get()) {
        auto* a = object.AddComponent<Caelix::SpaceAtmosphere>();
        a->outerRadius = own->outerRadius;
        a->groundScattering = own->groundScattering;
        a->color = own->color;
        a->intensity = own->intensity;
    }
    if (const Caelix::SpaceCloudsphere* own = cloudsphere.get()) {
        auto* c = object.AddComponent<Caelix::SpaceCloudsphere>();
        c->radius = own->radius;
        c->color = own->color;
    }
    // The copy is not built here. Its references to the effects added above are filled when its
    // own CreateSphere runs.
    SphereEarth* copy = object.AddComponent<SphereEarth>();
    copy->shaderEarth = shaderEarth;
    return copy;
}

// ---- ringed planets -------------------------------------------------------

void SphereRinged::CopyRing(Plat::SceneObject& object) const
{
    const Caelix::SpaceRing* own = ring.get();
    if (own == nullptr) return;
    // The ring's texture is not copied; the copy sets its own in LoadTexturesFinished.
    Caelix::SpaceRing* r = object.AddComponent<Caelix::SpaceRing>();
    r->innerRadius = own->innerRadius;
    r->outerRadius = own->outerRadius;
    r->color = own->color;
}

SphereBody* SphereSaturn::AddCopy(Plat::SceneObject& object) const
{
    CopyRing(object);
    // The shadows between ring and planet come with the copy (a cut-away
    // half hands its ring's shadow to the other half).
    if (ringShadow.get() != nullptr) object.AddComponent<Caelix::SpaceRingShadow>();
    if (sphereShadow.get() != nullptr) object.AddComponent<Caelix::SpaceSphereShadow>();
    if (shadowLayer.get() != nullptr) object.AddComponent<Caelix::SpaceShadowLayer>();
    return object.AddComponent<SphereSaturn>();
}

SphereBody* SphereUranus::AddCopy(Plat::SceneObject& object) const
{
    CopyRing(object);
    return object.AddComponent<SphereUranus>();
}

// Searches child objects too, inactive ones included, so the ring may sit on the sphere's object
// or below it. DestroyRing tells the two cases apart.
void SphereRinged::FindRing() { ring = gameObject().GetComponentInChildren<Caelix::SpaceRing>(true); }

void SphereRinged::DestroyRing()
{
    // The member is cleared before the ring is destroyed, so it never refers to a ring that is
    // gone.
    Caelix::SpaceRing* r = ring.get();
    ring = nullptr;
    if (r == nullptr) return;
    // A ring on an object of its own goes with it; one on the sphere's own
    // object goes alone (its disc with it), the sphere staying.
    if (&r->gameObject() != &gameObject())
        Plat::Object::DestroyImmediate(&r->gameObject());
    else
        Plat::Object::DestroyImmediate(r);
}

void SphereRinged::LoadTexturesFinished()
{
    SphereBody::LoadTexturesFinished();
    if (Caelix::SpaceRing* r = ring.get()) {
        r->mainTexture = Tex1("ring");
        r->UpdateMaterial();
    }
}

void SphereRinged::UnloadTextures()
{
    // The ring lets go of its texture before the base unloads.
    if (Caelix::SpaceRing* r = ring.get()) {
        r->mainTexture = {};
        r->UpdateMaterial();
    }
    SphereBody::UnloadTextures();
}

void SphereRinged::UpdateLights()
{
    FindLights(lights_);
    if (Caelix::SpaceRing* r = ring.get()) r->lights = &lights_;
}

// The references are fetched after the base build, because ApplyShadowEnables needs the face
// renderers that the build creates.
void SphereSaturn::CreateSphere()
{
    SphereBody::CreateSphere();
    for (int i = 0; i < kFaces; ++i)
        if (Plat::MeshRenderer* r = SideRenderer(i)) {
            r->castShadows = true;
            r->receiveShadows = true;
        }
    shadowLayer = gameObject().GetComponent<Caelix::SpaceShadowLayer>();
    sphereShadow = gameObject().GetComponent<Caelix::SpaceSphereShadow>();
    FindRing();
    ringShadow = gameObject().GetComponentInChildren<Caelix::SpaceRingShadow>(true);
    ApplyShadowEnables();
}

void SphereSaturn::ApplyShadowEnables()
{
    if (Caelix::SpaceShadowLayer* l = shadowLayer.get()) l->enabled(enableShadowFromRing);
    if (Caelix::SpaceRingShadow* s = ringShadow.get()) s->enabled(enableShadowFromRing);
    if (Caelix::SpaceSphereShadow* s = sphereShadow.get()) s->enabled(enableShadowOnRing);
    Caelix::SpaceShadowLayer* layer = shadowLayer.get();
    // A half without a ring of its own counts as ringed while ringHalf_ is set, since the other
    // half's ring shades it.
    const bool ringed = ring.get() != nullptr || ringHalf_.get() != nullptr;
    if (!ringed || layer == nullptr || !enableShadowFromRing) return;
    const Plat::MeshRenderer* first = SideRenderer(0);
    // The first entry stands for the whole list: if it is still the renderer of face 0, the faces
    // have not been rebuilt and the list stays. After a rebuild it differs and the list is filled
    // anew.
    if (layer->renderers && !layer->renderers->empty() && (*layer->renderers)[0].get() == first) return;
    if (!layer->renderers) layer->renderers = std::make_unique<Caelix::RendererList>();
    layer->renderers->clear();
    for (int i = 0; i < kFaces; ++i)
        if (Plat::MeshRenderer* r = SideRenderer(i)) {
            layer->renderers->push_back(r);
            layer->ApplyMaterial();
        }
}

void SphereSaturn::UpdateLights()
{
    SphereRinged::UpdateLights();
    // Both shadows follow the first light found. Without a light they get null, which PlaceShadows
    // and UpdateRingShadowOnSphere treat as switched off.
    Plat::Light* first = lights_.empty() ? nullptr : lights_.front();
    if (Caelix::SpaceSphereShadow* s = sphereShadow.get()) s->light = first;
    if (Caelix::SpaceRingShadow* s = ringShadow.get()) s->light = first;
    PlaceShadows();
}

// The sphere's own ring comes first, then the other half's; null when neither exists.
const Plat::Transform* SphereSaturn::ShadowRing() const
{
    const SphereSaturn* from = ring.get() != nullptr ? this : ringHalf_.get();
    const Caelix::SpaceRing* r = from != nullptr ? from->ring.get() : nullptr;
    return r != nullptr ? &r->transform() : nullptr;
}

void SphereSaturn::LateUpdate()
{
    SphereRinged::LateUpdate();
    // The shadows are placed in world space: the planet moved along its
    // orbit, turned or grew (or the ring of the other half did).
    const Plat::Transform& t = transform();
    const Plat::Transform* r = ShadowRing();
    // Position and x scale are packed into one vector to be compared with the values PlaceShadows
    // stored last. The comparison is exact, so any movement places the shadows again, while a
    // resting planet costs just the test.
    const Plat::Vector4 at{t.position().x, t.position().y, t.position().z, t.lossyScale().x};
    // Without a ring both places use zero vectors, so a missing ring does not look like a moving
    // one.
    const Plat::Vector3 ringAt = r != nullptr ? r->position() : Plat::Vector3::zero;
    const Plat::Vector3 ringUp = r != nullptr ? r->up() : Plat::Vector3::zero;
    if (at != placedAt_ || ringAt != placedRingAt_ || ringUp != placedRingUp_) PlaceShadows();
}

// Stores the placement that LateUpdate compares with, then hands it to the ring and the face
// materials. Code that changes a light or swaps a ring has to call this itself, as UpdateLights
// does, because LateUpdate reacts to placement alone.
void SphereSaturn::PlaceShadows()
{
    const Plat::Transform& t = transform();
    const Plat::Vector3 p = t.position();
    placedAt_ = {p.x, p.y, p.z, t.lossyScale().x};
    const Plat::Transform* ringTransform = ShadowRing();
    placedRingAt_ = ringTransform != nullptr ? ringTransform->position() : Plat::Vector3::zero;
    placedRingUp_ = ringTransform != nullptr ? ringTransform->up() : Plat::Vector3::zero;
    if (Caelix::SpaceRing* r = ring.get()) {
        const Caelix::SpaceSphereShadow* s = sphereShadow.get();
        const bool on = s != nullptr && s->isActiveAndEnabled() && s->light != nullptr;
        // The vector carries the planet's centre and, as fourth value, its x scale: a planet at
        // (10, 0, 0) with scale 2 gives (10, 0, 0, 2). Four zeros stand for no shadow.
        r->SetShadowSphere(on ? placedAt_ : Plat::Vector4{0.0f, 0.0f, 0.0f, 0.0f});
    }
    UpdateRingShadowOnSphere();
}

void SphereSaturn::UpdateRingShadowOnSphere()
{
    // The inverted cut-away half has no ring of its own: the other half's
    // ring casts its shadow on this half's faces.
    const SphereSaturn* from = ring.get() != nullptr ? this : ringHalf_.get();
    const Caelix::SpaceRing* r = from != nullptr ? from->ring.get() : nullptr;
    if (r == nullptr) return;
    // Taken from the sphere that owns the ring, since an inverted half has destroyed its own ring
    // shadow.
    const Caelix::SpaceRingShadow* s = from->ringShadow.get();
    const bool on = s != nullptr && s->isActiveAndEnabled() && s->light != nullptr;
    const Plat::Transform& t = r->transform();
    const Plat::Vector3 c = t.position();
    const Plat::Vector3 n = t.up();
    const float scale = t.lossyScale().x;
    for (const Plat::MaterialRef& m : materials) {
        if (!m || !m->HasProperty("_RingCentre")) continue;
        // The fourth value is the switch, 1 for shadow and 0 for none. When it is 0 the other ring
        // values are left as they were.
        m->SetVector("_RingCentre", Plat::Vector4{c.x, c.y, c.z, on ? 1.0f : 0.0f});
        if (!on) continue;
        m->SetVector("_RingNormal", Plat::Vector4{n.x, n.y, n.z, 0.0f});
        // The radii are scaled to world size to match the centre: an inner radius of 1.2 at scale
        // 2 becomes 2.4.
        m->SetVector("_RingRadii", Plat::Vector4{r->innerRadius * scale, r->outerRadius * scale, 0.0f, 0.0f});
        m->SetTexture("_RingTex", r->mainTexture);
    }
}

void SphereSaturn::SetTypeHalf(bool inv, CubeSphere* halfA)
{
    SphereBody::SetTypeHalf(inv, halfA);
    // Both flags start from true and the old link to another half is dropped, so a sphere can
    // change from one half to the other.
    enableShadowFromRing = true;
    enableShadowOnRing = true;
    ringHalf_ = nullptr;
    if (inv) {
        // An inverted half has no ring to cast a shadow on, yet enableShadowFromRing stays true
        // because the other half's ring shades its faces.
        enableShadowOnRing = false;
        for (Plat::Behaviour* b : {static_cast<Plat::Behaviour*>(sphereShadow.get()),
                                   static_cast<Plat::Behaviour*>(ringShadow.get())})
            if (b != nullptr) Plat::Object::DestroyImmediate(b);
        sphereShadow = nullptr;
        ringShadow = nullptr;
        DestroyRing();
        // The other half's ring shadow falls on this half.
        ringHalf_ = dynamic_cast<SphereSaturn*>(halfA);
    }
    // Has to follow the ring's removal and the new ringHalf_, since it decides from both whether
    // the sphere is ringed. UpdateLights then places the shadows for the new arrangement.
    ApplyShadowEnables();
    UpdateLights();
}

void SphereUranus::CreateSphere()
{
    SphereBody::CreateSphere();
    FindRing();
}

void SphereUranus::SetTypeHalf(bool inv, CubeSphere* halfA)
{
    SphereBody::SetTypeHalf(inv, halfA);
    // Drops the ring from the inverted half, so two halves together do not show it twice.
    if (inv) DestroyRing();
}

// ---- Venus -------------------------------------------------------------------

void SphereVenus::CreateMaterials()
{
    // Two material sets exist side by side, the base's and materialsSurface. SetTextureSurface
    // chooses which of them the faces show, so switching needs no reload.
    SphereBody::CreateMaterials();
    const std::string shader = PlanetShader();
    for (int i = 0; i < kFaces; ++i) {
        Plat::MaterialRef& m = materialsSurface[static_cast<std::size_t>(i)];
        m.reset();
        if (SideRenderer(i) == nullptr) continue;
        m = Plat::Material::Create(shader);
        if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", 0.5f);
    }
    // Forced, because isSurface has not changed but the materials are new; without it the early
    // return would leave the old ones on the faces.
    SetTextureSurface(isSurface, true);
}

void SphereVenus::LoadTexturesFinished()
{
    SphereBody::LoadTexturesFinished();
    ApplyDiffuseNormal(materialsSurface, Tex6Type::DiffuseSurface, Tex6Type::NormalSurface);
    SetTextureSurface(isSurface, true);
}

void SphereVenus::UnloadTextures()
{
    ClearDiffuseNormal(materialsSurface);
    SphereBody::UnloadTextures();
}

SphereBody* SphereVenus::AddCopy(Plat::SceneObject& object) const
{
    SphereVenus* copy = object.AddComponent<SphereVenus>();
    // Set before the copy is built, so its CreateMaterials assigns the same set.
    copy->isSurface = isSurface;
    return copy;
}

void SphereVenus::SetTextureSurface(bool v, bool force)
{
    // The early return spares a repeated assignment; force passes it after materials or their
    // textures have changed.
    if (v == isSurface && !force) return;
    isSurface = v;
    AssignMaterials(v ? materialsSurface : materials);
}

// ---- Sun ---------------------------------------------------------------------

SphereSun::~SphereSun() = default;

void SphereSun::EnableEffects(bool flag)
{
    enableCorona = flag;
    enableProminence = flag;
    UpdateLOD();
}

void SphereSun::EnableProminence(bool flag)
{
    enableProminence = flag;
    UpdateLOD();
}

void SphereSun::CreateSphere()
{
    corona = gameObject().GetComponent<Caelix::SpaceCorona>();
    prominence = gameObject().GetComponentInChildren<Caelix::SpaceProminence>(true);
    // The Sun's colours of the star colour scale (the main front end's).
    Caelix::ModelStar::InitColors();
    const Plat::Color c = Caelix::ModelStar::StarGradientCorona.Evaluate(Caelix::ModelStar::SunPercent);
    if (Caelix::SpaceCorona* k = corona.get()) {
        // One colour key holds the colour constant over the whole range, while alpha rises from 0
        // to 1, so the middle has the same colour at half opacity.
        k->densityColor.SetKeys({Plat::GradientColorKey(c, 0.0f)},
                                {Plat::GradientAlphaKey(0.0f, 0.0f), Plat::GradientAlphaKey(1.0f, 1.0f)});
        k->UpdateColorLookup();
    }
    if (Caelix::SpaceProminence* p = prominence.get()) {
        p->color = Plat::Color(c.r, c.g, c.b, 1.0f);
        p->UpdateMaterial();
    }
    SphereBody::CreateSphere();
}

SphereBody* SphereSun::AddCopy(Plat::SceneObject& object) const
{
    // The corona comes with the copy; the prominence does not.
    if (const Caelix::SpaceCorona* own = corona.get()) {
        auto* k = object.AddComponent<Caelix::SpaceCorona>();
        k->outerRadius = own->outerRadius;
        k->intensity = own->intensity;
    }
    SphereSun* copy = object.AddComponent<SphereSun>();
    copy->shaderSun = shaderSun;
    copy->enableProminence = false;
    return copy;
}

// The texture is destroyed only on the device that made it, recognised by its serial. On another
// device, or with none, the handle is merely forgotten, since it means nothing there. Both fields
// are reset in each case, so a second call does nothing.
void SphereSun::ReleaseGradient()
{
    if (gradient_)
        if (Plat::GfxDevice* d = Plat::GfxDevice::Current(); d != nullptr && d->serial() == gradientDevice_)
            d->DestroyTexture(gradient_);
    gradient_ = {};
    gradientDevice_ = 0;
}

void SphereSun::CreateMaterials()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // The gradient is kept across rebuilds of the materials and made again just when it is missing
    // or belongs to another device.
    if (device != nullptr && (!gradient_ || gradientDevice_ != device->serial())) {
        ReleaseGradient();
        const auto g = Caelix::ModelStar::GetStarGradientFromPercent(Caelix::ModelStar::SunPercent);
        // One row of texels with four bytes each, in the order red, green, blue, alpha.
        std::array<std::uint8_t, Caelix::ModelStar::gradientTextureSize * 4> pixels{};
        for (int i = 0; i < Caelix::ModelStar::gradientTextureSize; ++i) {
            // Texel i samples the gradient at i divided by the size, so the first sits at 0 and
            // the last just short of 1. Without a gradient the row is white.
            const Plat::Color c = g ? g->Evaluate(static_cast<float>(i) / Caelix::ModelStar::gradientTextureSize)
                                    : Plat::Color(1.0f, 1.0f, 1.0f, 1.0f);
            const std::size_t o = static_cast<std::size_t>(i) * 4;
            pixels[o] = Byte(c.r);
            pixels[o + 1] = Byte(c.g);
            pixels[o + 2] = Byte(c.b);
            pixels[o + 3] = Byte(c.a);
        }
        Plat::TextureDesc desc;
        desc.width = Caelix::ModelStar::gradientTextureSize;
        desc.height = 1;
        // Clamping keeps a lookup beyond either end at the end colour instead of wrapping round to
        // the opposite one.
        desc.wrap = Plat::TextureWrapMode::Clamp;
        gradient_ = device->CreateTexture(desc, pixels);
        gradientDevice_ = device->serial();
    }
    for (int i = 0; i < kFaces; ++i) {
        Plat::MaterialRef& m = materials[static_cast<std::size_t>(i)];
        m.reset();
        if (SideRenderer(i) == nullptr) continue;
        m = Plat::Material::Create(shaderSun);
        if (m->HasProperty("_GradientMap")) m->SetTexture("_GradientMap", gradient_);
    }
    AssignMaterials(materials);
}

void SphereSun::LoadTexturesFinished()
{
    const auto* dif = Tex6(Tex6Type::Diffuse);
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (Plat::Material* m = materials[i].get(); m != nullptr && m->HasProperty("_MainTex"))
            m->SetTexture("_MainTex", Face(dif, i));
    if (Caelix::SpaceProminence* p = prominence.get()) {
        p->mainTexture = Tex1("prominence");
        p->UpdateMaterial();
    }
}

void SphereSun::UnloadTextures()
{
    // The prominence drops its texture before the base unloads.
    if (Caelix::SpaceProminence* p = prominence.get()) {
        p->mainTexture = {};
        p->UpdateMaterial();
    }
    SphereBody::UnloadTextures();
}

void SphereSun::UpdateLOD()
{
    SphereBody::UpdateLOD();
    if (Sides.empty()) return;
    if (Caelix::SpaceCorona* c = corona.get()) {
        // Unlike the Earth's air, the corona depends on its flag alone and not on the level; the
        // level just decides which mesh it is fed.
        if (c->enabled() != enableCorona) c->enabled(enableCorona);
        if (enableCorona && CurrentSingleMesh() != nullptr)
            Caelix::FeedShellEffect(*c, *CurrentSingleMesh(), Sides, "Corona");
    }
    if (Caelix::SpaceProminence* p = prominence.get(); p != nullptr && p->enabled() != enableProminence)
        p->enabled(enableProminence);
}

void SphereSun::SetTypeHalf(bool inv, CubeSphere* halfA)
{
    SphereBody::SetTypeHalf(inv, halfA);
    // A cut-away Sun shows neither corona nor prominence, in both halves.
    enableCorona = false;
    enableProminence = false;
    UpdateLOD();
}

void SphereSun::OnEnable()
{
    SphereBody::OnEnable();
    Plat::Scene& scene = sceneObject().scene();
    // A sphere that moved to another scene is unhooked from the old one first. The removal on the
    // next line makes the handler sit in the list once, however often the object is enabled.
    if (hooked_ != nullptr && hooked_ != &scene) hooked_->onBeforeCull -= {this, &SphereSun::FaceProminence};
    scene.onBeforeCull -= {this, &SphereSun::FaceProminence};
    scene.onBeforeCull += {this, &SphereSun::FaceProminence};
    hooked_ = &scene;
}

void SphereSun::OnDisable()
{
    // Unhooks from the remembered scene rather than the current one, as the handler was added
    // there.
    if (hooked_ != nullptr) hooked_->onBeforeCull -= {this, &SphereSun::FaceProminence};
    hooked_ = nullptr;
    SphereBody::OnDisable();
}

// Runs before a camera culls and turns the prominence plane towards that camera, so each camera
// sees it face on. The camera's up direction keeps the plane level in its picture.
void SphereSun::FaceProminence(Plat::SceneObject& cameraObject)
{
    const Caelix::SpaceProminence* p = prominence.get();
    Plat::SceneObject* plane = p != nullptr ? p->plane() : nullptr;
    if (plane == nullptr || !plane->activeInHierarchy()) return;
    const Plat::Transform& eye = cameraObject.transform();
    const Plat::Vector3 toCamera = eye.position() - plane->transform().position();
    // A camera exactly at the plane's centre gives no direction to look along. Written as a
    // negated test, it also stops on a value that is not a number.
    if (!(toCamera.sqrMagnitude() > 0.0f)) return;
    plane->transform().rotation(Plat::Quaternion::LookRotation(toCamera, eye.up()));
}

void SphereSun::OnDestroy()
{
    // Does nothing if OnDisable has already unhooked. Otherwise the scene would go on calling a
    // destroyed component.
    if (hooked_ != nullptr) hooked_->onBeforeCull -= {this, &SphereSun::FaceProminence};
    hooked_ = nullptr;
    ReleaseGradient();
    SphereBody::OnDestroy();
}

// ---- stand-alone half sphere ------------------------------------------------

int SphereStructure::CubeFaceOf(int face, bool inv)
{
    // Translates a side of the half sphere into an index of the six-face texture arrays. Top and
    // bottom are 0 and 4 in both halves; side 2 is 3 in the first half and 1 in the inverted one.
    // Other numbers, the cut side 4 among them, give -1, so callers must not index with the result
    // for them.
    static constexpr int kFirst[4] = {0, 4, 3, 5};
    static constexpr int kSecond[4] = {0, 4, 1, 2};
    return face >= 0 && face < 4 ? (inv ? kSecond : kFirst)[face] : -1;
}

void SphereStructure::CreateMesh()
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    // Without a store the mesh lists are emptied, and UpdateLOD then leaves the sides' meshes
    // alone.
    if (store == nullptr) {
        CubeSideMeshLODs.clear();
        CubeSingleMeshLODs.clear();
        return;
    }
    CubeSideMeshLODs = inv ? store->CubeSideMeshHalf2LODs : store->CubeSideMeshHalf1LODs;
    CubeSingleMeshLODs = inv ? store->CubeSingleMeshHalf2LODs : store->CubeSingleMeshHalf1LODs;
}

void SphereStructure::CreateSphere()
{
    // Clears an earlier build, so calling this again does not pile up side objects.
    ClearSphere();
    isHalf = true;
    isHalfInv = inv;
    CreateMesh();
    // The order of the names is the side numbering that CubeFaceOf and UpdateTextures rely on:
    // four outer sides, then the cut.
    static constexpr const char* kSuffix[kStructureFaces] = {"_Top", "_Bottom", "_Left", "_Front", "_Cut"};
    static constexpr const char* kSuffixInv[kStructureFaces] = {"_Top", "_Bottom", "_Right", "_Back", "_Cut"};
    Plat::SceneObject& self = gameObject();
    Sides.assign(kStructureFaces, Plat::Ref<Plat::SceneObject>{});
    for (int i = 0; i < kStructureFaces; ++i) {
        const std::string name = "Side" + std::to_string(i) + (inv ? kSuffixInv : kSuffix)[i];
        Plat::SceneObject* node = Plat::SceneObject::Create(name, &self);
        node->layer(self.layer());
        node->AddComponent<Plat::MeshHolder>();
        node->AddComponent<Plat::MeshRenderer>();
        Sides[static_cast<std::size_t>(i)] = node;
    }
    // No real level is -1, so the level set next always differs from it. SetLOD follows the side
    // objects and mesh lists, which UpdateLOD fills and reads.
    LOD = -1;
    SetLOD(kLevelAfterBuild);
    // Needs the renderers added in the loop above.
    UpdateTextures();
}

void SphereStructure::UpdateLOD()
{
    LOD = std::clamp(LOD, 0, MaxLOD());
    if (!Sides.empty() && !CubeSideMeshLODs.empty()) {
        // The level is held to the last mesh set as well as to MaxLOD: level 5 with four sets uses
        // set 3. The check for an empty list above keeps the subtraction from wrapping.
        const std::size_t level = std::min(static_cast<std::size_t>(LOD), CubeSideMeshLODs.size() - 1);
        const CubeMeshSides& set = CubeSideMeshLODs[level];
        for (std::size_t i = 0; i < Sides.size() && i < static_cast<std::size_t>(kStructureFaces); ++i)
            if (Plat::SceneObject* o = Sides[i].get())
                if (Plat::MeshHolder* h = o->GetComponent<Plat::MeshHolder>())
                    h->sharedMesh = i < set.sides.size() ? set.sides[i] : nullptr;
    }
    // The effects follow effectsEnabled alone, at any level.
    if (Caelix::SpaceAtmosphere* a = atmosphere.get(); a != nullptr && a->enabled() != effectsEnabled)
        a->enabled(effectsEnabled);
    if (Caelix::SpaceCloudsphere* c = cloudsphere.get(); c != nullptr && c->enabled() != effectsEnabled)
        c->enabled(effectsEnabled);
}

void SphereStructure::UpdateTextures()
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    const std::string fallback = store != nullptr ? store->DefaultSphereShader : std::string("Lit/Diffuse");
    // The default is stored, so later calls keep it even if the store changes.
    if (shader.empty()) shader = fallback;
    for (int i = 0; i < kStructureFaces; ++i) {
        Plat::MaterialRef& m = materials[static_cast<std::size_t>(i)];
        m.reset();
        Plat::MeshRenderer* r = SideRenderer(i);
        if (r == nullptr) continue;
        if (i < 4) {
            // The index is valid because sides 0 to 3 always map to a face; side 3 of the inverted
            // half takes picture 2.
            const auto face = static_cast<std::size_t>(CubeFaceOf(i, inv));
            m = Plat::Material::Create(shader);
            m->SetTexture("_MainTex", textureDay[face]);
            m->SetTexture("_Illum", textureNight[face]);
            m->SetTexture("_SpecMap", textureSpecular[face]);
            ShadedPlanetSettings::Apply(*m);
        } else {
            // The cut face uses the default shader even when the outer sides have one of their
            // own.
            m = Plat::Material::Create(fallback);
            m->SetTexture("_MainTex", texturePlanetCutTest);
        }
        // The renderer gets a handle while the materials array holds the material, so the array
        // entry has to stay as long as the side is drawn.
        r->material = m->handle();
    }
}

void SphereStructure::EnableEffects(bool flag)
{
    // An unchanged flag returns early; a change takes effect through UpdateLOD.
    if (flag == effectsEnabled) return;
    effectsEnabled = flag;
    UpdateLOD();
}

// Mirrors the object's layer each frame, without a search for lights.
void SphereStructure::LateUpdate() { Layer = gameObject().layer(); }

}  // namespace CaelixControl
