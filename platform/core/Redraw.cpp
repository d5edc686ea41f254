/*
 * Decides per frame whether to draw, from an immediate request, a span end and an arrival
 * deadline, with registered probes asked last. Requests made during the updates collect in shared
 * static fields until Take answers and clears them; the span in until_ runs out by the clock
 * instead.
 */
#include "platform/core/Redraw.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <cmath>

namespace Plat {

void Redraw::Claim(const void* owner) { owner_ = owner; }

void Redraw::Release(const void* owner)
{
    if (owner && owner_ == owner) owner_ = nullptr;
}

void Redraw::RequestFor(double seconds)
{
    requested_ = true;
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    const double until = Time::unscaledTimeAsDouble() + seconds;
    if (until > until_) until_ = until;
}

void Redraw::RequestWithin(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        requested_ = true;
        return;
    }
    const double now = Time::unscaledTimeAsDouble();
    const double due = now + seconds;
    // The earliest deadline wins, but the first arrival fixes the hold. At time 5.0, a wait of 0.1
    // sets due_ to 5.1 and held_ to 6.0; another at 5.05 changes neither.
    if (due_ < 0.0 || due < due_) due_ = due;
    if (held_ < 0.0) held_ = now + std::fmax(seconds, ArrivalHoldSeconds);
}

void Redraw::AddProbe(bool (*probe)())
{
    if (!probe) return;
    for (auto& slot : probes_) {
        if (slot == probe) return;
        if (!slot) {
            slot = probe;
            return;
        }
    }
    Log::Error("Redraw: no room for another probe");
}

bool Redraw::Take()
{
    const double now = Time::unscaledTimeAsDouble();
    // Arrivals during work in progress (a queue of loads) wait for its end,
    // or for their hold to run out.
    const bool arrived = due_ >= 0.0 && now >= due_ && (!keepStepping_ || now >= held_);
    bool asked = requested_ || now < until_ || arrived;
    requested_ = false;
    if (!owner_) {
        due_ = -1.0;
        held_ = -1.0;
        return true;
    }
    // Probes fill slots from the front, so the first empty one ends the list; none run once a draw
    // is certain.
    for (int i = 0; !asked && i < MaxProbes && probes_[i]; ++i) asked = probes_[i]();
    // A drawn frame shows every arrival so far.
    if (asked) {
        due_ = -1.0;
        held_ = -1.0;
    }
    return asked;
}

void Redraw::Reset()
{
    // Registered probes stay.
    owner_ = nullptr;
    requested_ = false;
    until_ = -1.0;
    due_ = -1.0;
    held_ = -1.0;
    keepStepping_ = false;
}

}  // namespace Plat
