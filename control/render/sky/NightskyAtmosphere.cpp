/*
 * Turns the Sun's height over an observer into a sky colour, dimmer stars and lines, and a
 * coloured ground. LateUpdate goes through these in order: altitude, daylight share, sky camera,
 * opacities, ground. The sky colour and the opacities belong to other objects, so they are
 * captured once after enabling, new values are worked out from the captured ones, and OnDisable
 * puts them back. haveNight_ and a negative appliedShare_ record whether anything has been
 * captured.
 */
#include "control/render/sky/NightskyAtmosphere.h"

#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/StarsParticles.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

namespace {

constexpr float kDegrees = 57.29577951f;
// The day sky straight up, the warm light of the horizon at sunrise and
// sunset, and the deep blue of twilight.
constexpr Plat::Color kDayColor{0.30f, 0.52f, 0.86f, 1.0f};
constexpr Plat::Color kTwilightColor{0.06f, 0.09f, 0.22f, 1.0f};
constexpr Plat::Color kGlowColor{0.55f, 0.32f, 0.22f, 1.0f};
constexpr Plat::Color kGroundNight{0.018f, 0.022f, 0.018f, 1.0f};
constexpr Plat::Color kGroundDay{0.16f, 0.19f, 0.12f, 1.0f};
// What is left of the stars and of the figures' lines in full day.
constexpr float kStarsInDay = 0.02f;
constexpr float kLinesInDay = 0.15f;
// The bowl: rings from the horizon down to the nadir, segments round.
constexpr int kRings = 9;
constexpr int kSegments = 36;

// Eases from 0 to 1 with no slope at either end, clamping input outside that range; 0.25 gives
// 0.0625 * 2.5, about 0.16.
float Smooth(float t)
{
    t = Plat::Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

Plat::Color Mix(const Plat::Color& a, const Plat::Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

bool Same(const Plat::Color& a, const Plat::Color& b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// The lower half of a sphere of radius r about the origin, its faces toward
// the centre and away from it (drawn whatever the culling), the rim on the
// horizon plane.
Plat::MeshData Bowl(float r)
{
    Plat::MeshData m;
    m.name = "NightskyGround";
    // Both loops include their end, giving 10 by 37 vertices. The last column repeats the first,
    // so the cell at j = 35 finds its far side at j + 1 without wrapping.
    for (int i = 0; i <= kRings; ++i) {
        const float down = static_cast<float>(i) / kRings * 90.0f / kDegrees;
        for (int j = 0; j <= kSegments; ++j) {
            const float round = static_cast<float>(j) / kSegments * 360.0f / kDegrees;
            m.vertices.push_back(
                {r * std::cos(down) * std::cos(round), -r * std::sin(down), r * std::cos(down) * std::sin(round)});
            m.normals.push_back({0.0f, 1.0f, 0.0f});
        }
    }
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * (kSegments + 1) + j); };
    for (int i = 0; i < kRings; ++i)
        for (int j = 0; j < kSegments; ++j) {
            const std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            // Each cell's two triangles are listed in both windings, 12 indices a cell, which
            // gives the bowl its faces on both sides.
            for (std::uint32_t v : {a, b, c, b, d, c}) m.indices.push_back(v);
            for (std::uint32_t v : {a, c, b, b, c, d}) m.indices.push_back(v);
        }
    return m;
}

}  // namespace

// At -6 degrees, 12 / 24 gives 0.5, which eases to 0.5. An altitude that is not finite counts as
// night.
float NightskyAtmosphere::DaylightShare(float altitude)
{
    if (!std::isfinite(altitude)) return 0.0f;
    return Smooth((altitude + 18.0f) / 24.0f);
}

Plat::Color NightskyAtmosphere::SkyColor(float altitude, const Plat::Color& night)
{
    if (!std::isfinite(altitude)) return night;
    // Night to twilight's blue (the Sun 18 to 6 degrees down), twilight to
    // day (6 down to 6 up), with the warm glow strongest at the horizon.
    const float dusk = Smooth((altitude + 18.0f) / 12.0f);
    const float day = Smooth((altitude + 6.0f) / 12.0f);
    Plat::Color c = Mix(Mix(night, kTwilightColor, dusk), kDayColor, day);
    // The glow peaks at 0.45 with the Sun 1 degree down and is gone at -8 and at 6; at 0 it is 6/7
    // of 0.45, about 0.39.
    const float glow = Plat::Mathf::Clamp01(1.0f - std::abs(altitude + 1.0f) / 7.0f) * 0.45f;
    c = Mix(c, kGlowColor, glow);
    // Mix sets alpha to 1, so the night colour's own is put back.
    c.a = night.a;
    return c;
}

Plat::Color NightskyAtmosphere::GroundColor(float share)
{
    return Mix(kGroundNight, kGroundDay, Plat::Mathf::Clamp01(share));
}

// A factor for the captured opacity, not an opacity itself: a share of 0.5 leaves 0.51, full day
// 0.02.
float NightskyAtmosphere::StarsOpacity(float share)
{
    share = Plat::Mathf::Clamp01(share);
    return 1.0f - (1.0f - kStarsInDay) * share;
}

float NightskyAtmosphere::LinesOpacity(float share)
{
    share = Plat::Mathf::Clamp01(share);
    return 1.0f - (1.0f - kLinesInDay) * share;
}

ConstellationLines* NightskyAtmosphere::Lines() const
{
    const SCStars* holder = Control::A != nullptr ? Control::A->stars.get() : nullptr;
    return holder != nullptr ? holder->constLines.get() : nullptr;
}

Plat::SceneObject* NightskyAtmosphere::groundObject() const
{
    const Plat::MeshRenderer* g = ground_.get();
    return g != nullptr ? &g->sceneObject() : nullptr;
}

StarsParticles* NightskyAtmosphere::Stars() const
{
    if (StarsParticles* s = stars.get()) return s;
    const SCStars* holder = Control::A != nullptr ? Control::A->stars.get() : nullptr;
    return holder != nullptr ? holder->particles.get() : nullptr;
}

Plat::Transform* NightskyAtmosphere::Sun() const
{
    if (Plat::Transform* s = sun.get()) return s;
    const SCSolarSystem* root = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    SolarBody* body = root != nullptr ? root->Sun.get() : nullptr;
    return body != nullptr ? &body->transform() : nullptr;
}

// No computed share is negative, so -1 makes the next LateUpdate capture the opacities and apply
// its share. A ground made earlier is shown again, not rebuilt.
void NightskyAtmosphere::OnEnable()
{
    appliedShare_ = -1.0f;
    haveNight_ = false;
    if (Plat::MeshRenderer* g = ground_.get()) g->sceneObject().SetActive(true);
}

void NightskyAtmosphere::OnDisable()
{
    if (Plat::Camera* sky = skyCamera.get(); sky != nullptr && haveNight_) sky->backgroundColor = nightColor_;
    haveNight_ = false;
    // Tested before the reset below: opacities are written back only if LateUpdate has captured
    // them since enabling.
    if (appliedShare_ >= 0.0f) {
        if (StarsParticles* s = Stars()) s->opacity(starsOpacity_);
        if (ConstellationLines* l = Lines()) l->SetOpacity(linesOpacity_);
    }
    appliedShare_ = -1.0f;
    if (Plat::MeshRenderer* g = ground_.get()) g->sceneObject().SetActive(false);
}

void NightskyAtmosphere::OnDestroy() { ReleaseGround(); }

// Runs every frame: it returns at once while the ground exists, and without a device it tries
// again next frame. groundRadius and groundLayer are read only here, so later changes do not reach
// a ground already made.
void NightskyAtmosphere::MakeGround()
{
    if (ground_.get() != nullptr) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr) return;
    device_ = device;
    mesh_ = device->CreateMesh(Bowl(groundRadius));
    material_ = device->CreateMaterial(Plat::BuiltinShaders::kUnlitColor);
    if (material_) device->SetFloat(material_, Plat::Shader::PropertyToID("_Cull"), 0.0f);
    Plat::SceneObject* object = sceneObject().scene().CreateObject("NightskyGround", &sceneObject());
    object->layer(groundLayer);
    auto* renderer = object->AddComponent<Plat::MeshRenderer>();
    renderer->mesh = mesh_;
    renderer->material = material_;
    renderer->castShadows = renderer->receiveShadows = false;
    ground_ = renderer;
    // Outside the range of GroundColor, so the first comparison in LateUpdate fails and the colour
    // is sent to the new material.
    groundColor_ = {-1.0f, -1.0f, -1.0f, 1.0f};
}

