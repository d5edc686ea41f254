#pragma once
// Caelix::SKV3::SKV3Intro: the attract mode. A scripted flight through the
// model in five steps (the solar system with the welcome lines, the night
// sky, the Earth from orbit, out to the galaxy, back in to Saturn), looping
// until the user taps the intro screen. It drives the live view target
// frame by frame with two kinds of motion (a speed ramped up and down, and a
// total change eased in and out), fades the intro screen's black overlay
// between the steps, and on leaving restores real time, the observer's
// location, the default settings and the solar-system preset.
//
// The engine calls Init at its set-up, Frame in each of its frames while the
// intro's object is active (before the core step, so the moved view is used
// in the same frame), and SetActiveAndBegin at start when nothing was
// restored. Main thread only.

#include "engine/View.h"
#include "engine/base/MDist.h"
#include "app/shell/SKV3IntroRole.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "ui/base/EaseOne.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {
class Date;
class Geo;
namespace ViewAddons {
class ViewAddonsList;
class Schematizer;
class AutoAmbient;
namespace LensFlares {
class LensFlaresAddon;
}
}  // namespace ViewAddons
}  // namespace Caelix

namespace Caelix::SKV3 {

class SKV3Engine;
class SKV3Options;
class ViewPresets;
namespace UI {
class SKV3UIControl;
namespace Screens {
class SKV3UIScreen_Intro;
}
}  // namespace UI

class SKV3Intro : public SKV3IntroRole {
public:
    using Action = std::function<void()>;

    class IntroStep {
    public:
        static constexpr float BlackOverlayShowDuration = 0.5f;

        class Motion {
        public:
            enum class MotionType { Orbit = 0, Look = 1 };
            MotionType motionType = MotionType::Orbit;
            View::Target* viewTarget = nullptr;

            virtual ~Motion() = default;
            virtual void Init(View::Target* target, MotionType type)
            {
                viewTarget = target;
                motionType = type;
            }
            virtual void Start() {}
            virtual void Stop() {}
            virtual void Frame() {}
            // One change of the view target: (horizontal, vertical, log
            // distance) around the focus for Orbit, (horizontal, vertical)
            // view angles for Look.
            void AppendDeltaValueToViewTarget(const Plat::Vector3& delta);
        };

        class LinearSpeedMotion : public Motion {
        public:
            Plat::Vector3 linearSpeedFinal;
            Plat::Vector3 linearSpeedAct;
            float durationToFullSpeed = 0.0f;
            float speedPercent = 0.0f;
            float speedPercentFinal = 0.0f;

            void Start() override;
            void Stop() override;
            // Ramps the speed to 0 over `rampSeconds` (0: at once).
            void Stop(float rampSeconds);
            void TweenFinish();
            Plat::Vector3 GetSpeedAct() const { return linearSpeedAct; }
            void Frame() override;
        };

        class DeltaValueMotion : public Motion {
        public:
            Plat::Vector3 deltaValue;
            std::unique_ptr<::EaseOne::EaseLerp> percentLerpX, percentLerpY, percentLerpZ;
            bool started = false;

            bool finished() const;
            void Start() override { started = true; }
            void Stop() override { started = false; }
            void Frame() override;
        };

        SKV3Engine* engine = nullptr;
        SKV3Intro* intro = nullptr;
        Action onFinish;
        std::vector<std::unique_ptr<Motion>> motions;
        float time = -1.0f;
        long long frameStart = -1;

        virtual ~IntroStep() = default;
        virtual void InitParams();
        virtual void ClearParams();
        virtual void Frame();

        LinearSpeedMotion* AddLinearSpeedMotion(Motion::MotionType type, const Plat::Vector3& speed,
                                                float rampSeconds);
        DeltaValueMotion* AddDeltaValueMotion(Motion::MotionType type, const Plat::Vector3& delta,
                                              ::EaseOne::Base easeIn, ::EaseOne::Base easeOut,
                                              float easeInSeconds, float easeOutSeconds, const Plat::Vector3& speed);
        void SetBlackOverlayPercentFromTime(bool blackOnFinish, float duration, float fadeIn, float fadeOut);

