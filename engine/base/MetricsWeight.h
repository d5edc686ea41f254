#pragma once

#include "engine/base/Metrics.h"

namespace Caelix {

// A mass in kilograms (size x 10^space kg).
class Metrics::Weight : public Metrics {
public:
    Weight() = default;
    Weight(float size, int space) : Metrics(size, space) {}
};

}  // namespace Caelix
