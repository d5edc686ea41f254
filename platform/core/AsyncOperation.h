#pragma once
// Plat::AsyncOperation: something that finishes on a later frame (a web
// request, a scene load). Routines await it with `co_await op` on a
// std::shared_ptr to it; the routine pass polls isDone() once per frame.
// Implementations set their state on the main thread (workers hand results
// over there first).

#include <memory>

namespace Plat {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    // 0 to 1.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

// An operation finished by whoever holds it: Complete() marks it done.
class AsyncFlag : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    float progress() const override { return done_ ? 1.0f : progress_; }
    void SetProgress(float p) { progress_ = (p >= 0.0f && p <= 1.0f) ? p : progress_; }
    void Complete() { done_ = true; }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

}  // namespace Plat
