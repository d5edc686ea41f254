// Star formulas: magnitudes, sky positions, precession (checked against
// ERFA), temperature, radius and coordinate labels.

#include "platform/services/Localization.h"
#include "sky/StarsData.h"
#include "sky/tests/SkyTestKit.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Stars::Tests {

using SD = StarsData;

// Distances in space 16 are in units of 1e16 m, so one parsec is 3.0856776. Apparent and absolute
// magnitude agree at 10 parsecs, and coming ten times closer brightens a star by 5 magnitudes:
// 4.83 becomes -0.17.
TEST(StarFormulas, MagnitudesAndDistances)
{
    EXPECT_NEAR(SD::ComputeApparentMagnitudeFromDistanceSpace16(4.83f, 10.0f * 3.0856776f), 4.83f, 1e-5f);
    EXPECT_NEAR(SD::ComputeApparentMagnitudeFromDistanceSpace16(4.83f, 3.0856776f), -0.17f, 1e-5f);
    EXPECT_NEAR(SD::ComputeAbsoluteMagnitudeFromDistanceSpace16(-0.17f, 3.0856776f), 4.83f, 1e-5f);
    // The arguments are absolute, then apparent magnitude. A difference of 5 means ten times the
    // reference distance, hence 100 parsecs.
    EXPECT_NEAR(SD::ComputeDistanceSpace16FromApparentMagnitude(1.42f, 6.42f), 100.0f * 3.0856776f, 1e-2f);
    EXPECT_NEAR(SD::ComputeApparentMagnitudeFromDistancePC(0.58f, 7.68f), 0.0069f, 1e-3f);  // Vega
    EXPECT_NEAR(SD::ComputeAbsoluteMagnitudeFromDistancePC(-1.46f, 2.64f), 1.43f, 1e-2f);   // Sirius A
    EXPECT_NEAR(SD::ComputeDistancePCFromApparentMagnitude(4.83f, 4.83f), 10.0f, 1e-4f);
    EXPECT_NEAR(SD::ComputeStarLuminosityRelativeFromAbsoluteMagnitude(4.83f), 1.0f, 1e-6f);
    // Five magnitudes are a factor of 100 in luminosity, counted from the Sun's 4.83.
    EXPECT_NEAR(SD::ComputeStarLuminosityRelativeFromAbsoluteMagnitude(-0.17f), 100.0f, 1e-3f);
}

// In this frame x points to the equinox, y to the north ecliptic pole and z to ecliptic longitude
// 90 degrees. Right ascension is in hours and declination in degrees.
TEST(StarFormulas, RaDeToEclipticFrameAndBack)
{
    const auto near = [](Plat::Vector3 a, Plat::Vector3 b) {
        return std::abs(a.x - b.x) < 2e-6f && std::abs(a.y - b.y) < 2e-6f && std::abs(a.z - b.z) < 2e-6f;
    };
    EXPECT_TRUE(near(SD::ConvertRaDeToPosition3D(0.0f, 0.0f), {1, 0, 0}));
    // The components are minus the sine and the cosine of the obliquity, 23.4393 degrees: a point
    // on the equator at 6 hours lies that far south of the ecliptic.
    EXPECT_TRUE(near(SD::ConvertRaDeToPosition3D(6.0f, 0.0f), {0, -0.3977773f, 0.9174820f}));
    // At the pole right ascension has no effect, so the 13 hours are arbitrary and the result must
    // still be the pole's direction.
    EXPECT_TRUE(near(SD::ConvertRaDeToPosition3D(13.0f, 90.0f), {0, 0.9174820f, 0.3977773f}));
    // Double literals select the double precision overload, which must agree with the float one.
    EXPECT_TRUE(near(SD::ConvertRaDeToPosition3D(6.0, 0.0), {0, -0.3977773f, 0.9174820f}));
    const Plat::Vector2 raDe = SD::ConvertPosition3DToRaDe({0, 0, 1});
    EXPECT_NEAR(raDe.x, 6.0f, 1e-5f);
    EXPECT_NEAR(raDe.y, 23.4393f, 1e-4f);
    // Round trips over the sky, right ascension always in [0, 24).
    for (float ra = 0.0f; ra < 24.0f; ra += 1.7f) {
        // Declination stops at 85 degrees either side because right ascension is undefined at the
        // poles and couldn't survive a round trip.
        for (float de = -85.0f; de <= 85.0f; de += 17.0f) {
            const Plat::Vector2 back = SD::ConvertPosition3DToRaDe(SD::ConvertRaDeToPosition3D(ra, de));
            EXPECT_GE(back.x, 0.0f);
            EXPECT_LT(back.x, 24.0f);
            // The remainder measures the difference around the circle: 23.99999 against 0 counts
            // as -0.00001 hours, not as nearly 24.
            EXPECT_NEAR(std::remainder(back.x - ra, 24.0f), 0.0f, 1e-4f) << ra << " " << de;
            EXPECT_NEAR(back.y, de, 1e-3f);
            double r = 0.0;
            double d = 0.0;
            SD::ConvertPosition3DToRaDe(SD::ConvertRaDeToPosition3D(double(ra), double(de)), r, d);
            EXPECT_NEAR(std::remainder(r - ra, 24.0), 0.0, 1e-4);
        }
    }
    // The ecliptic frame against ERFA: the ecliptic latitude of a star is the
    // angle above the x-z plane.
    double elong = 0.0;
    double elat = 0.0;
    const double vegaRa = 18.6156489 * 15.0 * ERFA_DD2R;
    const double vegaDe = 38.7836889 * ERFA_DD2R;
    // ERFA takes the date as two parts and angles in radians, so hours are multiplied by 15 to get
    // degrees first. The vector has unit length, which makes its y component the sine of the
    // ecliptic latitude.
    eraEqec06(ERFA_DJ00, 0.0, vegaRa, vegaDe, &elong, &elat);
    const Plat::Vector3 v = SD::ConvertRaDeToPosition3D(18.6156489, 38.7836889);
    EXPECT_NEAR(std::asin(v.y), elat, 2e-5);  // the frame uses the J2000 mean obliquity, rounded
}

