#pragma once

#include "platform/sgp4/Vector3d.h"

namespace Plat::Sgp4 {

// A propagated state in the True Equator, Mean Equinox frame of date
// (the frame element sets are fitted in): position in km, velocity in km/s,
// at minutesSinceEpoch after the set's epoch, which is the Julian date
// jdUtc (UTC). After a failed propagation every field is NaN except the time.
struct TemeState {
    Vector3d position;
    Vector3d velocity;
    double minutesSinceEpoch = 0.0;
    double jdUtc = 0.0;
};

}  // namespace Plat::Sgp4
