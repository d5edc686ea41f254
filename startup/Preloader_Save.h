#pragma once
// Caelix::Preloader_Save: the older start-up component a start-up scene may
// carry instead of Caelix::Preloader. Its shorter walk: Initializing,
// LoadingData (the location look-up), DownloadingAssets (this edition: the
// two Messier sheets and three partner banners from the product web site,
// behind the network gate; a failed picture counts as done), LoadingAssets
// (ControlSKV3AssetsPreloader), ShowingPlanet (the logo shrinks and fades
// into the turning planet in 1 s), LoadingScene (held activation, to 0.9),
// Finishing. Every waiting phase is forced on 30 s after it began
// ("___Preloader : Phase <name> : Forced Finish on Time"). Its download gate
// and error hook are on both content caches while it runs.
//
// It lays out its download panel (loaded and total size, or a percentage)
// and its popup panel below its object: the no-connection and no-Wi-Fi
// prompts (Download with the download's size, Exit) and the download error
// (its message, Retry, Exit). The logo, the planet and the bar come from
// the scene; `contentPreloaderGraphics` (optional) is the part hidden while
// a popup shows. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tween.h"
#include "engine/Engine.h"
#include "startup/UIPreloaderBar_Old.h"
#include "startup/UIPreloaderPlanet.h"
#include "startup/content/ContentLoaders.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Plat {
class CanvasGroup;
class FieldList;
class SceneObject;
class TextComponent;
class Transform;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}  // namespace Caelix::UI

namespace Caelix {

class Preloader_Save : public Plat::Behaviour {
public:
    enum class LoadingPhase : int {
        Pending = 0,
        Initializing = 1,
        LoadingData = 2,
        DownloadingAssets = 3,
        LoadingAssets = 4,
        ShowingPlanet = 5,
        LoadingScene = 6,
        Finishing = 7,
        Finished = 8
    };
    static const char* PhaseName(LoadingPhase phase);
    static constexpr float PhaseLimitSeconds = 30.0f;
    using Network = Engine::NetworkReachability;

    std::string sceneName = "main";
    bool enableSceneSwitch = true;
    Plat::Ref<Plat::Transform> preloaderImageLogoHolder;
    Plat::Ref<Plat::CanvasGroup> preloaderImageLogo;
    Plat::Ref<Plat::Transform> preloaderImagePlanetHolder;
    Plat::Ref<PreloaderAddons::UIPreloaderBar_Old> preloaderBar;
    Plat::Ref<PreloaderAddons::UIPreloaderPlanet> preloaderPlanet;
    float preloaderPlanetScale = 1.0f;
    Plat::Ref<Plat::SceneObject> contentPreloaderGraphics;

    enum class Popup : int { None = -1, PromptNoConnection = 0, PromptNoWifi = 1, PromptError = 2 };
    static constexpr int PopupCount = 3;
    // The interface, made at wake.
    Plat::Ref<Plat::SceneObject> contentDownloadProgress;
    Plat::Ref<Plat::SceneObject> contentDownloadProgress_CntTypeSize;
    Plat::Ref<Plat::SceneObject> contentDownloadProgress_CntTypePercent;
    Plat::Ref<Plat::TextComponent> contentDownloadProgress_CntTypeSize_FieldSizeDownloaded;
    Plat::Ref<Plat::TextComponent> contentDownloadProgress_CntTypeSize_FieldSizeTotal;
    Plat::Ref<Plat::TextComponent> contentDownloadProgress_CntTypePercent_FieldPercent;
    Plat::Ref<Plat::SceneObject> contentPopup;
    std::array<Plat::Ref<Plat::SceneObject>, PopupCount> popupContents;
    // Download on each prompt, Retry on the error; Exit on all three.
    std::array<Plat::Ref<Caelix::UI::UIButton>, PopupCount> buttonsDownload;
    std::array<Plat::Ref<Caelix::UI::UIButton>, PopupCount> buttonsExit;
    std::array<Plat::Ref<Plat::TextComponent>, 2> buttonDownloadSizeFields;
    Plat::Ref<Plat::TextComponent> popupErrorMessage;
    Popup popupActive() const;

    std::shared_ptr<Plat::SceneManager::LoadOperation> sceneLoad;
    LoadingPhase loadingPhase = LoadingPhase::Pending;
    float phaseTime = -1.0f;
    float loadedPercent = 0.0f;
    float loadedPercentAssets = 0.0f;
    float loadedPercentScene = 0.0f;
    std::unique_ptr<Brisko::TexturesQueue> briskoTexturesQueue;
    Network allowedNetwork = Network::Wifi;
    float planetPercent = 0.0f;
    Plat::TweenHandle planetTweener;
    // The gate refused a download: the prompt is up.
    bool promptShown = false;

    bool OnLoadPrompt();
    void OnLoadErrorTexture(Brisko::CacheItem<Caelix::ContentTexturePtr>& item);
    void OnLoadErrorBundle(Brisko::CacheItem<Brisko::PackagePtr>& item);
    void ButtonActionDownloadAnyway();
    void ButtonActionExitApp();
    void IncreaseLoadingPhase();
    void UpdateLoading();
    // The planet animation at a share 0..1 of its second.
    void ApplyPlanetPercent(float percent);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowPopup(Popup popup);
    void HidePopup();
    void ShowDownloadingPanel(Brisko::TexturesQueue& queue);
    bool TimedOut() const;
    bool StepDownloadingAssets();
    void RemoveHooks();
    bool hooked_ = false;
    bool assetsStarted_ = false;
    int stepDepth_ = 0;
};

}  // namespace Caelix
