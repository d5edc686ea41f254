#pragma once
// Caelix::Terrain: a landscape on a body's surface, seen through the proxy
// element's own cameras and light (ProxyElement.h). The view sees one
// element: its visible radius covers the corners of a square landscape
// (1.415 radii), it is shown up to about 577 radii away, its near plane
// comes from the nearest on-screen point of its ground disc and it always
// counts as visible. It hides the light from the camera by how close the
// landscape's horizon, seen from the camera toward the light, comes to the
// light: a search of at most 20 ray casts against the colliders on the
// terrain's layer in its identity space.
//
// Caelix::TerrainAdvanced adds the place's atmosphere: fog, ambient light
// and shadow distance (global settings, RenderSettings.h) saved before the
// first proxy camera of a frame renders, set from the sun's height, and
// restored after the last one; when a proxy camera does not render, they are
// restored once every camera of the frame has rendered, so no other layer
// keeps the landscape's fog.
//
// Angles are degrees; the sun angle is the angle between straight down and
// the direction of the light (0 with the sun overhead, 90 at the horizon).
// Main thread only.

#include "engine/ProxyElement.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "render/HeightMapTerrain.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"

#include <vector>

namespace Plat {
class Camera;
class FieldList;
class ParticleSystem;
class ReflectionProbe;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class Body;

class Terrain : public ProxyElement {
public:
    Terrain();

    // ---- Fields ------------------------------------------------------------
    // Ground flushed when the proxy light turns (OnProxyLightDirectionChange).
    std::vector<Plat::Ref<HeightMapTerrain>> nativeTerrainsFlushOnLightDirectionChange;
    float calculateLightOcclusionAngleFar = 12.0f;
    float calculateLightOcclusionAngleNear = 2.0f;
    MDist _visibleRadius;

    MDist visibleRadius() override;
    void UpdateViewDistanceMax() override;
    float CalculateLightOcclusionIntensity(const MSpace& lightViewPositon) override;
    bool UpdateViewNearFar(View& view) override;
    void OnProxyLightDirectionChange() override;

    // The first body up the parents; null when none.
    Body* GetParentBody();

    // The occlusion for the angle below the light at which the landscape
    // starts: 0 from angleFar degrees down, 1 at the light.
    static float OcclusionFromAngle(float angle, float angleFar, float angleNear);
    // The search of that angle; `hits(angle)` casts a ray toward the light
    // turned `angle` degrees down and says whether it hits the landscape.
    // Returns -1 when the first probe misses (the landscape is far below).
    template <class Hits>
    static float SearchOcclusionAngle(float angleFar, Hits&& hits)
    {
        float angle = angleFar;
        float previous = 0.0f;
        bool hit = false;
        for (int i = 0; i < 20; ++i) {
            const float probed = angle;
            float s = 0.0f;
            if (hits(probed)) {
                s = hit ? 1.0f : -1.0f;
                hit = true;
            } else {
                if (i == 0) return -1.0f;
                s = hit ? -1.0f : 1.0f;
                hit = false;
            }
            angle = probed + s * (probed - previous) * 0.5f;
            previous = probed;
        }
        return angle;
    }

    static void Describe(Plat::FieldList& fields);
};

class TerrainAdvanced : public Terrain {
public:
    enum class AmbientType : int { None = 0, Single = 1, DayNight = 2 };

    class RenderSettingsArchive {
    public:
        bool fog = false;
        Plat::Color fogColor;
        float fogStartDistance = 0.0f;
        float fogEndDistance = 0.0f;
        float fogDensity = 0.0f;
        Plat::FogMode fogMode = Plat::FogMode::Linear;
        Plat::Color ambientLight;
        float shadowDistance = 0.0f;

        void Save();
        void Load() const;
    };

    TerrainAdvanced();
    ~TerrainAdvanced() override;

    // ---- Fields, in declaration order ------------------------------------
    bool enableFog = false;
    Plat::Color fogColor = Plat::Color::white;
    Plat::Color fogColorNight = Plat::Color::black;
    Plat::Color fogColorOnSunRiseAndSet = Plat::Color::white;
    // Kept with the scene; nothing reads it.
    Plat::Color fogColorSave = Plat::Color::white;
    Plat::FogMode fogMode = Plat::FogMode::Linear;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 500.0f;
    float fogDensity = 0.05f;
    // Kept with the scene; nothing reads it.
    float multiplyLightIntensity = 1.0f;
    RenderSettingsArchive renderSettingsArchive;
    std::vector<Plat::Ref<Plat::SceneObject>> ignoreCollidersInLightOccluson;
    std::vector<bool> ignoreCollidersInLightOcclusonActive;
    AmbientType ambientType = AmbientType::None;
    Plat::Color ambientColor = Plat::Color::white;
    Plat::Color ambientColorDay = Plat::Color::white;
    Plat::Color ambientColorNight = Plat::Color::black;
    Plat::Color reflectionProbeColorDay = Plat::Color::white;
    Plat::Color reflectionProbeColorNight = Plat::Color::black;
    Plat::Ref<Plat::ParticleSystem> fogParticles;
    // The particles' alpha keys as first seen.
    std::vector<Plat::GradientAlphaKey> fogParticlesAlphaKeys;
    Plat::Ref<Plat::ReflectionProbe> reflectionProbe;
    // Kept with the scene; nothing reads it.
    std::vector<Plat::Ref<HeightMapTerrain>> nativeTerrainFlushOnLightIntensityChange;
    int preRenderFrame = -1;
    int postRenderFrame = -1;
    int postRenderCameraCount = 0;

    float CalculateLightOcclusionIntensity(const MSpace& lightViewPositon) override;
    void FinalizeView_Layer() override;
    void OnPreRenderCamera(Plat::Camera& camera) override;
    void OnPostRenderCamera(Plat::Camera& camera) override;
    // The proxy light's update, then its shadows at the very high resolution.
    void UpdateProxyLight() override;

    // The sun angle of the proxy light (90 without a light).
    float SunAngle() const;
    // The fog colour for a sun angle: day to 75 degrees, the sunrise and
    // sunset colour at 85, night from 95.
    Plat::Color FogColorForSun(float sunAngle) const;
    // The day-night ambient light for a sun angle (day to 70, night from 90).
    Plat::Color AmbientForSun(float sunAngle) const;
    // The day-night background of the reflection probe (as the ambient).
    Plat::Color ProbeColorForSun(float sunAngle) const;
    // The fog particles' alpha factor for a sun angle and the camera's
    // height: thinner as the sun sets (60 to 80 degrees) and as the camera
    // rises (15 to 165 units).
    static float FogParticlesAlpha(float sunAngle, float cameraHeight);
    // The saved settings are waiting to be put back.
    bool settingsHeld() const { return settingsHeld_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RestoreIfHeld();
    void UpdateFogParticles(float sunAngle);
    bool fogParticlesKeysKept_ = false;
    std::vector<Plat::GradientAlphaKey> fogParticlesScratch_;
    bool settingsHeld_ = false;
    bool subscribed_ = false;
};

// Places an object on a terrain from real-world units: its position and
// size on the landscape, turned into the terrain's local units.
class TerrainChild : public Plat::Behaviour {
public:
    Plat::Ref<Terrain> parentTerrain;
    MSpace position;
    MDist radius;
    // The object's own size in local units.
    float originalTransformRadius = 1.0f;

    // Nothing without a parent terrain (or one of zero radius).
    void UpdateTransform();

    static void Describe(Plat::FieldList& fields);
};

// A marker on objects of a landscape; no data and no behaviour.
class TerrainAdjust : public Plat::Behaviour {};

}  // namespace Caelix
