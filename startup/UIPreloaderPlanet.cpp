/*
 * Shows a turning cube-sphere whose six faces get their textures once a body's package has loaded.
 * Awake makes the faces if the scene gave none, Start queues the package, and the queue's callback
 * builds the materials and hands them to the faces. The turning does not wait for any of this. If
 * the loader or the body's entry is missing, Start queues nothing and the faces keep the materials
 * they had.
 */
#include "startup/UIPreloaderPlanet.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/MeshRenderer.h"
#include "render/base/CubeSphereSource.h"

#include <algorithm>

namespace Caelix::PreloaderAddons {

namespace {

using Tex6Type = BodyBundleLoader::Tex6::Type;

// A missing set and an empty place in a set both give an empty handle, so the caller can assign
// the result without a test of its own.
Plat::TextureHandle Face(const std::array<Caelix::ContentTexturePtr, 6>* set, std::size_t i)
{
    return set && (*set)[i] ? (*set)[i]->handle() : Plat::TextureHandle{};
}

}  // namespace

void UIPreloaderPlanet::Describe(Plat::FieldList& f)
{
    f.Add("shader", &UIPreloaderPlanet::shader);
    f.Add("id", &UIPreloaderPlanet::id);
    f.Add("lod", &UIPreloaderPlanet::lod);
}

const std::array<Caelix::ContentTexturePtr, 6>* UIPreloaderPlanet::GetTex6(
    const BodyBundleLoader::BodyBundleSource* bundle, BodyBundleLoader::Tex6::Type type)
{
    return bundle ? bundle->textures.GetTex6(type) : nullptr;
}

Caelix::ContentTexturePtr UIPreloaderPlanet::GetTex1(const BodyBundleLoader::BodyBundleSource* bundle,
                                                     std::string_view name)
{
    return bundle ? bundle->textures.GetTex1(name) : nullptr;
}

void UIPreloaderPlanet::Awake()
{
    if (sides.empty()) MakeSides();
}

void UIPreloaderPlanet::MakeSides()
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    if (!store || store->CubeSideMeshLODs.empty()) {
        Plat::Log::Error("preloader planet: no cube-sphere meshes to make its faces of");
        return;
    }
    // An out-of-range level falls back to the nearest one: with three levels, lod 3 picks index 2
    // and lod -1 picks index 0. The check for an empty list must come first, since it would make
    // the upper bound -1.
    const int level = std::clamp(lod, 0, static_cast<int>(store->CubeSideMeshLODs.size()) - 1);
    const CubeMeshSides& faces = store->CubeSideMeshLODs[static_cast<std::size_t>(level)];
    for (std::size_t i = 0; i < 6 && i < faces.sides.size(); ++i) {
        Plat::SceneObject* side = sceneObject().scene().CreateObject(std::string("Side") + kCubeFaceSuffix[i], &sceneObject());
        auto* r = side->AddComponent<Plat::MeshRenderer>();
        // A face without a mesh still gets its renderer, so that index i keeps meaning the same
        // face in sides, materials and the texture sets.
        if (faces.sides[i]) r->mesh = faces.sides[i]->handle();
        sides.emplace_back(r);
    }
}

void UIPreloaderPlanet::Start()
{
    BodyBundleLoader* registry = BodyBundleLoader::Instance();
    if (!registry) return;
    // Preferred resolution 0: the smallest package of the body.
    BodyBundleLoader::BodyBundleSource* entry = registry->GetBodyBundle(id, 0, true);
    if (!entry) return;
    // The package may arrive after this component has gone, so the callback holds a Ref and tests
    // it instead of using a bare this.
    Plat::Ref<UIPreloaderPlanet> self(this);
    queue_ = std::make_unique<BodyBundleLoader::BodyBundleQueueManual>(BundleLoader::CallerKey(this), [self] {
        if (UIPreloaderPlanet* p = self.get()) p->AttachMaterials();
    });
    queue_->Add(id, entry->resolution);
    queue_->Load();
}

void UIPreloaderPlanet::AttachMaterials()
{
    if (materialsAttached) return;
    // Set before the work, so a second call returns at once, even if the first found no textures.
    materialsAttached = true;
    for (Plat::MaterialRef& m : materials) {
        m = Plat::Material::Create(shader);
        // The shader is chosen by a name from the scene, so each property is tested before it is
        // set.
        if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", 0.3f);
        // The maps as they are, with a little light on the night side.
        if (m->HasProperty("_Color")) m->SetColor("_Color", Plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
        if (m->HasProperty("_Ambient")) m->SetColor("_Ambient", Plat::Color(0.12f, 0.12f, 0.14f, 1.0f));
    }
    BodyBundleLoader* registry = BodyBundleLoader::Instance();
    const BodyBundleLoader::BodyBundleSource* entry = registry ? registry->GetBodyBundle(id, 0, true) : nullptr;
    struct Slot {
        Tex6Type type;
        const char* property;
        const char* keyword;
    };
    static constexpr Slot slots[] = {{Tex6Type::Diffuse, "_MainTex", nullptr},
                                     {Tex6Type::DiffuseNight, "_Illum", "_EMISSION"},
                                     {Tex6Type::Specular, "_SpecMap", "_SPECGLOSSMAP"},
                                     {Tex6Type::Normal, "_BumpMap", "_NORMALMAP"}};
    for (const Slot& slot : slots) {
        // Without an entry or a set of this type the result is null: the loop below then assigns
        // empty textures and switches the slot's keyword off.
        const auto* set = GetTex6(entry, slot.type);
        for (std::size_t i = 0; i < materials.size(); ++i) {
            Plat::Material& m = *materials[i];
            if (m.HasProperty(slot.property)) m.SetTexture(slot.property, Face(set, i));
            if (slot.keyword) m.SetKeyword(slot.keyword, set != nullptr);
        }
    }
    // A wrong count is logged but does not stop the work: with four sides, those four still get
    // their materials.
    if (sides.size() != 6) Plat::Log::Error("cannot attach materials to preloader planet - count mismatch");
    // Sides past the sixth keep what they had.
    for (std::size_t i = 0; i < sides.size() && i < materials.size(); ++i)
        if (Plat::MeshRenderer* r = sides[i].get()) r->material = materials[i]->handle();
}

void UIPreloaderPlanet::LateUpdate()
{
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // turns it 0.6 degrees, and a full turn takes 12 s.
    transform().Rotate(Plat::Vector3::up, DegreesPerSecond * Plat::Time::deltaTime(), Plat::Space::Self);
}

void UIPreloaderPlanet::OnDestroy()
{
    // The queue's loaders belong to the package loader: a scene torn down
    // may have destroyed it (and them) first, and then there is nothing
    // left to release.
    if (queue_ && BundleLoader::InstanceIfExists()) queue_->Clear();
    queue_.reset();
}

}  // namespace Caelix::PreloaderAddons
