/*
 * Adapts the base planet's create, load and unload steps to bodies with extra maps. Earth writes
 * its materials and maps itself, while the ringed planets and Venus let the base load first and
 * then add their own part. On unload each clears its own textures before calling the base, which
 * gives the package back.
 */
#include "render/ModelPlanetVariants.h"

#include "platform/gfx/MeshRenderer.h"
#include "render/SpaceEffects.h"

namespace Caelix {

namespace {

Plat::TextureHandle Face(const std::array<ContentTexturePtr, 6>* set, std::size_t i)
{
    return set && (*set)[i] ? (*set)[i]->handle() : Plat::TextureHandle{};
}

}  // namespace

// Earth.

void ModelEarth::CreateMaterials()
{
    // The base version is not called here, so this one has to keep the materialsCreated flag
    // itself.
    if (materialsCreated) return;
    materialsCreated = true;
    // The template's shader, else the default planet shader.
    const std::string s = ResolvedShader();
    for (Plat::MaterialRef& m : materials) {
        m = Plat::Material::Create(s);
        m->SetColor("_Color", Plat::Color(150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f));
        m->SetColor("_SpecColor", Plat::Color(140.0f / 255.0f, 132.0f / 255.0f, 66.0f / 255.0f, 1.0f));
        m->SetFloat("_Shininess", 0.4f);
        m->SetFloat("_Divide", 0.0f);
        m->SetFloat("_Sharpness", 3.0f);
        m->SetFloat("_SpecMap", normalStrength);
        m->SetColor("_Ambient", Plat::Color(ambient, ambient, ambient, 1.0f));
    }
}

void ModelEarth::LoadTexturesFinished()
{
    const auto* dif = Tex6(Tex6Type::Diffuse);
    struct Pair {
        const char* property;
        const char* keyword;
        const std::array<ContentTexturePtr, 6>* set;
    };
    // One row per optional map. A package without the specular set, for example, clears `_SpecMap`
    // and switches `_SPECGLOSSMAP` off, so nothing stays from an earlier package.
    const Pair pairs[] = {{"_Illum", "_EMISSION", Tex6(Tex6Type::DiffuseNight)},
                          {"_SpecMap", "_SPECGLOSSMAP", Tex6(Tex6Type::Specular)},
                          {"_BumpMap", "_NORMALMAP", Tex6(Tex6Type::Normal)}};
    for (std::size_t i = 0; i < materials.size(); ++i) {
        Plat::Material* m = materials[i].get();
        if (!m) continue;
        // The tint is not touched: without a day map Earth keeps the grey from CreateMaterials
        // (150 / 255, about 0.59), not the palette colour.
        if (m->HasProperty("_MainTex")) m->SetTexture("_MainTex", Face(dif, i));
        for (const Pair& p : pairs) {
            if (m->HasProperty(p.property)) m->SetTexture(p.property, Face(p.set, i));
            m->SetKeyword(p.keyword, p.set != nullptr);
        }
        // The normal strength reaches the shader through its bump scale.
        if (m->HasProperty("_BumpScale")) m->SetFloat("_BumpScale", normalStrength);
    }
    const Plat::TextureHandle clouds = Tex1("cld");
    // Must come before cloudsphere_ is read, as the refs are null until the first lookup.
    CheckComponents();
    if (SpaceCloudsphere* c = cloudsphere_.get()) {
        c->mainTexture = clouds;
        c->UpdateMaterial();
    }
    if (SpaceAtmosphere* a = atmosphere_.get()) a->ApplyInnerMaterial();
}

void ModelEarth::UnloadTextures()
{
    for (const Plat::MaterialRef& ref : materials) {
        Plat::Material* m = ref.get();
        if (!m) continue;
        // The base clears only `_MainTex` and `_BumpMap`, so the night and specular maps have to
        // go here.
        for (const char* p : {"_MainTex", "_Illum", "_BumpMap", "_SpecMap"})
            if (m->HasProperty(p)) m->SetTexture(p, {});
        for (const char* k : {"_EMISSION", "_NORMALMAP", "_SPECGLOSSMAP"}) m->DisableKeyword(k);
    }
    if (SpaceCloudsphere* c = cloudsphere_.get()) {
        c->mainTexture = {};
        c->UpdateMaterial();
    }
    ModelPlanetSphere::UnloadTextures();
}

// Saturn and Uranus.

void ModelRinged::LoadTexturesFinished()
{
    // The base call also looks up the effects, so ring_ is filled before it is read.
    ModelPlanetSphere::LoadTexturesFinished();
    if (SpaceRing* r = ring_.get()) {
        r->mainTexture = Tex1("ring");
        r->UpdateMaterial();
    }
}

void ModelRinged::UnloadTextures()
{
    if (SpaceRing* r = ring_.get()) {
        r->mainTexture = {};
        r->UpdateMaterial();
    }
    ModelPlanetSphere::UnloadTextures();
}

void ModelSaturn::Create()
{
    ModelPlanetSphere::Create();
    for (std::size_t i = 0; i < 6 && i < sides.size(); ++i) {
        if (Plat::MeshRenderer* r = SideRenderer(static_cast<int>(i))) {
            r->castShadows = true;
            r->receiveShadows = true;
        }
    }
    CheckComponents();
    SpaceShadowLayer* layer = shadowLayer_.get();
    SpaceRingShadow* ringShadow = ringShadowOnSphere_.get();
    SpaceSphereShadow* sphereShadow = sphereShadowOnRing_.get();
    // All three components are needed; with one missing, none of them is switched.
    if (!layer || !ringShadow || !sphereShadow) return;
    layer->enabled(_ringShadowsEnabled);
    ringShadow->enabled(_ringShadowsEnabled);
    sphereShadow->enabled(_ringShadowsEnabled);
    if (!_ringShadowsEnabled) return;
    // Same size and same first renderer count as already fed. A face without a renderer makes the
    // list shorter than `sides`, so it is filled again at the next Create.
    if (layer->renderers && layer->renderers->size() == sides.size() && !layer->renderers->empty() &&
        (*layer->renderers)[0].get() == SideRenderer(0))
        return;
    if (!layer->renderers) layer->renderers = std::make_unique<RendererList>();
    layer->renderers->clear();
    for (std::size_t i = 0; i < sides.size(); ++i) {
        if (Plat::MeshRenderer* r = SideRenderer(static_cast<int>(i))) {
            layer->renderers->emplace_back(r);
            layer->ApplyMaterial();
        }
    }
}

// Venus.

void ModelVenus::CreateMaterials()
{
    // Tested here as well as in the base: otherwise a repeated call would remake the surface set
    // alone.
    if (materialsCreated) return;
    ModelPlanetSphere::CreateMaterials();
    const std::string s = ResolvedShader();
    for (Plat::MaterialRef& m : materialsSurface) {
        m = Plat::Material::Create(s);
        if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", 0.5f);
        if (m->HasProperty("_Ambient")) m->SetColor("_Ambient", Plat::Color(ambient, ambient, ambient, 1.0f));
    }
    SetTextureSurface(isSurface_, true);
}

void ModelVenus::SetTextureSurface(bool v, bool force)
{
    if (v == isSurface_ && !force) return;
    isSurface_ = v;
    // Before the faces exist only the choice is stored.
    if (!sides.empty()) AssignMaterials(v ? materialsSurface : materials);
}

void ModelVenus::LoadTexturesFinished()
{
    ModelPlanetSphere::LoadTexturesFinished();
    ApplySurface(materialsSurface, Tex6Type::DiffuseSurface, Tex6Type::NormalSurface);
    // Forced, because CreateMesh hands out the cloud-top set whatever the choice; this brings the
    // faces back to the chosen one.
    SetTextureSurface(isSurface_, true);
}

void ModelVenus::UnloadTextures()
{
    ClearSurface(materialsSurface);
    ModelPlanetSphere::UnloadTextures();
}

void ModelVenus::Clear()
{
    // The base Clear reaches this class's UnloadTextures, which still writes to the surface set,
    // so that set is released afterwards. The choice in isSurface_ survives.
    ModelPlanetSphere::Clear();
    ReleaseSet(materialsSurface);
}

}  // namespace Caelix