TEST(StarFormulas, PrecessionMatchesErfaOverTheSky)
{
    // ERFA's IAU 1976 precession from J2000 to 1875.
    for (double raH = 0.3; raH < 24.0; raH += 2.9) {
        for (double de = -80.0; de <= 80.0; de += 20.0) {
            double ra2 = 0.0;
            double de2Deg = 0.0;
            ErfaPrecessFromJ2000(raH, de, 1875.0, ra2, de2Deg);
            const double de2 = de2Deg * ERFA_DD2R;
            float outRa = 0.0f;
            float outDe = 0.0f;
            SD::PrecessHrDeg(float(raH), float(de), 2000.0f, 1875.0f, outRa, outDe);
            // Converts the difference in hours to degrees on the sky. Circles of declination
            // shrink towards the poles, so at 80 degrees an error of one second of time is about
            // 2.6 arc seconds, not 15; without the cosine the limit would be too strict there.
            const double dRa = std::remainder(outRa - ra2, 24.0) * 15.0 * std::cos(de2);
            const double dDe = outDe - de2 * ERFA_DR2D;
            // Within 3 arc seconds (single precision and the epoch convention).
            EXPECT_LT(std::abs(dRa) * 3600.0, 3.0) << raH << " " << de;
            EXPECT_LT(std::abs(dDe) * 3600.0, 3.0) << raH << " " << de;
        }
    }
    float ra2 = 0.0f;
    float de2 = 0.0f;
    // This variant works in radians. With equal epochs the position must stay the same, but right
    // ascension is still brought into the range from 0 to 2 pi, so -1 comes back as about 5.283.
    SD::Precess(-1.0f, 0.5f, 2000.0f, 2000.0f, ra2, de2);
    EXPECT_NEAR(ra2, 6.2831855f - 1.0f, 1e-5f);
    EXPECT_NEAR(de2, 0.5f, 1e-6f);
}

