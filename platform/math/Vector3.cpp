/*
 * Holds the longer Vector3 operations: the damped spring, turning between directions, building an
 * orthogonal pair and finding a cosine threshold. Turning splits a vector into length and unit
 * direction, rotates the direction through a quaternion and scales it back, with straight-line
 * fallbacks where a direction is undefined. The threshold search walks the floats themselves in
 * order of value. No state is kept between calls; the spring's velocity lives with the caller.
 */
#include "platform/math/Vector3.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/math/Quaternion.h"

namespace Plat {

namespace {

// Some unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v)
{
    Vector3 p = Vector3::Cross(v, Vector3::right);
    // The cross product's length is the sine of the angle, so it vanishes when v lies along the x
    // axis. For v = right the fallback Cross(right, up) gives (0, 0, 1).
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(v, Vector3::up);
    return Vector3::Normalize(p);
}

// Unit direction a turned towards unit direction b by the fraction t of the
// angle between them (any t, so also beyond b or backwards).
Vector3 TurnDirection(const Vector3& a, const Vector3& b, float t, float angleDeg)
{
    Vector3 axis = Vector3::Cross(a, b);
    // Parallel or opposite directions leave no usable axis. For opposite ones any perpendicular
    // axis does, as a half turn about it still ends at b.
    if (axis.sqrMagnitude() < 1e-12f) axis = AnyPerpendicular(a);
    return Quaternion::AngleAxis(angleDeg * t, axis) * a;
}

// Floats in [-1, 1] as integers of the same order (both zeros are 0).
std::int32_t OrderOf(float f)
{
    // Positive floats already sort like their bit patterns, while negative ones sort backwards, so
    // their magnitude bits are negated. 1 maps to 1065353216 and -1 to -1065353216.
    const auto bits = std::bit_cast<std::int32_t>(f);
    return bits >= 0 ? bits : -(bits & 0x7fffffff);
}
float FloatOfOrder(std::int32_t order)
{
    return order >= 0 ? std::bit_cast<float>(order)
                      : std::bit_cast<float>(static_cast<std::uint32_t>(-order) | 0x80000000u);
}

}  // namespace

// Bisects with the same AngleOfCos that Angle uses, so the threshold agrees with it down to the
// last float.
float Vector3::MinCosOfAngleBelow(float degrees)
{
    auto below = [degrees](float cos) { return AngleOfCos(cos) < degrees; };
    // Reached when degrees is 0, negative or NaN. Any comparison with the returned NaN is false,
    // so no pair passes the caller's >= test.
    if (!below(1.0f)) return std::nanf("");
    if (below(-1.0f)) return -1.0f;
    // below(lo) is false and below(hi) true: halve the floats between them.
    std::int32_t lo = OrderOf(-1.0f), hi = OrderOf(1.0f);
    // The range holds 2130706432 steps, which still fits in 32 bits, and halving it takes about 31
    // rounds.
    while (hi - lo > 1) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (below(FloatOfOrder(mid))) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return FloatOfOrder(hi);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    // Written as a negation so NaN is caught too. The velocity stays untouched, and the division
    // by deltaTime below cannot meet zero.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp. For x = 1 the divisor is 2.715, giving 0.3683 against
    // 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - targetIn;
    Vector3 originalTo = targetIn;
    float maxChange = maxSpeed * smoothTime;
    float sqrMag = change.sqrMagnitude();
    // Limits the length of the whole offset and keeps its direction. With maxSpeed 10 and
    // smoothTime 0.5, at most 5 units count; an infinite maxSpeed makes the test false.
    if (sqrMag > maxChange * maxChange) change = change / std::sqrt(sqrMag) * maxChange;
    Vector3 target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // A positive dot product means output lies beyond the real target as seen from current, so it
    // is pulled back and the motion stops.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    float la = a.magnitude();
    float lb = b.magnitude();
    if (la < kEpsilon || lb < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 ua = a / la;
    Vector3 ub = b / lb;
    float angle = Angle(ua, ub);
    // Nearly equal directions give no reliable axis, and a straight line differs too little to
    // matter.
    if (angle < 1e-4f) return LerpUnclamped(a, b, t);
    float length = la + (lb - la) * t;
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5 the direction turns 45 degrees and the length is 2,
    // giving about (1.414, 1.414, 0).
    return TurnDirection(ua, ub, t, angle) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta)
{
    float lc = current.magnitude();
    float lt = target.magnitude();
    if (lc < kEpsilon || lt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 uc = current / lc;
    Vector3 ut = target / lt;
    float angle = Angle(uc, ut);  // degrees
    float maxDeg = maxRadiansDelta * Mathf::Rad2Deg;
    Vector3 dir;
    if (angle <= maxDeg) {
        dir = ut;
    } else if (angle < 1e-4f) {
        dir = uc;
    } else {
        // A negative delta turns away, at most as far as the opposite direction.
        float step = Mathf::Max(maxDeg, angle - 180.0f);
        dir = TurnDirection(uc, ut, step / angle, angle);
    }
    return dir * Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent)
{
    // The normal must be unit length before the projection below, which does not divide by its
    // length.
    normal = Normalize(normal);
    if (normal.sqrMagnitude() == 0.0f) normal = right;
    Vector3 t = tangent - normal * Dot(normal, tangent);
    t = Normalize(t);
    // The tangent was zero or parallel to the normal, so nothing was left after the projection.
    if (t.sqrMagnitude() == 0.0f) t = AnyPerpendicular(normal);
    tangent = t;
}

}  // namespace Plat
