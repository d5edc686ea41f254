/*
 * Shows a particle as one additive quad, carrying either the shared dot or one cell of the atlas.
 * OnEnable tries to build it, and OnQuadFinalized tries again while there is no material, then
 * follows changes of cell and colour. The material belongs to the device it was made on, whose
 * serial is kept in device_, and is held until OnDestroy.
 */
#include "render/ModelParticleQuad.h"

#include "engine/Body.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "render/BodyPalette.h"
#include "render/QuadAtlas.h"
#include "render/SharedGfx.h"

#include <algorithm>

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

// A serial of 0 means that nothing is built, so it never counts as a match.
bool ModelParticleQuad::OnOwnDevice() const { return device_ != 0 && Plat::GfxDevice::CurrentSerial() == device_; }

// Without a device or a material it returns before any member is set, so the next OnQuadFinalized
// can simply try again.
void ModelParticleQuad::Build()
{
    if (material_) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return;
    const Plat::MaterialHandle material = device->CreateMaterial(Plat::BuiltinShaders::kAdditive);
    if (!material) return;
    device_ = device->serial();
    material_ = material;
    atlas_ = QuadAtlas::Acquire();
    dot_ = SharedGfx::AcquireDot();
    tint_ = BaseColor();
    device->SetColor(material_, TintId(), tint_);
    Plat::MeshRenderer* r = sceneObject().GetComponent<Plat::MeshRenderer>();
    if (!r) r = sceneObject().AddComponent<Plat::MeshRenderer>();
    renderer_ = r;
    r->material = material_;
    // -2 is neither the plain quad (-1) nor a cell (0 to 15), so ShowMesh cannot return early and
    // sets both mesh and texture.
    shownCell_ = -2;
    ShowMesh();
}

void ModelParticleQuad::ShowMesh()
{
    // A cell outside the atlas is clamped: 20 shows cell 15.
    const int want = textureType == TextureType::Grid4x4 ? std::clamp(cell, 0, 15) : -1;
    if (want == shownCell_) return;
    shownCell_ = want;
    static const int mainTexId = Plat::Shader::PropertyToID("_MainTex");
    const Plat::MeshRef& mesh = want < 0 ? atlas_->QuadMesh() : atlas_->CellMesh(want);
    if (Plat::MeshRenderer* r = renderer_.get()) r->mesh = mesh->handle();
    Plat::GfxDevice::Current()->SetTexture(material_, mainTexId, want < 0 ? dot_ : atlas_->Texture());
}

void ModelParticleQuad::Release()
{
    if (Plat::MeshRenderer* r = renderer_.get()) {
        r->mesh = {};
        r->material = {};
    }
    // Destroyed only while its own device is current. device_ is cleared further down because
    // ReleaseDot still needs it.
    if (material_ && OnOwnDevice()) Plat::GfxDevice::Current()->DestroyMaterial(material_);
    if (dot_) SharedGfx::ReleaseDot(device_);
    atlas_.reset();
    material_ = {};
    dot_ = {};
    device_ = 0;
    shownCell_ = -1;
}

void ModelParticleQuad::OnEnable() { Build(); }

void ModelParticleQuad::OnDestroy() { Release(); }

void ModelParticleQuad::OnQuadFinalized()
{
    if (!material_) Build();
    if (!material_ || !OnOwnDevice()) return;
    ShowMesh();
    const Plat::Color c = BaseColor();
    // Exact comparison is enough, since tint_ is a copy of the last colour sent.
    if (Same(c, tint_)) return;
    tint_ = c;
    Plat::GfxDevice::Current()->SetColor(material_, TintId(), tint_);
}

void ModelParticleQuad::Describe(Plat::FieldList& fields)
{
    ModelParticle::Describe(fields);
    fields.Add("color", &ModelParticleQuad::color);
}

}  // namespace Caelix