TEST(StarFormulas, TemperatureFromColourIndexAndBack)
{
    const SpectralClassPtr v = SpectralClass::Parse("G2V");
    const SpectralClassPtr ib = SpectralClass::Parse("G2Ib");
    const SpectralClassPtr ia = SpectralClass::Parse("G2Ia");
    // Luminosity class selects the conversion: Ib gives the same result as V for this index, while
    // Ia gives 40 K more.
    EXPECT_NEAR(SD::ConvertColorIndexToTemperatureK(0.65f, v.get()), 5722.0f, 2.0f);
    EXPECT_NEAR(SD::ConvertColorIndexToTemperatureK(0.65f, ib.get()), 5722.0f, 2.0f);
    EXPECT_NEAR(SD::ConvertColorIndexToTemperatureK(0.65f, ia.get()), 5762.0f, 2.0f);
    EXPECT_TRUE(std::isnan(SD::ConvertColorIndexToTemperatureK(SpectralClass::NaN, v.get())));
    // Without a spectral class there is no way to pick a conversion, so a null class gives NaN,
    // just as a missing index does.
    EXPECT_TRUE(std::isnan(SD::ConvertColorIndexToTemperatureK(0.65f, nullptr)));
    EXPECT_NEAR(SD::ConvertTemperatureKToColorIndex(5778.0f, v.get()), 0.633f, 0.01f);
    EXPECT_TRUE(std::isnan(SD::ConvertTemperatureKToColorIndex(SpectralClass::NaN, v.get())));
    // The inverse lands within the search's accuracy of 10 K.
    for (float bv : {-0.2f, 0.0f, 0.4f, 0.9f, 1.4f}) {
        const float t = SD::ConvertColorIndexToTemperatureK(bv, v.get());
        const float back = SD::ConvertTemperatureKToColorIndex(t, v.get());
        // The round trip is compared as temperature and not as colour index, since the inverse is
        // a search whose accuracy is set in kelvins.
        EXPECT_NEAR(SD::ConvertColorIndexToTemperatureK(back, v.get()), t, 10.0f) << bv;
    }
    // A subclass with a luminosity class is enough without a colour index. A bare K is not, but
    // KIII becomes precise once an index is supplied. A null class never is, even with an index.
    EXPECT_TRUE(SD::GetStarSurfaceTemperatureK_HasPreciseData(v.get(), SpectralClass::NaN));
    EXPECT_FALSE(SD::GetStarSurfaceTemperatureK_HasPreciseData(SpectralClass::Parse("K").get(), SpectralClass::NaN));
    EXPECT_TRUE(SD::GetStarSurfaceTemperatureK_HasPreciseData(SpectralClass::Parse("KIII").get(), 1.1f));
    EXPECT_FALSE(SD::GetStarSurfaceTemperatureK_HasPreciseData(nullptr, 1.1f));
}

TEST(StarFormulas, RadiusFromTemperatureAndMagnitude)
{
    // Fixes the reference point of the ratio: a star with the Sun's magnitude at 5780 K has one
    // solar radius.
    EXPECT_NEAR(SD::ComputeStarRadiusRatio(5780.0f, 4.83f), 1.0f, 1e-5f);
    EXPECT_TRUE(std::isnan(SD::ComputeStarRadiusRatio(SpectralClass::NaN, 4.83f)));
    float radius = 0.0f;
    int space = 0;
    EXPECT_TRUE(SD::ComputeStarRadius(1.0f, radius, space));
    EXPECT_NEAR(radius, 6.957f, 1e-5f);
    EXPECT_EQ(space, 8);
    EXPECT_FALSE(SD::ComputeStarRadius(0.0f, radius, space));
    // A failed call overwrites both outputs, so the 6.957 and 8 left by the successful call above
    // can't be mistaken for a result.
    EXPECT_TRUE(std::isnan(radius));
    EXPECT_EQ(space, 0);
    EXPECT_FALSE(SD::ComputeStarRadius(SpectralClass::NaN, radius, space));
}

TEST(StarFormulas, PlainCoordinateLabelsRoundToQuartersAndCarry)
{
    std::string ra;
    std::string de;
    SD::ConvertRaDeToLabels(5.5, -12.5, ra, de);
    EXPECT_EQ(ra, "5h 30m 0s");
    // The sign is written once in front of the degrees and the minutes stay positive, so -12.5
    // reads as 12 degrees 30 minutes south.
    EXPECT_EQ(de, "-12° 30′ 0″");
    EXPECT_EQ(SD::ConvertRaDeToLabels(5.5, -12.5), "5h 30m 0s, -12° 30′ 0″");
    SD::ConvertRaDeToLabels(6.0 + 12.25 / 3600.0, 0.0, ra, de);
    EXPECT_EQ(ra, "6h 0m 12.25s");
    EXPECT_EQ(de, "0° 0′ 0″");
    // 59.9 seconds round to a whole minute, never "60s".
    SD::ConvertRaDeToLabels(1.0 + 59.0 / 60.0 + 59.9 / 3600.0, 10.0 + 59.0 / 60.0 + 59.95 / 3600.0, ra, de);
    // Rounding to quarters turns 59.9 seconds into 60, which carries into minute 59 and then into
    // the hour, so 1h 59m 59.9s becomes 2h.
    EXPECT_EQ(ra, "2h 0m 0s");
    EXPECT_EQ(de, "11° 0′ 0″");
    SD::ConvertRaDeToLabels(std::nan(""), 1.0, ra, de);
    // The two coordinates are handled separately: NaN blanks its own label and leaves the other
    // intact.
    EXPECT_EQ(ra, "");
    EXPECT_EQ(de, "1° 0′ 0″");
}

