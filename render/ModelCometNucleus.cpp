/*
 * Draws a comet as a lit sphere with a circle glow, an ellipse glow and a particle tail. In the
 * live view FinalizeOnViewGroupsReady drives each frame: it creates the parts if needed, steps the
 * particles, sizes circle and tail, turns the model toward the Sun, and shapes the parts for the
 * camera last, since that step reads the turned axis. For a fixed camera, ResetForStaticView comes
 * before FinalizeOnStaticCamera, which neither creates parts nor turns the model. Parts made here
 * are recorded in madeParts_, and ReleaseParts destroys only those.
 */
#include "render/ModelCometNucleus.h"

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Deg.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/ParticleSystem.h"
#include "render/BodyPalette.h"
#include "render/QuadAtlas.h"
#include "render/SharedGfx.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix {

namespace {
// The tail particles' share of full light (many faint particles make a
// smooth tail; few bright ones a string of beads), and the half size (in
// units of their distance from the camera) beyond which they fade.
constexpr float kTailLight = 0.15f;
constexpr float kTailMaxCover = 0.4f;
// The shortest tail, in radii of the nucleus as shown.
constexpr float kTailMinShownRadii = 20.0f;
}  // namespace

// DirectionToSun may hand this object to the Sun's group as a caller of the key, so it is
// withdrawn here before the object goes.
ModelCometNucleus::~ModelCometNucleus()
{
    ReleaseParts();
    if (sunTarget)
        if (ElementGroup* group = sunTarget->GetElementGroup()) group->RemoveKeyChildCaller(this);
}

// Empties the reference to each part it destroys, because CreateParts makes only parts whose
// reference is null. The dot is given back once even when Clear is followed by the destructor, as
// dot_ is emptied too.
void ModelCometNucleus::ReleaseParts()
{
    for (const Plat::Ref<Plat::SceneObject>& o : madeParts_) {
        Plat::SceneObject* node = o.get();
        if (!node) continue;
        if (cometCirc.get() == node) cometCirc = nullptr;
        if (cometEllipse.get() == node) cometEllipse = nullptr;
        if (cometTail.get() == node) {
            cometTail = nullptr;
            // Must run before the node is destroyed, as the test asks each system for its scene
            // object. Live systems on other objects stay in the list.
            std::erase_if(particles,
                          [node](const Plat::Ref<Plat::ParticleSystem>& p) { return !p || &p->sceneObject() == node; });
        }
        Plat::Object::DestroyImmediate(node);
    }
    madeParts_.clear();
    glowMaterials_.clear();
    atlas_.reset();
    if (dot_) SharedGfx::ReleaseDot(dotDevice_);
    dot_ = {};
    dotDevice_ = 0;
}

Plat::Color ModelCometNucleus::ResolvedColor()
{
    if (BodyPalette::IsSet(color)) return color;
    const Body* b = cometBody.get();
    if (!b) b = sceneObject().GetComponentInParent<Body>(true);
    return b ? BodyPalette::ColorFor(b) : BodyPalette::ColorOfType(Body::BodyType::Comet);
}

Plat::SceneObject* ModelCometNucleus::MakeGlow(const char* name, float scale, float alpha)
{
    Plat::SceneObject* node = Plat::SceneObject::Create(name, &sceneObject());
    node->layer(sceneObject().layer());
    node->transform().localScale(Plat::Vector3{scale, scale, scale});
    if (!atlas_) atlas_ = QuadAtlas::Acquire();
    node->AddComponent<Plat::MeshHolder>()->sharedMesh = atlas_->QuadMesh();
    Plat::MeshRenderer* r = node->AddComponent<Plat::MeshRenderer>();
    Plat::MaterialRef m = Plat::Material::Create("Additive");
    const Plat::Color c = ResolvedColor();
    // The strength is multiplied into the colour because the material adds light: with alpha 0.6,
    // a red of 0.5 becomes 0.3.
    m->SetColor("_TintColor", Plat::Color(c.r * alpha, c.g * alpha, c.b * alpha, 1.0f));
    // The glows and the tail share one acquired dot, whichever part is made first. The device
    // serial is kept because ReleaseDot takes it later.
    if (!dot_ && Plat::GfxDevice::Current()) {
        dot_ = SharedGfx::AcquireDot();
        dotDevice_ = Plat::GfxDevice::CurrentSerial();
    }
    m->SetTexture("_MainTex", dot_);
    r->material = m->handle();
    // The renderer was given only the handle, so this list holds the reference to the material
    // until ReleaseParts.
    glowMaterials_.push_back(std::move(m));
    madeParts_.emplace_back(node);
    return node;
}

