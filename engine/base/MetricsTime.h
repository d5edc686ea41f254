#pragma once

#include "engine/base/Metrics.h"

namespace Caelix {

// A duration: the magnitude in units of `type` (a year is 365.2422 days).
class Metrics::Time : public Metrics {
public:
    enum class MType : int { Seconds = 0, Minutes = 1, Hours = 2, Days = 3, Years = 4 };

    Time() = default;
    Time(float size, MType type_, int space) : Metrics(size, space), type(type_) {}

    MType type = MType::Seconds;

    // The duration in seconds (single precision); an unknown unit counts as
    // seconds.
    float GetSeconds() const;
    // The duration in the given unit; the own unit reads back exactly.
    float GetSize(MType unit) const;
    using Metrics::GetSize;
};

}  // namespace Caelix
