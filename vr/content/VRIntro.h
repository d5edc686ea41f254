#pragma once
// Caelix::VR::VRIntro: the stereo edition's opening flight, a loop of four
// steps until the user ends it: the orrery from 5 AU with the clock racing
// (ShowSolar), an orbit around the Earth ending straight above it
// (EarthOrbit), a zoom out past the planets and the near stars to the whole
// Milky Way (EarthToGalaxy) and a zoom back to Saturn with its moons
// labelled (GalaxyToSaturn). A fifth step, under the night sky, is built but
// not in the loop.
//
// Each step configures the view when it starts (from the VR baseline) and
// moves the view target each frame through motions: linear-speed motions
// that ramp between 0 and a final speed, and delta motions that add a fixed
// change with eased ends. Orbit values are (longitude, latitude, decimal
// log of the distance) on the sphere around the focus; look values are
// (heading, elevation) of the view rotation, rebuilt with no roll.
//
// The head's rotation is multiplied onto the scripted rotation each frame
// and taken off again the next, so it never accumulates. A stop darkens the
// screen at 2 opacity units per second while the flight goes on; at full
// black the flight ends and the stop's action runs once. Main thread only.

#include "engine/View.h"
#include "engine/base/MDist.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "ui/base/EaseOne.h"

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Caelix::VR {

class VREngine;
class VRPoints;
class VROptions;

class VRIntro : public Plat::Behaviour {
public:
    using Action = std::function<void()>;

    class IntroStep;

    class Motion {
    public:
        enum class MotionType : int { Orbit = 0, Look = 1 };
        virtual ~Motion() = default;
        MotionType motionType = MotionType::Orbit;
        View::Target* viewTarget = nullptr;
        virtual void Init(View::Target* target, MotionType type)
        {
            viewTarget = target;
            motionType = type;
        }
        virtual void Resume() {}
        virtual void Stop() {}
        virtual void Frame(float deltaTime) { (void)deltaTime; }
        // Applies a change to the view target (see the header comment).
        static void AppendDeltaValueToViewTarget(View::Target& target, MotionType type, const Plat::Vector3& delta);
    };

    class LinearSpeedMotion : public Motion {
    public:
        Plat::Vector3 linearSpeedFinal;
        Plat::Vector3 linearSpeedAct;
        float durationToFullSpeed = 0.0f;
        float speedPercent = 0.0f;
        float speedPercentFinal = 0.0f;
        void Begin(View::Target* target, MotionType type, const Plat::Vector3& finalSpeed, float rampDuration);
        void TweenFinish();
        void Stop(float duration);
        void Resume() override { speedPercentFinal = 1.0f; }
        void Stop() override { speedPercentFinal = 0.0f; }
        Plat::Vector3 GetSpeedAct() const { return linearSpeedAct; }
        void Frame(float deltaTime) override;
    };

    class DeltaValueMotion : public Motion {
    public:
        // One axis's eased percentage (the lerp's steps opened to the motion).
        class AxisLerp : public EaseOne::EaseLerp {
        public:
            using EaseOne::EaseLerp::Reset;
            using EaseOne::EaseLerp::Step;
        };
        Plat::Vector3 deltaValue;
        std::array<AxisLerp, 3> lerps;
        bool started = false;
        void Begin(View::Target* target, MotionType type, const Plat::Vector3& change, EaseOne::Base easeIn,
                   EaseOne::Base easeOut, float easeInDuration, float easeOutDuration, const Plat::Vector3& speedPS);
        bool finished() const;
        void Resume() override { started = true; }
        void Stop() override { started = false; }
        void Frame(float deltaTime) override;
    };

    class IntroStep {
    public:
        virtual ~IntroStep() = default;
        VREngine* engine = nullptr;
        VRIntro* intro = nullptr;
        Action onFinish;
        std::vector<std::unique_ptr<Motion>> motions;
        float timeStart = -1.0f;

        virtual void InitParams();
        virtual void ClearParams() {}
        virtual void Frame();

        LinearSpeedMotion* AddLinearSpeedMotion(Motion::MotionType type, const Plat::Vector3& speed, float ramp);
        DeltaValueMotion* AddDeltaValueMotion(Motion::MotionType type, const Plat::Vector3& change,
                                              EaseOne::Base easeIn, EaseOne::Base easeOut, float easeInDuration,
                                              float easeOutDuration, const Plat::Vector3& speedPS);
        void SetBlackOverlayPercentFromTime(bool blackOnFinish, float stepDuration, float durationStart,
                                            float durationFinish, float freezeBlackDurationOnStart);
        // Seconds since the step started.
        float StepTime() const;

    protected:
        View* view() const;
        VRPoints* points() const;
    };

    class StepShowSolar;
    class StepEarthOrbit;
    class StepEarthToGalaxy;
    class StepGalaxyToSaturn;
    class StepNightsky;

    VRIntro();
    ~VRIntro() override;

    // ---- Fields, in declaration order ------------------------------------
    VREngine* engine = nullptr;
    bool running = false;
    bool stopping = false;
    Action onStopFinish;
    std::unique_ptr<IntroStep> stepShowSolar;
    std::unique_ptr<IntroStep> stepNightsky;
    std::unique_ptr<IntroStep> stepEarthOrbit;
    std::unique_ptr<IntroStep> stepEarthToGalaxy;
    std::unique_ptr<IntroStep> stepGalaxyToSaturn;
    std::vector<IntroStep*> steps;
    int stepKey = -1;
    Plat::Quaternion viewRotationAppendFromDevice = Plat::Quaternion::identity;
    float deviceRotationYOnReset = 0.0f;
    bool initDone = false;

    View* view() const;
    VRPoints* points() const;
    VROptions* options() const;

    void Init(VREngine& owner);
    void SetActiveAndBegin();
    void UnsetActiveAndStop();
    void SetStopTween(Action action);
    bool IsStopping() const { return stopping; }
    void SetStepKey(int index);
    void NextStep();
    void Frame();
    void UpdateEyeScaleFromDistance();
    // The far steps' sky: the sky box's sphere kept kSkyFarFactor times as
    // far out as the camera is from its centre (never below the scene's
    // own radius), so that it stays a sky at infinity up to the hand-over
    // to the star field; RestoreSky puts the scene's radius back.
    static constexpr float kSkyFarFactorLog = 3.0f;
    void KeepSkyAtInfinity();
    void RestoreSky();
    void SetFirstStepAndPause();
    void ResetDeviceRotation();

private:
    // The head rotation: the display's centre eye while the stereo display
    // is on, else the phone's orientation.
    Plat::Quaternion GetDeviceRotation();
    // The sky box's radius as the scene set it (log10 m); NaN before the
    // far steps first grew it.
    float skyRadiusLogBase_ = std::numeric_limits<float>::quiet_NaN();
    void ResetBaseline();
};

}  // namespace Caelix::VR
