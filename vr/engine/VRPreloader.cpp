/*
 * Drives the start-up of the stereo scene as a small state machine and holds the analytics
 * wrappers beside it. Start lays out the bar and the error panel, then LateUpdate moves step
 * forward from None through the package preload and the scene load to Loaded. The nested component
 * owns the package queue, and the preloader asks it each frame for completion and progress and
 * turns the answer into one bar value. A step can end in the frame it began, so LateUpdate may
 * pass through several in one call. The wrappers share no state with the preloader: each keeps its
 * own readiness check, which is polled when an event is logged.
 */
#include "vr/engine/VRPreloader.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/text/TextComponent.h"
#include "startup/StartErrorPanel.h"
#include "ui/LoaderBar.h"
#include "ui/base/UIKit.h"

#include <algorithm>

namespace CaelixVR {

namespace {

// The package services exist once their templates are known (the program
// registers them; a bare test may not).
BundleLoader* Packages()
{
    return Plat::TemplateRegistry::Global().Has(BundleLoader::singletonTemplate) ? BundleLoader::Instance() : nullptr;
}

BodyBundleLoader* BodyPackages()
{
    return Plat::TemplateRegistry::Global().Has(BodyBundleLoader::singletonTemplate) ? BodyBundleLoader::Instance()
                                                                                      : nullptr;
}

void SetQueueMode(BundleLoader::LoadQueueManage mode)
{
    if (BundleLoader* loader = Packages()) loader->loadQueueManage = mode;
}

}  // namespace

using Assets = CaelixVR_Preloader::CaelixVR_AssetsPreloader;

// Keeps the first appearance of each name and skips empty ones, so "mars", "", "moon", "mars"
// gives "mars", "moon". The name "earth" gets no special treatment: if the list has it, it is
// queued here as well as by Load's own line for it.
std::vector<std::string> Assets::PreloadNames(const std::vector<BodyBundleLoader::BodyBundleSource>& sources)
{
    std::vector<std::string> names;
    for (const BodyBundleLoader::BodyBundleSource& s : sources) {
        if (s.baseName.empty()) continue;
        if (std::find(names.begin(), names.end(), s.baseName) == names.end()) names.push_back(s.baseName);
    }
    return names;
}

void Assets::Load()
{
    // The flag is set before anything can return, so a second call never builds a second queue
    // over one that is running.
    if (loadStarted) return;
    loadStarted = true;
    BodyBundleLoader* bodies = BodyPackages();
    // Without the package service bodiesQueue stays null, which loadFinished reads as finished, so
    // the start-up goes straight on to the scene.
    if (!bodies) return;
    bodiesQueue = std::make_unique<BodyBundleLoader::BodyBundleQueueManual>("preload", nullptr);
    BodyBundleLoader::BodyBundleQueueManual* queue = bodiesQueue.get();
    // The callback is stored in the queue it points to, so the raw pointer cannot outlive its
    // target.
    queue->onLoad = [queue] { queue->ClearOnLoad(); };
    for (const std::string& name : PreloadNames(bodies->bundleSources)) queue->Add(name, PreloadResolution);
    queue->Add("earth", EarthResolution);
    queue->Load();
}

// True also before Load has run, because a missing queue counts as finished. Callers must
// therefore call Load first, as LateUpdate does.
bool Assets::loadFinished() const { return !bodiesQueue || bodiesQueue->IsFinished(); }

// Progress weighted by size, with the queue as the single entry. At 0.5 of a total of 40 the sum
// is 20 / 40 = 0.5. While the queue has no loaders both values stay 0, and the zero size selects
// the plain mean, 0 / 1 = 0, which avoids dividing by zero.
float Assets::GetProgress()
{
    if (loadFinished()) return 1.0f;
    bundleSizes.assign(1, 0.0f);
    bundleProgress.assign(1, 0.0f);
    if (bodiesQueue->HasLoaders()) {
        float total = 0.0f, loaded = 0.0f;
        bundleProgress[0] = bodiesQueue->GetProgress(total, loaded);
        bundleSizes[0] = total;
    }
    float weighted = 0.0f, sizes = 0.0f, plain = 0.0f;
    bool anyZero = false;
    for (std::size_t i = 0; i < bundleSizes.size(); ++i) {
        weighted += bundleProgress[i] * bundleSizes[i];
        sizes += bundleSizes[i];
        plain += bundleProgress[i];
        if (bundleSizes[i] == 0.0f) anyZero = true;
    }
    if (anyZero || sizes <= 0.0f) return plain / static_cast<float>(bundleSizes.size());
    return weighted / sizes;
}

void Assets::Update() { CheckFailed(); }

void Assets::CheckFailed()
{
    // Two failures are tolerated and the third drops the queue. From then on loadFinished returns
    // true and GetProgress returns 1, so the scene load follows as after a complete preload.
    if (bodiesQueue && bodiesQueue->GetFailedCount() > MaxFailed) {
        Plat::Log::Error("Body Bundles not able to preload -> skipping");
        bodiesQueue->Clear();
        bodiesQueue.reset();
    }
}

// With the assets at 1 and the scene at 0.45, this gives 0.5 + (0.45 / 0.9) x 0.5 = 0.75. The
// clamp keeps a progress above 0.9 from pushing the bar past 1.
float CaelixVR_Preloader::BarPercent(Step s, float assets, float sceneProgress)
{
    if (s == Step::Loaded) return 1.0f;
    const float scene = s == Step::LoadingScene ? std::clamp(sceneProgress / HeldProgress, 0.0f, 1.0f) * 0.5f : 0.0f;
    return assets * 0.5f + scene;
}

void CaelixVR_Preloader::Describe(Plat::FieldList& f)
{
    f.Add("sceneName", &CaelixVR_Preloader::sceneName);
    f.Add("loaderBar", &CaelixVR_Preloader::loaderBar);
    f.Add("loadOnStart", &CaelixVR_Preloader::loadOnStart);
}

LoaderBar* CaelixVR_Preloader::BuildBar(Plat::RectTransform& root)
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* track = Kit::Panel(root, "LoaderBar", Plat::Color(1.0f, 1.0f, 1.0f, 0.0f));
    Kit::Place(track, Kit::Anchor::Bottom, {0.0f, 140.0f}, {720.0f, 14.0f});
    auto* row = track->sceneObject().AddComponent<Plat::HorizontalLayoutGroup>();
    row->childControlWidth(true);
    row->childControlHeight(true);
    row->childForceExpandWidth(false);
    row->childForceExpandHeight(true);
    // Widths come from the layout group: a part with flexible 0 keeps its minimum, and Pending,
    // the one part with flexible 1, takes what is left of the track.
    auto part = [&](const char* name, Plat::Color color, float flexible, float minimum) {
        Plat::RectTransform* r = Kit::Panel(*track, name, color);
        Plat::LayoutElement* e = r->sceneObject().AddComponent<Plat::LayoutElement>();
        e->flexibleWidth(flexible);
        e->minWidth(minimum);
        r->sceneObject().AddComponent<Plat::CanvasGroup>();
        return &r->sceneObject();
    };
    Plat::SceneObject* done = part("Done", Kit::Accent, 0.0f, 0.0f);
    Plat::SceneObject* marker = part("Act", Plat::Color(1.0f, 1.0f, 1.0f, 0.9f), 0.0f, 14.0f);
    Plat::SceneObject* pending = part("Pending", Kit::PanelColor, 1.0f, 0.0f);
    Plat::RectTransform* label = Kit::Panel(*track, "Percent", Plat::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The label is a child of the row but no part of it. Without this flag the layout group would
    // give it a slot beside the three parts.
    label->sceneObject().AddComponent<Plat::LayoutElement>()->ignoreLayout(true);
    Kit::Place(label, Kit::Anchor::Top, {0.0f, -22.0f}, {200.0f, 30.0f});
    Plat::TextComponent* percent = label->sceneObject().AddComponent<Plat::TextComponent>();
    percent->fontSize(20.0f);
    percent->color(Plat::Color(1.0f, 1.0f, 1.0f, 0.8f));
    percent->alignment(Plat::TextAlignment::Center);
    LoaderBar* bar = track->sceneObject().AddComponent<LoaderBar>();
    bar->part0Done = done;
    bar->part1Act = marker;
    bar->part2Pending = pending;
    bar->topicPercent = percent;
    return bar;
}

void CaelixVR_Preloader::SetBar(float value, bool eased)
{
    // Stored even when there is no bar, so barTarget() still reports the progress.
    barTarget_ = value;
    if (LoaderBar* bar = loaderBar.get()) bar->SetPercent(value, eased);
}

void CaelixVR_Preloader::Start()
{
    Plat::RectTransform* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // A bar assigned in the scene is kept; one is built only when the reference is empty.
    if (!loaderBar) loaderBar = BuildBar(*root);
    if (!errorPanel) {
        errorPanel = Caelix::PreloaderAddons::StartErrorPanel::Build(*root);
        // Try again reads the main scene anew.
        errorPanel->onRetry = [this] {
            error_.clear();
            if (LoaderBar* bar = loaderBar.get()) bar->enableAutoIncrement = true;
            StartSceneLoad();
        };
    }
    SetBar(0.0f, false);
    if (LoaderBar* bar = loaderBar.get()) bar->enableAutoIncrement = true;
    Plat::Log::Info("CaelixVR_Preloader: start, main scene [{}]", sceneName);
}

void CaelixVR_Preloader::StartSceneLoad()
{
    // Also the retry path: step is already LoadingScene then, and replacing sceneAO gives
    // LateUpdate a new operation to watch.
    step = Step::LoadingScene;
    sceneAO = Plat::SceneManager::LoadSceneAsync(sceneName, false);
    Plat::Log::Info("CaelixVR_Preloader: loading scene [{}]", sceneName);
}

void CaelixVR_Preloader::LateUpdate()
{
    // loadOnStart is read every frame, so setting it later starts the sequence at that moment.
    if (!loadOnStart || step == Step::Loaded) return;
    float assets = 0.0f;
    if (step == Step::None) {
        step = Step::LoadingAssets;
        // Written straight to the shared loader without saving the earlier mode. The Loaded branch
        // sets a fixed mode afterwards, so a mode chosen elsewhere before this point is not
        // restored.
        SetQueueMode(BundleLoader::LoadQueueManage::LoadNewOnFrame);
        assetPreloader = sceneObject().AddComponent<CaelixVR_AssetsPreloader>();
        assetPreloader->Load();
    }
    if (step == Step::LoadingAssets) {
        CaelixVR_AssetsPreloader* a = assetPreloader.get();
        // Failures of this frame's loads count before the queue is seen finished.
        if (a) a->CheckFailed();
        if (!a || a->loadFinished()) {
            StartSceneLoad();
        } else {
            assets = a->GetProgress();
        }
    }
    float sceneProgress = 0.0f;
    if (step == Step::LoadingScene) {
        assets = 1.0f;
        Plat::SceneManager::LoadOperation* op = sceneAO.get();
        // Checked ahead of completion. error_ doubles as the "already reported" mark, and the
        // return leaves the bar at its last target until a retry clears the error.
        if (op && op->failed()) {
            // A main scene that cannot be read: the start-up stops there.
            if (error_.empty()) {
                error_ = "Loading Error: Scene [" + sceneName + "] could not be loaded";
                Plat::Log::Error("CaelixVR_Preloader: {}", error_);
                if (LoaderBar* bar = loaderBar.get()) bar->enableAutoIncrement = false;
                if (Caelix::PreloaderAddons::StartErrorPanel* panel = errorPanel.get()) panel->Show(error_);
            }
            return;
        }
        if (!op || op->isDone() || op->progress() >= HeldProgress) {
            // Setting the step first makes the SetBar call below send 1.0; the next frame returns
            // at the top, so that is the last update of the bar.
            step = Step::Loaded;
            SetQueueMode(BundleLoader::LoadQueueManage::LoadNewOnFinishPrevious);
            if (op) op->allowSceneActivation = true;
            Plat::Log::Info("CaelixVR_Preloader: scene [{}] ready", sceneName);
        } else {
            sceneProgress = op->progress();
        }
    }
    SetBar(BarPercent(step, assets, sceneProgress), true);
}

}  // namespace CaelixVR

