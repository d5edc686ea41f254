#include "render/ModelParticleQuad.h"

#include "engine/Body.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "render/BodyPalette.h"
#include "render/SharedGfx.h"

namespace Caelix {

namespace {

const int& TintId()
{
    static const int id = Plat::Shader::PropertyToID("_TintColor");
    return id;
}

bool Same(const Plat::Color& a, const Plat::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

Plat::Color ModelParticleQuad::BaseColor()
{
    if (BodyPalette::IsSet(color)) return color;
    return BodyPalette::ColorFor(sceneObject().GetComponentInParent<Body>(true));
}

void ModelParticleQuad::Build()
{
    if (material_) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return;
    const Plat::MeshHandle mesh = SharedGfx::AcquireQuad();
    if (!mesh) return;
    const Plat::MaterialHandle material = device->CreateMaterial(Plat::BuiltinShaders::kAdditive);
    if (!material) {
        SharedGfx::ReleaseQuad(device);
        return;
    }
    device_ = device;
    mesh_ = mesh;
    material_ = material;
    dot_ = SharedGfx::AcquireDot();
    static const int mainTexId = Plat::Shader::PropertyToID("_MainTex");
    if (dot_) device->SetTexture(material_, mainTexId, dot_);
    tint_ = BaseColor();
    device->SetColor(material_, TintId(), tint_);
    Plat::MeshRenderer* r = sceneObject().GetComponent<Plat::MeshRenderer>();
    if (!r) r = sceneObject().AddComponent<Plat::MeshRenderer>();
    renderer_ = r;
    r->mesh = mesh_;
    r->material = material_;
}

void ModelParticleQuad::Release()
{
    if (Plat::MeshRenderer* r = renderer_.get()) {
        r->mesh = {};
        r->material = {};
    }
    if (device_ && Plat::GfxDevice::Current() == device_ && material_) device_->DestroyMaterial(material_);
    if (mesh_) SharedGfx::ReleaseQuad(device_);
    if (dot_) SharedGfx::ReleaseDot(device_);
    material_ = {};
    mesh_ = {};
    dot_ = {};
    device_ = nullptr;
}

void ModelParticleQuad::OnEnable() { Build(); }

void ModelParticleQuad::OnDestroy() { Release(); }

void ModelParticleQuad::OnQuadFinalized()
{
    if (!material_) Build();
    if (!material_ || Plat::GfxDevice::Current() != device_) return;
    Plat::Color c = BaseColor();
    const float k = BrightnessOfCell(cell);
    c.r *= k;
    c.g *= k;
    c.b *= k;
    if (Same(c, tint_)) return;
    tint_ = c;
    device_->SetColor(material_, TintId(), tint_);
}

void ModelParticleQuad::Describe(Plat::FieldList& fields)
{
    ModelParticle::Describe(fields);
    fields.Add("color", &ModelParticleQuad::color);
}

}  // namespace Caelix
