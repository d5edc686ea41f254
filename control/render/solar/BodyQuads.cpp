/*
 * Draws distant bodies as soft dots and comets as a circle, an ellipse, a tail and particle
 * systems, sized by their pixels on screen. GlowDrawing supplies the additive renderers for both
 * models and holds the shared resources until Release. Setters store a value and mark an update as
 * pending; UpdateOnChange then does the work from the current camera. For a comet that update
 * measures the size first, since the measured size decides both the part scales and whether the
 * particles run.
 */
#include "control/render/solar/BodyQuads.h"

#include <algorithm>
#include <cmath>

#include "control/render/solar/SolarSceneConfig.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Quaternion.h"
#include "render/QuadAtlas.h"
#include "render/SharedGfx.h"

namespace CaelixControl {

// ---- GlowDrawing ---------------------------------------------------------------

GlowDrawing::~GlowDrawing() { Release(); }

// Without a graphics device nothing is added and the result is null. The shared quad and dot are
// acquired on the first call and reused by later ones, while each call makes a material of its
// own, so that parts of one glow can have different tints.
Plat::MeshRenderer* GlowDrawing::Attach(Plat::SceneObject& object, const Plat::Color& tint, Plat::MeshHandle mesh)
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr) return nullptr;
    if (!atlas_) atlas_ = Caelix::QuadAtlas::Acquire();
    if (!dot_) {
        dot_ = Caelix::SharedGfx::AcquireDot();
        // The serial names the device the dot came from; Release hands it back under that number.
        device_ = device->serial();
    }
    Plat::MaterialRef m = Plat::Material::Create(Plat::BuiltinShaders::kAdditive);
    m->SetTexture("_MainTex", dot_);
    m->SetColor("_TintColor", tint);
    Plat::MeshRenderer* r = object.GetComponent<Plat::MeshRenderer>();
    if (r == nullptr) r = object.AddComponent<Plat::MeshRenderer>();
    r->mesh = mesh ? mesh : atlas_->QuadMesh()->handle();
    r->material = m->handle();
    r->castShadows = false;
    r->receiveShadows = false;
    // The renderer receives only a handle; the reference that belongs to this glow stays here
    // until Release.
    materials_.push_back(std::move(m));
    return r;
}

// Gives one tint to every part attached so far, replacing the separate tints passed to Attach.
void GlowDrawing::SetTint(const Plat::Color& tint)
{
    for (const Plat::MaterialRef& m : materials_) m->SetColor("_TintColor", tint);
}

// May run more than once, as it does from OnDestroy and then from the destructor: the emptied dot_
// stops a second release of the shared dot.
void GlowDrawing::Release()
{
    materials_.clear();
    if (dot_) Caelix::SharedGfx::ReleaseDot(device_);
    dot_ = {};
    atlas_.reset();
}

// ---- QuadParticle --------------------------------------------------------------

float QuadParticle::ScaleForPixels(const Plat::Camera& camera, float d, float px)
{
    // perUnit is the pixel size of a quad of scale 1 at this distance. If that is 40, showing 8
    // pixels takes a scale of 8 / 40 = 0.2. The lower bound on d covers a camera sitting on the
    // quad.
    const float perUnit = CameraControl::CameraQuadSizePX(camera, std::max(d, 0.001f));
    return perUnit > 0.0f ? px / perUnit : 0.0f;
}

void QuadParticle::SetScreenSize(float px)
{
    if (px == ScreenSizePX) return;
    ScreenSizePX = px;
    updatePending = true;
}

void QuadParticle::SetScreenSizeMult(float multiplier)
{
    if (multiplier == screenSizeMult) return;
    screenSizeMult = multiplier;
    updatePending = true;
}

void QuadParticle::SetDefaultScreenSizes()
{
    ScreenSizePX = DefaultQuadSize;
    updatePending = true;
}

void QuadParticle::Start() { glow_.Attach(gameObject(), color); }

void QuadParticle::OnDestroy()
{
    glow_.Release();
    SolarBodyQuad::OnDestroy();
}

void QuadParticle::UpdateOnChange()
{
    const Plat::Camera* cam = camera();
    if (cam == nullptr) return;
    Plat::Transform& t = transform();
    const float d = (t.position() - cam->transform().position()).magnitude();
    const float s = ScaleForPixels(*cam, d, screenSizeMult * ScreenSizePX);
    // In the parent's units: the quad keeps its pixels whatever its body's
    // scale.
    const Plat::Transform* parent = t.parent();
    const float parentScale = parent != nullptr ? parent->lossyScale().x : 1.0f;
    // With s = 0.2 below a parent of scale 4 the local scale is 0.05, which the parent brings back
    // to 0.2. Only the parent's x scale is read, so a uniform scale is assumed; a parent scale of
    // zero or less leaves s undivided.
    const float local = parentScale > 0.0f ? s / parentScale : s;
    t.localScale({local, local, local});
    // Taking the camera's own rotation keeps the quad parallel to the image plane, also away from
    // the centre of the view.
    t.rotation(cam->transform().rotation());
}

