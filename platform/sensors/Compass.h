#pragma once

#include "platform/math/Vector3.h"

#include <optional>

namespace Plat {

// One compass reading: headings in degrees from north, clockwise, in
// [0, 360); accuracy in degrees; raw field in microtesla on the device axes;
// timestamp in seconds since 1970-01-01 UTC.
struct CompassReading {
    float magneticHeading = 0.0f;
    float trueHeading = 0.0f;
    float headingAccuracy = 0.0f;
    Vector3 rawVector;
    double timestamp = 0.0;
};

// The device compass. The desktop has none: supported() is false and every
// reading is zero. A test injects a reading; it is reported while enabled.
class Compass {
public:
    static Compass& Main();

    bool enabled = false;

    bool supported() const { return injected_.has_value(); }
    // The injected reading while enabled, else zeros.
    CompassReading reading() const { return enabled && injected_ ? *injected_ : CompassReading{}; }
    float magneticHeading() const { return reading().magneticHeading; }
    float trueHeading() const { return reading().trueHeading; }
    float headingAccuracy() const { return reading().headingAccuracy; }
    Vector3 rawVector() const { return reading().rawVector; }
    double timestamp() const { return reading().timestamp; }

    void Inject(std::optional<CompassReading> reading) { injected_ = reading; }
    // No reading, disabled (test host).
    void Reset()
    {
        injected_.reset();
        enabled = false;
    }

private:
    std::optional<CompassReading> injected_;
};

}  // namespace Plat
