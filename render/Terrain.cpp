/*
 * Works out the view limits and light occlusion of a landscape and, in the advanced variant, lends
 * its own fog, ambient light and shadow distance to the global render settings while its cameras
 * draw. The first camera of a frame saves the global values and each camera then writes the
 * terrain's own; they are put back after the last active camera, after all cameras, or on
 * disabling, whichever comes first. Fog, ambient and probe colours follow the angle of the sun.
 * Child objects are scaled and placed relative to their parent terrain's radius.
 */
#include "render/Terrain.h"

#include "engine/Body.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/ReflectionProbe.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

using Plat::Mathf;
using Plat::Quaternion;
using Plat::Vector3;

// ---- Terrain --------------------------------------------------------------------

Terrain::Terrain() = default;

// Not a plain getter: it recalculates the stored value from the current radius at every call, in
// the radius's own space.
MDist Terrain::visibleRadius()
{
    _visibleRadius = MDist(_radius.size() * 1.415f, _radius.space());
    return _visibleRadius;
}

void Terrain::UpdateViewDistanceMax()
{
    // Twice the radius as the quad's side, at 0.003 of the screen height.
    MDist diameter(_radius.size() * 2.0f, _radius.space());
    // A side s at distance d covers s / (2 * d * tan) of the screen height, with 0.57735 as the
    // tangent of half a 60-degree view. Solved for d at a share of 0.003, a radius of 1 gives a
    // diameter of 2 and a distance of about 577.
    _viewDistanceMax = MDist(diameter.size() / (2.0f * 0.57735026f * 0.003f), diameter.space());
    _viewDistanceMax.NormalizeSpace();
}

bool Terrain::UpdateViewNearFar(View& v)
{
    // The plane, the centre and the radius must share one unit for FindNearFar, so everything is
    // converted to the plane's space first.
    const int space = viewPlaneSpace;
    const MDist visible = visibleRadius();
    const Vector3 center = -_viewPosition.GetVector(space);
    const float r = visible.GetSize(space);
    Vector3 nearPoint, farPoint;
    float nearDistance = 0.0f, farDistance = 0.0f;
    v.camera().FindNearFar(viewPlane, center, r, nearPoint, farPoint, nearDistance, farDistance);
    const float R = _radius.GetSize(space);
    float n = nearPoint.magnitude() * 0.75f - 0.1f * R;
    // The cap of 0.1 is applied last and wins over the floor. With R = 1 and a near point 0.16
    // away, n is 0.12 - 0.1 = 0.02; with R = 1000 the floor would be 0.25, but the result is still
    // 0.1.
    n = std::min(std::max(n, 2.5e-4f * R), 0.1f);
    viewNear = MDist(n, space);
    const int vs = _viewPosition.space();
    // The far limit is worked out in the view position's own space, which may differ from the one
    // used for the near limit.
    viewFar = MDist(std::fabs(_viewPosition.vector().z) + visible.GetSize(vs), vs);
    viewFar.NormalizeSpace();
    return true;
}

float Terrain::OcclusionFromAngle(float angle, float angleFar, float angleNear)
{
    // A limit of 0 would divide by zero, so its term counts as fully clear instead. With a far
    // limit of 10 and a near limit of 2, an angle of 2 gives 1 - (0.2 * 0.6 + 1 * 0.4) = 0.48; an
    // angle of 0 gives 1, and one beyond both limits gives 0.
    const float far = angleFar != 0.0f ? Mathf::Clamp01(angle / angleFar) : 1.0f;
    const float near = angleNear != 0.0f ? Mathf::Clamp01(angle / angleNear) : 1.0f;
    return 1.0f - (far * 0.6f + near * 0.4f);
}

