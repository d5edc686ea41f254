#include "vr/engine/VRPreloader.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "ui/LoaderBar.h"

#include <algorithm>

namespace CaelixVR {

using Assets = CaelixVR_Preloader::CaelixVR_AssetsPreloader;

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
    if (loadStarted) return;
    loadStarted = true;
    BodyBundleLoader* bodies = BodyBundleLoader::Instance();
    if (!bodies) return;
    bodiesQueue = std::make_unique<BodyBundleLoader::BodyBundleQueueManual>("preload", nullptr);
    BodyBundleLoader::BodyBundleQueueManual* queue = bodiesQueue.get();
    queue->onLoad = [queue] { queue->ClearOnLoad(); };
    for (const std::string& name : PreloadNames(bodies->bundleSources)) queue->Add(name, PreloadResolution);
    queue->Add("earth", EarthResolution);
    queue->Load();
}

bool Assets::loadFinished() const { return !bodiesQueue || bodiesQueue->IsFinished(); }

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

void Assets::Update()
{
    if (bodiesQueue && bodiesQueue->GetFailedCount() > MaxFailed) {
        Plat::Log::Error("Body Bundles not able to preload -> skipping");
        bodiesQueue->Clear();
        bodiesQueue.reset();
    }
}

float CaelixVR_Preloader::BarPercent(Step s, float assets, float sceneProgress)
{
    if (s == Step::Loaded) return 1.0f;
    const float scene = s == Step::LoadingScene ? std::clamp(sceneProgress / 0.9f, 0.0f, 1.0f) * 0.5f : 0.0f;
    return assets * 0.5f + scene;
}

void CaelixVR_Preloader::Start()
{
    if (LoaderBar* bar = loaderBar.get()) {
        bar->SetPercent(0.0f, false);
        bar->enableAutoIncrement = true;
    }
}

void CaelixVR_Preloader::LateUpdate()
{
    if (!loadOnStart) return;
    float assets = 0.0f;
    if (step == Step::None) {
        step = Step::LoadingAssets;
        if (BundleLoader* loader = BundleLoader::Instance()) loader->loadQueueManage = BundleLoader::LoadQueueManage::LoadNewOnFrame;
        assetPreloader = sceneObject().AddComponent<CaelixVR_AssetsPreloader>();
        assetPreloader->Load();
    }
    if (step == Step::LoadingAssets) {
        CaelixVR_AssetsPreloader* a = assetPreloader.get();
        if (!a || a->loadFinished()) {
            step = Step::LoadingScene;
            sceneAO = Plat::SceneManager::LoadSceneAsync(sceneName, false);
        } else {
            assets = a->GetProgress();
        }
    }
    float sceneProgress = 0.0f;
    if (step == Step::LoadingScene) {
        assets = 1.0f;
        if (!sceneAO || sceneAO->isDone() || sceneAO->progress() >= 0.9f) {
            step = Step::Loaded;
            if (BundleLoader* loader = BundleLoader::Instance())
                loader->loadQueueManage = BundleLoader::LoadQueueManage::LoadNewOnFinishPrevious;
            if (sceneAO) sceneAO->allowSceneActivation = true;
        } else {
            sceneProgress = sceneAO->progress();
        }
    }
    if (LoaderBar* bar = loaderBar.get()) bar->SetPercent(BarPercent(step, assets, sceneProgress), true);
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
    if (firebaseReady || !check_) return firebaseReady;
    const Plat::Analytics::DependencyStatus status = check_->load();
    if (status == Plat::Analytics::DependencyStatus::Available) {
        firebaseReady = true;
    } else if (status != Plat::Analytics::DependencyStatus::Pending && !failureLogged_) {
        failureLogged_ = true;
        Plat::Log::Error("Could not resolve all Firebase dependencies: " +
                         std::string(Plat::Analytics::StatusName(status)));
    }
    return firebaseReady;
}

void VRFirebase::FirebaseLogEvent(std::string_view name)
{
    if (traceLogs) Plat::Log::Info("____FirebaseAnalytics.LogEvent(name[" + std::string(name) + "])");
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