namespace Caelix::VR {

void VRFirebase::Init()
{
    if (initDone) return;
    initDone = true;
    check_ = Plat::Analytics::CheckDependencies();
}

bool VRFirebase::Ready()
{
    // Success is latched, so the state is no longer read once it is Available. Before Init there
    // is no check and the answer is false.
    if (firebaseReady || !check_) return firebaseReady;
    const Plat::Analytics::DependencyStatus status = check_->load();
    if (status == Plat::Analytics::DependencyStatus::Available) {
        firebaseReady = true;
    } else if (status != Plat::Analytics::DependencyStatus::Pending && !failureLogged_) {
        failureLogged_ = true;
        // The result, then why: a data folder that takes no file is no fault
        // of the analytics service.
        const std::string why = Plat::Analytics::UnavailableReason();
        Plat::Log::Error(
            "Could not resolve all Firebase dependencies: " + std::string(Plat::Analytics::StatusName(status)) +
            (why.empty() ? std::string() : " (" + why + "; no analytics are kept)"));
    }
    return firebaseReady;
}

void VRFirebase::FirebaseLogEvent(std::string_view name)
{
    // Traced before the readiness test, so the log also shows events that are then dropped.
    if (traceLogs) Plat::Log::Info("____FirebaseAnalytics.LogEvent(name[" + std::string(name) + "])");
    // Starts the check if the preloader phase has not done so; later calls return at once.
    Init();
    if (Ready()) Plat::Analytics::LogEvent(name);
}

void VRFirebase::FirebaseLogEvent(std::string_view name, std::string_view parameterName, std::string_view value)
{
    if (traceLogs)
        Plat::Log::Info("____FirebaseAnalytics.LogEvent(name[" + std::string(name) + "], parameterName[" +
                        std::string(parameterName) + "], parameterValue[" + std::string(value) + "])");
    Init();
    if (Ready()) Plat::Analytics::LogEvent(name, parameterName, value);
}

SkyvaneVRFirebase& SkyvaneVRFirebase::Instance()
{
    // Built on the first call and kept until the program ends. Its flags are separate from those
    // of the other edition's instance, so each one runs its own check.
    static SkyvaneVRFirebase instance;
    return instance;
}

}  // namespace Caelix::VR

namespace Caelix::VRRingfall {

VRRingfallFirebase& VRRingfallFirebase::Instance()
{
    static VRRingfallFirebase instance;
    return instance;
}

}  // namespace Caelix::VRRingfall