// Returns 1 for a fully hidden light and 0 for a clear one. Rays start at the camera position and
// hit only colliders on this object's layer: with nothing below the camera the light counts as
// clear, and a hit straight towards the light means fully hidden. Otherwise the ray is tilted to
// find how close the light is to an obstacle.
float Terrain::CalculateLightOcclusionIntensity(const MSpace& lightViewPositon)
{
    ProxyElement::CalculateLightOcclusionIntensity(lightViewPositon);
    // Turns the layer number into a single bit, so layer 8 gives 256; the & 31 keeps the shift
    // within the 32 bits.
    const std::uint32_t mask = 1u << (static_cast<unsigned>(sceneObject().layer()) & 31u);
    const auto ray = [&](const Vector3& direction) {
        Plat::RaycastHit hit;
        return Plat::Physics::Raycast(_cameraPosition, direction, hit, Plat::Physics::Infinity, mask,
                                      Plat::QueryTriggerInteraction::Ignore);
    };
    const Vector3 travel = _lightRotation * Vector3::forward;
    const Vector3 toLight = -travel;
    if (!ray(Vector3::down)) return 0.0f;
    if (ray(toLight)) return 1.0f;
    // This axis is perpendicular to the vertical plane through the light, so the tilted rays stay
    // in that plane. For a light straight above or below the cross product is zero and gives no
    // axis, so a fixed one is used.
    Vector3 axis = Vector3::Cross(Vector3::up, toLight);
    if (axis.sqrMagnitude() == 0.0f) axis = Vector3::right;
    const float angle = SearchOcclusionAngle(calculateLightOcclusionAngleFar,
                                             [&](float a) { return ray(Quaternion::AngleAxis(a, axis) * toLight); });
    // A negative angle means that the search found no obstacle within the far limit.
    if (angle < 0.0f) return 0.0f;
    return OcclusionFromAngle(angle, calculateLightOcclusionAngleFar, calculateLightOcclusionAngleNear);
}

// No engine terrains to refresh: the landscapes here are lit per frame.
void Terrain::OnProxyLightDirectionChange()
{
    for (const Plat::Ref<HeightMapTerrain>& t : nativeTerrainsFlushOnLightDirectionChange)
        if (HeightMapTerrain* ground = t.get()) ground->Flush();
}

Body* Terrain::GetParentBody()
{
    const Element::Target* t = &parentTarget();
    // Climbs from the parent target to the nearest ancestor whose element has a body, passing over
    // levels without an element. The depth limit ends the walk even if the chain of parents loops.
    for (int i = 0; t && t->IsNonEmpty() && i < kMaxTreeDepth; ++i) {
        if (Element* e = t->GetElementOrCreatedGroupKeyElement()) {
            if (Body* b = e->body()) return b;
        }
        t = t->GetParent();
    }
    return nullptr;
}

void Terrain::Describe(Plat::FieldList& f)
{
    ProxyElement::Describe(f);
    f.Add("nativeTerrainsFlushOnLightDirectionChange", &Terrain::nativeTerrainsFlushOnLightDirectionChange);
    f.Add("calculateLightOcclusionAngleFar", &Terrain::calculateLightOcclusionAngleFar);
    f.Add("calculateLightOcclusionAngleNear", &Terrain::calculateLightOcclusionAngleNear);
}

// ---- TerrainAdvanced ------------------------------------------------------------

void TerrainAdvanced::RenderSettingsArchive::Save()
{
    fog = Plat::RenderSettings::fog();
    fogColor = Plat::RenderSettings::fogColor();
    fogStartDistance = Plat::RenderSettings::fogStartDistance();
    fogEndDistance = Plat::RenderSettings::fogEndDistance();
    fogDensity = Plat::RenderSettings::fogDensity();
    fogMode = Plat::RenderSettings::fogMode();
    ambientLight = Plat::RenderSettings::ambientLight();
    shadowDistance = Plat::RenderSettings::shadowDistance();
}

void TerrainAdvanced::RenderSettingsArchive::Load() const
{
    Plat::RenderSettings::fog() = fog;
    Plat::RenderSettings::fogColor() = fogColor;
    Plat::RenderSettings::fogStartDistance() = fogStartDistance;
    Plat::RenderSettings::fogEndDistance() = fogEndDistance;
    Plat::RenderSettings::fogDensity() = fogDensity;
    Plat::RenderSettings::fogMode() = fogMode;
    Plat::RenderSettings::ambientLight() = ambientLight;
    Plat::RenderSettings::shadowDistance() = shadowDistance;
}

TerrainAdvanced::TerrainAdvanced() = default;

