/*
 * Builds spheres as child face objects, swaps their shared meshes by on-screen size and dresses
 * them with materials and package textures. CreateSphere comes first: it clears the old faces, has
 * the virtual CreateMesh fill the mesh lists, then makes the faces, and SphereBody adds the
 * materials. UpdateScreenSize leads through SetLOD to UpdateLOD, which changes meshes on existing
 * faces. Textures follow the enabled state: OnEnable queues the package, the queue's callback
 * writes the maps into the materials, and OnDisable takes them off again. The custom-height class
 * changes the source of the meshes and hands its built set to clones.
 */
#include "control/render/solar/CubeSphere.h"

#include <algorithm>
#include <cmath>

#include "control/render/solar/SolarSceneConfig.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "engine/ModelCubeSphere.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/SpaceShaders.h"
#include "platform/physics/SphereCollider.h"
#include "control/render/solar/shapes/BodyShape.h"
#include "platform/core/Log.h"
#include "platform/storage/PackedData.h"
#include "render/base/CubeSphereHeightBuilder.h"
#include "render/base/CubeSphereSource.h"

namespace CaelixControl {

namespace {

const char* const kCutSuffix = "_Cut";

// Gives an empty handle for a missing set or a missing face, which SetTexture then writes as no
// texture. The index is not checked, so callers must stay within 0 to 5.
Plat::TextureHandle Face(const std::array<Caelix::ContentTexturePtr, 6>* set, std::size_t i)
{
    return set != nullptr && (*set)[i] ? (*set)[i]->handle() : Plat::TextureHandle{};
}

}  // namespace

// ---- CubeSphere -------------------------------------------------------------

int CubeSphere::GetLODFromScreenSizePX(float screenSizePX)
{
    return Caelix::ModelCubeSphere::GetLODFromScreenSizePX(screenSizePX);
}

int CubeSphere::MaxLOD()
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    return store != nullptr ? std::max(0, store->MaxLOD) : 0;
}

void CubeSphere::CreateMesh()
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    if (store == nullptr) {
        // With empty lists CreateSphere stops before making faces and UpdateLOD has nothing to
        // show, so a sphere built without a store is just a collider.
        CubeSideMeshLODs.clear();
        CubeSingleMeshLODs.clear();
        return;
    }
    if (!isHalf) {
        CubeSideMeshLODs = store->CubeSideMeshLODs;
        CubeSingleMeshLODs = store->CubeSingleMeshLODs;
    } else if (!isHalfInv) {
        CubeSideMeshLODs = store->CubeSideMeshHalf1FromFullLODs;
        CubeSingleMeshLODs = store->CubeSingleMeshHalf1LODs;
    } else {
        CubeSideMeshLODs = store->CubeSideMeshHalf2FromFullLODs;
        CubeSingleMeshLODs = store->CubeSingleMeshHalf2LODs;
    }
}

void CubeSphere::ClearSphere()
{
    for (const Plat::Ref<Plat::SceneObject>& side : Sides)
        if (Plat::SceneObject* o = side.get()) Plat::Object::DestroyImmediate(o);
    // The list is emptied before SetLOD, so the UpdateLOD it may trigger returns at once instead
    // of visiting destroyed faces.
    Sides.clear();
    SetLOD(0);
}

void CubeSphere::CreateSphere()
{
    ClearSphere();
    CreateMesh();
    Plat::SceneObject& self = sceneObject();
    if (self.GetComponent<Plat::SphereCollider>() == nullptr) self.AddComponent<Plat::SphereCollider>()->radius = 1.0f;
    if (CubeSideMeshLODs.empty()) return;
    const CubeMeshSides& first = CubeSideMeshLODs[0];
    // One slot per mesh index, filled or not, so that a position in Sides stays the face number
    // even when a mesh is missing. SideRenderer and UpdateLOD rely on this.
    Sides.assign(first.sides.size(), Plat::Ref<Plat::SceneObject>{});
    for (std::size_t i = 0; i < first.sides.size(); ++i) {
        if (!first.sides[i]) continue;
        const std::string name = "Side" + std::to_string(i) + (i < 6 ? kCubeFaceSuffix[i] : kCutSuffix);
        Plat::SceneObject* node = Plat::SceneObject::Create(name, &self);
        node->layer(self.layer());
        node->AddComponent<Plat::MeshHolder>();
        node->AddComponent<Plat::MeshRenderer>();
        Sides[i] = node;
    }
    // LOD is 0 after the clear; the build shows level 3 until measured.
    LOD = -1;
    // The -1 can't equal a clamped level, so UpdateLOD is sure to run and give the new faces their
    // meshes. With a MaxLOD of 0, for example, 3 is clamped to 0, which would match the 0 left by
    // ClearSphere and leave the faces without a mesh.
    SetLOD(kLevelAfterBuild);
}

