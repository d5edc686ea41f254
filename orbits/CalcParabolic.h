#pragma once

#include <limits>

#include "orbits/Calc.h"

namespace Caelix {

// A comet on a near-parabolic orbit (eccentricity near 1, either side),
// placed by the solution in powers of the parabolic anomaly. q in AU, angles
// in degrees, tp the day number of the perihelion, keq the scaled mean motion
// k * sqrt((1 + e) / q^3). The day number is clamped into [jd_min, jd_max]
// before the computation; the allowed dates are [jd_available_min,
// jd_available_max] (four years either side of the perihelion once
// UpdateJDAvailables ran). Single precision throughout.
class CalcParabolic : public Calc {
public:
    static constexpr float kMaxSingle = std::numeric_limits<float>::max();

    float e = 0, q = 0, i = 0, N = 0, w = 0;
    float v = 0, r = 0;
    float tp = 0;
    float a = 0, b = 0, W = 0, f = 0, W2 = 0, W4 = 0, a1 = 0, a2 = 0, a3 = 0, C = 0, g = 0, ww = 0;
    float vw = 0;
    float sinVW = 0, cosVW = 0, sinN = 0, cosN = 0, sinI = 0, cosI = 0;
    float k = 0.0172021f;
    float keq = 0;
    float TPM = 2451543.5f;
    float jd_min = -kMaxSingle, jd_max = kMaxSingle;
    float jd_available_min = -kMaxSingle, jd_available_max = kMaxSingle;

    CalcParabolic* parabolic() override { return this; }

    void CalcJDPosition(double dayNumber, MSpace& result) override;
    using Calc::CalcJDPosition;
    bool IsJDAllowed(double dayNumber) override;
    const char* FindBadField() const override;
    void CopyFrom(Calc& other) override;
    void Clear() override;

    // keq from e and q; a q that is not positive (or a result that is not
    // finite) is logged and leaves keq as it was.
    void updateKEQ();
    void UpdateJDAvailables();
    // Cube root through exp/log in single precision; 0 for 0, odd for x < 0.
    static float cbrt(float x);
};

}  // namespace Caelix
