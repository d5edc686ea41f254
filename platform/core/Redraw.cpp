#include "platform/core/Redraw.h"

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
    const double due = Time::unscaledTimeAsDouble() + seconds;
    if (due_ < 0.0 || due < due_) due_ = due;
}

bool Redraw::Take()
{
    const double now = Time::unscaledTimeAsDouble();
    const bool asked = requested_ || now < until_ || (due_ >= 0.0 && now >= due_);
    requested_ = false;
    const bool draw = !owner_ || asked;
    // A drawn frame shows every arrival so far.
    if (draw) due_ = -1.0;
    return draw;
}

void Redraw::Reset()
{
    owner_ = nullptr;
    requested_ = false;
    until_ = -1.0;
    due_ = -1.0;
    keepStepping_ = false;
}

}  // namespace Plat
