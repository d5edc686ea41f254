#include "render/SphereDrawing.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "render/SharedGfx.h"

#include <cmath>

namespace Caelix {

namespace {

float Finite01(float v) { return std::isfinite(v) ? (v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) : 0.0f; }

}  // namespace

SphereDrawing::~SphereDrawing() { Clear(); }

void SphereDrawing::Create(Plat::SceneObject& owner, const Plat::Color& color, bool emissive, float ambient)
{
    if (material_) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return;
    if (!renderer_) {
        Plat::SceneObject* node = Plat::SceneObject::Create("Sphere", &owner);
        node->layer(owner.layer());
        node->transform().localPosition(Plat::Vector3::zero);
        node->transform().localRotation(Plat::Quaternion::identity);
        node->transform().localScale(Plat::Vector3::one);
        renderer_ = node->AddComponent<Plat::MeshRenderer>();
    }
    const Plat::MeshHandle mesh = SharedGfx::AcquireSphere();
    if (!mesh) return;
    const Plat::MaterialHandle material =
        device->CreateMaterial(emissive ? Plat::BuiltinShaders::kUnlitColor : Plat::BuiltinShaders::kLitDiffuse);
    if (!material) {
        SharedGfx::ReleaseSphere(device);
        return;
    }
    device_ = device;
    mesh_ = mesh;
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
    if (Plat::MeshRenderer* r = renderer_.get()) {
        r->mesh = mesh_;
        r->material = material_;
    }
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
    if (Plat::MeshRenderer* r = renderer_.get()) {
        r->mesh = {};
        r->material = {};
    }
    if (device_ && Plat::GfxDevice::Current() == device_) {
        if (material_) device_->DestroyMaterial(material_);
    }
    if (mesh_) SharedGfx::ReleaseSphere(device_);
    material_ = {};
    mesh_ = {};
    device_ = nullptr;
}

}  // namespace Caelix
