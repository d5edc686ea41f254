#pragma once

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Plat {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part) in
// single precision. Left-handed space, y up: a positive angle about an axis
// turns clockwise when seen from the axis tip (left-hand rule), so 90 degrees
// about up turns forward onto right. The product a * b applies b
// first, then a. Angles are in degrees.
//
// Euler angles (x, y, z) apply z about the z axis first, then x about the x
// axis, then y about the y axis: Euler(x, y, z) = Y(y) * X(x) * Z(z).
//
// Equality is approximate: Dot(a, b) > 1 - 1e-6 (so q and -q, the same
// rotation, compare unequal, as the raw dot product says).
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Components by index 0..3 (x, y, z, w); another index reads NaN and
    // writes to a per-thread scratch value.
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
            thread_local float scratch;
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

    // Rotation by Euler angles in degrees: z first, then x, then y. NaN or
    // infinite angles give identity.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // An orbit's turn: yaw about the world up axis, then pitch about the
    // right axis, then roll about the forward axis, as the product
    // AngleAxis(yaw, up) * AngleAxis(pitch, right) * AngleAxis(roll, forward),
    // which is Euler(pitch, yaw, roll).
    static Quaternion YawPitchRoll(float yawDeg, float pitchDeg, float rollDeg) { return Euler(pitchDeg, yawDeg, rollDeg); }
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into
    // this rotation. At gimbal lock (x at 90 or 270) z reads 0 and y carries
    // the whole turn about the vertical. A zero quaternion reads (0, 0, 0).
    Vector3 eulerAngles() const;
    void eulerAngles(const Vector3& euler) { *this = Euler(euler); }
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

    // Rotation by angle degrees about axis (normalised here; a zero axis gives
    // identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Angle in degrees [0, 360] and unit axis of this rotation. With no
    // rotation the axis is (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // Rotation whose forward (+z) is along forward and whose up is as close
    // to upwards as possible. A zero forward gives identity; an upwards
    // parallel to forward turns the shortest way from +z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) { *this = LookRotation(view, up); }
    // Shortest rotation turning fromDirection onto toDirection; identity when
    // either is zero. Opposite directions turn 180 degrees about an axis
    // perpendicular to fromDirection.
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection)
    {
        *this = FromToRotation(fromDirection, toDirection);
    }

    // Conjugate divided by the squared norm; a zero quaternion stays zero.
    static Quaternion Inverse(const Quaternion& q)
    {
        float n = Dot(q, q);
        if (!(n > 0.0f)) return {-q.x, -q.y, -q.z, q.w};
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b)
    {
        float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
    }

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t)
    {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Componentwise interpolation along the shorter arc, normalised; t
    // clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta degrees (a negative
    // delta turns away, up to the opposite rotation).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
    {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
    }

    // Unit quaternion; identity when the norm is (nearly) zero or not finite.
    static Quaternion Normalize(const Quaternion& q)
    {
        float mag = std::sqrt(Dot(q, q));
        if (!(mag >= Mathf::Epsilon) || !std::isfinite(mag)) return identity;
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Composition: lhs * rhs applies rhs first, then lhs.
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs)
{
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

// point turned by rotation (rotation taken as unit).
constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point)
{
    float x = rotation.x * 2.0f;
    float y = rotation.y * 2.0f;
    float z = rotation.z * 2.0f;
    float xx = rotation.x * x;
    float yy = rotation.y * y;
    float zz = rotation.z * z;
    float xy = rotation.x * y;
    float xz = rotation.x * z;
    float yz = rotation.y * z;
    float wx = rotation.w * x;
    float wy = rotation.w * y;
    float wz = rotation.w * z;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

constexpr Quaternion& operator*=(Quaternion& lhs, const Quaternion& rhs)
{
    lhs = lhs * rhs;
    return lhs;
}

// Approximate: Dot(a, b) > 1 - 1e-6.
constexpr bool operator==(const Quaternion& a, const Quaternion& b)
{
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace Plat
