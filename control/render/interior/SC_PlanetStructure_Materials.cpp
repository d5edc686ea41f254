/*
 * Builds an outer and a cut material for each layer kind, then fills and empties the texture slots
 * listed in materialTextures as the scene's body and the component's enabled state change.
 * CreateMaterials runs from Awake and gives each material its flat colours plus, where available,
 * a texture borrowed from the main front end. OnEnable hooks UpdateTexturesLoad to the scene's
 * body.change and runs it once; that method chooses between LoadTextures and UnloadTextures. Found
 * textures reach the materials in LoadTexturesFinished, called directly when a finder is set and
 * otherwise by the queue's callback. OnDestroy drops the queue and destroys the materials.
 */
#include "control/render/interior/SC_PlanetStructure_Materials.h"

#include "control/render/interior/SC_PlanetStructure.h"
#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/SpaceShaders.h"
#include "platform/math/Vector4.h"
#include "render/PlanetStructure.h"
#include "startup/base/BodyBundleLoader.h"

namespace CaelixControl {

namespace {

// The look of each layer kind, outer face and cut face. The cut faces are
// a little brighter than the shells so that the staircase reads as steps;
// the hot layers (the Sun, molten iron) glow whatever the light.
struct Look {
    Plat::Color outer;
    Plat::Color cut;
    // Shared by both faces of a kind, unlike the two colours above.
    Plat::Color emission;
};
// Indexed by the numeric value of TextureType, so the rows must keep the order of that enum, as
// must kTextures below. A missing last row would still compile and leave that kind zeroed, which
// is black.
constexpr Look kLooks[PlanetStructureLayer::kTextureTypeCount] = {
    /* Radiance       */ {{1.0f, 0.72f, 0.25f, 1.0f}, {1.0f, 0.82f, 0.4f, 1.0f}, {0.9f, 0.5f, 0.1f, 1.0f}},
    /* IronHeatSolid  */ {{1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.97f, 0.8f, 1.0f}, {0.8f, 0.7f, 0.3f, 1.0f}},
    /* IronHeatMolten */ {{1.0f, 0.55f, 0.15f, 1.0f}, {1.0f, 0.65f, 0.25f, 1.0f}, {0.7f, 0.3f, 0.05f, 1.0f}},
    /* IronSolid      */ {{0.72f, 0.7f, 0.68f, 1.0f}, {0.8f, 0.78f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    /* RockMolten     */ {{0.85f, 0.3f, 0.1f, 1.0f}, {0.95f, 0.4f, 0.15f, 1.0f}, {0.35f, 0.08f, 0.0f, 1.0f}},
    /* RockSolid      */ {{0.55f, 0.45f, 0.35f, 1.0f}, {0.65f, 0.55f, 0.42f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    /* RockDense      */ {{0.7f, 0.35f, 0.2f, 1.0f}, {0.8f, 0.45f, 0.25f, 1.0f}, {0.1f, 0.02f, 0.0f, 1.0f}},
    /* Metal          */ {{0.6f, 0.62f, 0.7f, 1.0f}, {0.7f, 0.72f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    /* Gas            */ {{0.8f, 0.72f, 0.58f, 1.0f}, {0.88f, 0.8f, 0.66f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    /* Ice            */ {{0.55f, 0.75f, 0.9f, 1.0f}, {0.65f, 0.85f, 0.95f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
};
constexpr float kAmbient = 0.35f;

// The main front end's layer texture each kind wears, so that both front
// ends draw their interiors alike. A material texture (rock, lava, iron,
// ice) is tiled 2 x 2 on the shells; a radial cut (rings about the centre)
// is laid once, or its rings would repeat with seams between the copies.
using MainTexture = Caelix::PlanetStructure::TextureType;
constexpr MainTexture kTextures[PlanetStructureLayer::kTextureTypeCount] = {
    MainTexture::RadianceCut, MainTexture::MetallicCut, MainTexture::Lava, MainTexture::Iron, MainTexture::Lava,
    MainTexture::Rock,        MainTexture::Rock,        MainTexture::MetallicCut, MainTexture::RadialCut,
    MainTexture::Ice};
constexpr float kTextureTiling = 2.0f;

float TilingOf(MainTexture t)
{
    // MetallicCut, for example, gives 1 and Rock gives 2. A new ring texture has to be added to
    // this test, or it is tiled like a material.
    const bool radial = t == MainTexture::RadianceCut || t == MainTexture::MetallicCut || t == MainTexture::RadialCut;
    return radial ? 1.0f : kTextureTiling;
}

}  // namespace

// Defined here so that the header gets by with a forward declaration. The unique_ptr to it needs
// the complete type when it is destroyed, which is why the component's destructor must stay in
// this file.
struct SC_PlanetStructure_Materials::Queue {
    std::unique_ptr<BodyBundleLoader::BodyBundleQueueAuto> queue;
};

// ---- TextureInfo / MaterialTexturesInfo ------------------------------------

SC_PlanetStructure_Materials::MaterialTexturesInfo::TextureInfo::TextureInfo(Type t, std::string base)
    : typeName(GetTypeName(t)), type(t), baseName(std::move(base))
{
}

std::string SC_PlanetStructure_Materials::MaterialTexturesInfo::TextureInfo::GetTypeName(Type t)
{
    static const char* const names[kTypeCount] = {"_MainTex",      "_SpecGlossMap",    "_BumpMap",
                                                  "_ParallaxMap",  "_OcclusionMap",    "_EmissionMap",
                                                  "_DetailMask",   "_DetailAlbedoMap", "_DetailNormalMap"};
    const int i = static_cast<int>(t);
    // A value cast from an arbitrary int can lie outside the enum, so both ends are checked before
    // the table is read.
    if (i >= 0 && i < kTypeCount) return names[i];
    Plat::Log::Error("Texture type not found : {}", i);
    return {};
}

std::string SC_PlanetStructure_Materials::MaterialTexturesInfo::BaseNameOf(std::string_view textureName)
{
    // With no "." or "_" find gives npos and substr keeps the whole text. "rock_dense_normal.png"
    // becomes "rock_dense_normal" and then "rock"; a name that begins with "_" gives an empty base
    // name.
    std::string_view s = textureName.substr(0, textureName.find('.'));
    s = s.substr(0, s.find('_'));
    return std::string(s);
}

SC_PlanetStructure_Materials::MaterialTexturesInfo::MaterialTexturesInfo(
    std::string materialName, Plat::MaterialHandle m,
    const std::array<std::string, TextureInfo::kTypeCount>& textureNames)
    : name(std::move(materialName)), material(m)
{
    // The position in the array is the slot's Type value, so textureNames[2] describes BumpMap.
    for (int i = 0; i < TextureInfo::kTypeCount; ++i)
        if (!textureNames[static_cast<std::size_t>(i)].empty())
            textureInfos.emplace_back(static_cast<TextureInfo::Type>(i),
                                      BaseNameOf(textureNames[static_cast<std::size_t>(i)]));
}

void SC_PlanetStructure_Materials::MaterialTexturesInfo::AddFromPrev(const MaterialTexturesInfo& previous)
{
    // Gathered apart and appended after the loop, so the search runs over this record's own
    // entries and its vector does not grow while it is being walked.
    std::vector<TextureInfo> extra;
    for (const TextureInfo& p : previous.textureInfos) {
        bool found = false;
        for (TextureInfo& mine : textureInfos)
            if (mine.type == p.type) {
                mine.baseName = p.baseName;
                found = true;
            }
        if (!found) extra.push_back(p);
    }
    textureInfos.insert(textureInfos.end(), extra.begin(), extra.end());
}

// ---- SC_PlanetStructure_Materials ------------------------------------------

SC_PlanetStructure_Materials::SC_PlanetStructure_Materials() { A = this; }

SC_PlanetStructure_Materials::~SC_PlanetStructure_Materials()
{
    // A newer instance may have taken A over in its constructor; it must not be cleared by the
    // older one going away.
    if (A == this) A = nullptr;
}

void SC_PlanetStructure_Materials::Awake() { CreateMaterials(); }

void SC_PlanetStructure_Materials::CreateMaterials()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // The second test makes a repeated call harmless: a new set would overwrite outer_ and cut_
    // while records still name the old materials.
    if (device == nullptr || !materials.empty()) return;
    static const int color = Plat::Shader::PropertyToID("_Color");
    static const int emission = Plat::Shader::PropertyToID("_EmissionColor");
    static const int ambient = Plat::Shader::PropertyToID("_Ambient");
    static const int specular = Plat::Shader::PropertyToID("_SpecColor");
    static const int mainTex = Plat::Shader::PropertyToID("_MainTex");
    static const int mainTexST = Plat::Shader::PropertyToID("_MainTex_ST");
    const Caelix::PlanetStructure* shared = Caelix::PlanetStructure::A.get();
    for (int i = 0; i < PlanetStructureLayer::kTextureTypeCount; ++i) {
        const Look& look = kLooks[i];
        for (int side = 0; side < 2; ++side) {
            Plat::MaterialHandle m = device->CreateMaterial(Plat::SpaceShaders::kInterior);
            device->SetColor(m, color, side == 0 ? look.outer : look.cut);
            device->SetColor(m, emission, look.emission);
            device->SetColor(m, specular, {0.15f, 0.15f, 0.15f, 1.0f});
            device->SetFloat(m, ambient, kAmbient);
            // A texture handle has meaning for the device that made it, so the shared textures are
            // used when both front ends run on the same device. Otherwise the material keeps its
            // plain colours.
            if (shared != nullptr && shared->device() == device)
                if (Plat::TextureHandle t = shared->GetTexture(kTextures[i])) {
                    device->SetTexture(m, mainTex, t);
                    const float tiling = TilingOf(kTextures[i]);
                    device->SetVector(m, mainTexST, {tiling, tiling, 0.0f, 0.0f});
                }
            (side == 0 ? outer_ : cut_)[static_cast<std::size_t>(i)] = m;
            // This list is what OnDestroy walks; outer_ and cut_ hold copies of the same handles
            // for lookup by kind. The order is outer, cut, outer, cut, so kind 3 has its outer
            // material at index 6 and its cut one at 7.
            materials.push_back(m);
        }
    }
}

Plat::MaterialHandle SC_PlanetStructure_Materials::OuterMaterial(PlanetStructureLayer::TextureType type) const
{
    // A negative value turns into a huge unsigned one, so the single comparison below rejects
    // values off either end.
    const auto i = static_cast<std::size_t>(type);
    return i < outer_.size() ? outer_[i] : Plat::MaterialHandle{};
}

Plat::MaterialHandle SC_PlanetStructure_Materials::CutMaterial(PlanetStructureLayer::TextureType type) const
{
    const auto i = static_cast<std::size_t>(type);
    return i < cut_.size() ? cut_[i] : Plat::MaterialHandle{};
}

void SC_PlanetStructure_Materials::Subscribe(bool on)
{
    // A scene already gone took its handlers with it.
    SC_PlanetStructure* scene = on ? SC_PlanetStructure::A : scene_.get();
    if (scene == nullptr) return;
    // Removed before it is added, so that subscribing twice still leaves one handler. When
    // switching off, the scene is the remembered one, not A, which may by then be another scene.
    scene->body.change -= {this, &SC_PlanetStructure_Materials::UpdateTexturesLoad};
    if (on) scene->body.change += {this, &SC_PlanetStructure_Materials::UpdateTexturesLoad};
    scene_ = on ? scene : nullptr;
}

void SC_PlanetStructure_Materials::OnEnable()
{
    // Set before the update, which tests it. The direct update covers a body that was already set,
    // as no change event will come for it.
    active_ = true;
    Subscribe(true);
    UpdateTexturesLoad();
}

// With active_ false, UpdateTexturesLoad takes the unloading branch even though the scene still
// has its body.
void SC_PlanetStructure_Materials::OnDisable()
{
    // Read the scene before forgetting it: disabled, the update unloads.
    active_ = false;
    SC_PlanetStructure* scene = scene_.get();
    Subscribe(false);
    scene_ = scene;
    UpdateTexturesLoad();
    scene_ = nullptr;
}

void SC_PlanetStructure_Materials::UpdateTexturesLoad()
{
    // Without a remembered scene the current one is used, which matters when no scene existed at
    // the time of subscribing.
    const SC_PlanetStructure* scene = scene_.get() != nullptr ? scene_.get() : SC_PlanetStructure::A;
    if (active_ && scene != nullptr && scene->body.v().get() != nullptr)
        LoadTextures();
    else
        UnloadTextures();
}

void SC_PlanetStructure_Materials::LoadTextures()
{
    // No listed slots: nothing the package could fill.
    if (materialTextures.empty()) return;
    // Counts each request, also when the scene goes straight from one body to another with no
    // unload between, so this count can run ahead of unloads_.
    ++loads_;
    held_ = true;
    // A finder answers at once, so the slots are filled before this call returns and no queue is
    // made.
    if (finder) {
        LoadTexturesFinished();
        return;
    }
    // Made on the first load and kept across unloads, so the package is added to it once. Its
    // callback captures this, so the queue must not outlive the component.
    if (!loadQueue_) {
        loadQueue_ = std::make_unique<Queue>();
        loadQueue_->queue = std::make_unique<BodyBundleLoader::BodyBundleQueueAuto>(
            BundleLoader::CallerKey(this), [this] { LoadTexturesFinished(); });
        loadQueue_->queue->Add(std::string(kPackage));
    }
    loadQueue_->queue->Load();
}

void SC_PlanetStructure_Materials::LoadTexturesFinished()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr) return;
    for (const MaterialTexturesInfo& record : materialTextures) {
        // A record without a material still takes its place in the list but has no slots to fill.
        if (!record.material) continue;
        for (const MaterialTexturesInfo::TextureInfo& info : record.textureInfos) {
            Plat::TextureHandle texture;
            if (finder) {
                texture = finder(info.baseName);
            } else if (loadQueue_ && loadQueue_->queue) {
                if (Caelix::ContentTexturePtr t = loadQueue_->queue->GetTex1(kPackage, info.baseName))
                    texture = t->handle();
            }
            if (texture) device->SetTexture(record.material, Plat::Shader::PropertyToID(info.typeName), texture);
        }
    }
}

void SC_PlanetStructure_Materials::UnloadTextures()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // The slots are emptied before the queue lets the package go, so that no material still points
    // at a texture being released.
    if (device != nullptr)
        for (const MaterialTexturesInfo& record : materialTextures) {
            if (!record.material) continue;
            for (const MaterialTexturesInfo::TextureInfo& info : record.textureInfos)
                device->SetTexture(record.material, Plat::Shader::PropertyToID(info.typeName), {});
        }
    // Unloading is also asked for when nothing is loaded, for instance on disabling after the body
    // was cleared; held_ keeps such calls out of the count.
    if (held_) ++unloads_;
    held_ = false;
    if (loadQueue_ && loadQueue_->queue) loadQueue_->queue->Unload();
}

void SC_PlanetStructure_Materials::OnDestroy()
{
    // The queue goes first, so its callback cannot reach the component once the materials are
    // destroyed.
    if (loadQueue_ && loadQueue_->queue) loadQueue_->queue->Clear();
    loadQueue_.reset();
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current())
        for (Plat::MaterialHandle m : materials) device->DestroyMaterial(m);
    materials.clear();
    // Resetting the lookups makes OuterMaterial and CutMaterial give empty handles rather than
    // handles of destroyed materials.
    outer_ = {};
    cut_ = {};
}

}  // namespace CaelixControl
