/*
 * Runs package opening and loading on worker threads and publishes the outcome through done_. The
 * worker fills plain members first and stores done_ with release last; isDone loads it with
 * acquire, so whoever sees true also sees the finished results. Destructors join the worker, which
 * keeps the raw self pointer valid for as long as the thread runs.
 */
#include "platform/storage/PackageRequests.h"

#include <algorithm>

namespace Plat {

std::shared_ptr<PackageOpenRequest> PackageOpenRequest::Start(std::filesystem::path path)
{
    auto r = std::make_shared<PackageOpenRequest>();
    // A shared_ptr captured here would keep the request alive until its own thread ended, and the
    // destructor could then run on that thread and try to join itself.
    PackageOpenRequest* self = r.get();
    self->worker_ = std::thread([self, path = std::move(path)] {
        self->package_ = ContentPackage::OpenFile(path);
        self->done_.store(true, std::memory_order_release);
    });
    return r;
}

PackageOpenRequest::~PackageOpenRequest()
{
    if (worker_.joinable()) worker_.join();
}

void PackageOpenRequest::Wait()
{
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<PackageLoadAllRequest> PackageLoadAllRequest::Start(std::shared_ptr<const ContentPackage> package,
                                                                    std::function<void(PackageAsset&)> prepare)
{
    auto r = std::make_shared<PackageLoadAllRequest>();
    PackageLoadAllRequest* self = r.get();
    self->package_ = std::move(package);
    // A null package counts as zero assets, so the workers never dereference it.
    self->total_ = self->package_ ? self->package_->assets().size() : 0;
    self->worker_ = std::thread([self, prepare = std::move(prepare)] {
        const std::size_t n = self->total_;
        std::vector<PackageAsset> slots(n);
        // One char per asset, not vector<bool>, whose packed bits would make threads write to the
        // same byte.
        std::vector<char> ok(n, 0);
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (;;) {
                // Each index goes to exactly one thread, so slots need no lock; their order also
                // keeps the results in manifest order however the threads finish.
                const std::size_t i = next.fetch_add(1);
                if (i >= n || self->cancel_.load(std::memory_order_relaxed)) return;
                ok[i] = self->package_->LoadAsset(i, slots[i]) ? 1 : 0;
                if (ok[i] && prepare) prepare(slots[i]);
                self->finished_.fetch_add(1, std::memory_order_relaxed);
            }
        };
        const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
        // Includes the worker itself, hence the loop from 1: with 8 hardware threads and 3 assets,
        // helpers is 3, two pool threads plus this one.
        const auto helpers = static_cast<unsigned>(std::min<std::size_t>({MaxDecodeThreads, hw, n}));
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < helpers; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
        for (std::size_t i = 0; i < n; ++i) {
            if (ok[i])
                self->assets_.push_back(std::move(slots[i]));
            else
                ++self->failed_;
        }
        self->done_.store(true, std::memory_order_release);
    });
    return r;
}

PackageLoadAllRequest::~PackageLoadAllRequest()
{
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

float PackageLoadAllRequest::progress() const
{
    if (isDone()) return 1.0f;
    if (total_ == 0) return 0.0f;
    // Failed assets count as finished too: 3 of 4 gives 0.75. This can reach 1 shortly before
    // isDone turns true, so it is no sign that the results are ready.
    return static_cast<float>(finished_.load(std::memory_order_relaxed)) / static_cast<float>(total_);
}

void PackageLoadAllRequest::Wait()
{
    if (worker_.joinable()) worker_.join();
}

}  // namespace Plat
