/*
 * Works as a state machine polled once a frame: Start builds the bar and the error panel, LoadData
 * and LoadAssets start the asset preload, and LateUpdate waits for it, calls LoadScene and
 * releases the held scene once it is ready. `step` tells LateUpdate what to wait for, so the Load
 * methods set it first. A failed scene load leaves it at LoadingScene, and the panel's retry calls
 * LoadScene again without repeating the assets.
 */
#include "control/frontend/intro/ControlPreloader.h"

#include <algorithm>

#include "control/scene/GeoControl.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/PreloaderParts.h"
#include "startup/StartErrorPanel.h"
#include "startup/UIPreloaderBar.h"
#include "startup/base/BundleLoader.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"

namespace CaelixControl {

namespace {
void SetQueueMode(BundleLoader::LoadQueueManage mode)
{
    if (!Plat::TemplateRegistry::Global().Has(BundleLoader::singletonTemplate)) return;
    if (BundleLoader* loader = BundleLoader::Instance()) loader->loadQueueManage = mode;
}

// Null when no template is registered, which the default hooks in LoadAssets read as nothing to
// load: finished, with progress 1.
ControlSKV3AssetsPreloader* AssetsService()
{
    if (!Plat::TemplateRegistry::Global().Has(ControlSKV3AssetsPreloader::singletonTemplate)) return nullptr;
    return ControlSKV3AssetsPreloader::Instance();
}
}  // namespace

void ControlPreloader::Describe(Plat::FieldList& f)
{
    f.Add("sceneName", &ControlPreloader::sceneName);
    f.Add("loaderBar", &ControlPreloader::loaderBar);
    f.Add("loadOnStart", &ControlPreloader::loadOnStart);
}

void ControlPreloader::SetBar(float value, bool eased)
{
    barTarget_ = value;
    if (Caelix::PreloaderAddons::UIPreloaderBar* bar = loaderBar.get()) bar->SetPercent(value, eased);
}

void ControlPreloader::Start()
{
    step = Step::LoadingStart;
    Plat::RectTransform* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    if (!loaderBar) loaderBar = Caelix::PreloaderAddons::BuildLoaderBar(*root);
    if (!errorPanel) {
        errorPanel = Caelix::PreloaderAddons::StartErrorPanel::Build(*root);
        // Try again reads the main scene anew.
        errorPanel->onRetry = [this] {
            // Clearing the message lets LateUpdate report the next failure; left set, a second
            // failed load would go unreported.
            error_.clear();
            if (Caelix::PreloaderAddons::UIPreloaderBar* bar = loaderBar.get()) bar->pauseAutoIncement = false;
            LoadScene();
        };
    }
    SetBar(0.0f, false);
    if (Caelix::PreloaderAddons::UIPreloaderBar* bar = loaderBar.get()) bar->enableAutoIncement = true;
    Plat::Log::Info("ControlPreloader: start, main scene [{}]", sceneName);
    // With loadOnStart off, step stays at LoadingStart, which LateUpdate ignores, until LoadData
    // is called.
    if (loadOnStart) LoadData();
}

void ControlPreloader::LoadData()
{
    step = Step::LoadingData;
    LoadAssets();
}

void ControlPreloader::LoadAssets()
{
    step = Step::LoadingAssets;
    SetQueueMode(BundleLoader::LoadQueueManage::LoadNewOnFrame);
    // The three hooks are filled in together with preload as the marker: a caller that sets its
    // own preload keeps its own finished and progress. LateUpdate takes an empty finished as done
    // and an empty progress as 0.
    if (!assets.preload) {
        assets.preload = [] {
            if (ControlSKV3AssetsPreloader* a = AssetsService()) {
                Caelix::PreloaderAddons::HandAudioToAssetsPreloader(*a);
                a->Preload();
            }
        };
        assets.finished = [] {
            ControlSKV3AssetsPreloader* a = AssetsService();
            return !a || a->preloadFinished();
        };
        assets.progress = [] {
            ControlSKV3AssetsPreloader* a = AssetsService();
            return a ? a->GetProgress() : 1.0f;
        };
    }
    assets.preload();
}

void ControlPreloader::LoadScene()
{
    step = Step::LoadingScene;
    if (findLocation) {
        findLocation();
    } else if (Plat::TemplateRegistry::Global().Has(GeoLocationCheck::singletonTemplate)) {
        if (GeoLocationCheck* g = GeoLocationCheck::Instance()) g->Find();
    }
    // Activation is held back (false) until LateUpdate allows it; on a retry the new operation
    // replaces the failed one here.
    sceneAO = Plat::SceneManager::LoadSceneAsync(sceneName, false);
    Plat::Log::Info("ControlPreloader: loading scene [{}]", sceneName);
}

void ControlPreloader::Fail(std::string message)
{
    error_ = std::move(message);
    Plat::Log::Error("ControlPreloader: {}", error_);
    if (Caelix::PreloaderAddons::UIPreloaderBar* bar = loaderBar.get()) bar->pauseAutoIncement = true;
    if (Caelix::PreloaderAddons::StartErrorPanel* panel = errorPanel.get()) panel->Show(error_);
}

void ControlPreloader::LateUpdate()
{
    if (step == Step::LoadingAssets) {
        float progress = 0.0f;
        if (!assets.finished || assets.finished()) {
            LoadScene();
        } else {
            progress = assets.progress ? std::clamp(assets.progress(), 0.0f, 1.0f) : 0.0f;
        }
        // LoadScene has moved step on if the assets were done, and the scene is then polled in
        // this same frame. Otherwise the assets fill the first half of the bar: 0.6 of them shows
        // as 0.3.
        if (step == Step::LoadingAssets) {
            SetBar(0.5f * progress, true);
            return;
        }
    }
    if (step == Step::LoadingScene) {
        Plat::SceneManager::LoadOperation* op = sceneAO.get();
        if (!op) return;
        if (op->failed()) {
            // This branch is reached on every frame after a failure, so the stored message doubles
            // as the mark that it was already reported.
            if (error_.empty()) Fail("Loading Error: Scene [" + sceneName + "] could not be loaded");
            return;
        }
        const float p = op->progress();
        if (op->isDone() || p >= HeldProgress) {
            // Leaving LoadingScene makes the release below run only once.
            step = Step::Loaded;
            SetQueueMode(BundleLoader::LoadQueueManage::LoadNewOnFinishPrevious);
            op->allowSceneActivation = true;
            SetBar(1.0f, true);
            Plat::Log::Info("ControlPreloader: scene [{}] ready", sceneName);
        } else {
            // Scaled by HeldProgress so that a held scene counts as complete: a progress of 0.45
            // gives 0.5 + 0.5 * 0.5 = 0.75.
            SetBar(0.5f + 0.5f * std::min(1.0f, p / HeldProgress), true);
        }
    }
}

}  // namespace CaelixControl
