#pragma once
// Caelix::Preloader: the one active component of the start-up scene
// "EnginePreloader". It walks the start-up phases, each logged as
// "___Preloader : Phase <name> : Time[t] Delta[d]" when it ends:
// Initializing (texture quality, the package loader one package a frame,
// the right-to-left switch), LoadingData (the location permission flow
// where the platform asks the user, then the location look-up and the unit
// system), DownloadingBodyBundles (body texture packages that are not on
// the device, behind the network gate, once the platform's package cache
// can answer: 10 s without it is an error), DownloadingAssets (nothing in this
// edition), LoadingAssets (ControlSKV3AssetsPreloader: the smallest body
// maps, the current font, the sounds), LoadingScene (the main scene read
// with its activation held; progress to 0.9), Finishing (the caches'
// hooks removed, the main scene allowed to replace this one). A phase whose
// progress does not change for 20 s is forced on ("Time Error").
//
// It lays out its own interface below its object (a rectangle of the
// start-up canvas): the "loading" and "starting" captions, the status line,
// the progress bar (UIPreloaderBar), the download panel and a popup panel
// with six contents (no connection, no Wi-Fi, download error, custom error,
// location request, location refused). While it runs it is the download
// gate of both content caches: a download is allowed on Wi-Fi or on the
// network type the user accepted. Try again on the custom error restarts
// the start-up scene in place. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Color.h"
#include "startup/UIPreloaderBar.h"
#include "startup/content/ContentLoaders.h"
#include "engine/Engine.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class RectTransform;
class SceneObject;
class TextComponent;
class Image;
}  // namespace Plat

namespace Caelix::UI {
class CanvasUtils_Scaler;
class UIButton;
}  // namespace Caelix::UI

namespace Caelix {

class Preloader : public Plat::Behaviour {
public:
    // Run when the start-up steps begin in the application edition: the
    // application's screen analytics switch to their start-up mode (set by
    // the application's registration; empty without it).
    static std::function<void()>& OnApplicationStartUp();

    enum class LoadingPhase : int {
        RestartInitializing = -4,
        RestartSceneLoading = -3,
        RestartFinised = -2,
        Error = -1,
        Pending = 0,
        Initializing = 1,
        LoadingData = 2,
        DownloadingBodyBundles = 3,
        DownloadingAssets = 4,
        LoadingAssets = 5,
        LoadingScene = 6,
        Finishing = 7,
        Finished = 8
    };
    static const char* PhaseName(LoadingPhase phase);
    LoadingPhase phase() const { return loadingPhase; }
    // The message of the custom error popup last shown ("Loading Error:
    // Scene [main] could not be loaded"); empty before any.
    const std::string& customError() const { return customErrorText; }

    // Seconds without progress before a phase is forced on.
    static constexpr float StallSeconds = 20.0f;
    static constexpr float RestartInitSeconds = 0.5f;
    // Seconds the body-package downloads wait for the platform's package
    // cache before the custom error "Loading Error: Caching Could not be
    // Initialized".
    static constexpr float CacheWaitSeconds = 10.0f;
    // The wash behind the texts at full opacity.
    static constexpr Plat::Color BackgroundColor{11.0f / 255.0f, 16.0f / 255.0f, 32.0f / 255.0f, 0.35f};

    enum class Popup : int {
        None = -1,
        PromptNoConnection = 0,
        PromptNoWifi = 1,
        PromptError = 2,
        CustomError = 3,
        RequestPermissionLocation = 4,
        RequestPermissionLocationFailed = 5
    };
    static constexpr int PopupCount = 6;

    using Network = Engine::NetworkReachability;
    using PermissionStatus = Engine::RequestedPermissionStatus;

    // Set in the scene.
    std::string sceneName = "main";
    bool enableSceneSwitch = true;
    // Where the platform asks the user for the location (the desktop asks
    // nobody, so the flow passes there).
    bool askForLocation = false;
    Plat::Ref<Caelix::UI::CanvasUtils_Scaler> canvasUtils;
    // The content servers the downloads go to, scheme and host (and port)
    // without a trailing "/"; empty: the built-in site. Set at wake, before
    // any download; only https is taken (AcceptedSiteBase).
    std::string cloudURLBase;
    std::string homepageURLBase;

    // Whether a test lets the two fields name a plain-http server on the
    // loopback host (its own server on 127.0.0.1). Only code sets it: no
    // setting, scene or option reaches it.
    static inline bool testLoopbackSites = false;
    // An https base with a host and no path, user information or spaces;
    // http://127.0.0.1 too while testLoopbackSites is on. why says what is
    // wrong when not.
    static bool AcceptedSiteBase(std::string_view base, std::string* why = nullptr);