void ModelCometNucleus::CreateParts()
{
    if (!cometCirc) cometCirc = MakeGlow("CometCirc", 6.0f, 0.8f);
    if (!cometEllipse) {
        Plat::SceneObject* e = MakeGlow("CometEllipse", 1.0f, 0.6f);
        // Long along x, `w` across: the width is the local scale on y and z.
        e->transform().localScale(Plat::Vector3{1.0f, 12.0f, 12.0f});
        cometEllipse = e;
    }
    if (!cometTail) {
        Plat::SceneObject* t = Plat::SceneObject::Create("CometTail", &sceneObject());
        t->layer(sceneObject().layer());
        auto* p = t->AddComponent<Plat::ParticleSystem>();
        // 400 a second for 4 s makes about 1600 live particles, under the cap of 2000.
        p->rate = 400.0f;
        p->lifetime = 4.0f;
        p->maxParticles = 2000;
        // A particle of mean speed covers tailLength in one lifetime: 2.0e5 / 4 = 50000 local
        // units a second. The sizes below, 240 and 18000 by default, scale with the same length,
        // which keeps the tail's proportions.
        p->startSpeed = tailLength / p->lifetime;
        p->spread = 0.06f;
        // Speeds from 0.1 to 1.9 times the mean: slow particles keep the part
        // near the head dense.
        p->speedSpread = 0.9f;
        p->startSize = tailLength * 0.0012f;
        p->endSize = tailLength * 0.09f;
        // Soft round particles whose light adds up; one that would cover
        // much of the view (the camera in the tail) fades, so the picture
        // is never washed out.
        p->tint = Plat::Color(kTailLight, kTailLight, kTailLight, 1.0f);
        p->maxScreenCover = kTailMaxCover;
        if (!dot_ && Plat::GfxDevice::Current()) {
            dot_ = SharedGfx::AcquireDot();
            dotDevice_ = Plat::GfxDevice::CurrentSerial();
        }
        p->texture = dot_;
        const Plat::Color c = ResolvedColor();
        p->colorOverLifetime.SetKeys(
            {Plat::GradientColorKey(Plat::Color(0.8f, 0.9f, 1.0f, 1.0f), 0.0f), Plat::GradientColorKey(c, 1.0f)},
            {Plat::GradientAlphaKey(0.9f, 0.0f), Plat::GradientAlphaKey(0.0f, 1.0f)});
        cometTail = t;
        particles.emplace_back(p);
        madeParts_.emplace_back(t);
    }
}

void ModelCometNucleus::Create()
{
    drawing_.CreateMaterial(ResolvedColor(), false, ambient);
    drawing_.CreateChild(sceneObject());
    CreateParts();
}

void ModelCometNucleus::Clear()
{
    drawing_.Clear();
    ReleaseParts();
}

// The pre-run is only requested here; UpdateParticles carries it out on a later frame, once the
// parts exist.
void ModelCometNucleus::OnEnable()
{
    ModelComet::OnEnable();
    resetParticlesTime = true;
}

void ModelCometNucleus::OnDisable()
{
    ModelComet::OnDisable();
    particlesPlaybackLast = false;
}

// 10 s is two and a half of the made tail's 4 s lifetimes, long enough for particles of every age
// to be present.
void ModelCometNucleus::ResetParticlesTime()
{
    for (const Plat::Ref<Plat::ParticleSystem>& p : particles)
        if (Plat::ParticleSystem* s = p.get()) s->Simulate(10.0f, true, true);
}

// The dust object is switched off when playback stops, while the other systems are only paused.
void ModelCometNucleus::UpdateParticlesPlayback()
{
    if (Plat::ParticleSystem* dust = particlesDust.get()) {
        dust->sceneObject().SetActive(particlesPlayback);
        if (particlesPlayback) dust->Simulate(10.0f, true, true);
    }
    for (const Plat::Ref<Plat::ParticleSystem>& p : particles) {
        Plat::ParticleSystem* s = p.get();
        if (!s) continue;
        if (particlesPlayback)
            s->Play();
        else
            s->Pause();
    }
}