// ---- CometModel ----------------------------------------------------------------

void CometModel::Awake()
{
    // The walk goes upward from the parent and fills only empty references, so the nearest
    // ancestor wins and a reference set beforehand is kept.
    for (Plat::Transform* p = transform().parent(); p != nullptr; p = p->parent()) {
        if (!body)
            if (SolarBody* b = p->GetComponent<SolarBody>()) body = b;
        if (!calc)
            if (CalcOrbital* c = p->GetComponent<CalcOrbital>()) calc = c;
    }
    updatePending = true;
}

void CometModel::SetScreenSizeMult(float multiplier)
{
    if (multiplier == screenSizeMult) return;
    screenSizeMult = multiplier;
    updatePending = true;
}

void CometModel::SetMinScreenSizePX(float px)
{
    if (px == minScreenSizePX) return;
    minScreenSizePX = px;
    updatePending = true;
}

void CometModel::SetMaxScreenSizePX(float px)
{
    // NaN stands for no maximum. As NaN never equals itself, the second test is needed to see that
    // nothing changed when it is set again.
    if (px == maxScreenSizePX || (std::isnan(px) && std::isnan(maxScreenSizePX))) return;
    maxScreenSizePX = px;
    updatePending = true;
}

void CometModel::SetDefaultScreenSizes()
{
    screenSizeMult = 1.0f;
    minScreenSizePX = DefaultMinScreenSizePX;
    maxScreenSizePX = std::numeric_limits<float>::quiet_NaN();
    updatePending = true;
}

// Holds only until the next UpdateScreenSize, which sets the flag again from the measured size.
void CometModel::EnableEffects(bool flag)
{
    if (flag == effectsEnabled) return;
    effectsEnabled = flag;
    UpdateEffectsEnabled();
}

void CometModel::UpdateEffectsEnabled()
{
    // The dust is hidden by switching its object off, unlike the other systems, which are paused.
    // When it comes back it is run ten seconds ahead, so that the tail does not visibly grow from
    // nothing.
    if (Plat::ParticleSystem* dust = particlesDust.get()) {
        Plat::SceneObject& o = dust->gameObject();
        if (o.activeSelf() != effectsEnabled) {
            o.SetActive(effectsEnabled);
            if (effectsEnabled) dust->Simulate(10.0f, true, false);
        }
    }
    for (const Plat::Ref<Plat::ParticleSystem>& ref : particles) {
        Plat::ParticleSystem* p = ref.get();
        if (p == nullptr) continue;
        if (effectsEnabled && p->gameObject().activeInHierarchy())
            p->Play();
        else
            p->Pause();
    }
}

void CometModel::UpdateScreenSize(const Plat::Camera& camera)
{
    const float d = std::max((transform().position() - camera.transform().position()).magnitude(), 0.001f);
    // Twice the x scale is the width that gets measured: at 40 pixels per unit, a scale of 0.25
    // gives 20 pixels, enough for the effects. Exactly 18 counts as enough too.
    screenSizePX = CameraControl::CameraQuadSizePX(camera, d) * transform().lossyScale().x * 2.0f;
    const bool want = screenSizePX >= kEffectsFromPX;
    if (want != effectsEnabled) {
        effectsEnabled = want;
        UpdateEffectsEnabled();
    }
}

// With the default minimum of 8, a measured 4 pixels gives a circle factor of 2, which brings it
// back to 8, and leaves the tail at 1.6. With a maximum of 100, a measured 200 gives 0.5 for both,
// without the default tail scale. Between the limits the factors are 1 and 1.6. The minimum is
// tested first and so wins over a smaller maximum.
CometModel::Factors CometModel::SizeFactors(float s) const
{
    if (s < minScreenSizePX) return {minScreenSizePX / s, defaultTailScale};
    if (!std::isnan(maxScreenSizePX) && s > maxScreenSizePX) return {maxScreenSizePX / s, maxScreenSizePX / s};
    return {1.0f, defaultTailScale};
}

void CometModel::OnEnable()
{
    SolarBodyCometModel::OnEnable();
    for (const Plat::Ref<Plat::ParticleSystem>& p : particles)
        if (Plat::ParticleSystem* s = p.get()) s->Simulate(10.0f, true, false);
    // Comes after the simulation, as this call decides whether each system plays on or is paused.
    UpdateEffectsEnabled();
    updatePending = true;
}

