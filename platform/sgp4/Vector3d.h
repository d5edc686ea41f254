#pragma once

namespace Plat::Sgp4 {

// A double-precision 3-vector for propagator results. Units and frame are
// those of the field that holds it (TEME kilometres, km/s, ...).
struct Vector3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

}  // namespace Plat::Sgp4
