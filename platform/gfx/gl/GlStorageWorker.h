#pragma once
// Plat::GlStorageWorker: makes the storage of textures that are sent over
// several frames on a thread of its own, in a GL context that shares its
// objects with the device's. A software renderer writes every byte of a new
// texture's storage when it is made (a 1024 px map with its mip levels is
// about 5.6 MB of fresh memory: several milliseconds), which would otherwise
// stall the frame that starts sending it.
//
// The device names the texture (its GL name) on its own thread; the worker
// binds it in its context, makes the storage and waits for its context to
// finish before reporting the texture ready. Ready is the only way a result
// reaches the device; a texture is destroyed only once its storage is made.
//
// Only EGL contexts are shared this way (the worker's context is current
// without a surface); Start gives null where the device's context is not
// EGL or the driver cannot share, and the device then makes storage itself.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace Plat {

class GlStorageWorker {
public:
    struct Job {
        std::uint32_t name = 0;  // the GL texture name
        int levels = 1;
        std::uint32_t internalFormat = 0;
        int width = 0;
        int height = 0;
    };

    // Call with the device's context current; null when none can be made.
    static std::unique_ptr<GlStorageWorker> Start();
    ~GlStorageWorker();
    GlStorageWorker(const GlStorageWorker&) = delete;
    GlStorageWorker& operator=(const GlStorageWorker&) = delete;

    void Submit(const Job& job);
    // Whether the storage of a submitted texture is made (and visible to the
    // device's context once it binds the texture again).
    bool Ready(std::uint32_t name);
    // Waits until the storage of a submitted texture is made.
    void Wait(std::uint32_t name);

private:
    GlStorageWorker() = default;
    void Run();

    void* display_ = nullptr;
    void* shared_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    std::unordered_set<std::uint32_t> pending_;
    bool stop_ = false;
    bool started_ = false;
    bool failed_ = false;
    std::thread thread_;
};

}  // namespace Plat
