#pragma once

#include "platform/math/Vector3.h"

#include <optional>

namespace Plat {

// The device accelerometer: acceleration in g on the device axes. The
// desktop has none: supported() is false and the acceleration is zero. A
// test injects a value.
class Accelerometer {
public:
    static Accelerometer& Main();

    bool supported() const { return injected_.has_value(); }
    Vector3 acceleration() const { return injected_.value_or(Vector3{}); }

    void Inject(std::optional<Vector3> acceleration) { injected_ = acceleration; }
    void Reset() { injected_.reset(); }

private:
    std::optional<Vector3> injected_;
};

}  // namespace Plat
