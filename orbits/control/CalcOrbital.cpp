#include "orbits/control/CalcOrbital.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Deg.h"
#include "orbits/CalcEarth.h"
#include "orbits/CalcPluto.h"
#include "orbits/OrbitMath.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {

namespace OrbitMath = Caelix::OrbitMath;

float FoldSum(float value, float rate, double d)
{
    return static_cast<float>(Deg::normalizeDouble(static_cast<double>(value) + static_cast<double>(rate) * d));
}

// The rotation from the ecliptic of a date to the J2000 ecliptic, on
// ecliptic coordinates (x to the equinox, y, z to the pole): Rz(Pi) Rx(eta)
// Rz(-(p + Pi)), with the angles of the ecliptic's precession from J2000 (t
// in Julian centuries): eta the ecliptic's tilt to the J2000 one, Pi the
// longitude of its turning axis, p the general precession in longitude.
struct Turn {
    double m[3][3];
};

Turn TurnToJ2000(double dayNumber)
{
    constexpr double kArcsec = M_PI / (180.0 * 3600.0);
    // Day 0 is 1999-12-31 00:00, J2000 1.5 days later.
    const double t = (dayNumber - 1.5) / 36525.0;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsec;
    const double pi = 174.876384 * M_PI / 180.0 + (-869.8089 * t + 0.03536 * t * t) * kArcsec;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kArcsec;
    const double a = -(p + pi);
    const double ca = std::cos(a), sa = std::sin(a), ce = std::cos(eta), se = std::sin(eta);
    const double cp = std::cos(pi), sp = std::sin(pi);
    // Rz(a), then Rx(eta), then Rz(pi).
    const double r1[3][3] = {{ca, -sa, 0.0}, {sa, ca, 0.0}, {0.0, 0.0, 1.0}};
    const double r2[3][3] = {{1.0, 0.0, 0.0}, {0.0, ce, -se}, {0.0, se, ce}};
    const double r3[3][3] = {{cp, -sp, 0.0}, {sp, cp, 0.0}, {0.0, 0.0, 1.0}};
    double tmp[3][3] = {};
    Turn out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) tmp[i][j] += r2[i][k] * r1[k][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) out.m[i][j] += r3[i][k] * tmp[k][j];
    return out;
}

// A vector in these axes (ecliptic x, pole, ecliptic y) turned.
Plat::Vector3 Apply(const Turn& turn, const Plat::Vector3& v)
{
    const double e[3] = {v.x, v.z, v.y};
    double o[3];
    for (int i = 0; i < 3; ++i) o[i] = turn.m[i][0] * e[0] + turn.m[i][1] * e[1] + turn.m[i][2] * e[2];
    return {static_cast<float>(o[0]), static_cast<float>(o[2]), static_cast<float>(o[1])};
}

}  // namespace

// ---- CalcOrbital ----

Plat::Transform& CalcOrbital::Target() const
{
    if (Plat::Transform* t = ScaleAndRotateObject.get()) return *t;
    return transform();
}

void CalcOrbital::SetJD(double dayNumber, bool alsoDisabled)
{
    if (!isActiveAndEnabled() && !alsoDisabled) {
        updatePendingJD = true;
        updatePendingJDVal = dayNumber;
        return;
    }
    updatePendingJD = false;
    jd = dayNumber;
    position = CalcJDPosition(dayNumber);
    rotation = CalcJDRotation(dayNumber);
    transform().localPosition(position);
    Target().localRotation(FrameRotation(dayNumber) * RotationFromSpin(rotation));
    OnDateChange();
}

Plat::Quaternion CalcOrbital::RotationFromSpin(float spinDegrees) const
{
    return Plat::Quaternion::AngleAxis(axialTilt, axialTiltAxis) *
           Plat::Quaternion::AngleAxis(spinDegrees + 270.0f, Plat::Vector3::up);
}

void CalcOrbital::UpdateScale()
{
    if (!isActiveAndEnabled()) {
        updatePendingScale = true;
        return;
    }
    updatePendingScale = false;
    SetScale(OverrideScale ? OverrideScale(*this) : GetScaleVectorRadius());
}

void CalcOrbital::OnEnable()
{
    if (updatePendingJD) SetJD(updatePendingJDVal, false);
    if (updatePendingScale) UpdateScale();
}