void ModelCometNucleus::UpdateParticles()
{
    const bool last = particlesPlaybackLast;
    particlesPlaybackLast = particlesPlayback;
    if (resetParticlesTime) {
        resetParticlesTime = false;
        ResetParticlesTime();
        // Playback is applied again after the pre-run, so that the systems end up playing or
        // paused as particlesPlayback asks even when the flag has not changed.
        UpdateParticlesPlayback();
    } else if (last != particlesPlayback) {
        UpdateParticlesPlayback();
    }
}

void ModelCometNucleus::UpdateParticleSizeAndRotation(float distance, float fov)
{
    Plat::SceneObject* circ = cometCirc.get();
    if (!circ) return;
    const float per = View::Camera::QuadScreenSizePer(distance, fov);
    const float own = transform().localScale().x;
    // The circle hangs under the model, so the model's own scale is divided out. With 0.015
    // wanted, per = 0.003 and own = 2, s = 0.015 / 0.003 / 2 = 2.5.
    float s = per > 0.0f && own > 0.0f ? quadScreenSizePer / per / own : 1.0f;
    // The glow never shrinks below scale 1; the negated test also catches NaN.
    if (!(s >= 1.0f)) s = 1.0f;
    circ->transform().localScale(Plat::Vector3{s, s, s});
}

void ModelCometNucleus::UpdateCometVisualsFromCamera(const Plat::Camera& camera)
{
    const Plat::Transform& cam = camera.transform();
    const Plat::Vector3 forward = transform().forward();
    if (Plat::SceneObject* tail = cometTail.get()) {
        Plat::Transform& t = tail->transform();
        t.localRotation(Plat::Quaternion::identity);
        const Plat::Vector3 a = t.position();
        const Plat::Vector3 b = cam.position();
        const Plat::Vector3 d = a + t.forward();
        // As d - b is the axis minus (b - a), this equals the camera's offset crossed with the
        // axis, and it sets the tail's roll. It vanishes when the camera lies on the axis, where
        // the fixed up vector steps in.
        const Plat::Vector3 up = Plat::Vector3::Cross(b - a, d - b).normalized();
        t.rotation(Plat::Quaternion::LookRotation(forward, up.sqrMagnitude() > 0.0f ? up : Plat::Vector3::up));
    }
    if (Plat::SceneObject* circ = cometCirc.get()) circ->transform().rotation(cam.rotation());
    if (Plat::SceneObject* ellipse = cometEllipse.get()) {
        const float angle = Plat::Vector3::Angle(forward, cam.forward());
        // t is 1 when looking along the axis and 0 from the side. With w = 12, an angle of 0 gives
        // x = 12 (round), 45 gives 6.5 and 90 gives 1.
        const float t = std::fabs(Deg::normalize180(angle) / -90.0f + 1.0f);
        Plat::Transform& e = ellipse->transform();
        // The width is read back from y, which is written unchanged, so the squeeze does not build
        // up from frame to frame.
        const float w = e.localScale().y;
        e.localScale(Plat::Vector3{1.0f - t + t * w, w, w});
        e.localRotation(Plat::Quaternion::Euler(0.0f, angle, 0.0f));
    }
}

// Zero means that no direction is known, and the caller then leaves the rotation alone.
Plat::Vector3 ModelCometNucleus::DirectionToSun()
{
    Body* comet = cometBody.get();
    if (!comet) comet = sceneObject().GetComponentInParent<Body>(true);
    if (!comet) return Plat::Vector3::zero;
    // The Sun is key 0 of the view's star group, wherever the comet hangs
    // in the scene.
    if (!sunTarget) {
        View* view = comet->view.get();
        if (!view || !view->elementsAll.targetSun.IsNonEmpty()) return Plat::Vector3::zero;
        sunTarget = std::make_unique<Element::Target>(view->elementsAll.targetSun);
    }
    // The key's element (the scene's own Sun, which the group adopts as its
    // key 0), so the search follows the scene's elements.
    Element* sun = sunTarget->GetElementOrCreatedGroupKeyElement();
    // Reached only when the plain look-up found nothing; this call may create the element, with
    // this model named as the caller.
    if (!sun) sun = sunTarget->GetElementOrCreateGroupKeyElement(comet->view.get(), this);
    if (!sun) return Plat::Vector3::zero;
    if (sunElement_.GetElementOrCreatedGroupKeyElement() != sun) sunElement_.SetElement(sun);
    Plat::Quaternion sunRotation;
    if (!comet->FindRelativePositionAndRotationOfElement(sunElement_, sunPosition, sunRotation, nullptr,
                                                         std::numeric_limits<double>::quiet_NaN()))
        return Plat::Vector3::zero;
    // The comet's place relative to the Sun, in the comet's own axes: the
    // Sun lies the other way.
    const Plat::Vector3 d = -sunPosition.vector();
    return d.sqrMagnitude() > 0.0f ? d.normalized() : Plat::Vector3::zero;
}

