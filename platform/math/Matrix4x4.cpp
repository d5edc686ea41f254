/*
 * Implements a 4x4 float matrix for column vectors: element access, inversion, decomposition into
 * scale and rotation, and builders for transforms and projections. Elements are separate members
 * reached through a column-major table, so index = row + column * 4, and the loops, row and column
 * accessors all go through that mapping. Translation sits in column 3 and products apply the
 * right-hand matrix first. Bad indices and singular matrices are reported by value, as NaN or the
 * zero matrix, not by exceptions. The builders agree on a camera space that looks down negative z.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace Plat {

namespace {

using Elem = float Matrix4x4::*;

// Member for each storage index (column-major).
constexpr Elem kElems[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

float Matrix4x4::operator[](int index) const
{
    if (index < 0 || index > 15) return kNaN;
    return this->*kElems[index];
}

float& Matrix4x4::operator[](int index)
{
    if (index < 0 || index > 15) {
        // The caller needs a reference to something, so a stray write lands here and leaves the
        // matrix alone. It is reset to NaN on each call, so an earlier stray write is not read
        // back through a later bad index.
        thread_local float scratch;
        scratch = kNaN;
        return scratch;
    }
    return this->*kElems[index];
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    if (index < 0 || index > 3) return {kNaN, kNaN, kNaN, kNaN};
    // A column is four consecutive indices: column 3 reads 12 to 15, the translation and m33.
    return {(*this)[index * 4], (*this)[index * 4 + 1], (*this)[index * 4 + 2], (*this)[index * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    if (index < 0 || index > 3) return {kNaN, kNaN, kNaN, kNaN};
    // A row steps by four: row 1 reads indices 1, 5, 9 and 13.
    return {(*this)[index], (*this)[index + 4], (*this)[index + 8], (*this)[index + 12]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column)
{
    // A bad index leaves the matrix unchanged.
    if (index < 0 || index > 3) return;
    (*this)[index * 4] = column.x;
    (*this)[index * 4 + 1] = column.y;
    (*this)[index * 4 + 2] = column.z;
    (*this)[index * 4 + 3] = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row)
{
    if (index < 0 || index > 3) return;
    (*this)[index] = row.x;
    (*this)[index + 4] = row.y;
    (*this)[index + 8] = row.z;
    (*this)[index + 12] = row.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const
{
    Vector3 r = MultiplyPoint3x4(point);
    // The homogeneous w from the bottom row. It is 1 for a bottom row of 0, 0, 0, 1, so the divide
    // matters for projections; a w of zero yields infinities or NaN.
    float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
    w = 1.0f / w;
    return {r.x * w, r.y * w, r.z * w};
}

Matrix4x4 Matrix4x4::inverse() const
{
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = (*this)[i];
    double inv[16];
    // inv uses the same column-major indices as m and already holds the transposed cofactors, so
    // no transpose follows.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // Expansion down the first column, reusing the four cofactors in row 0 of the adjugate.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exactly zero or non-finite determinant is refused; a nearly singular matrix is still
    // inverted and gives very large elements. Callers can recognise failure by the zero matrix.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) {
        double v = inv[i] / det;
        // One non-finite quotient discards the whole result, so a partly filled inverse is not
        // returned.
        if (!std::isfinite(v)) return zero;
        r[i] = static_cast<float>(v);
    }
    return r;
}

// Fills a separate matrix, so no element is overwritten before it is read: index 4 (m01) goes to
// index 1 (m10).
Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r[col + row * 4] = (*this)[row + col * 4];
    return r;
}

float Matrix4x4::determinant() const
{
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = (*this)[i];
    // Expansion by 2x2 minors of the first two and last two rows.
    auto e = [&](int row, int col) { return m[row + col * 4]; };
    // s0 to s5 take the column pairs 01, 02, 03, 12, 13, 23 from rows 0 and 1; c0 to c5 take the
    // same pairs in the same order from rows 2 and 3.
    double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    // Each s minor is paired with the c minor of the two columns it leaves out, such as s0
    // (columns 0, 1) with c5 (columns 2, 3). The signs belong to these pairings and must change
    // with them.
    return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

// Compares each element exactly, with no tolerance, so a product that is off by rounding is not
// the identity. A NaN element also gives false.
bool Matrix4x4::isIdentity() const
{
    for (int i = 0; i < 16; ++i)
        if ((*this)[i] != identity[i]) return false;
    return true;
}

Vector3 Matrix4x4::lossyScale() const
{
    Vector3 s{Vector3{m00, m10, m20}.magnitude(), Vector3{m01, m11, m21}.magnitude(),
              Vector3{m02, m12, m22}.magnitude()};
    // Column lengths are never negative, so mirroring has to be found from the sign of the upper
    // 3x3 determinant.
    float det3 = m00 * (m11 * m22 - m21 * m12) - m01 * (m10 * m22 - m20 * m12) + m02 * (m10 * m21 - m20 * m11);
    // The determinant can't tell which axis was flipped, so x takes the sign: a scale of (1, -2,
    // 3) reads back as (-1, 2, 3). Two flipped axes cancel out and read back as positive.
    if (det3 < 0.0f) s.x = -s.x;
    return s;
}

// Uses just the y and z columns, so a mirrored x axis does not show in the result. A zero-length
// column has no direction, hence the identity fallback.
Quaternion Matrix4x4::rotation() const
{
    Vector3 up{m01, m11, m21};
    Vector3 forward{m02, m12, m22};
    if (up.sqrMagnitude() == 0.0f || forward.sqrMagnitude() == 0.0f) return Quaternion::identity;
    return Quaternion::LookRotation(forward, up);
}

bool Matrix4x4::ValidTRS() const
{
    // The bottom row must match exactly; NaN there fails too, since it compares unequal to
    // everything.
    if (m30 != 0.0f || m31 != 0.0f || m32 != 0.0f || m33 != 1.0f) return false;
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite((*this)[i])) return false;
    Vector3 c0{m00, m10, m20}, c1{m01, m11, m21}, c2{m02, m12, m22};
    float l0 = c0.magnitude(), l1 = c1.magnitude(), l2 = c2.magnitude();
    // A zero-length axis has lost its direction, so no rotation could be recovered from it.
    if (l0 == 0.0f || l1 == 0.0f || l2 == 0.0f) return false;
    const float tol = 1e-4f;
    // Scaling the tolerance by both lengths makes this a limit on the cosine between axes, about
    // 1e-4, whatever the scale. Shear fails the test, while mirrored axes pass because no
    // determinant sign is checked.
    return std::fabs(Vector3::Dot(c0, c1)) <= tol * l0 * l1 && std::fabs(Vector3::Dot(c0, c2)) <= tol * l0 * l2 &&
           std::fabs(Vector3::Dot(c1, c2)) <= tol * l1 * l2;
}

// Same result as translation * rotation * scale without two full products. Scaling the columns of
// the rotation applies the scale first, along the object's own axes. With no rotation, position
// (10, 0, 0) and scale 2, the point (1, 0, 0) goes to (12, 0, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s)
{
    Matrix4x4 r = Rotate(q);
    r.m00 *= s.x;
    r.m10 *= s.x;
    r.m20 *= s.x;
    r.m01 *= s.y;
    r.m11 *= s.y;
    r.m21 *= s.y;
    r.m02 *= s.z;
    r.m12 *= s.z;
    r.m22 *= s.z;
    r.m03 = pos.x;
    r.m13 = pos.y;
    r.m23 = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector)
{
    Matrix4x4 r = identity;
    r.m03 = vector.x;
    r.m13 = vector.y;
    r.m23 = vector.z;
    return r;
}

// The quaternion is used as given, without normalising, so it must have unit length for the
// columns to be a pure rotation. A quarter turn about z has z and w near 0.7071, so zz and wz are
// both 1: m00 becomes 0 and m10 becomes 1, turning the x axis into y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q)
{
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 r;
    r.m00 = 1.0f - (yy + zz);
    r.m10 = xy + wz;
    r.m20 = xz - wy;
    r.m30 = 0.0f;
    r.m01 = xy - wz;
    r.m11 = 1.0f - (xx + zz);
    r.m21 = yz + wx;
    r.m31 = 0.0f;
    r.m02 = xz + wy;
    r.m12 = yz - wx;
    r.m22 = 1.0f - (xx + yy);
    r.m32 = 0.0f;
    r.m03 = 0.0f;
    r.m13 = 0.0f;
    r.m23 = 0.0f;
    r.m33 = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector)
{
    // Elements not assigned here rely on a default-constructed matrix being zero, as they do in
    // Perspective and Frustum.
    Matrix4x4 r;
    r.m00 = vector.x;
    r.m11 = vector.y;
    r.m22 = vector.z;
    r.m33 = 1.0f;
    return r;
}

// fov is the full vertical angle in degrees, and aspect is width over height. Depth maps to -1 at
// the near plane and 1 at the far plane: with planes 1 and 3, m22 is -2 and m23 is -3, so z = -3
// gives 3, divided by w = 3. Equal planes or a zero aspect divide by zero.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float deltaZ = zNear - zFar;
    Matrix4x4 r;
    r.m00 = cotangent / aspect;
    r.m11 = cotangent;
    r.m22 = (zFar + zNear) / deltaZ;
    r.m23 = 2.0f * zNear * zFar / deltaZ;
    // Makes w equal to -z, so points in front of the camera get a positive w.
    r.m32 = -1.0f;
    return r;
}

// Maps the box to -1..1 on each axis by a scale and an offset. For left 0 and right 800, m00 is
// 0.0025 and m03 is -1, so x = 800 gives 1. The bottom row stays that of the identity, so w
// remains 1 and size does not change with depth.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r = identity;
    r.m00 = 2.0f / (right - left);
    r.m11 = 2.0f / (top - bottom);
    r.m22 = -2.0f / (zFar - zNear);
    r.m03 = -(right + left) / (right - left);
    r.m13 = -(top + bottom) / (top - bottom);
    r.m23 = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r;
    r.m00 = 2.0f * zNear / (right - left);
    r.m11 = 2.0f * zNear / (top - bottom);
    // The off-centre shift sits in the z column, not the translation, so it grows with depth and
    // survives the divide by w. Symmetric bounds make it zero.
    r.m02 = (right + left) / (right - left);
    r.m12 = (top + bottom) / (top - bottom);
    r.m22 = -(zFar + zNear) / (zFar - zNear);
    r.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    r.m32 = -1.0f;
    return r;
}

// Gives the placement of an object at from that faces to, not a view matrix; WorldToCamera does
// the inverting.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up)
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::WorldToCamera(const Vector3& position, const Quaternion& rotation)
{
    // The inverse undoes the camera's placement, and the flip on its left then acts last, turning
    // forward from +z to -z as Perspective expects. For an unrotated camera at the origin, a point
    // at z = 5 ends at z = -5.
    return Scale(Vector3{1.0f, 1.0f, -1.0f}) * TRS(position, rotation, Vector3::one).inverse();
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    // Written out: this runs per object per frame.
    Matrix4x4 r;
    // Each element is a row of lhs times a column of rhs. The bottom row is computed in full too,
    // so projection matrices multiply correctly.
    r.m00 = lhs.m00 * rhs.m00 + lhs.m01 * rhs.m10 + lhs.m02 * rhs.m20 + lhs.m03 * rhs.m30;
    r.m01 = lhs.m00 * rhs.m01 + lhs.m01 * rhs.m11 + lhs.m02 * rhs.m21 + lhs.m03 * rhs.m31;
    r.m02 = lhs.m00 * rhs.m02 + lhs.m01 * rhs.m12 + lhs.m02 * rhs.m22 + lhs.m03 * rhs.m32;
    r.m03 = lhs.m00 * rhs.m03 + lhs.m01 * rhs.m13 + lhs.m02 * rhs.m23 + lhs.m03 * rhs.m33;
    r.m10 = lhs.m10 * rhs.m00 + lhs.m11 * rhs.m10 + lhs.m12 * rhs.m20 + lhs.m13 * rhs.m30;
    r.m11 = lhs.m10 * rhs.m01 + lhs.m11 * rhs.m11 + lhs.m12 * rhs.m21 + lhs.m13 * rhs.m31;
    r.m12 = lhs.m10 * rhs.m02 + lhs.m11 * rhs.m12 + lhs.m12 * rhs.m22 + lhs.m13 * rhs.m32;
    r.m13 = lhs.m10 * rhs.m03 + lhs.m11 * rhs.m13 + lhs.m12 * rhs.m23 + lhs.m13 * rhs.m33;
    r.m20 = lhs.m20 * rhs.m00 + lhs.m21 * rhs.m10 + lhs.m22 * rhs.m20 + lhs.m23 * rhs.m30;
    r.m21 = lhs.m20 * rhs.m01 + lhs.m21 * rhs.m11 + lhs.m22 * rhs.m21 + lhs.m23 * rhs.m31;
    r.m22 = lhs.m20 * rhs.m02 + lhs.m21 * rhs.m12 + lhs.m22 * rhs.m22 + lhs.m23 * rhs.m32;
    r.m23 = lhs.m20 * rhs.m03 + lhs.m21 * rhs.m13 + lhs.m22 * rhs.m23 + lhs.m23 * rhs.m33;
    r.m30 = lhs.m30 * rhs.m00 + lhs.m31 * rhs.m10 + lhs.m32 * rhs.m20 + lhs.m33 * rhs.m30;
    r.m31 = lhs.m30 * rhs.m01 + lhs.m31 * rhs.m11 + lhs.m32 * rhs.m21 + lhs.m33 * rhs.m31;
    r.m32 = lhs.m30 * rhs.m02 + lhs.m31 * rhs.m12 + lhs.m32 * rhs.m22 + lhs.m33 * rhs.m32;
    r.m33 = lhs.m30 * rhs.m03 + lhs.m31 * rhs.m13 + lhs.m32 * rhs.m23 + lhs.m33 * rhs.m33;
    return r;
}

Vector4 operator*(const Matrix4x4& lhs, const Vector4& v)
{
    // Column 3 is weighted by v.w, so a vector with w = 1 is translated and one with w = 0 is not.
    return {lhs.m00 * v.x + lhs.m01 * v.y + lhs.m02 * v.z + lhs.m03 * v.w,
            lhs.m10 * v.x + lhs.m11 * v.y + lhs.m12 * v.z + lhs.m13 * v.w,
            lhs.m20 * v.x + lhs.m21 * v.y + lhs.m22 * v.z + lhs.m23 * v.w,
            lhs.m30 * v.x + lhs.m31 * v.y + lhs.m32 * v.z + lhs.m33 * v.w};
}

// Compares column by column with Vector4's own equality, so its tolerance applies to each column
// separately, unlike the exact test in isIdentity.
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    for (int c = 0; c < 4; ++c)
        if (!(lhs.GetColumn(c) == rhs.GetColumn(c))) return false;
    return true;
}

}  // namespace Plat