    // The interface, made at wake.
    Plat::Ref<PreloaderAddons::UIPreloaderBar> preloaderBar;
    Plat::Ref<Plat::TextComponent> fieldLoading;
    Plat::Ref<Plat::TextComponent> fieldStarting;
    Plat::Ref<Plat::TextComponent> fieldStatus;
    Plat::Ref<Plat::Image> backgroundImage;
    Plat::Ref<Plat::SceneObject> contentPreloaderGraphics;
    Plat::Ref<Plat::SceneObject> contentDownloadProgress;
    Plat::Ref<Plat::SceneObject> contentPopup;
    Plat::Ref<Plat::SceneObject> contentLoaderBar;
    Plat::Ref<Plat::TextComponent> contentDownloadProgress_FieldSizeDownloaded;
    Plat::Ref<Plat::TextComponent> contentDownloadProgress_FieldSizeTotal;
    Plat::Ref<Plat::TextComponent> contentDownloadProgress_FieldPercent;
    std::array<Plat::Ref<Plat::SceneObject>, PopupCount> popupContents;
    Plat::Ref<Plat::TextComponent> popupErrorMessage;
    Plat::Ref<Plat::TextComponent> popupCustomMessage;
    // The Continue and Exit buttons of the three prompts, the Download
    // buttons' size fields of the two connection prompts.
    std::array<Plat::Ref<Caelix::UI::UIButton>, 3> buttonsContinue;
    std::array<Plat::Ref<Caelix::UI::UIButton>, 3> buttonsExit;
    std::array<Plat::Ref<Plat::TextComponent>, 2> buttonDownloadSizeFields;

    // Run-time state.
    LoadingPhase loadingPhase = LoadingPhase::Pending;
    float phaseTime = -1.0f;
    std::int64_t phaseFrame = -1;
    std::int64_t creationFrame = -1;
    std::shared_ptr<Plat::SceneManager::LoadOperation> sceneLoad;
    std::shared_ptr<Plat::SceneManager::LoadOperation> sceneRestart;
    float loadedPercent = 0.0f;
    float loadedPercentAssets = 0.0f;
    float loadedPercentScene = 0.0f;
    std::unique_ptr<Brisko::AssetBundlesQueue> briskoBodyBundlesQueue;
    std::unique_ptr<Brisko::AssetBundlesQueue> briskoBundlesQueue;
    std::unique_ptr<Brisko::TexturesQueue> briskoTexturesQueue;
    Network allowedNetwork = Network::Wifi;
    bool allowContinueOnConnectionPrompt = true;
    bool skipDownloading = false;
    float progressChecker_Time = -1.0f;
    float progressChecker_Percent = -1.0f;
    std::string queueName;
    std::string statusText;
    std::string customErrorText;

    // The download gate of both content caches.
    bool OnLoadPrompt();
    void OnLoadErrorBundle(Brisko::CacheItem<Brisko::PackagePtr>& item);
    void OnLoadErrorTexture(Brisko::CacheItem<Caelix::ContentTexturePtr>& item);

    void ButtonActionDownloadAnyway();
    void ButtonActionContinue();
    void ButtonActionExitApp();
    void ButtonActionRestart();
    void ButtonAction_LocationRequestConfirm();
    void ButtonAction_LocationRequestFailedConfirm();

    void ShowCustomError(std::string_view message);
    void ShowPopup(Popup popup);
    void HidePopup();
    bool popupShown() const;
    Popup popupActive() const;

    void IncreaseLoadingPhase();
    void GotoLoadingPhase(LoadingPhase phase);
    // The stall rule: false once the value has not changed for 20 s.
    bool ProgressCheckerCheck(float percent, std::string_view name);
    void ProgressCheckerClear();
    // Fills the download panel from a queue; its progress 0..1.
    float ShowDownloadingPanel(Brisko::AssetBundlesQueue& queue);
    float ShowDownloadingPanel(Brisko::TexturesQueue& queue);
    void UpdateStatusText(std::string_view subText = {});
    // The Download buttons' size fields: megabytes rounded up.
    void ShowDownloadSize(float megabytes);
    // One phase step (several phases may pass).
    void UpdateLoading();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void ApplySiteBases();
    void Log(std::string_view text) const;
    void AddHooks();
    void RemoveHooks();
    bool StepInitializing();
    bool StepLoadingData();
    bool StepDownloadingBodyBundles();
    bool StepLoadingAssets();
    bool StepLoadingScene();
    void StepFinishing();
    bool sceneLoadUnderWay() const;
    bool hooked_ = false;
    float backgroundAlpha_ = 0.0f;
    bool assetsStarted_ = false;
    bool locationStarted_ = false;
    int stepDepth_ = 0;
};

}  // namespace Caelix