// Each part is made only while its reference is empty, so parts from the scene are kept and a
// second call does not duplicate them. The particles come last: the gas and dust hang below the
// tail, and their texture is the dot that Attach acquires.
void CometModel::CreateParts()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    Plat::SceneObject& self = gameObject();
    const auto child = [&self](const char* name) {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, &self);
        o->layer(self.layer());
        return o;
    };
    if (!cometCirc) {
        Plat::SceneObject* o = child("CometCirc");
        glow_.Attach(*o, color);
        cometCirc = &o->transform();
    }
    if (!cometEllipse) {
        Plat::SceneObject* o = child("CometEllipse");
        o->transform().localScale({SolarScene::kCometComaSize, SolarScene::kCometComaSize, 1.0f});
        glow_.Attach(*o, Plat::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 0.6f));
        cometEllipse = &o->transform();
    }
    // The mesh needs a device. Without one there is no tail, and therefore no gas or dust system
    // either.
    if (!cometTail && device != nullptr) {
        // A flat fan in the tail's y-z plane (its x axis toward the camera),
        // bright at the head and fading to nothing at its end, the dot's
        // soft edge across its width.
        const float l = SolarScene::kCometTailLength;
        // w0 and w1 are half widths: the fan opens from half of kCometTailWidth at the head to
        // twice that constant at the end.
        const float w0 = SolarScene::kCometTailWidth * 0.25f;
        const float w1 = SolarScene::kCometTailWidth;
        Plat::MeshData d;
        d.name = "CometTail";
        d.vertices = {{0.0f, -w0, 0.0f}, {0.0f, w0, 0.0f}, {0.0f, -w1, l}, {0.0f, w1, l}};
        d.normals.assign(4, Plat::Vector3::zero);
        // u stays at 0.5, the middle of the dot, while v crosses it from edge to edge; the fade
        // along the length comes from the vertex alpha alone.
        d.uv = {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}};
        d.colors = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 0}};
        // Both faces: the tail may be seen from either side.
        d.indices = {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1};
        tailMesh_ = device->CreateMesh(d);
        tailDevice_ = device->serial();
        Plat::SceneObject* o = child("CometTail");
        glow_.Attach(*o, Plat::Color(color.r * 0.8f, color.g * 0.9f, color.b, 0.9f), tailMesh_);
        cometTail = &o->transform();
    }
    CreateParticles();
}

void CometModel::CreateParticles()
{
    // The systems emit along their local -z: turned half round, they
    // stream along the comet's forward axis, away from the Sun. The tails
    // hang below the tail (they take its scale); the coma below the comet.
    const auto system = [this](Plat::Transform* parent, const char* name, const SolarScene::CometParticles& k,
                               const Plat::Color& c) {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, &parent->gameObject());
        o->layer(gameObject().layer());
        o->transform().localRotation(Plat::Quaternion::AngleAxis(180.0f, Plat::Vector3::up));
        Plat::ParticleSystem* p = o->AddComponent<Plat::ParticleSystem>();
        p->rate = k.rate;
        p->lifetime = k.lifetime;
        // About rate * lifetime particles live at once, and 8 are spare: a rate of 20 for 2.5
        // seconds gives 50 + 8 = 58.
        p->maxParticles = static_cast<int>(std::ceil(k.rate * k.lifetime)) + 8;
        // At this speed a particle covers the given length in its lifetime: length 6 over 3
        // seconds is 2 units per second.
        p->startSpeed = k.length / k.lifetime;
        p->spread = k.spread;
        p->speedSpread = k.speedSpread;
        p->startSize = k.startSize;
        p->endSize = k.endSize;
        p->tint = Plat::Color(k.light, k.light, k.light, 1.0f);
        p->maxScreenCover = SolarScene::kCometParticleMaxCover;
        p->texture = glow_.dot();
        // The colour is constant over the lifetime; only the alpha runs, from k.alpha down to 0.
        p->colorOverLifetime.SetKeys({Plat::GradientColorKey(c, 0.0f), Plat::GradientColorKey(c, 1.0f)},
                                     {Plat::GradientAlphaKey(k.alpha, 0.0f), Plat::GradientAlphaKey(0.0f, 1.0f)});
        return p;
    };
    Plat::Transform* tail = cometTail.get();
    // The list is tested as a whole: once it holds any system, neither the gas nor the coma is
    // added.
    if (particles.empty()) {
        if (tail != nullptr)
            particles.emplace_back(system(tail, "CometGasParticles", SolarScene::kCometGas,
                                          Plat::Color(color.r * 0.85f, color.g * 0.95f, color.b, 1.0f)));
        particles.emplace_back(system(&transform(), "CometComaParticles", SolarScene::kCometComa,
                                      Plat::Color(0.85f, 0.95f, 1.0f, 1.0f)));
    }
    if (!particlesDust && tail != nullptr)
        particlesDust = system(tail, "CometDustParticles", SolarScene::kCometDust, Plat::Color(1.0f, 0.93f, 0.8f, 1.0f));
    // Fully formed from the start, then playing or paused by the size.
    for (const Plat::Ref<Plat::ParticleSystem>& ref : particles)
        if (Plat::ParticleSystem* p = ref.get()) p->Simulate(10.0f, true, false);
    // Dust that is switched off is skipped here; UpdateEffectsEnabled runs it ahead when it is
    // shown.
    if (Plat::ParticleSystem* dust = particlesDust.get(); dust != nullptr && dust->gameObject().activeSelf())
        dust->Simulate(10.0f, true, false);
    UpdateEffectsEnabled();
}