    protected:
        View* view() const;
        SKV3Options* options() const;
        Date* date() const;
        Geo* geo() const;
        ViewAddons::ViewAddonsList* addons() const;
        ViewAddons::Schematizer* schematizer() const;
        ViewAddons::AutoAmbient* autoAmbient() const;
        ViewPresets* presets() const;
        UI::SKV3UIControl* ui() const;
        UI::Screens::SKV3UIScreen_Intro* screen() const;
        // Shared set-ups of the steps.
        void SchematicSolarSystem(float value);
        void SchematicNightsky(float value);
        void EarthAtRadii(float radii, float angle, float elevation);
        void IntroDate();
        float CameraLogDistance() const;
        static float LogOf(const MDist& d) { return d.GetLogSize(); }
    };

    class StepShowSolar : public IntroStep {
    public:
        bool firstRun = false;
        int subStep = 0;
        void InitParams() override;
        void Frame() override;
    };
    class StepNightsky : public IntroStep {
    public:
        int subStep = 0;
        float subStepTime = 0.0f;
        LinearSpeedMotion* motionSlow = nullptr;
        LinearSpeedMotion* motionFast = nullptr;
        void InitParams() override;
        void Frame() override;
        void ClearParams() override;
    };
    class StepEarthOrbit : public IntroStep {
    public:
        int subStep = 0;
        float subStepTime = 0.0f;
        LinearSpeedMotion* motionSlow = nullptr;
        LinearSpeedMotion* motionFast = nullptr;
        DeltaValueMotion* motionEarthNorthPole = nullptr;
        void InitParams() override;
        void Frame() override;
        void ClearParams() override;
    };
    class StepEarthToGalaxy : public IntroStep {
    public:
        int subStep = 0;
        float subStepTime = 0.0f;
        LinearSpeedMotion* motionZoomOutFast = nullptr;
        LinearSpeedMotion* motionZoomOutSlow = nullptr;
        DeltaValueMotion* motionToGalaxyRotation = nullptr;
        MDist tempDist;
        void InitParams() override;
        void Frame() override;

    private:
        void Next();
    };
    class StepGalaxyToSaturn : public IntroStep {
    public:
        int subStep = 0;
        float subStepTime = 0.0f;
        LinearSpeedMotion* motionZoomInFast = nullptr;
        LinearSpeedMotion* motionZoomInSlow = nullptr;
        DeltaValueMotion* motionSaturnSystem = nullptr;
        MDist tempDist;
        void InitParams() override;
        void Frame() override;
    };

    Plat::Ref<SKV3Engine> engine;
    // The intro screen (set in the scene, or found through the manager).
    Plat::Ref<UI::Screens::SKV3UIScreen_Intro> introScreen;
    bool stopping = false;
    Action onStopFinish;
    int sleepTimeout = 0;
    StepShowSolar stepShowSolar;
    StepNightsky stepNightsky;
    StepEarthOrbit stepEarthOrbit;
    StepEarthToGalaxy stepEarthToGalaxy;
    StepGalaxyToSaturn stepGalaxyToSaturn;
    std::vector<IntroStep*> steps;
    int stepKey = -1;
    bool initDone = false;

    float blackOverlayPercent() const;
    void blackOverlayPercent(float value);

    void Init(SKV3Engine* engine) override;
    void SetActiveAndBegin() override;
    void UnsetActiveAndStop() override;
    void SetStopTween(Action action);
    void Frame() override;
    void NextStep();
    void SetStepKey(int index);

    static void Describe(Plat::FieldList& fields);

private:
    // The step's InitParams, then a log line of where it starts.
    void BeginStep(int index);
    bool ValidStep(int k) const { return k >= 0 && k < static_cast<int>(steps.size()); }
    void ResetSettings();
    void SetLensFlares(bool uiOcclusion, float opacity);
    ViewAddons::LensFlares::LensFlaresAddon* lensFlares() const;
    // The overlay's value when no intro screen is set (tests, a scene
    // without screens).
    float overlayWithoutScreen_ = 0.0f;
    struct Place {
        float lat = 0.0f, lon = 0.0f;
        std::string city, country;
    };
    Place geoBefore_;
    bool geoBeforeHeld_ = false;
};

}  // namespace Caelix::SKV3
