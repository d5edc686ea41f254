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
    bool asked = requested_ || Time::unscaledTimeAsDouble() < until_;
    requested_ = false;
    if (!owner_) return true;
    for (int i = 0; !asked && i < MaxProbes && probes_[i]; ++i) asked = probes_[i]();
    return asked;
}

void Redraw::Reset()
{
    owner_ = nullptr;
    requested_ = false;
    until_ = -1.0;
}

}  // namespace Plat
