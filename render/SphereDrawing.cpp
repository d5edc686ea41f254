/*
 * Gives a sphere model one material and remembers which renderers show it. CreateMaterial comes
 * before Assign, which hands out whatever handle is held at that moment; a child may already
 * exist, since CreateMaterial passes the new handle on to it. Clear takes the handle back through
 * the same renderer list and child, and the destructor runs it as well. Colour changes and
 * destruction reach the device that made the material only while that device is still the current
 * one.
 */
#include "render/SphereDrawing.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/gl/draw/BuiltinShaders.h"
#include "render/base/CubeSphereSource.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

namespace {

// Clamps to 0..1 and maps every non-finite value to 0, so positive infinity gives 0 rather than 1.
float Finite01(float v) { return std::isfinite(v) ? (v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) : 0.0f; }

constexpr int kChildLevel = 3;

}  // namespace

SphereDrawing::~SphereDrawing() { Clear(); }

bool SphereDrawing::CreateMaterial(const Plat::Color& color, bool emissive, float ambient)
{
    // An existing material is kept and the arguments are ignored; later colour changes go through
    // SetColor.
    if (material_) return true;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return false;
    const Plat::MaterialHandle material =
        device->CreateMaterial(emissive ? Plat::BuiltinShaders::kUnlitColor : Plat::BuiltinShaders::kLitDiffuse);
    // The members are written only past this point, so a failed call leaves the object as it was.
    if (!material) return false;
    device_ = device;
    material_ = material;
    emissive_ = emissive;
    static const int colorId = Plat::Shader::PropertyToID("_Color");
    static const int ambientId = Plat::Shader::PropertyToID("_Ambient");
    color_ = color;
    device->SetColor(material_, colorId, color_);
    if (!emissive) {
        const float a = Finite01(ambient);
        device->SetColor(material_, ambientId, Plat::Color(a, a, a, 1.0f));
    }
    if (Plat::MeshRenderer* r = child_.get()) r->material = material_;
    return true;
}

void SphereDrawing::Assign(Plat::MeshRenderer* renderer)
{
    if (!renderer) return;
    renderer->material = material_;
    // Drops references that have become empty, so the list does not grow as renderers come and go;
    // the search below then keeps a renderer from being listed twice.
    std::erase_if(renderers_, [](const Plat::Ref<Plat::MeshRenderer>& r) { return !r; });
    if (std::find(renderers_.begin(), renderers_.end(), Plat::Ref<Plat::MeshRenderer>(renderer)) == renderers_.end())
        renderers_.emplace_back(renderer);
}

void SphereDrawing::CreateChild(Plat::SceneObject& owner)
{
    if (!child_) {
        Plat::SceneObject* node = Plat::SceneObject::Create("Sphere", &owner);
        node->layer(owner.layer());
        node->transform().localPosition(Plat::Vector3::zero);
        node->transform().localRotation(Plat::Quaternion::identity);
        node->transform().localScale(Plat::Vector3::one);
        Plat::MeshHolder* holder = node->AddComponent<Plat::MeshHolder>();
        if (const CubeSphereSource* store = CubeSphereSource::A.get(); store && !store->CubeSingleMeshLODs.empty()) {
            // With two stored levels this is min(3, 1) = 1. The emptiness test above keeps size()
            // - 1 from wrapping round.
            const auto level = std::min<std::size_t>(kChildLevel, store->CubeSingleMeshLODs.size() - 1);
            holder->sharedMesh = store->CubeSingleMeshLODs[level];
        }
        child_ = node->AddComponent<Plat::MeshRenderer>();
    }
    if (Plat::MeshRenderer* r = child_.get()) r->material = material_;
}

void SphereDrawing::SetColor(const Plat::Color& color)
{
    if (!material_ || !device_ || Plat::GfxDevice::Current() != device_) return;
    if (color.r == color_.r && color.g == color_.g && color.b == color_.b && color.a == color_.a) return;
    static const int colorId = Plat::Shader::PropertyToID("_Color");
    color_ = color;
    device_->SetColor(material_, colorId, color_);
}

void SphereDrawing::Clear()
{
    // The renderers let go of the handle before the material is destroyed, so none of them is left
    // holding a dead one.
    for (const Plat::Ref<Plat::MeshRenderer>& ref : renderers_)
        if (Plat::MeshRenderer* r = ref.get()) r->material = {};
    renderers_.clear();
    if (Plat::MeshRenderer* r = child_.get()) r->material = {};
    if (device_ && Plat::GfxDevice::Current() == device_ && material_) device_->DestroyMaterial(material_);
    material_ = {};
    device_ = nullptr;
}

}  // namespace Caelix
