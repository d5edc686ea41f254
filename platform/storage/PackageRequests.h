#pragma once
// Asynchronous opening and loading of content packages. Each request runs
// on its own worker thread (file read and archive checks, or reading and
// decoding every asset, spread over a few threads); the main thread polls
// isDone() once per frame and then takes the result, so results are handed
// over to the main thread and never touched by the worker afterwards.
// Dropping a request that still runs stops it at the next asset and waits
// for its worker.

#include "platform/core/AsyncOperation.h"
#include "platform/storage/ContentPackage.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace Plat {

class PackageOpenRequest : public AsyncOperation {
public:
    static std::shared_ptr<PackageOpenRequest> Start(std::filesystem::path path);
    ~PackageOpenRequest() override;

    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    float progress() const override { return isDone() ? 1.0f : 0.0f; }
    // The open package, or null when it was refused; valid once done.
    std::shared_ptr<ContentPackage> package() const { return isDone() ? package_ : nullptr; }
    // Blocks until done (tools, tests, benchmarks).
    void Wait();

private:
    std::shared_ptr<ContentPackage> package_;
    std::atomic<bool> done_{false};
    std::thread worker_;
};

class PackageLoadAllRequest : public AsyncOperation {
public:
    // Threads used to decode one package's assets at most.
    static constexpr unsigned MaxDecodeThreads = 6;

    // prepare (when given) runs on the loading threads on each asset loaded.
    static std::shared_ptr<PackageLoadAllRequest> Start(std::shared_ptr<const ContentPackage> package,
                                                        std::function<void(PackageAsset&)> prepare = {});
    ~PackageLoadAllRequest() override;

    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    float progress() const override;
    // Every asset in manifest order; an asset that failed to load is left
    // out (logged). Valid once done.
    const std::vector<PackageAsset>& assets() const { return assets_; }
    std::vector<PackageAsset> TakeAssets() { return isDone() ? std::move(assets_) : std::vector<PackageAsset>{}; }
    // Assets that could not be read or decoded.
    std::size_t failedCount() const { return isDone() ? failed_ : 0; }
    void Wait();

private:
    std::shared_ptr<const ContentPackage> package_;
    std::vector<PackageAsset> assets_;
    std::size_t failed_ = 0;
    std::size_t total_ = 0;
    std::atomic<std::size_t> finished_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace Plat