void CalcOrbital::SetScale(const Plat::Vector3& scale) { Target().localScale(scale); }

Plat::Vector3 CalcOrbital::GetScale() const { return Target().localScale(); }

float CalcOrbital::GetScaleMax() const
{
    const Plat::Vector3 s = GetScale();
    return std::max({s.x, s.y, s.z});
}

Plat::Vector3 CalcOrbital::GetScaleVectorRadius(const CalcOrbital& o)
{
    return Plat::Vector3(o.radius * o.radiusScaleX, o.radius * o.radiusScaleY, o.radius * o.radiusScaleX);
}

Plat::Vector3 CalcOrbital::GetScaleVectorOne(const CalcOrbital& o)
{
    return Plat::Vector3(o.radiusScaleX, o.radiusScaleY, o.radiusScaleX);
}

Plat::Vector3 CalcOrbital::CalcJDPosition(double) { return Plat::Vector3::zero; }

float CalcOrbital::CalcJDRotation(double dayNumber)
{
    if (rotationPeriod == 0.0f) return 0.0f;
    const double turn =
        std::fmod(dayNumber / static_cast<double>(rotationPeriod) * 360.0 + static_cast<double>(rotationStart), 360.0);
    return static_cast<float>(-turn);
}

Plat::Vector3 CalcOrbital::Result() { return OverridePosition ? OverridePosition(_orbital.V, *this) : _orbital.V; }

Plat::Vector3 CalcOrbital::EclipticOfDateToJ2000(const Plat::Vector3& v, double dayNumber)
{
    return Apply(TurnToJ2000(dayNumber), v);
}

Plat::Quaternion CalcOrbital::PrecessionToJ2000(double dayNumber)
{
    const Turn turn = TurnToJ2000(dayNumber);
    return Plat::Quaternion::LookRotation(Apply(turn, Plat::Vector3::forward), Apply(turn, Plat::Vector3::up));
}

void CalcOrbital::RecordToJ2000(double dayNumber)
{
    if (!eclipticOfDate) return;
    const Plat::Vector3 v = EclipticOfDateToJ2000(_orbital.V, dayNumber);
    _orbital.UpdateFromRec(v.x, v.y, v.z);
}

Plat::Quaternion CalcOrbital::FrameRotation(double) const { return Plat::Quaternion::identity; }

// ---- CalcElliptic ----

Plat::Vector3 CalcElliptic::Solve(double d)
{
    N = FoldSum(N0, N1, d);
    i = FoldSum(i0, i1, d);
    w = FoldSum(w0, w1, d);
    // The eccentricity is no angle: as in the main front end's kind it is
    // not folded into a turn (a valid one is unchanged by the fold anyway).
    e = static_cast<float>(static_cast<double>(e0) + static_cast<double>(e1) * d);
    M = FoldSum(M0, M1, d);
    a = a0 + a1 * static_cast<float>(d);
    L = Deg::normalize(w + M + N);

    OrbitMath::SolveKepler(e, M, kNewtonTolerance, kNewtonStepCap, E);

    const float xx = a * (Deg::cos(E) - e);
    const float yy = a * std::sqrt(1.0f - e * e) * Deg::sin(E);
    v = Deg::normalize(Deg::atan2(yy, xx));
    r = std::sqrt(xx * xx + yy * yy);

    const Plat::Vector3 p = OrbitMath::EclipticFromOrbit(r, v + w, N, i);
    _orbital.UpdateFromRec(p.x, p.z, p.y);
    RecordToJ2000(d);
    return Result();
}

Plat::Vector3 CalcElliptic::CalcJDPosition(double dayNumber) { return Solve(dayNumber + jdPlus); }

// ---- CalcElliptic2 ----

void CalcElliptic2::InitAxialMatrix(float angle, const Plat::Vector3& axis)
{
    AxialMatrix =
        Plat::Matrix4x4::TRS(Plat::Vector3::zero, Plat::Quaternion::AngleAxis(angle, axis), Plat::Vector3::one);
}

