/*
 * Turns linear mean elements into a position: sum the elements for the date, hold them to an
 * ellipse, solve Kepler's equation for E, then rotate the in-plane point into engine axes. Every
 * position query leaves its intermediate values in the component's fields, so queries for other
 * dates, including those made by UpdateOrbitalPlane, replace them. The orbital plane found there
 * feeds only the body's rotation, not its position.
 */
#include "orbits/CalcElliptic.h"

#include <cmath>

#include "engine/base/Deg.h"
#include "orbits/OrbitMath.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace Caelix {

namespace {

// Summed in double because a fast angle grows large before it is folded: 13 degrees a day over
// 9000 days is 117000, where a float steps by 1/128 degree. For example, 350 + 1 * 20 = 370 folds
// to 10.
float FoldSum(float value, float rate, double d)
{
    return static_cast<float>(Deg::normalizeDouble(static_cast<double>(value) + static_cast<double>(rate) * d));
}

}  // namespace

void CalcElliptic::eq0() { E = OrbitMath::KeplerStart(e, M); }

// Needs E to hold a start value from eq0 or an earlier step, since it refines E in place.
float CalcElliptic::eq1()
{
    const float next = OrbitMath::KeplerStep(e, M, E);
    const float change = std::fabs(Deg::dif(next, E));
    E = next;
    return change;
}

int CalcElliptic::eq(float tolerance) { return OrbitMath::SolveKepler(e, M, tolerance, kNewtonStepCap, E); }

void CalcElliptic::CalcJDPosition(double dayNumber, MSpace& result)
{
    const double d = dayNumber + jdPlus;
    N = FoldSum(N0, N1, d);
    i = FoldSum(i0, i1, d);
    w = FoldSum(w0, w1, d);
    // The eccentricity is no angle: it is never folded into a turn.
    e = static_cast<float>(static_cast<double>(e0) + static_cast<double>(e1) * d);
    M = FoldSum(M0, M1, d);
    a = a0 + a1 * static_cast<float>(d);
    // The start values are checked when the scene is set up; their rates
    // can still carry the orbit out of an ellipse at some date. Logged once,
    // and held at the edge so that the body and its path stay drawn.
    const char* rate = !(e >= 0.0f && e < 1.0f) ? "e1" : !(a > 0.0f) ? "a1" : nullptr;
    if (rate && UsesMeanElements()) {
        if (!rangeLogged_) {
            rangeLogged_ = true;
            Plat::Log::Error(
                "Body [{}] field [{}] of [Caelix.CalcElliptic] is out of range at day {:.1f}: the orbit "
                "is held at the edge of its range",
                LogName(), rate, dayNumber);
        }
        // With e0 = 0.9 and e1 = 0.00002, day 10000 gives 1.1, held at 0.999. Infinity and NaN
        // have no usable edge, so they fall back to the start value. Without this, the square root
        // of 1 - e * e below could be NaN.
        e = std::isfinite(e) ? Plat::Mathf::Clamp(e, 0.0f, kMaxEccentricity) : e0;
        if (!(a > 0.0f)) a = a0;
    }
    L = Deg::normalize(w + M + N);

    eq(kNewtonTolerance);

    // Coordinates in the orbital plane with the parent at the focus and xx towards the periapsis.
    // For a = 1, e = 0.5 and E = 90, xx is -0.5 and yy about 0.866, so v is 120 and r is 1.
    xx = a * (Deg::cos(E) - e);
    yy = a * std::sqrt(1.0f - e * e) * Deg::sin(E);
    v = Deg::normalize(Deg::atan2(yy, xx));
    r = std::sqrt(xx * xx + yy * yy);

    const Plat::Vector3 p = OrbitMath::EclipticFromOrbit(r * calcMetricsMultiply, v + w, N, i);
    result.SetVectorMetrics(calcMetrics, p.x, p.z, p.y);
    // The matrix starts as all zeros, so EnableAxialMatrix has to run before the flag is set; a
    // zero matrix would move every position to the parent's centre.
    if (axialMatrixEnabled) {
        const Plat::Vector3 turned = axialMatrix.MultiplyPoint3x4(result.vector());
        result.SetVector(turned.x, turned.y, turned.z);
    }
    RunOverrideHook(d, result);
}

// The plane rotation is the identity until UpdateOrbitalPlane succeeds, so up to then the base
// rotation comes through unchanged.
Plat::Quaternion CalcElliptic::CalcJDRotation(double dayNumber)
{
    return orbitalPlaneRotation * Calc::CalcJDRotation(dayNumber);
}