TerrainAdvanced::~TerrainAdvanced()
{
    // Covers destruction while still subscribed; otherwise the event would go on calling a dead
    // object.
    if (subscribed_) Plat::Graphics::onAfterCameras() -= {this, &TerrainAdvanced::RestoreIfHeld};
}

void TerrainAdvanced::OnEnable()
{
    ProxyElement::OnEnable();
    // The flag keeps repeated enabling from adding the handler twice.
    if (!subscribed_) {
        Plat::Graphics::onAfterCameras() += {this, &TerrainAdvanced::RestoreIfHeld};
        subscribed_ = true;
    }
}

void TerrainAdvanced::OnDisable()
{
    // Settings go back before the unsubscription, because afterwards the event can no longer
    // restore them.
    RestoreIfHeld();
    if (subscribed_) {
        Plat::Graphics::onAfterCameras() -= {this, &TerrainAdvanced::RestoreIfHeld};
        subscribed_ = false;
    }
    ProxyElement::OnDisable();
}

void TerrainAdvanced::RestoreIfHeld()
{
    // Several paths end here in one frame. The flag lets only the first of them load the archive,
    // so the later ones do not overwrite values that others have set since.
    if (!settingsHeld_) return;
    renderSettingsArchive.Load();
    settingsHeld_ = false;
}

float TerrainAdvanced::CalculateLightOcclusionIntensity(const MSpace& lightViewPositon)
{
    if (ignoreCollidersInLightOccluson.empty()) return Terrain::CalculateLightOcclusionIntensity(lightViewPositon);
    const std::size_t n = ignoreCollidersInLightOccluson.size();
    ignoreCollidersInLightOcclusonActive.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Plat::SceneObject* o = ignoreCollidersInLightOccluson[i].get();
        // The state is recorded before the object is switched off. The rays test the scene as it
        // stands, so the listed objects have to be inactive during the base calculation, and the
        // loop after it puts back the recorded states.
        ignoreCollidersInLightOcclusonActive[i] = o && o->activeSelf();
        if (o && o->activeSelf()) o->SetActive(false);
    }
    const float result = Terrain::CalculateLightOcclusionIntensity(lightViewPositon);
    for (std::size_t i = 0; i < n; ++i) {
        Plat::SceneObject* o = ignoreCollidersInLightOccluson[i].get();
        if (o && o->activeSelf() != ignoreCollidersInLightOcclusonActive[i])
            o->SetActive(ignoreCollidersInLightOcclusonActive[i]);
    }
    return result;
}

// 0 degrees when the light travels straight down, 90 when it comes from the horizon, and more when
// it comes from below.
float TerrainAdvanced::SunAngle() const
{
    const Vector3 travel = _lightRotation * Vector3::forward;
    return Vector3::Angle(Vector3::down, travel);
}

Plat::Color TerrainAdvanced::FogColorForSun(float a) const
{
    // Falls from 1 at 75 degrees to 0 at 95. At 80 degrees k is 0.75, halfway between the sunrise
    // and day colours; at 85 it is 0.5, the pure sunrise colour, where both branches meet; at 90
    // it is 0.25, halfway between night and sunrise.
    const float k = 1.0f - Mathf::Clamp01((a - 75.0f) / 20.0f);
    if (k > 0.5f) return Plat::Color::Lerp(fogColorOnSunRiseAndSet, fogColor, (k - 0.5f) * 2.0f);
    return Plat::Color::Lerp(fogColorNight, fogColorOnSunRiseAndSet, k * 2.0f);
}

Plat::Color TerrainAdvanced::AmbientForSun(float a) const
{
    // Day colour up to 70 degrees, night colour from 90, and an even mix at 80. ProbeColorForSun
    // uses the same limits, which keeps reflections in step with the ambient light.
    return Plat::Color::Lerp(ambientColorDay, ambientColorNight, Mathf::Clamp01((a - 70.0f) / 20.0f));
}

Plat::Color TerrainAdvanced::ProbeColorForSun(float a) const
{
    return Plat::Color::Lerp(reflectionProbeColorDay, reflectionProbeColorNight, Mathf::Clamp01((a - 70.0f) / 20.0f));
}

