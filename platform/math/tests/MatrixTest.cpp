/*
 * Checks Matrix4x4 construction, inversion, element access, decomposition and projection. The
 * poses in kPoses are turned into matrices by TRS and then compared with their inverses and with
 * plain quaternion arithmetic, so the matrix and quaternion code must agree on handedness and
 * order. Matrices are compared element by element through NearMatrix, points through the shared
 * Near helper. Camera tests chain a view matrix and a projection and follow a known point to clip
 * space.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/tests/TestHelpers.h"

namespace Plat {
namespace {

struct Pose {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
};

// Covers identity, uneven scale, a pitch of 90 degrees, far offsets with scales 500 to 1 apart,
// and a mirror. A pose with a zero scale does not belong here: its inverse is the zero matrix, so
// the identity checks would fail.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
    {{-5, 0.5f, 100}, {90, 45, 0}, {1, 1, 1}}, {{1e3f, -2e3f, 5}, {300, 170, 80}, {0.01f, 5, 1}},
    {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
};

bool NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol)
{
    // Written as !(difference <= tol) so that a NaN element makes the matrices differ; difference
    // > tol is false for NaN and would let it pass.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tol)) return false;
    return true;
}

TEST(Matrix4x4, TrsTimesInverseIsIdentity)
{
    for (const Pose& p : kPoses) {
        Matrix4x4 m = Matrix4x4::TRS(p.pos, Quaternion::Euler(p.euler), p.scale);
        // Checked in both orders, because rounding error in the inverse can show up in one product
        // and not in the other.
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << p.pos.x;
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity, 1e-4f)) << p.pos.x;
        EXPECT_TRUE(m.ValidTRS());
    }
}

TEST(Matrix4x4, SingularOrNonFiniteInverseIsZero)
{
    // Scaling y by 0 flattens space, so the determinant is 0 and no inverse exists. The tolerance
    // of 0 used below demands exact zeros, which callers can test for.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_TRUE(NearMatrix(flat.inverse(), Matrix4x4::zero, 0.0f));
    EXPECT_TRUE(NearMatrix(Matrix4x4::zero.inverse(), Matrix4x4::zero, 0.0f));
    Matrix4x4 bad = Matrix4x4::identity;
    bad.m12 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(NearMatrix(bad.inverse(), Matrix4x4::zero, 0.0f));
    // Tiny but regular scale still inverts.
    Matrix4x4 tiny = Matrix4x4::Scale({1e-20f, 1e-20f, 1e-20f});
    // The determinant is 1e-60, below the smallest float, so a float determinant would underflow
    // to 0 and make this matrix look singular. The tolerance 1e14 is one part in a million of
    // 1e20.
    EXPECT_NEAR(tiny.inverse().m00, 1e20f, 1e14f);
}

TEST(Matrix4x4, MultiplyPointMatchesQuaternionRotation)
{
    const Vector3 points[] = {{1, 0, 0}, {0.3f, -2, 7}, {-4, 4, 1}};
    for (const Pose& p : kPoses) {
        Quaternion q = Quaternion::Euler(p.euler);
        Matrix4x4 m = Matrix4x4::TRS(p.pos, q, p.scale);
        for (const Vector3& v : points) {
            // Scale applies first, then rotation, then translation, which is the order TRS has to
            // reproduce.
            Vector3 expected = q * Vector3::Scale(v, p.scale) + p.pos;
            // Float error grows with the size of the coordinates: for the pose about 2236 units
            // out the tolerance becomes roughly 0.022.
            float tol = 1e-5f * (1.0f + expected.magnitude());
            EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, tol));
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, tol));
            // Vectors are directions, so the translation is left out of the expected value.
            EXPECT_TRUE(Near(m.MultiplyVector(v), q * Vector3::Scale(v, p.scale), tol));
            Vector4 h = m * Vector4(v, 1.0f);
            EXPECT_TRUE(Near(Vector3(h), expected, tol));
            // The bottom row of a TRS matrix is 0, 0, 0, 1, so w involves no rounding and can be
            // compared exactly.
            EXPECT_EQ(h.w, 1.0f);
        }
    }
}

TEST(Matrix4x4, ElementAccessIsRowColumnOverColumnMajorStorage)
{
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    // The flat index is row + 4 * column, so row 0, column 3 is element 12 and the translation
    // fills 12 to 14.
    EXPECT_EQ(m(0, 3), 7.0f);
    EXPECT_EQ(m[12], 7.0f);
    EXPECT_EQ(m[13], 8.0f);
    EXPECT_TRUE(Near(Vector3(m.GetColumn(3)), {7, 8, 9}, 0.0f));
    EXPECT_EQ(m.GetRow(1), Vector4(0, 1, 0, 8));
    m(2, 1) = 5.0f;
    EXPECT_EQ(m.m21, 5.0f);
    m.SetRow(3, {1, 2, 3, 4});
    EXPECT_EQ(m.m31, 2.0f);
    m.SetColumn(0, {9, 9, 9, 9});
    EXPECT_EQ(m.m20, 9.0f);
    // Reads outside the matrix give NaN rather than touching neighbouring memory, for row and
    // column, flat index and whole columns alike.
    EXPECT_TRUE(std::isnan(m(4, 0)));
    EXPECT_TRUE(std::isnan(m[16]));
    EXPECT_TRUE(std::isnan(m.GetColumn(-1).x));
    m[99] = 1.0f;  // ignored
    // m31 still holds the 2 from SetRow, since SetColumn(0) replaced only m30 in that row. m13
    // holds the 8 of the translation, so a transpose that merely copied would fail.
    EXPECT_EQ(m.transpose().m13, m.m31);
}

TEST(Matrix4x4, DeterminantScaleAndRotationExtraction)
{
    Quaternion q = Quaternion::Euler(10, 200, 30);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    // The scales multiply to 2 * 3 * 4 = 24; rotation contributes a factor of 1 and translation
    // nothing.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
    EXPECT_TRUE(Near(m.lossyScale(), {2, 3, 4}, 1e-5f));
    EXPECT_TRUE(SameRotation(m.rotation(), q, 1e-3f));
    EXPECT_TRUE(Near(m.GetPosition(), {1, 2, 3}, 0.0f));
    Matrix4x4 mirrored = Matrix4x4::Scale({-2, 1, 1});
    EXPECT_NEAR(mirrored.determinant(), -2.0f, 1e-6f);
    // A column length is never negative, so lengths alone would report +2 and lose the mirror.
    EXPECT_NEAR(mirrored.lossyScale().x, -2.0f, 1e-6f);
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_FALSE(m.isIdentity());
    EXPECT_FALSE(Matrix4x4::Scale({1, 0, 1}).ValidTRS());
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipRange)
{
    Matrix4x4 p = Matrix4x4::Perspective(60, 2.0f, 0.5f, 100);
    // View space looks along -z.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-5f);
    // Depth reaches 1 only after the division by w, so this also exercises the divide in
    // MultiplyPoint.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    // Ten units ahead, half of the 60 degree vertical field is 10 * tan(30), about 5.77 high, and
    // aspect 2 makes it twice as wide. That point is the top right corner of the view. Its depth
    // is borrowed from the point straight ahead, since depth does not depend on x or y.
    float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    EXPECT_TRUE(
        Near(p.MultiplyPoint({2 * halfHeight, halfHeight, -10}), {1, 1, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));
    // Near and far are given as positive distances although the points in front have negative z.
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, -1, -0.1f}), {1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -10}), {0, 0, 1}, 1e-5f));
}

TEST(Matrix4x4, WorldToCameraPutsPointsAheadOnNegativeViewZ)
{
    // A camera at (0, 0, -10) turned to look along +x.
    Quaternion rot = Quaternion::LookRotation(Vector3::right);
    Matrix4x4 view = Matrix4x4::WorldToCamera({0, 0, -10}, rot);
    Vector3 ahead = view.MultiplyPoint({5, 0, -10});
    EXPECT_TRUE(Near(ahead, {0, 0, -5}, 1e-5f));
    // The camera's right (world -z here) stays +x in view space.
    Vector3 right = view.MultiplyPoint(Vector3{0, 0, -10} + rot * Vector3::right);
    EXPECT_TRUE(Near(right, {1, 0, 0}, 1e-5f));
    // The projection stands on the left because the view matrix must act first. The point lies on
    // the viewing axis, so x and y vanish, and its distance of 5 is between near and far.
    Vector3 clip = (Matrix4x4::Perspective(60, 1, 1, 100) * view).MultiplyPoint({5, 0, -10});
    EXPECT_TRUE(Near(Vector3(clip.x, clip.y, 0), Vector3::zero, 1e-5f));
    EXPECT_GT(clip.z, -1.0f);
    EXPECT_LT(clip.z, 1.0f);
}

TEST(Matrix4x4, ProductComposesRightToLeft)
{
    Matrix4x4 t = Matrix4x4::Translate({1, 0, 0});
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Rotate first, then translate.
    EXPECT_TRUE(Near((t * r).MultiplyPoint(Vector3::forward), {2, 0, 0}, 1e-6f));
    // Here forward moves to (1, 0, 1) first; the yaw then sends +z to +x and +x to -z, giving (1,
    // 0, -1).
    EXPECT_TRUE(Near((r * t).MultiplyPoint(Vector3::forward), {1, 0, -1}, 1e-6f));
    // LookAt places an object at the first point facing the second; it is not the inverse matrix a
    // camera view needs. Looking along +z with y up needs no rotation, so only the translation is
    // left.
    EXPECT_TRUE(Matrix4x4::LookAt({1, 1, 1}, {1, 1, 5}, Vector3::up) == Matrix4x4::Translate({1, 1, 1}));
}


TEST(Matrix4x4, ColumnsDifferOnTheSquaredLengthOfAColumnDifference)
{
    const Matrix4x4 base = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1});
    EXPECT_FALSE(Matrix4x4::ColumnsDiffer(base, base, 1e-10f));
    struct Case {
        int index;        // element moved (column-major)
        float by;         // how far
        bool differs;     // at a threshold of 1e-10
    };
    // The threshold is compared with a squared length, so 1e-10 stands for a move of 1e-5: 5e-6
    // stays under it and 2e-5 goes over.
    const Case cases[] = {
        {12, 1e-6f, false},  // squared 1e-12: below
        {12, 1e-4f, true},   // squared 1e-8
        {0, 2e-5f, true},    // squared 4e-10, first column
        {15, 5e-6f, false},  // squared 2.5e-11, last column
    };
    for (const Case& c : cases) {
        Matrix4x4 moved = base;
        moved[c.index] += c.by;
        EXPECT_EQ(Matrix4x4::ColumnsDiffer(base, moved, 1e-10f), c.differs) << c.index << " " << c.by;
    }
    // The zero matrix differs from any camera placement; a NaN always differs.
    EXPECT_TRUE(Matrix4x4::ColumnsDiffer(Matrix4x4::zero, base, 1e-10f));
    Matrix4x4 bad = base;
    bad.m21 = std::numeric_limits<float>::quiet_NaN();
    // The squared length is NaN here and "length > threshold" would be false, so the comparison
    // must be phrased to count NaN as a difference.
    EXPECT_TRUE(Matrix4x4::ColumnsDiffer(base, bad, 1e-10f));
}

}  // namespace
}  // namespace Plat