void CubeSphere::SetLOD(int level)
{
    level = std::clamp(level, 0, MaxLOD());
    if (level == LOD) return;
    LOD = level;
    UpdateLOD();
}

void CubeSphere::UpdateLOD()
{
    // LOD is a public field that starts at -1; a negative value cast to size_t below would become
    // huge and pick the last set.
    LOD = std::clamp(LOD, 0, MaxLOD());
    if (Sides.empty() || CubeSideMeshLODs.empty()) return;
    // Guards against a list shorter than MaxLOD suggests: with LOD 5 and four sets, set 3 is
    // shown.
    const std::size_t level = std::min(static_cast<std::size_t>(LOD), CubeSideMeshLODs.size() - 1);
    const CubeMeshSides& set = CubeSideMeshLODs[level];
    for (std::size_t i = 0; i < Sides.size(); ++i) {
        Plat::SceneObject* o = Sides[i].get();
        if (o == nullptr) continue;
        if (Plat::MeshHolder* h = o->GetComponent<Plat::MeshHolder>())
            h->sharedMesh = i < set.sides.size() ? set.sides[i] : nullptr;
    }
}

void CubeSphere::UpdateScreenSize(const Plat::Camera& camera)
{
    const Plat::Transform& t = transform();
    // The x scale along the parent chain: the spin of a slightly flattened
    // body does not make its measured radius wobble (a lossy world scale
    // would, and a size near a level's threshold would flip the level).
    float radius = 1.0f;
    // The meshes have radius 1, so the product is the radius in world units: a local scale of 0.5
    // under a parent scaled by 4 gives 2.
    for (const Plat::Transform* p = &t; p != nullptr; p = p->parent()) radius *= p->localScale().x;
    const float distance = std::max((t.position() - camera.transform().position()).magnitude(), 0.001f);
    // Inside the sphere (or on it) it fills the screen.
    ScreenSizePX = distance > radius ? CameraControl::CameraSphereSizePX(camera, distance, radius)
                                     : std::numeric_limits<float>::infinity();
    // An infinite size passes every pixel threshold and so ends at the finest level the store has.
    SetLOD(GetLODFromScreenSizePX(ScreenSizePX));
}

void CubeSphere::SetTypeHalf(bool inv, CubeSphere*)
{
    // Both flags must be set before the rebuild, because CreateMesh reads them. CreateSphere is
    // virtual, so a SphereBody also gets new materials here.
    isHalf = true;
    isHalfInv = inv;
    CreateSphere();
}

Plat::MeshRenderer* CubeSphere::SideRenderer(int face) const
{
    if (face < 0 || static_cast<std::size_t>(face) >= Sides.size()) return nullptr;
    const Plat::SceneObject* o = Sides[static_cast<std::size_t>(face)].get();
    return o != nullptr ? o->GetComponent<Plat::MeshRenderer>() : nullptr;
}

const Plat::MeshRef* CubeSphere::CurrentSingleMesh() const
{
    if (CubeSingleMeshLODs.empty() || LOD < 0) return nullptr;
    const std::size_t level = std::min(static_cast<std::size_t>(LOD), CubeSingleMeshLODs.size() - 1);
    // Points into the member list, so it is good until the next CreateMesh replaces that list.
    return &CubeSingleMeshLODs[level];
}

void CubeSphere::OnDestroy()
{
    Sides.clear();
    SolarBodySphere::OnDestroy();
}

// ---- SphereBody -------------------------------------------------------------

SphereBody::~SphereBody() = default;

