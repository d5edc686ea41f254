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

bool Redraw::Take()
{
    const bool asked = requested_ || Time::unscaledTimeAsDouble() < until_;
    requested_ = false;
    return !owner_ || asked;
}

void Redraw::Reset()
{
    owner_ = nullptr;
    requested_ = false;
    until_ = -1.0;
}

}  // namespace Plat
