/*
 * These tests pin down MSpace, a point kept as a vector and as a sphere triple of angle, elevation
 * and radius, with one power-of-ten exponent for both. Writing one form marks the other as
 * pending, and reading a pending form computes it and clears the mark. Checks on the pending flags
 * therefore come before the read that would clear them. The remaining tests cover arithmetic
 * between points of different exponents, copies, comparison, text and geographic input.
 */
#include "engine/base/MSpace.h"
#include "engine/base/tests/LogMessages.h"

#include <gtest/gtest.h>

#include <cmath>

using Caelix::MDist;
using Caelix::MSpace;
using Plat::Vector3;

namespace {

// Compares component by component with an absolute tolerance. It also serves for sphere triples,
// where x is the angle, y the elevation and z the radius, so callers with large components pass a
// wider tolerance.
void ExpectVector(const Vector3& v, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

TEST(MSpace, SphereFormReadsBackAsVector)
{
    struct Case {
        float angle;
        float elevation;
        float radius;
        Vector3 vector;
    };
    // Angles are in degrees. Angle 0 points along z, angle 90 along x, and elevation 90 along y.
    // With radius 0 the vector is zero whatever the angle.
    const Case cases[] = {
        {0.0f, 0.0f, 2.0f, {0.0f, 0.0f, 2.0f}},  {90.0f, 0.0f, 2.0f, {2.0f, 0.0f, 0.0f}},
        {0.0f, 90.0f, 2.0f, {0.0f, 2.0f, 0.0f}}, {180.0f, 0.0f, 1.0f, {0.0f, 0.0f, -1.0f}},
        {45.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        MSpace p;
        p.SetSphere(c.angle, c.elevation, c.radius);
        // This must come before vector(), which does the conversion and clears the flag.
        EXPECT_TRUE(p.vectorPending());
        ExpectVector(p.vector(), c.vector.x, c.vector.y, c.vector.z);
        EXPECT_FALSE(p.vectorPending());
        EXPECT_FLOAT_EQ(p.size(), c.radius);
    }
}

TEST(MSpace, VectorReadsBackAsSphere)
{
    MSpace p;
    p.SetVector(-1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(p.spherePending());
    // The angle is reported from 0 upwards, so the negative x direction reads as 270 and not -90.
    ExpectVector(p.sphere(), 270.0f, 0.0f, 1.0f);
    EXPECT_FALSE(p.spherePending());
    // A zero vector has no direction, and all three parts come back as 0 rather than NaN.
    ExpectVector(MSpace::GetSphereFromVector(Vector3(0.0f, 0.0f, 0.0f)), 0.0f, 0.0f, 0.0f);
    ExpectVector(MSpace::GetSphereFromVector(Vector3(0.0f, -3.0f, 0.0f)), 0.0f, -90.0f, 3.0f);
    // A rotation is read as a direction of radius 1; the default one gives angle 0 and elevation
    // 0.
    ExpectVector(MSpace::GetSphereFromVector(Plat::Quaternion()), 0.0f, 0.0f, 1.0f);
}

TEST(MSpace, SphereSettersFoldAngles)
{
    struct Case {
        float angle;
        float elevation;
        float outAngle;
        float outElevation;
    };
    // An elevation of 100 is 10 degrees past the pole, so it becomes 80 on the far side and the
    // angle turns by 180, from 10 to 190. An elevation of 270 is the same as -90 and leaves the
    // angle alone. An angle of exactly 360 is kept and does not become 0.
    const Case cases[] = {
        {10.0f, 100.0f, 190.0f, 80.0f},
        {-30.0f, 0.0f, 330.0f, 0.0f},
        {400.0f, 0.0f, 40.0f, 0.0f},
        {10.0f, -100.0f, 190.0f, -80.0f},
        {360.0f, 0.0f, 360.0f, 0.0f},
        {200.0f, 270.0f, 200.0f, -90.0f},
        // Over the pole the angle is not wrapped again.
        {350.0f, 100.0f, 530.0f, 80.0f},
    };
    for (const Case& c : cases) {
        MSpace p;
        p.SetSphere(c.angle, c.elevation, 1.0f);
        EXPECT_FLOAT_EQ(p.sphere().x, c.outAngle) << c.angle << " " << c.elevation;
        EXPECT_FLOAT_EQ(p.sphere().y, c.outElevation) << c.angle << " " << c.elevation;
    }
}

TEST(MSpace, UnchangedWritesReturnEarly)
{
    MSpace p;
    p.SetVector(1.0f, 2.0f, 3.0f);
    ASSERT_TRUE(p.spherePending());
    p.SetVector(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(p.spherePending());

    // Within the vector tolerance the property write is ignored, the exact
    // setter is not.
    p.sphere();  // brings the sphere up to date
    p.vector(Vector3(1.000001f, 2.0f, 3.0f));
    EXPECT_FALSE(p.spherePending());
    // The two values of x lie about 8 float steps apart and EXPECT_FLOAT_EQ allows 4, so this
    // check can tell an ignored write from an accepted one.
    EXPECT_FLOAT_EQ(p.vector().x, 1.0f);
    p.SetVector(1.000001f, 2.0f, 3.0f);
    EXPECT_TRUE(p.spherePending());
    EXPECT_FLOAT_EQ(p.vector().x, 1.000001f);
}

TEST(MSpace, SizeWriteScalesAlongDirection)
{
    MSpace p;
    p.SetVector(0.0f, 3.0f, 0.0f);
    p.size(4.0f);
    ExpectVector(p.vector(), 0.0f, 4.0f, 0.0f);
    // A non-zero exponent is set first, so that the next write can show that a size of 0 clears
    // the exponent as well as the vector and the sphere.
    p.space(5);
    p.size(0.0f);
    EXPECT_EQ(p.space(), 0);
    ExpectVector(p.vector(), 0.0f, 0.0f, 0.0f);
    ExpectVector(p.sphere(), 0.0f, 0.0f, 0.0f);

    // A very short vector keeps its direction.
    MSpace tiny;
    tiny.SetVector(0.0f, 0.0f, 1e-7f);
    tiny.size(2.0f);
    ExpectVector(tiny.vector(), 0.0f, 0.0f, 2.0f);

    // A sphere form takes the new radius.
    MSpace s;
    // The vector is still pending when the size is written, so the new radius has to show up in
    // the later conversion.
    s.SetSphere(90.0f, 0.0f, 1.0f);
    s.size(3.0f);
    ExpectVector(s.vector(), 3.0f, 0.0f, 0.0f);
}

TEST(MSpace, ConvertSpaceKeepsThePoint)
{
    MSpace p;
    p.SetVector(3.0f, 4.0f, 0.0f);
    // Writing space changes the exponent without converting the components: 3 and 4 now mean 3000
    // and 4000. ConvertSpace is the call that rescales them to keep the point.
    p.space(3);
    p.ConvertSpace(0);
    EXPECT_EQ(p.space(), 0);
    ExpectVector(p.vector(), 3000.0f, 4000.0f, 0.0f, 1e-2f);
    // The exponent is taken from the length and not from a component: the length 5000 becomes 5 at
    // exponent 3.
    p.NormalizeSpace();
    EXPECT_EQ(p.space(), 3);
    ExpectVector(p.vector(), 3.0f, 4.0f, 0.0f);
}

TEST(MSpace, AddVectorCarriesLargerExponent)
{
    MSpace p;
    p.SetVector(5.0f, 0.0f, 0.0f);
    // The second argument is the exponent of the offset. At exponent 3 the old 5 is 0.005, so the
    // sum is 1.005.
    p.AddVector(Vector3(1.0f, 0.0f, 0.0f), 3);
    EXPECT_EQ(p.space(), 3);
    ExpectVector(p.vector(), 1.005f, 0.0f, 0.0f);

    MSpace zero;
    zero.AddVector(Vector3(1.0f, 0.0f, 0.0f), 3);
    EXPECT_EQ(zero.space(), 3);
    ExpectVector(zero.vector(), 1.0f, 0.0f, 0.0f);

    MSpace big;
    big.SetVector(0.0f, 2.0f, 0.0f);
    big.space(3);
    // An offset with the smaller exponent is converted to that of the point: 500 at exponent 0 is
    // 0.5 at exponent 3.
    big.AddVector(Vector3(0.0f, 500.0f, 0.0f), 0);
    EXPECT_EQ(big.space(), 3);
    ExpectVector(big.vector(), 0.0f, 2.5f, 0.0f);
    big.SubVector(Vector3(0.0f, 0.5f, 0.0f), 3);
    ExpectVector(big.vector(), 0.0f, 2.0f, 0.0f);

    // Rotated offsets: 90 degrees about up turns forward onto right.
    MSpace r;
    r.SetVector(1.0f, 0.0f, 0.0f);
    r.AddVectorRotated(Vector3(0.0f, 0.0f, 1.0f), 0, Plat::Quaternion::AngleAxis(90.0f, Vector3(0.0f, 1.0f, 0.0f)));
    ExpectVector(r.vector(), 2.0f, 0.0f, 0.0f);
}

TEST(MSpace, DistanceWritesIntoGivenDistance)
{
    MSpace a;
    a.SetVector(1.0f, 0.0f, 0.0f);
    a.space(3);
    const MSpace origin;
    MDist d;
    // This overload picks the exponent itself, stores the pair in d and returns the size at that
    // exponent. The result is 1 at exponent 3, not 1000.
    EXPECT_FLOAT_EQ(MSpace::Distance(a, origin, d), 1.0f);
    EXPECT_EQ(d.space(), 3);
    EXPECT_FLOAT_EQ(d.size(), 1.0f);
    // Given an exponent, the distance is returned at that exponent instead.
    EXPECT_FLOAT_EQ(MSpace::Distance(a, origin, 0), 1000.0f);
}

TEST(MSpace, LerpInterpolatesExponentAndVector)
{
    MSpace from;
    from.SetVector(1.0f, 0.0f, 0.0f);
    MSpace to;
    to.SetVector(0.0f, 1.0f, 0.0f);
    to.space(2);
    MSpace p;
    // The exponent goes halfway from 0 to 2, giving 1. At exponent 1 the start is 0.1 along x and
    // the end 10 along y, so half of each gives 0.05 and 5.
    p.Lerp(from, to, 0.5f);
    EXPECT_EQ(p.space(), 1);
    ExpectVector(p.vector(), 0.05f, 5.0f, 0.0f);
    p.Lerp(from, to, 1.0f);
    EXPECT_TRUE(p == to);
    // Interpolating into one of its own operands.
    from.Lerp(from, to, 0.5f);
    // Both operands must be read before the result is stored. If the new exponent were written
    // first, x would count as 1 at exponent 1 and give 0.5 instead of 0.05.
    ExpectVector(from.vector(), 0.05f, 5.0f, 0.0f);
}

TEST(MSpace, EqualityAcrossExponents)
{
    MSpace a;
    a.SetVector(1.0f, 2.0f, 0.0f);
    a.space(3);
    MSpace b;
    b.SetVector(1000.0f, 2000.0f, 0.0f);
    // Tested both ways round, as the result must not depend on which side has the larger exponent.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == a);
    b.SetVector(1000.0f, 2001.0f, 0.0f);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(MSpace::Equal(nullptr, nullptr));
    EXPECT_TRUE(MSpace::NotEqual(&a, nullptr));
    // A plain distance with the same size and exponent is still not equal to a point.
    EXPECT_FALSE(a.Equals(MDist(a.size(), a.space())));
    EXPECT_TRUE(a.Equals(MSpace(a)));
}

TEST(MSpace, CopiesCarryStaleForms)
{
    MSpace a;
    a.SetSphere(90.0f, 0.0f, 2.0f);
    a.space(7);
    MSpace b(a);
    // The copy takes over the pending mark together with the sphere, so its first vector read
    // converts the copied angles.
    EXPECT_TRUE(b.vectorPending());
    EXPECT_EQ(b.space(), 7);
    ExpectVector(b.vector(), 2.0f, 0.0f, 0.0f);

    // From a plain distance: exponent and length, direction kept.
    MSpace c;
    c.SetVector(0.0f, 0.0f, 1.0f);
    // The cast selects the overload for a plain Metrics, which has no direction to offer.
    c.CopyFrom(static_cast<const Caelix::Metrics&>(MDist(5.0f, 2)));
    EXPECT_EQ(c.space(), 2);
    ExpectVector(c.vector(), 0.0f, 0.0f, 5.0f);

    MDist z;
    // SetVector leaves the exponent at the 2 copied above, which is why z ends with space 2. Its
    // size is the absolute value of the z component.
    c.SetVector(0.0f, 3.0f, -4.0f);
    z.CopyFromZOnly(c);
    EXPECT_FLOAT_EQ(z.size(), 4.0f);
    EXPECT_EQ(z.space(), 2);
}

TEST(MSpace, InvertPointsTheOtherWay)
{
    MSpace v;
    v.SetVector(1.0f, 2.0f, 3.0f);
    v.Invert();
    ExpectVector(v.vector(), -1.0f, -2.0f, -3.0f);
    MSpace s;
    s.SetSphere(10.0f, 20.0f, 1.0f);
    s.Invert();
    // In sphere form the opposite direction is the angle plus 180 and the negated elevation.
    ExpectVector(s.sphere(), 190.0f, -20.0f, 1.0f);
}

TEST(MSpace, TextForm)
{
    Plat::Testing::LogCapture log;
    MSpace p;
    ASSERT_TRUE(p.DeserializeString("1|2|3|4"));
    // Text fills the vector form, so the sphere is the one left to compute.
    EXPECT_TRUE(p.spherePending());
    ExpectVector(p.vector(), 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(p.space(), 4);
    EXPECT_EQ(p.SerializeString(), "1|2|3|4");

    MSpace s;
    s.SetSphere(0.0f, 0.0f, 2.5f);
    s.space(-1);
    // The text carries the vector even when the point was set as a sphere, so writing it converts
    // first: radius 2.5 straight ahead is 0|0|2.5.
    EXPECT_EQ(s.SerializeString(), "0|0|2.5|-1");
    EXPECT_TRUE(log.Lines().empty());

    // Entries pair up by index with the messages below. The first three have the wrong number of
    // parts; the last two have four parts, one of which does not parse.
    const char* bad[] = {"1|2|3", "", "1|2|3|4|5", "1|2|z|4", "1|2|3|4.5"};
    const char* messages[] = {"MSpace Deserialization Error", "MSpace Deserialization Error",
                              "MSpace Deserialization Error", "MSpace DeserializeValue Error",
                              "MSpace DeserializeValue Error"};
    for (int i = 0; i < 5; ++i) {
        // Cleared on each pass so that the count of 1 belongs to this input alone.
        log.Clear();
        EXPECT_FALSE(p.DeserializeString(bad[i]));
        EXPECT_EQ(p.space(), 0);
        EXPECT_EQ(p.size(), 0.0f);
        ASSERT_EQ(log.Lines().size(), 1u) << bad[i];
        EXPECT_EQ(log.Lines()[0].message, messages[i]);
    }
    log.Clear();
    EXPECT_FALSE(MSpace::DeserializeStringMSpace("").has_value());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(MSpace::DeserializeStringMSpace("1|2").has_value());
    EXPECT_EQ(log.Lines().size(), 1u);
    const auto q = MSpace::DeserializeStringMSpace("0|0|5|3");
    ASSERT_TRUE(q.has_value());
    EXPECT_FLOAT_EQ(q->size(), 5.0f);
}

TEST(MSpace, GeographicCoordinates)
{
    MSpace p;
    p.SetLatLonMetrics(MDist::MType::Km, 10.0f, 20.0f, 6371.0f);
    // Longitude runs against the angle: 20 becomes 360 - 20 = 340, while the latitude is the
    // elevation.
    ExpectVector(p.sphere(), 340.0f, 10.0f, 6371.0f);
    EXPECT_EQ(p.space(), 3);
    float lat = 0.0f;
    float lon = 0.0f;
    p.GetLatLon(lat, lon);
    EXPECT_FLOAT_EQ(lat, 10.0f);
    // The longitude read back is the negated angle without wrapping, so 20 returns as -340, which
    // is the same meridian.
    EXPECT_FLOAT_EQ(lon, -340.0f);

    MSpace au;
    au.SetSphereAU(0.0f, 0.0f, 2.0f);
    EXPECT_EQ(au.space(), 11);
    EXPECT_NEAR(au.GetSizeAU(), 2.0f, 1e-5f);
    MSpace ly;
    ly.SetSphereMetrics(MDist::MType::LY, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(ly.space(), 15);
    EXPECT_TRUE(ly == MSpace(ly));
    EXPECT_NEAR(ly.GetSizeLY(), 1.0f, 1e-6f);
    MSpace mi;
    mi.SetVectorMetrics(MDist::MType::Mi, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(mi.space(), 3);
    EXPECT_NEAR(mi.vector().x, 1.609344f, 1e-6f);
    ExpectVector(MSpace::ConverVectorToDefaultSpaceMetrics(MDist::MType::Mi, Vector3(1.0f, 0.0f, 0.0f)), 1.0f, 0.0f,
                 0.0f);
}

TEST(MSpace, OrientationsFollowTheSphere)
{
    const Plat::Quaternion q = MSpace::GetSphereViewForwardRotation(Vector3(90.0f, 30.0f, 0.0f));
    const Vector3 forward = q * Vector3(0.0f, 0.0f, 1.0f);
    // The rotated forward vector is turned back into angles, so the rotation has to reproduce the
    // angle and the elevation it was built from.
    ExpectVector(MSpace::GetSphereFromVector(forward), 90.0f, 30.0f, 1.0f, 1e-4f);

    MSpace ground;
    ground.SetSphere(0.0f, 0.0f, 1.0f);
    // Standing on the forward point of the sphere, up points outward.
    const Vector3 up = ground.GetSphereGroundRotation() * Vector3(0.0f, 1.0f, 0.0f);
    ExpectVector(up, 0.0f, 0.0f, 1.0f, 1e-5f);
}

}  // namespace
