#pragma once
// CaelixVR::CaelixVR_Preloader: the start-up component of a stereo
// edition's own start-up scene. It preloads every body's texture package
// at 128 px and the Earth's at 1024 px (kept resident by the caller
// "preload" for the main scene), then loads `sceneName` with its activation
// held until the load reaches 0.9, and shows both on one bar: the first
// half follows the packages, the second half the scene. More than two
// failed packages skip the preload ("Body Bundles not able to preload ->
// skipping"). Nothing happens unless loadOnStart is set.
//
// The analytics wrappers of the two editions (SkyvaneVRFirebase,
// VRRingfallFirebase) start the analytics service's readiness check once;
// events asked for before it has succeeded are dropped, not queued. The
// check's worker only writes an atomic state that the main thread reads
// when an event is logged. Main thread only, except that worker.
//
// The stereo edition starts through two scenes: the common start-up scene
// ("EnginePreloader") reads this edition's own start-up scene
// ("CaelixVR_Preloader", see InstallVRStart in vr/VRComponents.h) in place
// of the main scene, and that one preloads the textures and reads "main".
// Without a bar set in the scene the preloader lays one out under its own
// rectangle. A main scene that cannot be read stops the start-up with the
// error panel ("Loading Error: Scene [main] could not be loaded", Try again
// and Exit), logged once.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Analytics.h"
#include "startup/base/BodyBundleLoader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LoaderBar;

namespace Caelix::PreloaderAddons {
class StartErrorPanel;
}

namespace Plat {
class FieldList;
class RectTransform;
}  // namespace Plat

namespace CaelixVR {

class CaelixVR_Preloader : public Plat::Behaviour {
public:
    enum class Step : int { None = 0, LoadingAssets = 1, LoadingScene = 2, Loaded = 3 };
    // The scene this component comes with.
    static constexpr const char* SceneName = "CaelixVR_Preloader";
    // The load operation reports this while the built scene is held back.
    static constexpr float HeldProgress = 0.9f;

    class CaelixVR_AssetsPreloader : public Plat::Behaviour {
    public:
        static constexpr int PreloadResolution = 128;
        static constexpr int EarthResolution = 1024;
        static constexpr int MaxFailed = 2;
        std::unique_ptr<BodyBundleLoader::BodyBundleQueueManual> bodiesQueue;
        bool loadStarted = false;
        std::vector<float> bundleSizes;
        std::vector<float> bundleProgress;
        // Once: the queue of every distinct body package at 128 px, then
        // "earth" at 1024 px, started.
        void Load();
        bool loadFinished() const;
        float GetProgress();
        // More than MaxFailed failed packages: logged, the queue dropped.
        void CheckFailed();
        // The base names Load queues, in order, from the package list.
        static std::vector<std::string> PreloadNames(const std::vector<BodyBundleLoader::BodyBundleSource>& sources);

    protected:
        void Update() override;
    };

    // ---- Fields, in declaration order ------------------------------------
    std::string sceneName;
    std::shared_ptr<Plat::SceneManager::LoadOperation> sceneAO;
    Plat::Ref<LoaderBar> loaderBar;
    bool loadOnStart = false;
    Plat::Ref<CaelixVR_AssetsPreloader> assetPreloader;
    Step step = Step::None;

    // The bar's value for a step: 1 when loaded, else assets x 0.5 + the
    // scene part (clamp01(progress / 0.9) x 0.5 while the scene loads).
    static float BarPercent(Step step, float assets, float sceneProgress);
    // The bar's target last set (0..1).
    float barTarget() const { return barTarget_; }
    // Why the start-up stopped (the error panel's message); empty while it
    // goes on.
    const std::string& error() const { return error_; }
    // The error panel, made at start.
    Plat::Ref<Caelix::PreloaderAddons::StartErrorPanel> errorPanel;

    // sceneName, loaderBar, loadOnStart.
    static void Describe(Plat::FieldList& fields);
    // A bar of three parts (done, marker, pending) and its percentage, at
    // the bottom of `root`, 720 x 14 px, 140 px above the edge.
    static LoaderBar* BuildBar(Plat::RectTransform& root);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void SetBar(float value, bool eased);
    void StartSceneLoad();
    float barTarget_ = 0.0f;
    std::string error_;
};

}  // namespace CaelixVR

namespace Caelix::VR {

// One edition's analytics wrapper.
class VRFirebase {
public:
    // Log every event asked for (a setting).
    bool traceLogs = false;
    bool firebaseReady = false;
    bool initDone = false;

    // The start-up preloader's first phase: Init.
    void UpdateAsPreloader() { Init(); }
    // Once: starts the readiness check.
    void Init();
    void FirebaseLogEvent(std::string_view name);
    void FirebaseLogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
    // Reads the check's state (main thread); logs a failure once.
    bool Ready();

private:
    std::shared_ptr<const Plat::Analytics::CheckState> check_;
    bool failureLogged_ = false;
};

// The wrapper of the VR edition and of the second product's edition, one
// live instance each for the whole run.
class SkyvaneVRFirebase : public VRFirebase {
public:
    static SkyvaneVRFirebase& Instance();
};

}  // namespace Caelix::VR

namespace Caelix::VRRingfall {

class VRRingfallFirebase : public Caelix::VR::VRFirebase {
public:
    static VRRingfallFirebase& Instance();
};

}  // namespace Caelix::VRRingfall
