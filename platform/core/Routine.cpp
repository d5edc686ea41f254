/*
 * Runs coroutines in steps on behalf of components. A routine that suspends records in its promise
 * what it waits for and since which frame; ResumeAll polls those records and resumes the ones that
 * are ready. Entries sit in one vector that can grow while a routine runs, so code holds indices
 * across a resume. Ended entries are emptied in place and erased once no pass is active.
 */
#include "platform/core/Routine.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <cmath>
#include <limits>

namespace Plat {

namespace Detail {
std::int64_t RoutineFrame() { return Time::frameCount(); }
double RoutineTime() { return Time::timeAsDouble(); }
double RoutineRealTime() { return Time::realtimeSinceStartupAsDouble(); }
void SetWait(Routine::promise_type& p, Routine::Wait w)
{
    p.wait = w;
    p.waitFrame = Time::frameCount();
}
}  // namespace Detail

namespace {
// NaN and negative waits become 0, which still lasts until the next frame because Ready asks for a
// later one; an infinite wait does not end by time.
double SanitisedSeconds(float s)
{
    if (std::isnan(s) || s < 0.0f) return 0.0;
    if (std::isinf(s)) return std::numeric_limits<double>::infinity();
    return static_cast<double>(s);
}
// Absorbs rounding in the clock sums: a wait ending at 1.0 counts as over at 0.9999999999.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

void Routine::promise_type::unhandled_exception()
{
    // Not rethrown, so one failing routine does not unwind through resume() into the scheduler's
    // pass.
    failed = true;
    Log::Error("Routine ended by an exception");
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept
{
    Detail::SetWait(h.promise(), Routine::Wait::Seconds);
    h.promise().waitEnd = Time::timeAsDouble() + SanitisedSeconds(seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const noexcept
{
    Detail::SetWait(h.promise(), Routine::Wait::RealSeconds);
    h.promise().waitEnd = Time::realtimeSinceStartupAsDouble() + SanitisedSeconds(seconds);
}

// A routine that was stopped counts as done too, even if its current step is still executing.
bool RoutineHandle::done() const { return id_ == 0 || !RoutineScheduler::Global().IsRunning(id_); }

RoutineHandle StartRoutine(Component& owner, Routine routine)
{
    return RoutineScheduler::Global().Start(owner, std::move(routine));
}

void StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Global().Stop(handle.id()); }

void StopAllRoutines(Component& owner) { RoutineScheduler::Global().StopAll(owner); }

// ---- scheduler --------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Global()
{
    static RoutineScheduler* s = new RoutineScheduler();  // lives for the whole process
    return *s;
}

namespace {
// Follows the chain of child waits: if the root waits for A and A waits for B, B is the one to
// test and resume.
Routine::Handle Innermost(Routine::Handle h)
{
    while (h && h.promise().wait == Routine::Wait::Child && h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.valid()) return {};
    // The liveness test comes first, so a destroyed owner is not asked for its scene object.
    if (!owner.refBlock()->target || !owner.sceneObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object [{}] is inactive", owner.name());
        return {};
    }
    Entry e;
    e.id = ++lastId_;
    e.owner = &owner;
    // From here the scheduler owns the coroutine frame and must destroy it.
    e.root = routine.Release();
    entries_.push_back(std::move(e));
    // Copied before the first step, which may start further routines and raise lastId_.
    const std::uint64_t id = lastId_;
    // The first step runs inside Start. The raised depth keeps nested calls from compacting the
    // vector, which would shift the index in use.
    ++passDepth_;
    Advance(entries_.size() - 1);
    --passDepth_;
    if (passDepth_ == 0) Compact();
    return RoutineHandle(id);
}

bool RoutineScheduler::Ready(Routine::promise_type& p)
{
    // A timed or conditional wait lasts at least one frame, so a routine started during ResumeAll
    // that is then reached by the same pass does not take a second step there.
    const bool later = Time::frameCount() > p.waitFrame;
    switch (p.wait) {
    case Routine::Wait::None: return true;
    case Routine::Wait::NextFrame: return later;
    case Routine::Wait::Seconds: return later && Time::timeAsDouble() >= p.waitEnd - kTimeTolerance;
    case Routine::Wait::RealSeconds: return later && Time::realtimeSinceStartupAsDouble() >= p.waitEnd - kTimeTolerance;
    // A missing predicate or operation counts as fulfilled on the next frame.
    case Routine::Wait::Until: return later && (!p.predicate || p.predicate());
    case Routine::Wait::While: return later && (!p.predicate || !p.predicate());
    case Routine::Wait::Operation: return later && (!p.operation || p.operation->isDone());
    case Routine::Wait::Child: return false;
    }
    return true;
}

bool RoutineScheduler::Advance(std::size_t index)
{
    Routine::Handle h = Innermost(entries_[index].root);
    if (!h) return false;
    Routine::promise_type& p = h.promise();
    // The old wait is cleared before resuming, because the resumed code records its next one in
    // the same fields.
    p.wait = Routine::Wait::None;
    p.predicate = nullptr;
    p.operation.reset();
    // While this is set, Stop, StopAll and Clear only raise the stop flag; destroying a coroutine
    // that is executing is undefined behaviour. The flag is honoured after the resume below.
    entries_[index].running = true;
    h.resume();
    // The vector may have grown during the resume: index again.
    Entry& e = entries_[index];
    e.running = false;
    if (e.root.done() || e.stop) {
        e.root.destroy();
        e.root = {};
        return false;
    }
    return true;
}

void RoutineScheduler::ResumeAll()
{
    ++passDepth_;
    // The size is read anew each round, as resumed routines may append entries.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.root || e.running) continue;
        Component* owner = e.owner.get();
        // An inactive owner ends its routines instead of pausing them; activating it again does
        // not bring them back.
        if (e.stop || !owner || !owner->sceneObject().activeInHierarchy()) {
            e.root.destroy();
            e.root = {};
            continue;
        }
        Routine::Handle h = Innermost(e.root);
        if (Ready(h.promise())) Advance(i);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(std::uint64_t id)
{
    if (id == 0) return;
    for (Entry& e : entries_) {
        if (e.id != id || !e.root) continue;
        if (e.running) {
            e.stop = true;
        } else {
            e.root.destroy();
            e.root = {};
        }
    }
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    bool any = false;
    for (Entry& e : entries_) {
        // Compares the stored pointer, not get(), so a component whose references already read
        // null still finds its routines.
        if (!e.root || e.owner.raw() != &owner) continue;
        any = true;
        if (e.running) {
            e.stop = true;
        } else {
            e.root.destroy();
            e.root = {};
        }
    }
    if (any && passDepth_ == 0) Compact();
}

void RoutineScheduler::Clear()
{
    // The id counter is kept, so old handles do not match routines started later.
    for (Entry& e : entries_) {
        if (!e.root) continue;
        if (e.running) {
            e.stop = true;
        } else {
            e.root.destroy();
            e.root = {};
        }
    }
    if (passDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const
{
    for (const Entry& e : entries_)
        if (e.id == id) return e.root && !e.stop;
    return false;
}

std::size_t RoutineScheduler::count() const
{
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.root && !e.stop) ++n;
    return n;
}

void RoutineScheduler::Compact()
{
    // Keeps the remaining entries in starting order, which is also the order they are resumed in.
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

}  // namespace Plat
