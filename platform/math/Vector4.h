/*
 * Supplies four-component vector arithmetic as an inline value type that follows the same patterns
 * as the 2D and 3D ones. All four floats count equally in lengths, dot products and equality, so w
 * is not treated as a homogeneous divisor anywhere here. Static functions return new values, and
 * the in-place members change the object and its four floats only. Conversions let 3D code take
 * these vectors directly, at the price of losing w.
 */
#pragma once

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Plat {

// A four-component vector in single precision (homogeneous points, colours
// as vectors, shader parameters). From a Vector3 w is 0; to a Vector3 w is
// dropped. Equality is approximate: squared distance below 1e-10.
struct Vector4 {
    // Used as a plain length in Normalize and squared in operator==.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT: implicit
    // Takes w explicitly, for when the 0 of the implicit conversion above is not wanted.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Implicit, so a Vector4 passed where a Vector3 is expected loses w without a cast.
    constexpr operator Vector3() const { return {x, y, z}; }
    // Drops both z and w, and must be asked for with a cast.
    constexpr explicit operator Vector2() const { return {x, y}; }

    // Declared without values because the type is incomplete here; the definitions stand below the
    // class.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Components by index 0..3; another index reads NaN and writes to a
    // per-thread scratch value.
    float operator[](int index) const
    {
        switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: return std::numeric_limits<float>::quiet_NaN();
        }
    }
    float& operator[](int index)
    {
        switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: {
            // One slot per thread serves every bad index in this operator, so two references
            // obtained that way refer to the same float.
            thread_local float scratch;
            // Refilled with NaN on each bad access, which discards whatever was written before.
            scratch = std::numeric_limits<float>::quiet_NaN();
            return scratch;
        }
        }
    }

    void Set(float newX, float newY, float newZ, float newW)
    {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; zero when the length is 1e-5 or less.
    Vector4 normalized() const { return Normalize(*this); }
    // The static overload builds a separate result before the assignment, so reading and
    // overwriting the same object do not clash.
    void Normalize() { *this = Normalize(*this); }
    static Vector4 Normalize(const Vector4& v)
    {
        float mag = v.magnitude();
        // The w part is scaled along with the rest: (0, 0, 3, 4) has length 5 and becomes (0, 0,
        // 0.6, 0.8). A NaN length fails the test and gives zero.
        if (mag > kEpsilon) return {v.x / mag, v.y / mag, v.z / mag, v.w / mag};
        return {};
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        // For vectors converted from Vector3 the last term is 0, which leaves the ordinary 3D dot
        // product.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    void Scale(const Vector4& s)
    {
        x *= s.x;
        y *= s.y;
        z *= s.z;
        w *= s.w;
    }
    static float Distance(const Vector4& a, const Vector4& b)
    {
        Vector4 d{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
        return d.magnitude();
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Leaves t unlimited, so values outside 0..1 continue the line past a or b, in w as well.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
    {
        Vector4 to{target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w};
        float sqDist = to.sqrMagnitude();
        // Equal points return early, which avoids dividing by zero below. A negative delta must
        // not reach the squared comparison, where its sign would vanish; it goes on and moves away
        // from target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From zero towards (0, 0, 3, 4) with a delta of 2, s is 2 / 5 = 0.4 and the result is (0,
        // 0, 1.2, 1.6).
        float s = maxDistanceDelta / std::sqrt(sqDist);
        return {current.x + to.x * s, current.y + to.y * s, current.z + to.z * s, current.w + to.w * s};
    }
    // Projection of a onto the line of b; zero when b is zero.
    static Vector4 Project(const Vector4& a, const Vector4& b)
    {
        float sqrMag = Dot(b, b);
        // Guards the division against a zero or vanishingly short b.
        if (sqrMag < Mathf::Epsilon) return {};
        // Dividing by the squared length makes the length of b irrelevant. For a = (2, 3, 0, 0)
        // and b = (4, 0, 0, 0), s is 8 / 16 = 0.5, giving (2, 0, 0, 0).
        float s = Dot(a, b) / sqrMag;
        return {b.x * s, b.y * s, b.z * s, b.w * s};
    }
    // Chooses per component, so the result can mix parts of both inputs, as Max does.
    static Vector4 Min(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    // The compound operators return the object itself, so they can be chained or used inside a
    // larger expression.
    constexpr Vector4& operator+=(const Vector4& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d)
    {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    // A zero d is not intercepted; the components turn into infinities or NaN by IEEE rules.
    constexpr Vector4& operator/=(float d)
    {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }
};

// The inline keyword lets each source file that includes this header share one definition instead
// of clashing at link time.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
// Allows the scalar on the left, with the same result as the overload above.
constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }

// Approximate: squared distance below 1e-10.
constexpr bool operator==(const Vector4& a, const Vector4& b)
{
    // Includes w, so (1, 2, 3, 0) and (1, 2, 3, 1) are different even though their Vector3
    // conversions are equal.
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < Vector4::kEpsilon * Vector4::kEpsilon;
}
// Negates ==, so a vector with a NaN component is unequal to everything, itself included.
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace Plat
