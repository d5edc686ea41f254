#pragma once
// The six scripted camera scenes of the Control front end's intro, in their
// order of play: in from the stars to the inner planets, sunrise over the
// Earth, dawn in the night sky ending on the Moon, in to the Moon and out,
// out from the inner to the outer planets, down through Saturn's moons and
// out again. Each sets its views, switches, clock and camera up when it
// runs, animates them from the time since it began, and calls the intro's
// Next when its time is up. Main thread only.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "control/frontend/intro/ControlSKV3Intro.h"
#include "platform/math/Vector2.h"
#include "platform/time/DateTime.h"

namespace CaelixControl {
class CameraOrbitMotion;
}

namespace CaelixControl::IntroSteps {

// The eased approach of a zoom z towards g with step s over dt seconds.
float EaseZoom(float z, float g, float s, float dt);
// The minimum speed rules after an eased approach from `before` to `eased`:
// inwards the zoom falls by at least m x dt (not below 0), outwards it
// grows by at least m x dt (not above 1). `applied` says whether the rule
// changed the value.
float MinSpeedIn(float before, float eased, float m, float dt, bool* applied = nullptr);
float MinSpeedOut(float before, float eased, float m, float dt, bool* applied = nullptr);

// The frame's duration (replaceable by tests).
std::function<float()>& DeltaTime();

using Switches = std::initializer_list<std::pair<const char*, bool>>;

class Step : public ControlSKV3Intro::IntroStep {
public:
    using IntroStep::IntroStep;
    void Stop() override;

protected:
    // The views' orbit cameras take no user input while the step plays.
    void LockCameras();
    static CameraOrbitMotion* Orbit(ViewConstruct* view);
    static void MarkPending(ViewConstruct* view);
    static void SetSwitches(ViewConstruct* view, Switches switches);
    static void SetRotation(ViewConstruct* view, Plat::Vector2 rotation);
    static Plat::Vector2 Rotation(ViewConstruct* view);
    static void SetZoom(ViewConstruct* view, float zoom);
    static float Zoom(ViewConstruct* view);
    static void SetDate(const Plat::DateTime& date);
    // The clock's date moved on by `seconds`.
    static void AdvanceDate(double seconds);
    static void Pause();
    static void Play(float secondsPerSecond);
    static void Enable(ViewConstruct* view);
};

class StepFromStarsToHelio final : public Step {
public:
    StepFromStarsToHelio(ControlSKV3Intro& owner, ViewConstruct* stars, ViewConstruct* helio);
    const char* Name() const override { return "StepFromStarsToHelio"; }
    ViewConstruct* viewAct = nullptr;
    ViewConstruct* viewStars;
    ViewConstruct* viewHelio;
    float zoomStepBaseHelio;
    float zoomStepBaseStars;
    float zoomStepBaseSpeed = 0.25f;
    float zoomRangeHelio = 1.0f;
    float zoomRangeStars;
    float zoom = 0.0f;
    float timeStartHelioNear = -1.0f;
    float durationHelioNear = 5.0f;
    Plat::DateTime dateStart{2017, 5, 3, 0, 0, 0, Plat::DateTimeKind::Utc};
    float zoomStepSpeed = 0.05f;

    float viewStarsOpacity() const { return viewStarsOpacity_; }
    void viewStarsOpacity(float v);
    float viewStarsGroundOpacity() const { return viewStarsGroundOpacity_; }
    void viewStarsGroundOpacity(float v);

    void Run(int localStep) override;
    void Stop() override;
    void Update() override;

private:
    float viewStarsOpacity_ = 1.0f;
    float viewStarsGroundOpacity_ = 1.0f;
};

class StepEarthDawn final : public Step {
public:
    StepEarthDawn(ControlSKV3Intro& owner, ViewConstruct* planet);
    const char* Name() const override { return "StepEarthDawn"; }
    ViewConstruct* viewPlanet;
    Plat::DateTime dateStart{2017, 5, 31, 12, 0, 0, Plat::DateTimeKind::Utc};
    double dateDelta = 15.0 * 60.0;
    Plat::Vector2 rotationStart{-12.0f, 0.0f};
    Plat::Vector2 rotationDelta{-8.0f, 0.0f};
    float zoomStart = 0.0f;
    float zoomDelta = 0.015f;
    float speed = 0.25f;
    float ambientColorOriginal = 1.0f;
    float ambientColorOccluded = 0.0f;
    float timeStartOccluded = 1.826756f;
    float occludedPercent = 1.0f;

