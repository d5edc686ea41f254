#pragma once
// CaelixControl::NightskyAtmosphere: the ground and the air of the night-sky
// view while its "Ground and atmosphere" switch is on (its object is active
// exactly then, and only with the night sky).
//
// After each frame's updates it measures the Sun's height over the
// observer's horizon (the observer transform's up is the zenith) and
//   - clears the sky camera with the day sky's colour: black at night (the
//     Sun 18 degrees or more below the horizon), through the blue and the
//     warm glow of twilight to the blue of day (the Sun 6 degrees or more
//     up), eased between;
//   - dims the star field and the figures' lines by the daylight: in full
//     day only a trace of the brightest stars is left;
//   - places the ground, an opaque bowl under the horizon around the
//     observer on the ground camera's layer (drawn after the stars and the
//     bodies, so that neither shows below the horizon), lit faintly by day.
// Colours and opacity are set only when they change. Switched off it gives
// the sky camera its colour and the stars their opacity back. The ground
// mesh and material are made on the device current at the first frame and
// released with the component. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"

namespace Plat {
class Camera;
class GfxDevice;
class MeshRenderer;
class Transform;
}  // namespace Plat

namespace CaelixControl {

class ConstellationLines;
class StarsParticles;

class NightskyAtmosphere : public Plat::Behaviour {
public:
    // The observer: its position is the eye, its up the zenith.
    Plat::Ref<Plat::Transform> observer;
    // The Sun (the solar system's Sun when unset).
    Plat::Ref<Plat::Transform> sun;
    // The camera that clears the picture first (the sky).
    Plat::Ref<Plat::Camera> skyCamera;
    // The star field dimmed by day (the hub's when unset).
    Plat::Ref<StarsParticles> stars;
    // The layer of the ground (a camera drawn after the stars and bodies).
    int groundLayer = 0;
    // The ground bowl's radius, world units (inside that camera's far plane).
    float groundRadius = 400.0f;

    // The daylight share for a Sun this many degrees above the horizon: 0 at
    // -18 and below, 1 at 6 and above, eased between.
    static float DaylightShare(float sunAltitudeDegrees);
    // The day sky's colour over `night` for a Sun at this height.
    static Plat::Color SkyColor(float sunAltitudeDegrees, const Plat::Color& night);
    // The ground's colour by the daylight share.
    static Plat::Color GroundColor(float share);
    // What the day leaves of the stars' opacity and of the figures' lines.
    static float StarsOpacity(float share);
    static float LinesOpacity(float share);

    float sunAltitude() const { return sunAltitude_; }
    float daylightShare() const { return share_; }
    Plat::SceneObject* groundObject() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void MakeGround();
    void ReleaseGround();
    StarsParticles* Stars() const;
    ConstellationLines* Lines() const;
    Plat::Transform* Sun() const;

    Plat::Ref<Plat::MeshRenderer> ground_;
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
    Plat::GfxDevice* device_ = nullptr;
    Plat::Color nightColor_;
    bool haveNight_ = false;
    float starsOpacity_ = 1.0f;
    float linesOpacity_ = 1.0f;
    float sunAltitude_ = -90.0f;
    float share_ = 0.0f;
    float appliedShare_ = -1.0f;
    Plat::Color groundColor_;
};

}  // namespace CaelixControl