Plat::Vector3 CalcElliptic2::CalcJDPosition(double dayNumber)
{
    // The elliptic step adds jdPlus; adding it here as well would place the
    // moons at day number + 2 jdPlus.
    return AxialMatrix.MultiplyPoint3x4(CalcElliptic::CalcJDPosition(dayNumber));
}

// ---- CalcMoon ----

Plat::Vector3 CalcMoon::CalcJDPosition(double dayNumber)
{
    const Plat::Vector3 p = CalcElliptic::CalcJDPosition(dayNumber);
    if (dayNumber == jd) orbitalLon = _orbital.Lon;
    return p;
}

float CalcMoon::CalcJDRotation(double) { return -orbitalLon; }

// ---- CalcEarth ----

Plat::Vector3 CalcEarth::CalcJDPosition(double dayNumber)
{
    const float d = static_cast<float>(dayNumber);
    w = Deg::normalize(w0 + w1 * d);
    e = Deg::normalize(e0 + e1 * d);
    M = Deg::normalize(M0 + M1 * d);
    axialTilt = Caelix::CalcEarth::Obliquity(d);
    L = Deg::normalize(M + w);

    OrbitMath::SolveKepler(e, M, CalcElliptic::kNewtonTolerance, CalcElliptic::kNewtonStepCap, E);

    const float cosE = Deg::cos(E), sinE = Deg::sin(E);
    v = Deg::normalize(Deg::atan2(std::sqrt(1.0f - e * e) * sinE, cosE - e));
    _orbital.R = std::sqrt((cosE - e) * (cosE - e) + (1.0f - e * e) * sinE * sinE);
    _orbital.Lon = Deg::normalize(v + w + 180.0f);
    // The orbit lies in the ecliptic of the date. The latitude left in the
    // record is the last date's turned into J2000: reusing it added the
    // precession's tilt once more at each step, and a window stepping the
    // night sky every frame lifted the Earth out of the ecliptic by about
    // 12 arcseconds a frame.
    _orbital.Lat = 0.0f;
    _orbital.UpdateFromSph();
    RecordToJ2000(dayNumber);
    return Result();
}

Plat::Quaternion CalcEarth::FrameRotation(double dayNumber) const
{
    return eclipticOfDate ? PrecessionToJ2000(dayNumber) : Plat::Quaternion::identity;
}

float CalcEarth::CalcJDRotation(double dayNumber)
{
    const double fraction = dayNumber - std::floor(static_cast<double>(static_cast<float>(dayNumber)));
    return -Deg::normalize(static_cast<float>(fraction * 360.0 + static_cast<double>(L)));
}

// ---- CalcParabolic ----

float CalcParabolic::cbrt(float x) { return OrbitMath::Cbrt(x); }

void CalcParabolic::updateKEQ() { keq = OrbitMath::NearParabolicKeq(e, q); }

void CalcParabolic::UpdateJDAvailables()
{
    jd_available_min = std::max(jd_min, tp - 1461.0f);
    jd_available_max = std::min(jd_max, tp + 1461.0f);
}

void CalcParabolic::SetPerihelion(float perihelionJulianDate)
{
    tp = static_cast<float>(static_cast<double>(perihelionJulianDate) - TPM);
    UpdateJDAvailables();
    updateKEQ();
}

Plat::Vector3 CalcParabolic::CalcJDPosition(double dayNumber)
{
    double t = dayNumber;
    if (t < static_cast<double>(jd_min)) t = jd_min;
    if (t > static_cast<double>(jd_max)) t = jd_max;
    const OrbitMath::NearParabolic s = OrbitMath::SolveNearParabolic(keq, static_cast<float>(t) - tp, e, q);
    v = s.v;
    r = s.r;
    const Plat::Vector3 p = OrbitMath::EclipticFromOrbit(r, v + w, N, i);
    _orbital.UpdateFromRec(p.x, p.z, p.y);
    return Result();
}

// ---- CalcPluto ----

Plat::Vector3 CalcPluto::CalcJDPosition(double dayNumber)
{
    float lambda = 0, beta = 0, dist = 0;
    Caelix::CalcPluto::Series(static_cast<float>(dayNumber), lambda, beta, dist);
    _orbital.UpdateFromSph(beta, lambda, dist);
    RecordToJ2000(dayNumber);
    return Result();
}

}  // namespace CaelixControl