void NightskyAtmosphere::ReleaseGround()
{
    // The handles belong to the device that made them. If another device is current, or none, they
    // are only dropped and device_ is not dereferenced.
    if (device_ != nullptr && device_ == Plat::GfxDevice::Current()) {
        if (mesh_) device_->DestroyMesh(mesh_);
        if (material_) device_->DestroyMaterial(material_);
    }
    mesh_ = {};
    material_ = {};
    device_ = nullptr;
}

void NightskyAtmosphere::LateUpdate()
{
    const Plat::Transform* eye = observer.get();
    if (eye == nullptr) return;
    const Plat::Transform* sunTransform = Sun();
    // With no Sun, or one at the observer's own position, the last altitude stays; it starts at
    // -90, which is night.
    if (sunTransform != nullptr) {
        const Plat::Vector3 toSun = sunTransform->position() - eye->position();
        const float d = toSun.magnitude();
        if (d > 0.0f && std::isfinite(d)) {
            // Rounding can take the dot product of two unit vectors just past 1, where asin gives
            // NaN. A value of 0.5 means 30 degrees up.
            const float s = std::clamp(Plat::Vector3::Dot(toSun / d, eye->up()), -1.0f, 1.0f);
            sunAltitude_ = std::asin(s) * kDegrees;
        }
    }
    share_ = DaylightShare(sunAltitude_);

    if (Plat::Camera* sky = skyCamera.get()) {
        // Captured before the first overwrite; taken later, a day colour would be kept as the
        // night one and blended again.
        if (!haveNight_) {
            nightColor_ = sky->backgroundColor;
            haveNight_ = true;
        }
        sky->backgroundColor = SkyColor(sunAltitude_, nightColor_);
    }
    // In deep night or full day the share stays at 0 or 1, so the opacities are not set again.
    if (share_ != appliedShare_) {
        StarsParticles* s = Stars();
        ConstellationLines* l = Lines();
        if (appliedShare_ < 0.0f) {
            starsOpacity_ = s != nullptr ? s->opacity() : 1.0f;
            linesOpacity_ = l != nullptr ? l->opacity : 1.0f;
        }
        // A captured opacity of 0.8 at a share of 0.5 gives 0.8 * 0.51, about 0.41.
        if (s != nullptr) s->opacity(starsOpacity_ * StarsOpacity(share_));
        if (l != nullptr) l->SetOpacity(linesOpacity_ * LinesOpacity(share_));
        appliedShare_ = share_;
    }

    MakeGround();
    Plat::MeshRenderer* g = ground_.get();
    if (g == nullptr) return;
    // The eye's rotation keeps the bowl's rim square to the same up vector that the Sun's altitude
    // is measured from.
    g->transform().SetPositionAndRotation(eye->position(), eye->rotation());
    const Plat::Color color = GroundColor(share_);
    if (!Same(color, groundColor_) && device_ != nullptr && material_) {
        device_->SetColor(material_, Plat::Shader::PropertyToID("_Color"), color);
        groundColor_ = color;
    }
}

}  // namespace CaelixControl
