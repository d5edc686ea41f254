/*
 * Checks the folding of angles in degrees into one turn or a signed half turn, signed differences,
 * and trigonometry in degrees. The tables concentrate on the ends of the ranges, where the
 * functions differ in which end they keep and in the sign of zero.
 */
#include "engine/base/Deg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FoldCase {
    float in;
    float out;
};

TEST(Deg, NormalizeFoldsIntoZeroTo360)
{
    const FoldCase cases[] = {{-90.0f, 270.0f}, {720.0f, 0.0f}, {370.0f, 10.0f}, {359.5f, 359.5f}, {-360.0f, 0.0f}};
    for (const FoldCase& c : cases) {
        EXPECT_FLOAT_EQ(Deg::normalize(c.in), c.out) << c.in;
    }
    // Negative zero equals zero, so only the sign bit can show that it was turned into plain zero.
    EXPECT_FALSE(std::signbit(Deg::normalize(-0.0f)));
    // A tiny negative angle rounds up to 360 itself in single precision.
    EXPECT_EQ(Deg::normalize(-1e-10f), 360.0f);
    EXPECT_DOUBLE_EQ(Deg::normalize(-90.0), 270.0);
    EXPECT_FALSE(std::signbit(Deg::normalize(-0.0)));
}

TEST(Deg, NormalizeDoubleKeepsNegativeZero)
{
    // Unlike normalize, this one lets -360 come out as negative zero.
    const double r = Deg::normalizeDouble(-360.0);
    EXPECT_EQ(r, 0.0);
    EXPECT_TRUE(std::signbit(r));
    EXPECT_DOUBLE_EQ(Deg::normalizeDouble(-30.0), 330.0);
}

// Both 180 and -180 are kept, so a half turn has two forms: 540 folds to 180, -540 to -180.
TEST(Deg, Normalize180KeepsBothEnds)
{
    const FoldCase cases[] = {{190.0f, -170.0f},  {-190.0f, 170.0f}, {180.0f, 180.0f},
                              {-180.0f, -180.0f}, {540.0f, 180.0f},  {-540.0f, -180.0f}};
    for (const FoldCase& c : cases) {
        EXPECT_FLOAT_EQ(Deg::normalize180(c.in), c.out) << c.in;
    }
    float inPlace = 190.0f;
    Deg::normalize180(&inPlace);
    EXPECT_FLOAT_EQ(inPlace, -170.0f);
    const Plat::Vector3 v = Deg::normalize180(Plat::Vector3(190.0f, -190.0f, 540.0f));
    EXPECT_FLOAT_EQ(v.x, -170.0f);
    EXPECT_FLOAT_EQ(v.y, 170.0f);
    EXPECT_FLOAT_EQ(v.z, 180.0f);
}

// A half turn gives -180 in either order, so its sign tells nothing about direction. Otherwise the
// result is a minus b along the shorter way: 10 - 350 = -340, folded to 20.
TEST(Deg, DifGivesMinus180ForHalfTurn)
{
    struct Case {
        float a;
        float b;
        float out;
    };
    const Case cases[] = {{10.0f, 350.0f, 20.0f},
                          {350.0f, 10.0f, -20.0f},
                          {180.0f, 0.0f, -180.0f},
                          {0.0f, 180.0f, -180.0f},
                          {725.0f, 0.0f, 5.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Deg::dif(c.a, c.b), c.out) << c.a << " " << c.b;
    }
}

TEST(Deg, TrigonometryInDegrees)
{
    EXPECT_FLOAT_EQ(Deg::atan2(0.0f, -1.0f), 180.0f);
    EXPECT_NEAR(Deg::sin(90.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Deg::cos(60.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Deg::asin(0.5f), 30.0f, 1e-4f);
    EXPECT_TRUE(std::isnan(Deg::normalize(std::nanf(""))));
}

}  // namespace
