/*
 * Runs a queue of texture storage jobs on one thread with its own shared EGL context. Submit puts
 * a job in jobs_ and its name in pending_; Run takes jobs in order and removes the name once GL
 * has finished, which is what Ready and Wait look at. One mutex guards the queue, the names and
 * the flags; wake_ signals the worker, done_ those who wait for it.
 */
#include "platform/gfx/gl/GlStorageWorker.h"

#include "platform/core/Log.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace Plat {

// Checks everything the shared context needs, creates it on the calling thread, then blocks until
// the new thread reports whether it could make it current. Each failure gives null.
std::unique_ptr<GlStorageWorker> GlStorageWorker::Start()
{
    if (!epoxy_has_egl()) return nullptr;
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext current = eglGetCurrentContext();
    if (display == EGL_NO_DISPLAY || current == EGL_NO_CONTEXT) return nullptr;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) return nullptr;
    // eglCreateContext makes a context for the API bound on the calling thread, so that must be
    // desktop OpenGL.
    if (eglQueryAPI() != EGL_OPENGL_API) return nullptr;
    // The device's own configuration (none when it was made without one).
    EGLint configId = 0;
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (eglQueryContext(display, current, EGL_CONFIG_ID, &configId) && configId > 0) {
        const EGLint attributes[] = {EGL_CONFIG_ID, configId, EGL_NONE};
        EGLint count = 0;
        if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) config = EGL_NO_CONFIG_KHR;
    }
    // Without a configuration, a context can be created only where the driver has this extension.
    if (config == EGL_NO_CONFIG_KHR && !epoxy_has_egl_extension(display, "EGL_KHR_no_config_context")) return nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLContext shared = eglCreateContext(display, config, current, contextAttributes);
    if (shared == EGL_NO_CONTEXT) {
        Log::Info("[GL] No shared context for texture storage (0x{:x}); storage is made on the main thread",
                  eglGetError());
        return nullptr;
    }
    std::unique_ptr<GlStorageWorker> w(new GlStorageWorker());
    w->display_ = display;
    w->shared_ = shared;
    // Started only after display_ and shared_ are set, because Run reads both without the lock.
    w->thread_ = std::thread([p = w.get()] { p->Run(); });
    bool working = false;
    {
        std::unique_lock lock(w->mutex_);
        w->done_.wait(lock, [&] { return w->started_ || w->failed_; });
        working = w->started_;
    }
    if (!working) {
        Log::Info("[GL] The texture storage thread's context could not be made current; storage is made on the "
                  "main thread");
        return nullptr;  // the destructor joins the thread and destroys the context
    }
    Log::Info("[GL] Texture storage is made on a thread of its own (shared EGL context)");
    return w;
}

// Blocks until the queued jobs are done, since Run leaves its loop only when the queue is empty:
// with three jobs waiting, all three are made first. The context is destroyed after the join, when
// no thread uses it.
GlStorageWorker::~GlStorageWorker()
{
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (shared_) eglDestroyContext(static_cast<EGLDisplay>(display_), static_cast<EGLContext>(shared_));
}

// Name and job go in under one lock, so Ready cannot report the texture before its job has run.
// Submit a name once at a time: pending_ is a set, and the first of two jobs to finish would clear
// it for both.
void GlStorageWorker::Submit(const Job& job)
{
    {
        std::lock_guard lock(mutex_);
        pending_.insert(job.name);
        jobs_.push_back(job);
    }
    wake_.notify_one();
}

bool GlStorageWorker::Ready(std::uint32_t name)
{
    std::lock_guard lock(mutex_);
    return pending_.count(name) == 0;
}

// Returns at once for a name that is not pending, including one never submitted.
void GlStorageWorker::Wait(std::uint32_t name)
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_.count(name) == 0; });
}

// The thread's body: makes the shared context current, reports the outcome to Start, then serves
// jobs until told to stop.
void GlStorageWorker::Run()
{
    const EGLDisplay display = static_cast<EGLDisplay>(display_);
    // The bound API is a per-thread setting in EGL, so it is bound again here.
    const bool current = eglBindAPI(EGL_OPENGL_API) &&
                         eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(shared_));
    {
        std::lock_guard lock(mutex_);
        (current ? started_ : failed_) = true;
    }
    done_.notify_all();
    if (!current) {
        eglReleaseThread();
        return;
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping with nothing left to make
        const Job job = jobs_.front();
        jobs_.pop_front();
        // The GL work runs unlocked, on a copy of the job, so Submit and Ready don't stall the
        // device's thread while storage is made.
        lock.unlock();
        glBindTexture(GL_TEXTURE_2D, job.name);
        glTexStorage2D(GL_TEXTURE_2D, job.levels, job.internalFormat, job.width, job.height);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Complete before the device's context uses it (it binds the texture
        // again for every band, which makes the storage visible there).
        glFinish();
        lock.lock();
        pending_.erase(job.name);
        // Wakes all waiters, as each may be waiting for a different name.
        done_.notify_all();
    }
    lock.unlock();
    // Lets go of the context, so that the destructor's eglDestroyContext can free it at once.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglReleaseThread();
}

}  // namespace Plat
