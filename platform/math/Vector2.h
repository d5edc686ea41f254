/*
 * Supplies 2D vector arithmetic as a plain value type, with the code kept inline in the header.
 * The float pair is the whole state, so calls need no set order; the one mutable static is a
 * per-thread scratch float behind the writable index operator. Static functions return new values,
 * while Set, Normalize, the member Scale and the compound operators change the object in place.
 * The spring is not computed here: it widens to Vector3, runs there and narrows back.
 */
#pragma once

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Plat {

// A 2D vector or point in single precision (x right, y up). Converts to and
// from Vector3 implicitly (z dropped, or 0). Equality is approximate: squared
// distance below 1e-10.
struct Vector2 {
    // Serves as a length limit in Normalize and, squared, as the distance limit in operator==.
    static constexpr float kEpsilon = 0.00001f;
    // Lower bound for the product of two lengths in Angle. Lengths of 1e-8 each give 1e-16, which
    // counts as zero.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}  // NOLINT: implicit by design
    // Together with the constructor above, this lets a Vector2 be handed straight to Vector3
    // functions, as SmoothDamp below does.
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow after the class.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Components by index 0..1; another index reads NaN and writes to a
    // per-thread scratch value.
    float operator[](int index) const
    {
        if (index == 0) return x;
        if (index == 1) return y;
        return std::numeric_limits<float>::quiet_NaN();
    }
    float& operator[](int index)
    {
        if (index == 0) return x;
        if (index == 1) return y;
        thread_local float scratch;
        // Reset on each bad access, so a value written through an earlier bad index is not read
        // back by a later one.
        scratch = std::numeric_limits<float>::quiet_NaN();
        return scratch;
    }

    void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit vector; zero when the length is 1e-5 or less.
    Vector2 normalized() const
    {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize()
    {
        float mag = magnitude();
        // A NaN length fails this comparison too, so such a vector becomes zero instead of
        // spreading NaN.
        if (mag > kEpsilon) {
            x /= mag;
            y /= mag;
        } else {
            x = 0.0f;
            y = 0.0f;
        }
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    void Scale(const Vector2& s)
    {
        x *= s.x;
        y *= s.y;
    }
    static float Distance(const Vector2& a, const Vector2& b)
    {
        float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // With t outside 0..1 this extrapolates: t = 2 lands as far beyond b as b is from a.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
    {
        float tx = target.x - current.x, ty = target.y - current.y;
        float sqDist = tx * tx + ty * ty;
        // The zero test prevents 0/0 below. The sign test is needed because squaring hides the
        // sign: a delta of -5 at distance 3 would otherwise snap to target, while here it moves
        // away from it.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        // From (0, 0) towards (3, 4) with a delta of 2, dist is 5 and the result is (1.2, 1.6).
        return {current.x + tx / dist * maxDistanceDelta, current.y + ty / dist * maxDistanceDelta};
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to)
    {
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
        // return NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to)
    {
        float unsignedAngle = Angle(from, to);
        // The factor is the z part of the cross product. From right (1, 0) to up (0, 1) it is 1 *
        // 1 - 0 * 0 = 1, so the angle stays +90.
        return unsignedAngle * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // from turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Expects a unit normal, since the factor is not divided by its squared length. (1, -1)
    // against normal (0, 1) has dot -1 and factor 2, giving (1, 1).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal)
    {
        float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength)
    {
        float sqrMag = v.sqrMagnitude();
        // Comparing squares leaves the root to vectors that really are too long. (3, 4) limited to
        // 2 has 25 > 4 and becomes (1.2, 1.6).
        if (sqrMag > maxLength * maxLength) {
            float mag = std::sqrt(sqrMag);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Spring towards target per component (see Mathf::SmoothDamp).
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime)
    {
        // The callee updates the velocity through a Vector3 reference, so it needs a named Vector3
        // here. The z part starts at 0 in each argument and stays 0.
        Vector3 v = currentVelocity;
        Vector3 r = Vector3::SmoothDamp(current, target, v, smoothTime, maxSpeed, deltaTime);
        // Hands the new velocity back to the caller, who passes it in again on the next step;
        // without this the spring would lose its momentum.
        currentVelocity = v;
        return r;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d)
    {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d)
    {
        x /= d;
        y /= d;
        return *this;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
// Componentwise product and quotient.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
// Zero divisors are not caught; IEEE division then yields infinities or NaN.
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
// Mirrors the overload above so that the scalar may also stand on the left.
constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }

// Approximate: squared distance below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b)
{
    // Closeness does not chain: x values 0, 0.000008 and 0.000016 are equal to their neighbours,
    // yet the first and last differ.
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
// As the negation of ==, this is true whenever a component is NaN, even for a vector compared with
// itself.
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace Plat
