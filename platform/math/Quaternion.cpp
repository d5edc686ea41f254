/*
 * Builds rotations from angles, axes and directions, reads them back as angles, and blends between
 * two of them. Inputs are widened to double, worked on in the helpers of the unnamed namespace,
 * and the functions returning a quaternion bring their result back through ToFloat, which scales
 * it to unit length. Helpers may therefore hand over a quaternion of another length, as FromTo
 * does. Degenerate input yields a fixed result, mostly identity, instead of NaN. No state is
 * shared between calls.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace Plat {

namespace {

// Intermediate work is done in double so that round trips lose no more than
// the final rounding to float.
struct DQuat {
    double x, y, z, w;
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// Hamilton product with the same order as operator* in the header: b's rotation acts first, then
// a's.
DQuat Mul(const DQuat& a, const DQuat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Normalises before rounding, so callers need not pass a unit quaternion. The negated test also
// catches a NaN norm, which is how NaN or infinite angles given to Euler end up as identity.
Quaternion ToFloat(const DQuat& q)
{
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(n > 0.0) || !std::isfinite(n)) return Quaternion::identity;
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

DQuat ToDouble(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// Unit quaternion, or identity for a zero / non-finite one.
DQuat NormalizedD(const Quaternion& q)
{
    DQuat d = ToDouble(q);
    double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    if (!(n > 0.0) || !std::isfinite(n)) return {0.0, 0.0, 0.0, 1.0};
    return {d.x / n, d.y / n, d.z / n, d.w / n};
}

struct DVec {
    double x, y, z;
};

DVec Cross(const DVec& a, const DVec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const DVec& a, const DVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const DVec& a) { return std::sqrt(Dot(a, a)); }
DVec Scaled(const DVec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// Rotation whose matrix has the unit columns right, up, forward.
DQuat FromBasis(const DVec& r, const DVec& u, const DVec& f)
{
    double m00 = r.x, m10 = r.y, m20 = r.z;
    double m01 = u.x, m11 = u.y, m21 = u.z;
    double m02 = f.x, m12 = f.y, m22 = f.z;
    double trace = m00 + m11 + m22;
    DQuat q{};
    // Each branch takes its root from a component that is not near zero, so the division by s
    // stays accurate. A quarter turn about y has trace 1, s = 2.828, and y = 2 / s = w = 0.707. A
    // half turn about x has trace -1, where the first form would divide by zero; the second gives
    // s = 4 and x = 1.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return q;
}

// Shortest rotation from unit a to unit b.
DQuat FromTo(const DVec& a, const DVec& b)
{
    double d = Dot(a, b);
    // For opposite vectors both the cross product and 1 + d vanish, and ToFloat would turn that
    // zero quaternion into identity.
    if (1.0 + d < 1e-12) {
        // Opposite: half a turn about any axis perpendicular to a.
        DVec axis = Cross(a, DVec{1.0, 0.0, 0.0});
        // The first cross product is zero when a lies along x, so y serves as the second choice.
        if (Length(axis) < 1e-6) axis = Cross(a, DVec{0.0, 1.0, 0.0});
        axis = Scaled(axis, 1.0 / Length(axis));
        return {axis.x, axis.y, axis.z, 0.0};
    }
    DVec c = Cross(a, b);
    // Not unit length: this is the wanted quaternion times 2 cos(half angle), so it must go
    // through ToFloat. From +z to +x it is (0, 1, 0, 1), which normalises to 90 degrees about y.
    return {c.x, c.y, c.z, 1.0 + d};
}

// Angle in degrees wrapped into [0, 360) after rounding to float.
float WrapDegrees(double radians)
{
    double deg = radians * kRad2Deg;
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    float f = static_cast<float>(deg);
    // A tiny negative angle such as -1e-9 becomes just under 360 in double but rounds to 360 as
    // float; this brings it back to 0.
    if (f >= 360.0f) f -= 360.0f;
    if (f == 0.0f) f = 0.0f;  // no negative zero
    return f;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    double hx = static_cast<double>(xDeg) * kDeg2Rad * 0.5;
    double hy = static_cast<double>(yDeg) * kDeg2Rad * 0.5;
    double hz = static_cast<double>(zDeg) * kDeg2Rad * 0.5;
    DQuat qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    DQuat qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    DQuat qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const
{
    DQuat d = ToDouble(*this);
    double n = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    if (!(n > 0.0) || !std::isfinite(n)) return Vector3::zero;
    d = NormalizedD(*this);
    double xx = d.x * d.x, yy = d.y * d.y, zz = d.z * d.z;
    double xy = d.x * d.y, xz = d.x * d.z, yz = d.y * d.z;
    double wx = d.w * d.x, wy = d.w * d.y, wz = d.w * d.z;
    double m00 = 1.0 - 2.0 * (yy + zz);
    double m02 = 2.0 * (xz + wy);
    double m10 = 2.0 * (xy + wz);
    double m11 = 1.0 - 2.0 * (xx + zz);
    double m12 = 2.0 * (yz - wx);
    double m20 = 2.0 * (xz - wy);
    double m22 = 1.0 - 2.0 * (xx + yy);
    // R = Y(y) X(x) Z(z): m12 = -sin x, (m10, m11) = cos x (sin z, cos z),
    // (m02, m22) = cos x (sin y, cos y).
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    // cosX is a root and so never negative, which keeps x within 90 degrees of zero before
    // wrapping. Euler(100, 0, 0) thus reads back as (80, 180, 180), the same rotation.
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        ez = 0.0;
        // With cos x near zero, m02, m22, m10 and m11 carry no usable angle, but m20 and m00 still
        // do. Euler(90, 30, 10) reads back as (90, 20, 0).
        ey = std::atan2(-m20, m00);
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis)
{
    DVec a{axis.x, axis.y, axis.z};
    double len = Length(a);
    if (!(len > 1e-20) || !std::isfinite(len)) return identity;
    double h = static_cast<double>(angle) * kDeg2Rad * 0.5;
    // Dividing by len here normalises the axis and applies the sine in one step.
    double s = std::sin(h) / len;
    return ToFloat({a.x * s, a.y * s, a.z * s, std::cos(h)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    DQuat d = NormalizedD(*this);
    // Rounding can leave w just beyond 1 in size, where acos would give NaN.
    double w = d.w > 1.0 ? 1.0 : (d.w < -1.0 ? -1.0 : d.w);
    // The sign of w is kept, so a negative w gives an angle above 180; (0, 0, 0, -1) reads as 360.
    angle = static_cast<float>(2.0 * std::acos(w) * kRad2Deg);
    double s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (s < 1e-9) {
        axis = Vector3::right;
    } else {
        axis = {static_cast<float>(d.x / s), static_cast<float>(d.y / s), static_cast<float>(d.z / s)};
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards)
{
    DVec f{forward.x, forward.y, forward.z};
    double fl = Length(f);
    if (!(fl > 1e-20) || !std::isfinite(fl)) return identity;
    f = Scaled(f, 1.0 / fl);
    DVec u{upwards.x, upwards.y, upwards.z};
    double ul = Length(u);
    DVec r{0.0, 0.0, 0.0};
    double rl = 0.0;
    if (ul > 1e-20 && std::isfinite(ul)) {
        r = Cross(Scaled(u, 1.0 / ul), f);
        rl = Length(r);
    }
    // rl is the sine of the angle between upwards and forward. It is still 0 when upwards is zero
    // or not finite, so those cases take this path too.
    if (!(rl > 1e-6)) return ToFloat(FromTo(DVec{0.0, 0.0, 1.0}, f));
    r = Scaled(r, 1.0 / rl);
    // f and r are perpendicular unit vectors, so up is already unit length.
    DVec up = Cross(f, r);
    return ToFloat(FromBasis(r, up, f));
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection)
{
    DVec a{fromDirection.x, fromDirection.y, fromDirection.z};
    DVec b{toDirection.x, toDirection.y, toDirection.z};
    double la = Length(a), lb = Length(b);
    if (!(la > 1e-20) || !(lb > 1e-20) || !std::isfinite(la) || !std::isfinite(lb)) return identity;
    return ToFloat(FromTo(Scaled(a, 1.0 / la), Scaled(b, 1.0 / lb)));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    DQuat qa = NormalizedD(a);
    DQuat qb = NormalizedD(b);
    double dot = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (dot < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        dot = -dot;
    }
    double tt = t;
    double wa, wb;
    // Nearly equal rotations have sin(theta) close to zero, so linear weights replace the
    // division.
    if (dot > 0.9999995) {
        wa = 1.0 - tt;
        wb = tt;
    } else {
        double theta = std::acos(dot > 1.0 ? 1.0 : dot);
        double s = std::sin(theta);
        // From identity to 90 degrees about y, theta is 45 degrees. At t = 0.5 both weights are
        // 0.541, giving 45 degrees; at t = 2 they are -1 and 1.414, which extrapolates to 180.
        wa = std::sin((1.0 - tt) * theta) / s;
        wb = std::sin(tt * theta) / s;
    }
    return ToFloat({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // The inputs are not normalised first, so a longer quaternion pulls the blend towards itself.
    // The turn is not even in t either: from identity to 90 degrees, t = 0.25 gives about 21.6
    // degrees, where SlerpUnclamped gives 22.5.
    DQuat qa = ToDouble(a);
    DQuat qb = ToDouble(b);
    if (qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w < 0.0) qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    double tt = t;
    return ToFloat(
        {qa.x + (qb.x - qa.x) * tt, qa.y + (qb.y - qa.y) * tt, qa.z + (qb.z - qa.z) * tt, qa.w + (qb.w - qa.w) * tt});
}

}  // namespace Plat