SolarBody* SphereBody::GetBody()
{
    for (Plat::Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (SolarBody* b = t->GetComponent<SolarBody>()) return b;
    return nullptr;
}

std::string SphereBody::PlanetShader()
{
    if (Control::A != nullptr)
        if (const SCSolarSystem* root = Control::A->solarSystem.get(); root != nullptr && !root->DefaultPlanetShader.empty())
            return root->DefaultPlanetShader;
    return std::string(Plat::SpaceShaders::kPlanet);
}

SphereBody* SphereBody::AddCopy(Plat::SceneObject& object) const { return object.AddComponent<SphereBody>(); }

SphereBody* SphereBody::Clone()
{
    Plat::SceneObject* object = Plat::SceneObject::Create(gameObject().name, nullptr);
    // Stays inactive for the caller to switch on, so OnEnable, which starts the texture load,
    // comes after the name and the body are set.
    object->SetActive(false);
    object->layer(gameObject().layer());
    SphereBody* copy = AddCopy(*object);
    copy->NormalStrength = NormalStrength;
    copy->bundleName = bundleName;
    // The clone has no parent, so its own GetBody finds nothing. CreateSphere replaces
    // originalBody just when GetBody succeeds, so the reference set here survives and LoadTextures
    // can name the package from it.
    copy->originalBody = originalBody.get() != nullptr ? originalBody.get() : GetBody();
    copy->CreateSphere();
    return copy;
}

void SphereBody::CreateSphere()
{
    if (SolarBody* b = GetBody()) originalBody = b;
    CubeSphere::CreateSphere();
    for (int i = 0; i < kFaces; ++i) {
        if (Plat::MeshRenderer* r = SideRenderer(i)) {
            r->useReflectionProbes = false;
            r->castShadows = false;
            r->receiveShadows = false;
        }
    }
    CreateMaterials();
}

void SphereBody::CreateMaterials()
{
    const std::string shader = PlanetShader();
    for (int i = 0; i < kFaces; ++i) {
        Plat::MaterialRef& m = materials[static_cast<std::size_t>(i)];
        m.reset();
        if (SideRenderer(i) == nullptr) continue;
        // Each face needs a material of its own, as ApplyDiffuseNormal writes a different texture
        // into each. A new one has no maps until the next LoadTexturesFinished.
        m = Plat::Material::Create(shader);
        if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", 0.3f);
        if (m->HasProperty("_Ambient"))
            m->SetColor("_Ambient", Plat::Color(SolarScene::kPlanetAmbient, SolarScene::kPlanetAmbient,
                                                SolarScene::kPlanetAmbient, 1.0f));
    }
    AssignMaterials(materials);
}

void SphereBody::AssignMaterials(const std::array<Plat::MaterialRef, kFaces>& set)
{
    for (int i = 0; i < kFaces; ++i)
        if (Plat::MeshRenderer* r = SideRenderer(i)) {
            const Plat::MaterialRef& m = set[static_cast<std::size_t>(i)];
            r->material = m ? m->handle() : Plat::MaterialHandle{};
        }
}

void SphereBody::LoadTextures()
{
    if (!loadQueue) {
        // Made once and kept through UnloadTextures, so the name is resolved a single time and
        // later calls go straight to Load. The callback captures this; OnDestroy must therefore
        // clear and drop the queue.
        loadQueue = std::make_unique<BodyBundleLoader::BodyBundleQueueAuto>(BundleLoader::CallerKey(this),
                                                                            [this] { LoadTexturesFinished(); });
        std::string base = bundleName;
        if (!originalBody)
            if (SolarBody* b = GetBody()) originalBody = b;
        if (base.empty())
            if (const SolarBody* b = originalBody.get()) base = b->gameObject().name;
        std::transform(base.begin(), base.end(), base.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The resolved name is stored because Tex6 and Tex1 look the package up by it, and Clone
        // hands it on.
        bundleName = base;
        if (!loadQueue->Add(bundleName)) {
            bundleName = SolarScene::kFallbackPackage;
            loadQueue->Add(bundleName);
        }
    }
    loadQueue->Load();
}

const std::array<Caelix::ContentTexturePtr, 6>* SphereBody::Tex6(Tex6Type type) const
{
    return loadQueue ? loadQueue->GetTex6(bundleName, type) : nullptr;
}

Plat::TextureHandle SphereBody::Tex1(std::string_view name) const
{
    if (!loadQueue) return {};
    const Caelix::ContentTexturePtr t = loadQueue->GetTex1(bundleName, name);
    return t ? t->handle() : Plat::TextureHandle{};
}

void SphereBody::ApplyDiffuseNormal(const std::array<Plat::MaterialRef, kFaces>& set, Tex6Type diffuse,
                                    Tex6Type normal)
{
    const auto* dif = Tex6(diffuse);
    const auto* nrm = Tex6(normal);
    for (std::size_t i = 0; i < set.size(); ++i) {
        Plat::Material* m = set[i].get();
        if (m == nullptr) continue;
        m->SetTexture("_MainTex", Face(dif, i));
        if (nrm != nullptr) {
            if (m->HasProperty("_BumpMap")) m->SetTexture("_BumpMap", Face(nrm, i));
            if (m->HasProperty("_BumpScale")) m->SetFloat("_BumpScale", NormalStrength);
            m->EnableKeyword("_NORMALMAP");
        } else {
            if (m->HasProperty("_BumpMap")) m->SetTexture("_BumpMap", {});
            // The keyword must go off with the map, or the material stays in its normal-mapped
            // variant.
            m->DisableKeyword("_NORMALMAP");
        }
    }
}

void SphereBody::ClearDiffuseNormal(const std::array<Plat::MaterialRef, kFaces>& set)
{
    for (const Plat::MaterialRef& ref : set) {
        Plat::Material* m = ref.get();
        if (m == nullptr) continue;
        if (m->HasProperty("_MainTex")) m->SetTexture("_MainTex", {});
        if (m->HasProperty("_BumpMap")) m->SetTexture("_BumpMap", {});
        m->DisableKeyword("_NORMALMAP");
    }
}

void SphereBody::LoadTexturesFinished() { ApplyDiffuseNormal(materials, Tex6Type::Diffuse, Tex6Type::Normal); }

void SphereBody::UnloadTextures()
{
    // The maps leave the materials before the package is let go, so no material still refers to a
    // texture that may be freed. The queue itself remains for the next LoadTextures.
    ClearDiffuseNormal(materials);
    if (loadQueue) loadQueue->Unload();
}

void SphereBody::FindLights(std::vector<Plat::Light*>& out) const
{
    Plat::Light::GetAllLights(out);
    // One bit per layer: layer 8 gives 0x100. The layer has to be 0 to 31, as a larger shift of a
    // 32-bit value is undefined.
    const std::uint32_t bit = 1u << static_cast<unsigned>(gameObject().layer());
    out.erase(std::remove_if(out.begin(), out.end(), [bit](const Plat::Light* l) { return (l->cullingMask & bit) == 0; }),
              out.end());
}

void SphereBody::OnEnable()
{
    CubeSphere::OnEnable();
    LoadTextures();
}

void SphereBody::OnDisable()
{
    UnloadTextures();
    CubeSphere::OnDisable();
}

void SphereBody::OnDestroy()
{
    // The queue goes before the base class clean-up, since its callback reaches back into this
    // object's materials.
    if (loadQueue) loadQueue->Clear();
    loadQueue.reset();
    CubeSphere::OnDestroy();
}

// ---- SphereBodyCustomHeight ------------------------------------------------

void SphereBodyCustomHeight::CreateMesh()
{
    // The faces are displaced as a full set: a count of five, or one null entry, gives the plain
    // sphere.
    const bool six = textureMeshHeight.size() == static_cast<std::size_t>(kFaces) &&
                     std::all_of(textureMeshHeight.begin(), textureMeshHeight.end(),
                                 [](const Plat::Texture2DRef& t) { return t != nullptr; });
    const CubeSphereSource* store = CubeSphereSource::A.get();
    if (!six || isHalf || store == nullptr) {
        CubeSphere::CreateMesh();
        return;
    }
    std::vector<const Plat::Texture2D*> from;
    for (const Plat::Texture2DRef& t : textureMeshHeight) from.push_back(t.get());
    // The cache is keyed by texture addresses and the exact ratio, so a texture whose pixels were
    // rewritten in place still counts as the same.
    if (!built_ || built_->from != from || built_->ratio != textureMeshHeightRatio) {
        auto built = std::make_shared<Built>();
        built->from = std::move(from);
        built->ratio = textureMeshHeightRatio;
        built->lods = CubeSphereCreateCustomHeight::CreateLODs(textureMeshHeight, textureMeshHeightRatio);
        // A new object replaces the old one instead of changing it, because clones may share it. A
        // refused, empty result is kept too, so the next build with the same input does not try
        // again.
        built_ = std::move(built);
    }
    if (built_->lods.empty()) {  // refused (logged by the builder)
        CubeSphere::CreateMesh();
        return;
    }
    CubeSideMeshLODs = built_->lods;
    CubeSingleMeshLODs = store->CubeSingleMeshLODs;
}

SphereBody* SphereBodyCustomHeight::AddCopy(Plat::SceneObject& object) const
{
    auto* copy = object.AddComponent<SphereBodyCustomHeight>();
    copy->textureMeshHeight = textureMeshHeight;
    copy->textureMeshHeightRatio = textureMeshHeightRatio;
    // The clone holds the same texture pointers and ratio, so its CreateMesh finds this set valid
    // and builds nothing.
    copy->built_ = built_;
    return copy;
}

std::string SphereBodyCustomHeight::ShapePath(std::string_view body)
{
    std::string name(body);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "Bodies/Shapes/" + name + ".shape";
}

std::vector<Plat::Texture2DRef> SphereBodyCustomHeight::ShapeHeightTextures(std::string_view body)
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    const std::string path = ShapePath(body);
    if (store == nullptr || store->CubeSideMeshLODs.empty() || !Plat::PackedData::Exists(path)) return {};
    const std::optional<std::vector<std::uint8_t>> bytes = Plat::PackedData::ReadBytes(path);
    Shapes::BodyShape shape;
    std::string error = "unreadable";
    if (!bytes || !Shapes::BodyShape::Parse(*bytes, shape, error)) {
        Plat::Log::Error("Body shape [{}] refused ({}): {} stays a sphere", path, error, body);
        return {};
    }
    const CubeMeshSides& finest = store->CubeSideMeshLODs.back();
    if (finest.sides.size() < static_cast<std::size_t>(kFaces)) return {};
    // Largest radius over the finest vertices, so every grey fits 0..1.
    float largest = 0.0f;
    // The face frame to the shape's: x towards longitude 0 (the front face,
    // z), y towards 90 degrees east (x- here), z north (y).
    const auto radius = [&shape](const Plat::Vector3& p) { return shape.RadiusAlong(p.z, -p.x, p.y); };
    for (int f = 0; f < kFaces; ++f)
        if (const Plat::Mesh* m = finest.sides[static_cast<std::size_t>(f)].get())
            for (const Plat::Vector3& p : m->vertices()) largest = std::max(largest, radius(p));
    if (!(largest > 0.0f)) return {};
    std::vector<Plat::Texture2DRef> textures;
    for (int f = 0; f < kFaces; ++f) {
        const Plat::Mesh* m = finest.sides[static_cast<std::size_t>(f)].get();
        // One bad face discards all of them, since CreateMesh needs the full six.
        if (m == nullptr || m->uv().size() != m->vertexCount()) return {};
        // Cells plus one gives vertices per edge: 4 cells have 5 vertices, and with n = 5 a u of
        // 0.25 lands on texel 1.
        const int n = CubeSphereCellsPerEdge(static_cast<int>(store->CubeSideMeshLODs.size()) - 1) + 1;
        Plat::Texture2DRef t = Plat::Texture2D::Make(n, n, Plat::TextureFormat::RGBA32, false, true);
        t->name = std::string(body) + "_Height" + std::to_string(f);
        // A texel that no vertex writes stays white, meaning the largest radius.
        std::vector<Plat::Color32> pixels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n),
                                          Plat::Color32(255, 255, 255, 255));
        const std::vector<Plat::Vector3>& positions = m->vertices();
        const std::vector<Plat::Vector2>& uv = m->uv();
        for (std::size_t k = 0; k < positions.size(); ++k) {
            // The texel the relief builder reads for this vertex.
            const auto texel = [n](float c) {
                return std::clamp(static_cast<int>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * static_cast<float>(n - 1))),
                                  0, n - 1);
            };
            // A radius of 150 with a largest of 200 is 0.75, times 255 is 191.25, stored as 191.
            const float grey = std::clamp(radius(positions[k]) / largest, 0.0f, 1.0f);
            const auto v = static_cast<std::uint8_t>(std::lround(grey * 255.0f));
            // Row from v, column from u: with n = 5, uv (0.25, 0.5) gives row 2, column 1 and
            // index 11.
            pixels[static_cast<std::size_t>(texel(uv[k].y)) * static_cast<std::size_t>(n) +
                   static_cast<std::size_t>(texel(uv[k].x))] = Plat::Color32(v, v, v, 255);
        }
        t->SetPixels32(pixels);
        textures.push_back(std::move(t));
    }
    return textures;
}

}  // namespace CaelixControl