void ModelCometNucleus::UpdateTailScale()
{
    Plat::SceneObject* tail = cometTail.get();
    Body* comet = cometBody.get();
    if (!tail || !comet) return;
    // The tail is measured in real nucleus radii: when the comet is shown
    // larger than it is (schematic sizes), the tail shrinks by as much, but
    // it stays at least kTailMinShownRadii of the shown nucleus long.
    float k = 1.0f;
    const Calc* calc = comet->calc();
    const MDist& shown = comet->radius();
    if (calc && shown.size() > 0.0f) {
        const float real = calc->radius.GetSize(shown.space());
        if (real > 0.0f && std::isfinite(real)) k = real / shown.size();
    }
    // By default the floor is 20 / 2.0e5 = 0.0001. A nucleus shown 1000 times too large gives k =
    // 0.001, a tail of 200 shown radii; at 1000000 times the floor takes over and leaves 20.
    if (tailLength > 0.0f) k = std::max(k, kTailMinShownRadii / tailLength);
    // Applied after the floor, so a tailLength under 20 is not stretched, nor is the tail of a
    // nucleus shown smaller than it is.
    k = std::min(k, 1.0f);
    const Plat::Vector3 scale{k, k, k};
    if (tail->transform().localScale() != scale) tail->transform().localScale(scale);
}

void ModelCometNucleus::FinalizeOnViewGroupsReady(ViewGroup& viewGroup)
{
    ModelComet::FinalizeOnViewGroupsReady(viewGroup);
    if (!drawing_.created()) Create();
    if (BodyPalette::IsSet(color)) drawing_.SetColor(color);
    UpdateParticles();
    Plat::Camera* camera = viewGroup.camera.get();
    if (Plat::SceneObject* circ = cometCirc.get()) {
        circ->SetActive(enableParticle);
        if (enableParticle && camera)
            UpdateParticleSizeAndRotation(
                Plat::Vector3::Distance(transform().position(), camera->transform().position()), camera->fieldOfView());
    }
    UpdateTailScale();
    if (autoRotateToSun) {
        // The body has just written its view rotation; the forward axis
        // turns toward the Sun within it.
        const Plat::Vector3 d = DirectionToSun();
        // The direction is in the comet's own axes, so the turn is multiplied on the right. It
        // relies on the rotation being rewritten each frame; otherwise the turns would add up.
        if (d.sqrMagnitude() > 0.0f)
            transform().rotation(transform().rotation() * Plat::Quaternion::LookRotation(d, Plat::Vector3::up));
    }
    if (camera) UpdateCometVisualsFromCamera(*camera);
}

void ModelCometNucleus::ResetForStaticView()
{
    resetParticlesTime = true;
    if (Plat::SceneObject* circ = cometCirc.get()) {
        circ->SetActive(true);
        circ->transform().localScale(Plat::Vector3::one);
    }
}

// Circle and tail are not rescaled here: the circle keeps the scale of 1 from the reset, and the
// tail whatever UpdateTailScale last gave it.
void ModelCometNucleus::FinalizeOnStaticCamera(const Plat::Camera& camera)
{
    UpdateParticles();
    UpdateCometVisualsFromCamera(camera);
}

void ModelCometNucleus::Describe(Plat::FieldList& fields)
{
    fields.Add("color", &ModelCometNucleus::color);
    fields.Add("ambient", &ModelCometNucleus::ambient);
    fields.Add("particlesPlayback", &ModelCometNucleus::particlesPlayback);
    fields.Add("quadScreenSizePer", &ModelCometNucleus::quadScreenSizePer);
    fields.Add("tailLength", &ModelCometNucleus::tailLength);
}

}  // namespace Caelix
