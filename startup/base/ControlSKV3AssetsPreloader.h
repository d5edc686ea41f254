#pragma once
// ControlSKV3AssetsPreloader: keeps the smallest texture package of every
// body loaded for the whole run, so a body's globe shows its low-resolution
// map in the first frame it is drawn while the package that fits the
// texture quality still loads. Preload (once) takes, in the order of the
// body-bundle registry, each base name that has a package on the device
// (not one to download) of at most the smallest quality resolution (128),
// and loads the best such package of each in the name of the resident
// caller "preload". Three or more failed packages give the queue up with the
// error "Body Bundles not able to preload -> skipping" (its packages
// released), and the start-up goes on without them. The program has no
// font or sound packages: the body queue is the whole preload.
// Single-instance service (template "ControlSKV3AssetsPreloader"), kept
// across scene loads. Main thread only.

#include "platform/core/Singleton.h"
#include "startup/base/BodyBundleLoader.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ControlSKV3AssetsPreloader : public Plat::Singleton<ControlSKV3AssetsPreloader> {
public:
    static constexpr const char* singletonTemplate = "ControlSKV3AssetsPreloader";
    // The smallest of the texture-quality resolutions.
    static constexpr int PreloadResolution = 128;

    // The sound service's load, as the start-up scene hands it over.
    struct ContentLoad {
        std::function<void()> start;
        std::function<bool()> hasContent;
        std::function<bool()> finished;
        // Progress 0..1 and the content's size.
        std::function<float(float& size)> progress;
        bool present() const { return start && hasContent && finished && progress; }
    };

    std::unique_ptr<BodyBundleLoader::BodyBundleQueueManual> bodiesQueuePreload;
    ContentLoad audio;
    bool _preloadStarted = false;
    std::vector<float> bundleSizes;
    std::vector<float> bundleProgress;

    // Starts the loads; only the first call does anything.
    void Preload();
    // Every preload has finished (true when there is nothing to load).
    bool preloadFinished() const;
    // Combined progress 0..1.
    float GetProgress();
    // The mean of the progress values, weighted by the sizes unless one is 0.
    static float CombinedProgress(const std::vector<float>& sizes, const std::vector<float>& progress);
    // The body queue's completion: its packages stay loaded under "preload".
    void OnBodiesQueueLoaded();
    // The base names Preload loads, from the registry's entries in order.
    static std::vector<std::string> PreloadBaseNames(const BodyBundleLoader& registry);

protected:
    void Update() override;
};