// Fades the particles out as the sun sinks from 60 to 80 degrees and as the camera rises from 15
// to 165. The fourth power makes the fall with height steep: at 70 degrees and height 90 the
// result is 0.5 * 0.5^4 = 0.03125.
float TerrainAdvanced::FogParticlesAlpha(float a, float cameraHeight)
{
    const float s = Mathf::Clamp01((a - 60.0f) / 20.0f);
    const float h = Mathf::Clamp01((cameraHeight - 15.0f) / 150.0f);
    const float k = 1.0f - h;
    return (1.0f - s) * k * k * k * k;
}

void TerrainAdvanced::UpdateFogParticles(float a)
{
    Plat::ParticleSystem* p = fogParticles.get();
    if (!p) return;
    Plat::Gradient& g = p->colorOverLifetime;
    // The original keys are kept once and scaled afresh at each call. Scaling the gradient's
    // current keys would compound, so that two calls at 0.5 would leave a quarter of the alpha.
    if (!fogParticlesKeysKept_) {
        fogParticlesAlphaKeys = g.alphaKeys();
        fogParticlesKeysKept_ = true;
    }
    const float f = FogParticlesAlpha(a, _cameraPosition.magnitude());
    fogParticlesScratch_.assign(fogParticlesAlphaKeys.begin(), fogParticlesAlphaKeys.end());
    for (Plat::GradientAlphaKey& k : fogParticlesScratch_) k.alpha *= f;
    g.alphaKeys(fogParticlesScratch_);
}

void TerrainAdvanced::FinalizeView_Layer()
{
    Terrain::FinalizeView_Layer();
    ViewGroup* group = viewGroup.get();
    // The probe captures only the layer of this view group.
    if (group && reflectionProbe) reflectionProbe->cullingMask = Plat::Layers::Bit(group->layer);
}

void TerrainAdvanced::OnPreRenderCamera(Plat::Camera& camera)
{
    const int frame = static_cast<int>(Plat::Time::frameCount());
    // Saving happens only at the first camera of a frame; a second save would record the values
    // that the terrain itself has just written.
    if (preRenderFrame != frame) {
        preRenderFrame = frame;
        // Settings still held from a frame whose last camera did not render
        // were put back after that frame; save what stands now.
        if (!settingsHeld_) renderSettingsArchive.Save();
        settingsHeld_ = true;
    }
    // At a camera distance of 100 from the origin this gives 140. Without shadows the global
    // distance is left alone.
    if (_lightShadows != LightShadows::None)
        Plat::RenderSettings::shadowDistance() = _cameraPosition.magnitude() * 1.2f + 20.0f;
    Plat::Color fog = fogColor;
    Plat::Color ambient = ambientColor;
    // The sun's angle is needed only for these three features. In the Single ambient mode the
    // fixed ambientColor set above goes through unchanged.
    if (enableFog || fogParticles || ambientType == AmbientType::DayNight) {
        const float a = SunAngle();
        if (enableFog) fog = FogColorForSun(a);
        UpdateFogParticles(a);
        if (ambientType == AmbientType::DayNight) {
            ambient = AmbientForSun(a);
            if (reflectionProbe) reflectionProbe->backgroundColor = ProbeColorForSun(a);
        }
    }
    if (ambientType != AmbientType::None) Plat::RenderSettings::ambientLight() = ambient;
    // Written even when false, so a terrain without fog also switches off fog that was set
    // globally while its cameras draw.
    Plat::RenderSettings::fog() = enableFog;
    if (enableFog) {
        Plat::RenderSettings::fogColor() = fog;
        Plat::RenderSettings::fogMode() = fogMode;
        Plat::RenderSettings::fogDensity() = fogDensity;
        // Calculated from the member for each camera, so the shift does not add up: a start of 10
        // and a near plane of 0.1 give 9.8 every time.
        Plat::RenderSettings::fogStartDistance() = fogStartDistance - 2.0f * camera.nearClipPlane();
        Plat::RenderSettings::fogEndDistance() = fogEndDistance;
    }
}

void TerrainAdvanced::UpdateProxyLight()
{
    ProxyElement::UpdateProxyLight();
    if (Plat::Light* l = light.get()) l->shadowResolution = Plat::LightShadowResolution::VeryHigh;
}

