/*
 * Starts the body texture, font and sound loads and reports their joint state. Preload fills and
 * starts the body queue, asks the font updater for the current language and starts the audio load.
 * preloadFinished and GetProgress then read those three sources afresh on each call. Update drops
 * the body queue after too many failures, and from then on it counts in neither answer.
 */
#include "startup/base/ControlSKV3AssetsPreloader.h"

#include "platform/core/Log.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/services/Localization.h"
#include "startup/base/FontBundleLoader.h"

#include <algorithm>

namespace {

FontBundleLoader::AutoUpdater* Fonts()
{
    // Instance is reached only when the template is registered. A null result leaves fonts out of
    // loading, waiting and progress alike.
    if (!Plat::TemplateRegistry::Global().Has(FontBundleLoader::singletonTemplate)) return nullptr;
    FontBundleLoader* fonts = FontBundleLoader::Instance();
    return fonts ? fonts->autoUpdater() : nullptr;
}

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
        // With the limit at 128, resolutions 64 and 128 pass, while 0 and 256 are skipped.
        if (s.baseName.empty() || !IsLocal(s.source) || s.resolution <= 0 || s.resolution > PreloadResolution) continue;
        // The search keeps first-appearance order: entries A, B, A give A, B.
        if (std::find(names.begin(), names.end(), s.baseName) == names.end()) names.push_back(s.baseName);
    }
    return names;
}

void ControlSKV3AssetsPreloader::Preload()
{
    if (_preloadStarted) return;
    _preloadStarted = true;
    if (BodyBundleLoader* registry = BodyBundleLoader::Instance()) {
        const std::vector<std::string> names = PreloadBaseNames(*registry);
        if (!names.empty()) {
            bodiesQueuePreload = std::make_unique<BodyBundleLoader::BodyBundleQueueManual>(
                BundleLoader::Loader::PreloadID, [this] { OnBodiesQueueLoaded(); });
            for (const std::string& name : names) bodiesQueuePreload->Add(name, PreloadResolution);
            bodiesQueuePreload->Load();
        }
    }
    // The current language's package (none before a language is set); a
    // switch already under way (a language asked for at start) is kept.
    if (FontBundleLoader::AutoUpdater* fonts = Fonts();
        fonts && fonts->loadFinished() && !Plat::Localization::Instance().CurrentLanguage().empty())
        fonts->LoadCurrent();
    if (audio.present()) audio.start();
}

bool ControlSKV3AssetsPreloader::preloadFinished() const
{
    // A queue that was never made, or was dropped by Update, does not hold the start-up back.
    if (bodiesQueuePreload && !bodiesQueuePreload->IsFinished()) return false;
    if (FontBundleLoader::AutoUpdater* fonts = Fonts(); fonts && !fonts->loadFinished()) return false;
    if (audio.present() && audio.hasContent()) return audio.finished();
    return true;
}

float ControlSKV3AssetsPreloader::CombinedProgress(const std::vector<float>& sizes, const std::vector<float>& progress)
{
    // Nothing to measure, or lists that do not pair up, counts as complete.
    if (progress.empty() || sizes.size() != progress.size()) return 1.0f;
    const bool anyZero = std::any_of(sizes.begin(), sizes.end(), [](float s) { return s == 0.0f; });
    float sum = 0.0f, weights = 0.0f;
    for (std::size_t i = 0; i < progress.size(); ++i) {
        // One unknown size makes all weights equal. Progress 0.5 and 1 with sizes 30 and 10 gives
        // 25 / 40 = 0.625; with sizes 30 and 0 it gives 1.5 / 2 = 0.75.
        const float w = anyZero ? 1.0f : sizes[i];
        sum += w * progress[i];
        weights += w;
    }
    return weights != 0.0f ? std::clamp(sum / weights, 0.0f, 1.0f) : 1.0f;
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
    if (FontBundleLoader::AutoUpdater* fonts = Fonts(); fonts && fonts->hasBundle()) {
        float size = 0.0f;
        bundleProgress.push_back(fonts->GetProgress(size));
        // The updater reports -1 when it has no current package's loader; raised to 0, that
        // selects the equal weights in CombinedProgress.
        bundleSizes.push_back(std::max(size, 0.0f));
    }
    if (audio.present() && audio.hasContent()) {
        float size = 0.0f;
        bundleProgress.push_back(audio.progress(size));
        bundleSizes.push_back(std::max(size, 0.0f));
    }
    return CombinedProgress(bundleSizes, bundleProgress);
}

void ControlSKV3AssetsPreloader::OnBodiesQueueLoaded()
{
    if (bodiesQueuePreload) bodiesQueuePreload->ClearOnLoad();
}

void ControlSKV3AssetsPreloader::Update()
{
    // One or two failures are tolerated; the third gives up. Since _preloadStarted stays true, a
    // later Preload does not build the queue again.
    if (!bodiesQueuePreload || bodiesQueuePreload->GetFailedCount() <= 2) return;
    Plat::Log::Error("Body Bundles not able to preload -> skipping");
    bodiesQueuePreload->Clear();
    bodiesQueuePreload.reset();
}
