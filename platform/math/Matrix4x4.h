#pragma once

#include <limits>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Plat {

// A 4x4 transform in single precision, acting on column vectors (M * v).
// mRC is the element at row R, column C; storage is column-major (m00, m10,
// m20, m30, m01, ...), so operator[](i) is row i % 4, column i / 4. A
// default-constructed matrix is all zero; use identity for the unit.
//
// Projections follow the GL convention: Perspective and Ortho expect a view
// space that looks along -z (right-handed) and give clip coordinates in
// [-1, 1] on all three axes. World space is left-handed looking along +z,
// so a camera's world-to-camera matrix negates z: see WorldToCamera.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w)
    {
    }

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element by storage index 0..15 (column-major). Another index reads NaN
    // and writes to a per-thread scratch value.
    float operator[](int index) const;
    float& operator[](int index);
    // Element at row, column (each 0..3); out of range as operator[].
    float operator()(int row, int column) const
    {
        if (row < 0 || row > 3 || column < 0 || column > 3) return std::numeric_limits<float>::quiet_NaN();
        return (*this)[row + column * 4];
    }
    float& operator()(int row, int column)
    {
        if (row < 0 || row > 3 || column < 0 || column > 3) return (*this)[-1];
        return (*this)[row + column * 4];
    }

    // Columns and rows 0..3; another index gives a NaN vector (or is ignored).
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Point transform with the perspective divide by the resulting w (a w of
    // zero gives infinite or NaN components: the point is at infinity).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine point transform: the bottom row is ignored.
    Vector3 MultiplyPoint3x4(const Vector3& point) const
    {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    // Direction transform: translation and bottom row ignored.
    Vector3 MultiplyVector(const Vector3& vector) const
    {
        return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
                m20 * vector.x + m21 * vector.y + m22 * vector.z};
    }

    // General inverse (computed in double). A singular or non-finite matrix
    // gives the zero matrix.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    Matrix4x4 transpose() const;
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    float determinant() const;
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    bool isIdentity() const;

    // Column by column: true when for some column the squared length of the
    // difference of a's and b's is not below minSquaredDifference (a NaN
    // difference counts as a difference). Cheaper than operator== for change
    // tests: it stops at the first column that differs.
    static bool ColumnsDiffer(const Matrix4x4& a, const Matrix4x4& b, float minSquaredDifference)
    {
        const float* pa = &a.m00;
        const float* pb = &b.m00;
        for (int c = 0; c < 16; c += 4) {
            const float dx = pa[c] - pb[c];
            const float dy = pa[c + 1] - pb[c + 1];
            const float dz = pa[c + 2] - pb[c + 2];
            const float dw = pa[c + 3] - pb[c + 3];
            if (!(dx * dx + dy * dy + dz * dz + dw * dw < minSquaredDifference)) return true;
        }
        return false;
    }

    // Scale read from the lengths of the first three columns; x is negative
    // when the 3x3 part mirrors (negative determinant).
    Vector3 lossyScale() const;
    // Rotation of the 3x3 part with scale removed; identity when a column is
    // zero.
    Quaternion rotation() const;
    // True when the 3x3 part is a rotation times a non-zero scale and the
    // bottom row is (0, 0, 0, 1).
    bool ValidTRS() const;

    // M = T * R * S: a point is scaled, then rotated, then translated.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }
    static Matrix4x4 Translate(const Vector3& vector);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& vector);

    // GL-style perspective projection: fov is the vertical field of view in
    // degrees, aspect width / height, zNear and zFar positive distances. View
    // space looks along -z; depth maps to [-1, 1].
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    // GL-style orthographic projection (view space looking along -z).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // GL-style off-centre perspective projection from the near-plane edges.
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix at from, looking at to with the given up.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // World-to-camera (view) matrix for a camera at position with rotation
    // (looking along its +z): the inverse of its unscaled pose, with z
    // negated so that the result suits the GL-style projections above.
    static Matrix4x4 WorldToCamera(const Vector3& position, const Quaternion& rotation);
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4{1.0f, 0.0f, 0.0f, 0.0f}, Vector4{0.0f, 1.0f, 0.0f, 0.0f},
                                               Vector4{0.0f, 0.0f, 1.0f, 0.0f}, Vector4{0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, const Vector4& vector);
// Approximate: each pair of columns equal as Vector4 (squared distance
// below 1e-10).
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
inline bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs) { return !(lhs == rhs); }

}  // namespace Plat