void CalcElliptic::ValidateCalc()
{
    if (Plat::Mathf::Approximately(orbitalPeriod, 0.0f)) {
        Plat::Log::Error("CalcElliptic orbitalPeriod missing! (needs to be set for PathLine updates)");
    } else if (!(orbitalPeriod > 0.0f)) {
        Plat::Log::Error("CalcElliptic orbitalPeriod is not positive [" + LogName() + "]");
    }
    if (Plat::Mathf::Approximately(smAxis.size(), 0.0f)) {
        Plat::Log::Error("CalcElliptic smAxis missing! (needs to be set for Body ViewDistanceMax)");
    }
}

void CalcElliptic::UpdateOrbitalPlane()
{
    if (!(orbitalPeriod > 0.0f) || !std::isfinite(orbitalPeriod)) {
        Plat::Log::Error("CalcElliptic orbitalPeriod is not positive [" + LogName() + "]");
        return;
    }
    const float period = orbitalPeriod * 365.25f;
    const double third = static_cast<double>(period) / 3.0;
    // A period of one year samples days 0, 121.75 and 243.5. Spreading the points around the orbit
    // keeps them off a common line, where the cross product would vanish.
    const Plat::Vector3 p0 = Calc::CalcJDPosition(0.0);
    const Plat::Vector3 p1 = Calc::CalcJDPosition(third);
    const Plat::Vector3 p2 = Calc::CalcJDPosition(2.0 * third);
    orbitalPlaneNormal = Plat::Vector3::Cross(p1 - p0, p2 - p0).normalized();
    // Engine axes swap y and z, which mirrors the orbit: a prograde orbit in the ecliptic has the
    // normal (0, -1, 0). Measuring from down makes that case the identity.
    orbitalPlaneRotation = Plat::Quaternion::FromToRotation(Plat::Vector3::down, orbitalPlaneNormal);
}

void CalcElliptic::EnableAxialMatrix(float angle, const Plat::Vector3& axis)
{
    axialMatrix =
        Plat::Matrix4x4::TRS(Plat::Vector3::zero, Plat::Quaternion::AngleAxis(angle, axis), Plat::Vector3::one);
}

// A period of 8 with a total mass of 1 gives the cube root of 64, so 4 AU; the inverse below turns
// 4 back into 8.
float CalcElliptic::CalculateDistanceAUFromOrbitalPeriodAndMass(float period, float mass1, float mass2)
{
    return std::pow(period * period * (mass1 + mass2), 0.33333334f);
}

float CalcElliptic::CalculateOrbitalPeriodFromDistanceAUAndMass(float distance, float mass1, float mass2)
{
    return std::sqrt(distance * distance * distance / (mass1 + mass2));
}

void CalcElliptic::CopyFrom(Calc& other)
{
    Calc::CopyFrom(other);
    // A source of another kind yields null here, so only the base part is copied from it.
    CalcElliptic* src = other.elliptic();
    if (src == nullptr || src == this) {
        return;
    }
    smAxis.CopyFrom(src->smAxis);
    orbitalPeriod = src->orbitalPeriod;
    N0 = src->N0;
    N1 = src->N1;
    i0 = src->i0;
    i1 = src->i1;
    w0 = src->w0;
    w1 = src->w1;
    a0 = src->a0;
    a1 = src->a1;
    e0 = src->e0;
    e1 = src->e1;
    M0 = src->M0;
    M1 = src->M1;
    N = src->N;
    i = src->i;
    w = src->w;
    a = src->a;
    e = src->e;
    M = src->M;
    L = src->L;
    E = src->E;
    v = src->v;
    r = src->r;
    xx = src->xx;
    yy = src->yy;
    orbitalPlaneNormal = src->orbitalPlaneNormal;
    orbitalPlaneRotation = src->orbitalPlaneRotation;
    axialMatrix = src->axialMatrix;
    axialMatrixEnabled = src->axialMatrixEnabled;
}

void CalcElliptic::Clear()
{
    Calc::Clear();
    smAxis.Clear();
    orbitalPeriod = 0.0f;
    N0 = N1 = i0 = i1 = w0 = w1 = a0 = a1 = e0 = e1 = M0 = M1 = 0.0f;
    N = i = w = a = e = M = L = E = v = r = xx = yy = 0.0f;
    orbitalPlaneNormal = Plat::Vector3::up;
    orbitalPlaneRotation = Plat::Quaternion::identity;
    axialMatrix = Plat::Matrix4x4::zero;
    axialMatrixEnabled = false;
}

}  // namespace Caelix
