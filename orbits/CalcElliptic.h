#pragma once

#include "orbits/Calc.h"
#include "platform/math/Matrix4x4.h"

namespace Caelix {

// A body on a Keplerian orbit: six mean elements, each a value at day 0 plus
// a daily rate, solved by Newton's method on Kepler's equation.
//
// Angles in degrees; `a0`/`a1` in the unit `calcMetrics` before the
// multiplier. Element sums are formed in double and folded into [0, 360);
// everything else is single precision. The computed fields (N .. yy) describe
// the last date computed, whoever asked. Newton's method stops after at most
// 1001 steps and keeps the last value, so NaN or hyperbolic input never loops.
class CalcElliptic : public Calc {
public:
    MDist smAxis;
    float orbitalPeriod = 0.0f;  // years
    float N0 = 0, N1 = 0;
    float i0 = 0, i1 = 0;
    float w0 = 0, w1 = 0;
    float a0 = 0, a1 = 0;
    float e0 = 0, e1 = 0;
    float M0 = 0, M1 = 0;
    float N = 0, i = 0, w = 0, a = 0, e = 0, M = 0;
    float L = 0;
    float E = 0;
    float v = 0;
    float r = 0;
    float xx = 0, yy = 0;
    Plat::Vector3 orbitalPlaneNormal = Plat::Vector3::up;
    Plat::Quaternion orbitalPlaneRotation = Plat::Quaternion::identity;
    Plat::Matrix4x4 axialMatrix = Plat::Matrix4x4::zero;
    bool axialMatrixEnabled = false;

    // Whether the position comes from the mean elements (e0, a0 ...), so
    // that they must describe an ellipse; kinds with their own theory say no.
    virtual bool UsesMeanElements() const { return true; }

    static constexpr float kNewtonTolerance = 0.001f;
    static constexpr int kNewtonStepCap = 1000;

    CalcElliptic* elliptic() override { return this; }

    void CalcJDPosition(double dayNumber, MSpace& result) override;
    using Calc::CalcJDPosition;
    Plat::Quaternion CalcJDRotation(double dayNumber) override;
    void ValidateCalc() override;
    const char* FindBadField() const override;
    void CopyFrom(Calc& other) override;
    void Clear() override;

    // The orbital plane from three positions a third of a period apart.
    // A period that is not positive is logged and leaves the plane as it was.
    void UpdateOrbitalPlane();
    // axialMatrix = rotation by the angle about the axis; the enabled flag is
    // left as it is.
    void EnableAxialMatrix(float angle, const Plat::Vector3& axis);

    // Kepler's third law: AU from years and solar masses, and back.
    static float CalculateDistanceAUFromOrbitalPeriodAndMass(float period, float mass1, float mass2);
    static float CalculateOrbitalPeriodFromDistanceAUAndMass(float distance, float mass1, float mass2);

    // Newton's method on e, M and E: the loop, the initial value, one step
    // (returning the size of the change in degrees). eq returns the steps made.
    int eq(float tolerance);
    void eq0();
    float eq1();

    // The largest eccentricity an orbit is held at when its rate carries it
    // past an ellipse.
    static constexpr float kMaxEccentricity = 0.999f;

private:
    bool rangeLogged_ = false;
};

}  // namespace Caelix
