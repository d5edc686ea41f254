#pragma once

#include "engine/base/Metrics.h"

namespace Caelix {

// An acceleration in metres per second squared (exponent 0).
class Metrics::Acceleration : public Metrics {
public:
    Acceleration() = default;
    explicit Acceleration(float size) : Metrics(size, 0) {}
};

}  // namespace Caelix
