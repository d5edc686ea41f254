#pragma once
// CaelixControl::ControlPreloader: the start-up scene of the Control front
// end ("SceneSKV3Preloader"). It preloads what the main scene needs at once
// (ControlSKV3AssetsPreloader: the smallest body maps, the current font,
// the sounds), starts the search for the observer's place, then reads the
// main scene with its activation held and lets it replace this scene once
// it is ready. One bar shows the whole way: its first half the assets, its
// second half the scene. A main scene that cannot be read stops the
// start-up with the error panel ("Loading Error: Scene [SceneSKV3] could
// not be loaded", Try again and Exit), logged once.
//
// It acts before its first frame and after each frame's updates. Without a
// bar set in the scene it lays one out below its own rectangle. Main thread
// only.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace Plat {
class FieldList;
}

namespace Caelix::PreloaderAddons {
class StartErrorPanel;
class UIPreloaderBar;
}

namespace CaelixControl {

class ControlPreloader : public Plat::Behaviour {
public:
    enum class Step : int { None = 0, LoadingStart = 1, LoadingData = 2, LoadingAssets = 3, LoadingScene = 4, Loaded = 5 };
    static constexpr const char* SceneName = "SceneSKV3Preloader";
    // The load operation reports this while the built scene is held back.
    static constexpr float HeldProgress = 0.9f;

    // Set in the scene.
    std::string sceneName = "SceneSKV3";
    std::shared_ptr<Plat::SceneManager::LoadOperation> sceneAO;
    Plat::Ref<Caelix::PreloaderAddons::UIPreloaderBar> loaderBar;
    bool loadOnStart = true;
    Step step = Step::None;

    // The asset preload as this scene sees it; by default the start-up
    // asset preload service (nothing to load without one). Tests replace it.
    struct Assets {
        std::function<void()> preload;
        std::function<bool()> finished;
        std::function<float()> progress;
    };
    Assets assets;
    // Starts the observer-place search; by default the place look-up service.
    std::function<void()> findLocation;

    // Starts the load from outside when loadOnStart is off.
    void LoadData();
    void LoadAssets();
    void LoadScene();
    // The bar's target (0..1) last set.
    float barTarget() const { return barTarget_; }
    // Why the start-up stopped (the error panel's message); empty while it
    // goes on.
    const std::string& error() const { return error_; }
    // The error panel, made at start.
    Plat::Ref<Caelix::PreloaderAddons::StartErrorPanel> errorPanel;

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void SetBar(float value, bool eased);
    void Fail(std::string message);
    float barTarget_ = 0.0f;
    std::string error_;
};

}  // namespace CaelixControl