    void Run(int localStep) override;
    void Stop() override;
    void Update() override;
};

class StepNightskyDawn final : public Step {
public:
    StepNightskyDawn(ControlSKV3Intro& owner, ViewConstruct* nightsky);
    const char* Name() const override { return "StepNightskyDawn"; }
    ViewConstruct* viewNightsky;
    Plat::DateTime dateStart{2017, 4, 1, 3, 30, 0, Plat::DateTimeKind::Utc};
    double dateDelta = 30.0 * 60.0;
    Plat::Vector2 rotationStart{90.0f, -3.0f};
    Plat::Vector2 rotationDelta{0.0f, -1.5f};
    float zoomStart = 0.7f;
    float zoomDelta = 0.02f;
    float zoomDelta2 = -2.0f;
    // Whether the Moon is selected at t (seconds) of the blink.
    static bool MoonSelectedAt(float t);

    void Run(int localStep) override;
    void Stop() override;
    void Update() override;

private:
    int selected_ = -1;
};

class StepMoonZoomInOut final : public Step {
public:
    StepMoonZoomInOut(ControlSKV3Intro& owner, ViewConstruct* planet);
    const char* Name() const override { return "StepMoonZoomInOut"; }
    ViewConstruct* viewPlanet;
    Plat::DateTime dateStart{2017, 6, 10, 0, 0, 0, Plat::DateTimeKind::Utc};
    double dateDelta = 10.0 * 3600.0;
    Plat::Vector2 rotationStart{150.0f, 25.0f};
    Plat::Vector2 rotationDelta{4.0f, 0.0f};
    float zoomStart = 0.4f;
    float zoomFinal = 0.1f;
    float zoomStep = 0.05f;
    Plat::Vector2 rotationFinal{150.0f, 25.0f};
    Plat::Vector2 rotationFinal2{240.0f, 45.0f};
    float zoomStep2 = 0.04f;
    float zoomFinal2 = 0.85f;

    void Run(int localStep) override;
    void Update() override;
};

class StepHelioNearToFar final : public Step {
public:
    StepHelioNearToFar(ControlSKV3Intro& owner, ViewConstruct* helio);
    const char* Name() const override { return "StepHelioNearToFar"; }
    ViewConstruct* viewHelio;
    Plat::DateTime dateStart{2017, 6, 10, 0, 0, 0, Plat::DateTimeKind::Utc};
    // The clock's speed at a zoom: 8 days a second at the inner zoom, 365
    // days a second at the middle of the inner and outer zooms.
    static float PlaySpeedAt(float zoom);

    void Run(int localStep) override;
    void Update() override;
};

class StepSaturnSystemToBody final : public Step {
public:
    StepSaturnSystemToBody(ControlSKV3Intro& owner, ViewConstruct* planet, ViewConstruct* structure);
    const char* Name() const override { return "StepSaturnSystemToBody"; }
    ViewConstruct* viewPlanet;
    ViewConstruct* viewStructure;
    Plat::DateTime dateStart{2017, 6, 10, 0, 0, 0, Plat::DateTimeKind::Utc};
    double dateDelta = 10.0 * 3600.0;
    Plat::Vector2 rotationStart{161.0f, 20.0f};
    Plat::Vector2 rotationDelta{-6.15f, -0.925f};
    float zoomStart = 1.0f;
    float zoomFinal = 0.1f;
    float zoomStep = 0.01f;
    float zoomFinal2 = 1.0f;
    float zoomStep2 = 0.1f;

    void Run(int localStep) override;
    void Update() override;
};

}  // namespace CaelixControl::IntroSteps
