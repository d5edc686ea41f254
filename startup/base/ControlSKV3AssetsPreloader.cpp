#include "startup/base/ControlSKV3AssetsPreloader.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace {

bool IsLocal(BundleLoader::BundleSource::Source s)
{
    using Source = BundleLoader::BundleSource::Source;
    return s == Source::Default || s == Source::StreamingAssets || s == Source::PersistentData;
}

}  // namespace

std::vector<std::string> ControlSKV3AssetsPreloader::PreloadBaseNames(const BodyBundleLoader& registry)
{
    std::vector<std::string> names;
    for (const BodyBundleLoader::BodyBundleSource& s : registry.bundleSources) {
        if (s.baseName.empty() || !IsLocal(s.source) || s.resolution <= 0 || s.resolution > PreloadResolution) continue;
        if (std::find(names.begin(), names.end(), s.baseName) == names.end()) names.push_back(s.baseName);
    }
    return names;
}

void ControlSKV3AssetsPreloader::Preload()
{
    if (_preloadStarted) return;
    _preloadStarted = true;
    BodyBundleLoader* registry = BodyBundleLoader::Instance();
    if (!registry) return;
    const std::vector<std::string> names = PreloadBaseNames(*registry);
    if (names.empty()) return;
    bodiesQueuePreload = std::make_unique<BodyBundleLoader::BodyBundleQueueManual>(BundleLoader::Loader::PreloadID,
                                                                                   [this] { OnBodiesQueueLoaded(); });
    for (const std::string& name : names) bodiesQueuePreload->Add(name, PreloadResolution);
    bodiesQueuePreload->Load();
}

bool ControlSKV3AssetsPreloader::preloadFinished() const
{
    return !bodiesQueuePreload || bodiesQueuePreload->IsFinished();
}

float ControlSKV3AssetsPreloader::GetProgress()
{
    if (preloadFinished()) return 1.0f;
    bundleSizes.clear();
    bundleProgress.clear();
    if (bodiesQueuePreload && bodiesQueuePreload->HasLoaders()) {
        float total = 0.0f, loaded = 0.0f;
        bundleProgress.push_back(bodiesQueuePreload->GetProgress(total, loaded));
        bundleSizes.push_back(total);
    }
    if (bundleProgress.empty()) return 1.0f;
    const bool anyZero = std::any_of(bundleSizes.begin(), bundleSizes.end(), [](float s) { return s == 0.0f; });
    float sum = 0.0f, weights = 0.0f;
    for (std::size_t i = 0; i < bundleProgress.size(); ++i) {
        const float w = anyZero ? 1.0f : bundleSizes[i];
        sum += w * bundleProgress[i];
        weights += w;
    }
    return weights > 0.0f ? sum / weights : 1.0f;
}

void ControlSKV3AssetsPreloader::OnBodiesQueueLoaded()
{
    if (bodiesQueuePreload) bodiesQueuePreload->ClearOnLoad();
}

void ControlSKV3AssetsPreloader::Update()
{
    if (!bodiesQueuePreload || bodiesQueuePreload->GetFailedCount() <= 2) return;
    Plat::Log::Error("Body Bundles not able to preload -> skipping");
    bodiesQueuePreload->Clear();
    bodiesQueuePreload.reset();
}
