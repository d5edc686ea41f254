#pragma once
// Plat::Routine: a timed routine, written as a C++20 coroutine and owned by a
// component. The frame loop resumes routines once per frame, after Update and
// before LateUpdate.
//
//   Plat::Routine Fade(float seconds) {
//       co_await Plat::NextFrame{};                 // the next frame
//       co_await Plat::WaitSeconds{seconds};        // scaled frame time
//       co_await Plat::WaitSecondsRealtime{0.5f};   // unscaled time
//       co_await Plat::WaitUntil{[this] { return ready; }};
//       co_await Plat::WaitWhile{[this] { return busy; }};
//       co_await request;                           // std::shared_ptr<AsyncOperation-derived>
//       co_await Child();                           // a nested routine, run to its end
//   }
//   RoutineHandle h = StartRoutine(*this, Fade(1.0f));   // or Behaviour::StartRoutine
//
// StartRoutine runs the routine at once up to its first wait. A routine ends
// when it returns, when StopRoutine / StopAllRoutines is called, when its
// owner is destroyed, or when the owner's object stops being active in the
// hierarchy; an ended routine's frame (and its locals) is destroyed. Starting
// a routine on a component whose object is inactive logs an error and returns
// an empty handle. Waiting conditions are checked in the routine pass of later
// frames: WaitSeconds{s} resumes in the first frame whose scaled time has
// reached start + s (a tolerance of 1e-9 s absorbs the sum of frame steps);
// NaN or negative s waits one frame, infinity forever. WaitUntil / WaitWhile
// and operations that are already satisfied do not suspend.
// An exception escaping a routine is logged and ends it.

#include "platform/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Plat {

class Component;
class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait : std::uint8_t { None, NextFrame, Seconds, RealSeconds, Until, While, Operation, Child };

    struct promise_type {
        Wait wait = Wait::None;
        std::int64_t waitFrame = 0;  // frame in which the wait began
        double waitEnd = 0.0;        // for Seconds / RealSeconds
        std::function<bool()> predicate;
        std::shared_ptr<const AsyncOperation> operation;
        Handle child;   // nested routine being awaited
        Handle parent;  // set on a nested routine
        bool failed = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept
            {
                if (Handle p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type()
        {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await child` inside a routine: runs the child at once, then as part
    // of the awaiting routine until it returns.
    struct ChildAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle awaiting) noexcept
        {
            parent = awaiting;
            parent.promise().wait = Wait::Child;
            parent.promise().child = child;
            child.promise().parent = parent;
            return child;  // runs until its first wait, or back to us at its end
        }
        void await_resume() noexcept
        {
            if (!parent) return;
            // The child has ended (suspended at its final point): free it.
            parent.promise().child = {};
            parent.promise().wait = Wait::None;
            child.destroy();
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), {}}; }

private:
    Handle handle_;
};

namespace Detail {
std::int64_t RoutineFrame();
double RoutineTime();
double RoutineRealTime();
void SetWait(Routine::promise_type& p, Routine::Wait w);
}  // namespace Detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { Detail::SetWait(h.promise(), Routine::Wait::NextFrame); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h)
    {
        h.promise().predicate = std::move(predicate);
        Detail::SetWait(h.promise(), Routine::Wait::Until);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle h)
    {
        h.promise().predicate = std::move(predicate);
        Detail::SetWait(h.promise(), Routine::Wait::While);
    }
    void await_resume() const noexcept {}
};

// Awaits any operation; a null operation does not suspend.
struct WaitForOperation {
    std::shared_ptr<const AsyncOperation> operation;
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h)
    {
        h.promise().operation = std::move(operation);
        Detail::SetWait(h.promise(), Routine::Wait::Operation);
    }
    void await_resume() const noexcept {}
};

template <class T>
requires std::is_base_of_v<AsyncOperation, T> WaitForOperation operator co_await(const std::shared_ptr<T>& op)
{
    return WaitForOperation{op};
}

// A started routine. Empty when the start was refused. done() is true once
// it has ended for any reason.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    bool done() const;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    // `co_await handle` inside another routine waits for it to end.
    WaitUntil operator co_await() const
    {
        RoutineHandle self = *this;
        return WaitUntil{[self] { return self.done(); }};
    }

private:
    std::uint64_t id_ = 0;
};

RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(Component& owner);

}  // namespace Plat
