#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <optional>

namespace Plat {

// One gyroscope reading: attitude as the device's rotation, rates in radians
// per second on the device axes, gravity and user acceleration in g.
struct GyroscopeReading {
    Quaternion attitude = Quaternion::identity;
    Vector3 rotationRate;
    Vector3 rotationRateUnbiased;
    Vector3 gravity;
    Vector3 userAcceleration;
};

// The device gyroscope. The desktop has none: supported() is false, the
// attitude is identity and every rate is zero. A test injects a reading; it
// is reported while enabled.
class Gyroscope {
public:
    static Gyroscope& Main();

    bool enabled = false;
    float updateInterval = 1.0f / 60.0f;  // seconds

    bool supported() const { return injected_.has_value(); }
    GyroscopeReading reading() const { return enabled && injected_ ? *injected_ : GyroscopeReading{}; }
    Quaternion attitude() const { return reading().attitude; }
    Vector3 rotationRate() const { return reading().rotationRate; }
    Vector3 rotationRateUnbiased() const { return reading().rotationRateUnbiased; }
    Vector3 gravity() const { return reading().gravity; }
    Vector3 userAcceleration() const { return reading().userAcceleration; }

    void Inject(std::optional<GyroscopeReading> reading) { injected_ = reading; }
    void Reset()
    {
        injected_.reset();
        enabled = false;
        updateInterval = 1.0f / 60.0f;
    }

private:
    std::optional<GyroscopeReading> injected_;
};

}  // namespace Plat