TEST(StarFormulas, RichCoordinateLabels)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    loc.Clear();
    // The terms are loaded because the rich labels take their unit marks from localization.
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    // Fields are padded to two digits and seconds are rounded to hundredths, so 8.917 shows as
    // 08.92.
    EXPECT_EQ(SD::ConvertRaToLabelsLocalizedGlyphon(6.0 + 45.0 / 60.0 + 8.917 / 3600.0),
              "<nobr>06<sup><b>h</b></sup> 45<sup><b>m</b></sup> 08.92<sup><b>s</b></sup></nobr>");
    // Unlike the plain labels, declination here has a sign even at zero.
    EXPECT_EQ(SD::ConvertDeToLabelsLocalizedGlyphon(0.0),
              "<nobr>+00<sup><b>O</b></sup> 00<b>′</b> 00.00<b>″</b></nobr>");
    EXPECT_EQ(SD::ConvertDeToLabelsLocalizedGlyphon(-(16.0 + 42.0 / 60.0 + 58.0 / 3600.0)),
              "<nobr>-16<sup><b>O</b></sup> 42<b>′</b> 58.00<b>″</b></nobr>");
    // 59.996 seconds carry into the minutes instead of showing 60.00.
    EXPECT_EQ(SD::ConvertDeToLabelsLocalizedGlyphon(5.0 + 59.0 / 60.0 + 59.996 / 3600.0),
              "<nobr>+06<sup><b>O</b></sup> 00<b>′</b> 00.00<b>″</b></nobr>");
    loc.Clear();
}

}  // namespace Caelix::Stars::Tests

namespace Caelix::Stars::Tests {

TEST(StarFormulas, DistancesAndSizesOnTheSky)
{
    MDist radius;
    EXPECT_TRUE(StarsData::ComputeStarRadius(1.0f, radius));
    EXPECT_NEAR(radius.size(), 6.957f, 1e-5f);
    EXPECT_EQ(radius.space(), 8);
    EXPECT_FALSE(StarsData::ComputeStarRadius(-1.0f, radius));
    // On failure this overload resets the distance to size 0, whereas the one with separate
    // outputs reports NaN.
    EXPECT_EQ(radius.size(), 0.0f);
    // One arc second at one parsec is one astronomical unit.
    MDist au;
    StarsData::ComputeSizeFromAngleSecAndDistance(1.0f, MDist(3.0856776f, 16), au);
    // One arc second is about 4.848e-6 radians; times 3.0856776e16 m that is 1.496e11 m, or 1.496
    // in space 11.
    EXPECT_NEAR(au.GetSize(11), 1.495979f, 1e-4f);
    EXPECT_EQ(au.space(), 11);
    // Along the same direction the offset is the difference of distances.
    Plat::Vector3 v;
    int space = 0;
    StarsData::ComputeRelativePosition3DBetweenTwoRaDePositions(0.0, 0.0, 0.0, 0.0, MDist(10.0f, 16), MDist(4.0f, 16),
                                                                v, space);
    // The function chooses the space of its result, so the vector is scaled back to space 16
    // before comparing. The positive 6 shows that the offset is the first position minus the
    // second.
    EXPECT_NEAR(v.x * std::pow(10.0f, float(space - 16)), 6.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    // A quarter turn apart at equal distances: the chord, sqrt(2) times the distance.
    MSpace rel;
    StarsData::ComputeRelativePosition3DBetweenTwoRaDePositions(6.0, 0.0, 0.0, 0.0, MDist(2.0f, 17), MDist(2.0f, 17),
                                                                rel);
    EXPECT_NEAR(rel.vector().magnitude() * std::pow(10.0f, float(rel.space() - 17)), 2.0f * std::sqrt(2.0f), 1e-4f);
    MSpace position;
    StarsData::ConvertRaDeToPosition3D(6.0, 0.0, MDist(25.0f, 16), position);
    // The result is normalized: 25 in space 16 becomes 2.5 in space 17, so code that reads the
    // vector must read its space too.
    EXPECT_EQ(position.space(), 17);
    EXPECT_NEAR(position.vector().z, 2.5f * 0.9174820f, 1e-5f);
}

}  // namespace Caelix::Stars::Tests