void CometModel::OnDestroy()
{
    glow_.Release();
    // The mesh is destroyed only on the device that made it. If another device is current by now,
    // the handle means nothing there and is just dropped.
    if (tailMesh_)
        if (Plat::GfxDevice* d = Plat::GfxDevice::Current(); d != nullptr && d->serial() == tailDevice_)
            d->DestroyMesh(tailMesh_);
    tailMesh_ = {};
    SolarBodyCometModel::OnDestroy();
}

void CometModel::UpdateOnChange()
{
    const Plat::Camera* cam = camera();
    if (cam == nullptr) return;
    // Must come first: it refreshes screenSizePX, from which the factors below are taken, and may
    // start or stop the particles.
    UpdateScreenSize(*cam);
    const Factors f = SizeFactors(screenSizePX);
    const float circle = f.circle * screenSizeMult;
    const float tail = f.tail * screenSizeMult;
    if (Plat::Transform* c = cometCirc.get()) c->localScale({circle, circle, circle});
    if (Plat::Transform* t = cometTail.get()) t->localScale({tail, tail, tail});

    // The comet is turned before the tail and ellipse are placed, because both read its forward
    // axis.
    Plat::Transform& self = transform();
    if (autoRotateToSun && Control::A != nullptr)
        if (const SCSolarSystem* root = Control::A->solarSystem.get())
            if (const CalcOrbital* sun = root->Find("Sun")) {
                const Plat::Vector3 away = self.position() - sun->transform().position();
                // At the Sun's own position there is no direction away from it, so the last
                // rotation stays.
                if (away.sqrMagnitude() > 0.0f) self.rotation(Plat::Quaternion::LookRotation(away, Plat::Vector3::up));
            }
    const Plat::Vector3 e = cam->transform().position();
    if (Plat::Transform* t = cometTail.get()) {
        // Starting from the comet's own axis drops the roll of the last update, so the result does
        // not build on itself.
        t->localRotation(Plat::Quaternion::identity);
        const Plat::Vector3 p = t->position();
        const Plat::Vector3 fw = t->forward();
        // The cross product is perpendicular to both the line to the camera and the tail's axis,
        // and becomes the direction of the tail's width. With the tail at the origin along z and
        // the camera at (5, 0, 0) it is (0, -1, 0), which turns the flat side to the camera. A
        // camera on the axis gives zero, and the tail keeps the comet's rotation.
        const Plat::Vector3 u = Plat::Vector3::Cross(e - p, p + fw - e).normalized();
        if (u.sqrMagnitude() > 0.0f) t->rotation(Plat::Quaternion::LookRotation(self.forward(), u));
    }
    if (Plat::Transform* c = cometCirc.get()) c->rotation(cam->transform().rotation());
    if (Plat::Transform* el = cometEllipse.get()) {
        float a = Plat::Vector3::Angle(self.forward(), cam->transform().forward());
        float wrapped = std::fmod(a + 180.0f, 360.0f);
        if (wrapped < 0.0f) wrapped += 360.0f;
        wrapped -= 180.0f;
        // n is 1 when the camera looks along the comet's axis and 0 when it looks across it: 0
        // degrees gives 1, 45 gives 0.5 and 90 gives 0.
        const float n = std::fabs(1.0f - wrapped / 90.0f);
        const Plat::Vector3 s = el->localScale();
        const float h = s.y;
        // x goes from h, a round coma, at n = 1 to 1 at n = 0; 45 degrees gives 0.5 + 0.5 * h.
        // Only y and z are read back from the old scale, so repeated updates do not add up.
        el->localScale({1.0f - n + n * h, h, s.z});
        el->localRotation(Plat::Quaternion::AngleAxis(a, Plat::Vector3::up));
    }
}

}  // namespace CaelixControl