void TerrainAdvanced::OnPostRenderCamera(Plat::Camera& camera)
{
    (void)camera;
    const int frame = static_cast<int>(Plat::Time::frameCount());
    if (postRenderFrame != frame) {
        postRenderFrame = frame;
        postRenderCameraCount = 0;
    }
    ++postRenderCameraCount;
    // With two active cameras the first call leaves the settings in place for the second, which
    // then restores them. If fewer cameras render than are active, the after-cameras event does
    // it.
    if (postRenderCameraCount == activeProxyCamerasCount()) RestoreIfHeld();
}

void TerrainAdvanced::Describe(Plat::FieldList& f)
{
    Terrain::Describe(f);
    f.Add("enableFog", &TerrainAdvanced::enableFog);
    f.Add("fogColor", &TerrainAdvanced::fogColor);
    f.Add("fogColorNight", &TerrainAdvanced::fogColorNight);
    f.Add("fogColorOnSunRiseAndSet", &TerrainAdvanced::fogColorOnSunRiseAndSet);
    f.Add("fogColorSave", &TerrainAdvanced::fogColorSave);
    f.Enum("fogMode", &TerrainAdvanced::fogMode,
           {{"Linear", Plat::FogMode::Linear},
            {"Exponential", Plat::FogMode::Exponential},
            {"ExponentialSquared", Plat::FogMode::ExponentialSquared}});
    f.Add("fogStartDistance", &TerrainAdvanced::fogStartDistance);
    f.Add("fogEndDistance", &TerrainAdvanced::fogEndDistance);
    f.Add("fogDensity", &TerrainAdvanced::fogDensity);
    f.Add("multiplyLightIntensity", &TerrainAdvanced::multiplyLightIntensity);
    f.Add("ignoreCollidersInLightOccluson", &TerrainAdvanced::ignoreCollidersInLightOccluson);
    f.Enum("ambientType", &TerrainAdvanced::ambientType,
           {{"None", AmbientType::None}, {"Single", AmbientType::Single}, {"DayNight", AmbientType::DayNight}});
    f.Add("ambientColor", &TerrainAdvanced::ambientColor);
    f.Add("ambientColorDay", &TerrainAdvanced::ambientColorDay);
    f.Add("ambientColorNight", &TerrainAdvanced::ambientColorNight);
    f.Add("reflectionProbeColorDay", &TerrainAdvanced::reflectionProbeColorDay);
    f.Add("reflectionProbeColorNight", &TerrainAdvanced::reflectionProbeColorNight);
    f.Add("fogParticles", &TerrainAdvanced::fogParticles);
    f.Add("reflectionProbe", &TerrainAdvanced::reflectionProbe);
    f.Add("nativeTerrainFlushOnLightIntensityChange", &TerrainAdvanced::nativeTerrainFlushOnLightIntensityChange);
}

// ---- TerrainChild ---------------------------------------------------------------

void TerrainChild::UpdateTransform()
{
    Terrain* parent = parentTerrain.get();
    if (!parent) return;
    const float r = parent->radius().size();
    const int e = parent->radius().space();
    const float P = parent->originalTransformRadius;
    if (r == 0.0f || originalTransformRadius == 0.0f || !std::isfinite(r)) return;
    // The parent's growth r / P is divided out, since the child inherits it. With r = 4, P = 2, a
    // child radius of 3 and an original radius of 0.5, the scale is (3 / 0.5) / (4 / 2) = 3.
    const float scale = (radius.GetSize(e) / originalTransformRadius) / (r / P);
    transform().localScale(Vector3(scale, scale, scale));
    // Positions shrink by the same ratio: with r = 4 and P = 2, an offset of 8 becomes 8 / 4 * 2 =
    // 4 in the parent's local units.
    transform().localPosition(position.GetVector(e) / r * P);
}

void TerrainChild::Describe(Plat::FieldList& f)
{
    f.Add("parentTerrain", &TerrainChild::parentTerrain);
    f.Add("originalTransformRadius", &TerrainChild::originalTransformRadius);
}

}  // namespace Caelix
