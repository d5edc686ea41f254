/*
 * Checks that the two-line parser reads fields by column, accepts the variations found in real
 * sets and refuses malformed text with a code for the field. Most cases start from one valid pair
 * of lines; With overwrites some columns and redoes the check digit, so that only the intended
 * fault remains. A failed parse must leave the output Tle unchanged. By default a wrong check
 * digit only clears a flag, and TleChecksum::Require turns it into an error.
 */
#include "platform/sgp4/Tle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Plat::Sgp4 {
namespace {

const std::string vanguard1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
// The last field runs together: mean motion 10.82419157, revolution number 41366 and check digit 7
// have no blanks between them, so only column positions can separate them.
const std::string vanguard2 = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";

// The line with columns first.. (from 1) replaced by text and its checksum redone.
std::string With(std::string line, std::size_t first, const std::string& text)
{
    // Overwrites as many characters as text has, so the line keeps its 69 columns as long as text
    // fits. Blanks within text count and must fill the field.
    line.replace(first - 1, text.size(), text);
    // Has to come after the replacement, because the sum covers the first 68 characters, the new
    // ones included.
    line[68] = static_cast<char>('0' + Tle::Checksum(line));
    return line;
}

TEST(Tle, ReadsEveryFieldOfASet)
{
    Tle t;
    // Blanks and the carriage return around the name are to be trimmed, while the blank inside it
    // stays.
    ASSERT_EQ(Tle::Parse("  VANGUARD 1 \r", vanguard1, vanguard2, t), TleError::None);
    EXPECT_EQ(t.name, "VANGUARD 1");
    EXPECT_EQ(t.satelliteNumber, 5);
    EXPECT_EQ(t.classification, 'U');
    EXPECT_EQ(t.internationalDesignator, "58002B");
    EXPECT_EQ(t.epochYear, 2000);
    EXPECT_DOUBLE_EQ(t.epochDay, 179.78495062);
    EXPECT_DOUBLE_EQ(t.meanMotionDot, 0.00000023);
    EXPECT_DOUBLE_EQ(t.meanMotionDdot, 0.0);
    // The field reads 28098-4: a point is implied before the first digit and the last two
    // characters are the power of ten.
    EXPECT_DOUBLE_EQ(t.bstar, 0.28098e-4);
    EXPECT_EQ(t.ephemerisType, 0);
    // The line ends in 4753: element number 475, then check digit 3.
    EXPECT_EQ(t.elementNumber, 475);
    EXPECT_DOUBLE_EQ(t.inclination, 34.2682);
    EXPECT_DOUBLE_EQ(t.rightAscension, 348.7242);
    EXPECT_DOUBLE_EQ(t.eccentricity, 0.1859667);
    EXPECT_DOUBLE_EQ(t.argumentOfPerigee, 331.7664);
    EXPECT_DOUBLE_EQ(t.meanAnomaly, 19.3264);
    EXPECT_DOUBLE_EQ(t.meanMotion, 10.82419157);
    EXPECT_EQ(t.revolutionNumber, 41366);
    EXPECT_TRUE(t.checksumValid1);
    EXPECT_TRUE(t.checksumValid2);
    EXPECT_EQ(t.line1, vanguard1);
}

TEST(Tle, EpochAsJulianDateAndUtc)
{
    // 2000 day 179.78495062 is 27 June 2000, 18:50:19.733568 UTC.
    Tle t;
    // Trailing line ends and blanks are dropped before the length is judged, so lines read
    // straight from a file pass.
    ASSERT_EQ(Tle::Parse("", vanguard1 + "\r\n", vanguard2 + "  ", t), TleError::None);
    // Day 1 is 1 January, so day 179 adds 178 to 2451544.5.
    EXPECT_DOUBLE_EQ(t.epochJdDay, 2451722.5);
    // The fraction is cut exactly from the day as read (179.78495062 in binary).
    EXPECT_NEAR(t.epochJdFraction, 0.78495062, 1e-13);
    // The sum is rounded to steps of about 4.7e-10 day, hence a wider bound than for the fraction
    // alone.
    EXPECT_NEAR(t.EpochJd(), 2451723.28495062, 1e-9);
    const UtcTime u = t.EpochUtc();
    EXPECT_EQ(u.year, 2000);
    EXPECT_EQ(u.month, 6);
    EXPECT_EQ(u.day, 27);
    EXPECT_EQ(u.hour, 18);
    EXPECT_EQ(u.minute, 50);
    // Finer than a single Julian date can resolve (about 4e-5 s), so the time of day has to come
    // from the separate fraction.
    EXPECT_NEAR(u.second, 19.733568, 1e-6);
}

TEST(Tle, EpochYearRuleSplitsAt57)
{
    struct Case {
        const char* yy;
        int year;
        double jdOfJanuary1;
    };
    // 57 and 56 are the two ends of the range: two digits stand for 1957 to 2056.
    const Case cases[] = {
        {"57", 1957, 2435839.5}, {"99", 1999, 2451179.5}, {"00", 2000, 2451544.5},
        {"56", 2056, 2471998.5}, {"24", 2024, 2460310.5},
    };
    for (const Case& c : cases) {
        Tle t;
        // The inner call sets the year in columns 19-20, the outer one the day in columns 21-32
        // and the final check digit. Day 001.5 is noon on 1 January, so the whole part must equal
        // that day's midnight and the fraction 0.5.
        const std::string l1 = With(With(vanguard1, 19, c.yy), 21, "001.50000000");
        ASSERT_EQ(Tle::Parse("", l1, vanguard2, t), TleError::None) << c.yy;
        EXPECT_EQ(t.epochYear, c.year) << c.yy;
        EXPECT_DOUBLE_EQ(t.epochJdDay, c.jdOfJanuary1) << c.yy;
        EXPECT_DOUBLE_EQ(t.epochJdFraction, 0.5) << c.yy;
        EXPECT_EQ(t.EpochUtc().hour, 12) << c.yy;
    }
    EXPECT_EQ(Tle::FullYear(57), 1957);
    EXPECT_EQ(Tle::FullYear(56), 2056);
}

TEST(Tle, ImpliedDecimalFieldsOfDragAndSecondDerivative)
{
    struct Case {
        const char* field;  // eight columns
        bool ok;
        double value;
    };
    // The point stands before the first digit however many digits follow: +12345+1 is 0.12345 x 10
    // = 1.2345, and 1234-5 with a trailing blank is 0.1234e-5. An all-blank field is zero, but a
    // blank in place of the exponent's sign, a written point or a letter is refused.
    const Case cases[] = {
        {" 12345-3", true, 0.12345e-3}, {"-30915-6", true, -0.30915e-6}, {" 00000-0", true, 0.0},
        {" 00000+0", true, 0.0},        {"+12345+1", true, 1.2345},      {"-13525-3", true, -0.13525e-3},
        {" 1234-5 ", true, 0.1234e-5},  {"        ", true, 0.0},         {" 12a45-3", false, 0.0},
        {" 12345 3", false, 0.0},       {" 12345-x", false, 0.0},        {"  -    -", false, 0.0},
        {" 1.345-3", false, 0.0},       {" 12345e3", false, 0.0},
    };
    for (const Case& c : cases) {
        // Columns 45 and 54 hold two fields of the same form. Only one is replaced at a time, so
        // the error code shows which of them was refused.
        for (std::size_t column : {45u, 54u}) {
            Tle t;
            const TleError e = Tle::Parse("", With(vanguard1, column, c.field), vanguard2, t);
            if (!c.ok) {
                EXPECT_EQ(e, column == 45 ? TleError::MeanMotionDdot : TleError::Bstar) << c.field;
                // After a refusal the Tle holds no parsed value to compare.
                continue;
            }
            ASSERT_EQ(e, TleError::None) << c.field;
            EXPECT_DOUBLE_EQ(column == 45 ? t.meanMotionDdot : t.bstar, c.value) << c.field;
        }
    }
}

TEST(Tle, RejectsMalformedLinesWithTheFieldAtFault)
{
    struct Case {
        const char* what;
        std::string line1;
        std::string line2;
        TleError error;
    };
    std::string withTab = vanguard1;
    withTab[8] = '\t';
    std::string withHighByte = vanguard2;
    // Where char is signed this byte is negative, so a check for characters above the printable
    // range alone would miss it.
    withHighByte[30] = static_cast<char>(0xC3);
    std::string withNul = vanguard1;
    // The string keeps its length of 69, so the length check passes and the NUL itself has to be
    // found.
    withNul[40] = '\0';
    // Several rows hold text that strtod would accept, such as nan, inf and 1.7978495e2, so a
    // successful conversion is not enough to pass a field. The eccentricity has an implied point,
    // which is why a written point or sign is refused. A bad element number is reported under the
    // EphemerisType code, which covers both fields.
    const Case cases[] = {
        {"short line 1", vanguard1.substr(0, 68), vanguard2, TleError::LineLength},
        {"short line 2", vanguard1, vanguard2.substr(0, 40), TleError::LineLength},
        {"long line", vanguard1 + "0", vanguard2, TleError::LineLength},
        {"empty", "", "", TleError::LineLength},
        {"tab", withTab, vanguard2, TleError::BadCharacter},
        {"non-ASCII", vanguard1, withHighByte, TleError::BadCharacter},
        {"NUL", withNul, vanguard2, TleError::BadCharacter},
        {"lines swapped", vanguard2, vanguard1, TleError::LineNumber},
        {"no blank after number", With(vanguard1, 2, "X"), vanguard2, TleError::LineNumber},
        {"letter in number", With(vanguard1, 3, "0O005"), vanguard2, TleError::SatelliteNumber},
        {"numbers differ", vanguard1, With(vanguard2, 3, "00006"), TleError::SatelliteMismatch},
        {"year letter", With(vanguard1, 19, "0a"), vanguard2, TleError::Epoch},
        {"day zero", With(vanguard1, 21, "000.50000000"), vanguard2, TleError::Epoch},
        {"day 367", With(vanguard1, 21, "367.00000000"), vanguard2, TleError::Epoch},
        {"day with exponent", With(vanguard1, 21, "1.7978495e2 "), vanguard2, TleError::Epoch},
        {"first derivative", With(vanguard1, 34, " .000-0023"), vanguard2, TleError::MeanMotionDot},
        {"element number", With(vanguard1, 65, " 4x5"), vanguard2, TleError::EphemerisType},
        {"inclination over 180", vanguard1, With(vanguard2, 9, "180.0001"), TleError::Inclination},
        {"node text", vanguard1, With(vanguard2, 18, "nan     "), TleError::RightAscension},
        {"eccentricity sign", vanguard1, With(vanguard2, 27, "-859667"), TleError::Eccentricity},
        {"eccentricity point", vanguard1, With(vanguard2, 27, ".859667"), TleError::Eccentricity},
        {"perigee over 360", vanguard1, With(vanguard2, 35, "361.0000"), TleError::ArgumentOfPerigee},
        {"anomaly blank", vanguard1, With(vanguard2, 44, "        "), TleError::MeanAnomaly},
        {"mean motion negative", vanguard1, With(vanguard2, 53, "-0.82419157"), TleError::MeanMotion},
        {"mean motion inf", vanguard1, With(vanguard2, 53, "inf        "), TleError::MeanMotion},
        {"revolutions", vanguard1, With(vanguard2, 64, "41-66"), TleError::RevolutionNumber},
    };
    for (const Case& c : cases) {
        Tle t;
        // A marker: the parser may write to its output only once the whole set has been accepted.
        t.name = "untouched";
        EXPECT_EQ(Tle::Parse("X", c.line1, c.line2, t), c.error) << c.what;
        EXPECT_EQ(t.name, "untouched") << c.what;
    }
}

TEST(Tle, ReadsNoCharacterPastTheGivenViews)
{
    // The views end one character short of a valid line: the parse must see
    // 68 characters and fail, not read the rest of the buffer.
    const std::string buffer = vanguard1 + vanguard2;
    Tle t;
    // The character just past the view is the valid check digit, so reading one too many would
    // make this parse succeed.
    EXPECT_EQ(Tle::Parse("", std::string_view(buffer.data(), 68), std::string_view(buffer.data() + 69, 69), t),
              TleError::LineLength);
    EXPECT_EQ(Tle::Parse("", std::string_view(buffer.data(), 69), std::string_view(buffer.data() + 69, 68), t),
              TleError::LineLength);
    // The same buffer with full lengths parses, which shows that the two failures above come from
    // the length alone.
    EXPECT_EQ(Tle::Parse("", std::string_view(buffer.data(), 69), std::string_view(buffer.data() + 69, 69), t),
              TleError::None);
    // The sum needs 68 characters; with fewer the result is -1, which cannot be mistaken for a
    // digit.
    EXPECT_EQ(Tle::Checksum(std::string_view(buffer.data(), 67)), -1);
}

TEST(Tle, WrongChecksumIsReportedOrRefused)
{
    std::string bad1 = vanguard1;
    // The right digit is 3. The second line gets a character that is no digit at all, which must
    // count as wrong in the same way.
    bad1[68] = '4';
    std::string bad2 = vanguard2;
    bad2[68] = 'X';
    Tle t;
    ASSERT_EQ(Tle::Parse("", bad1, bad2, t), TleError::None);
    EXPECT_FALSE(t.checksumValid1);
    EXPECT_FALSE(t.checksumValid2);
    // Only one line is bad in each of these two calls, so both lines have to be checked.
    EXPECT_EQ(Tle::Parse("", bad1, vanguard2, t, TleChecksum::Require), TleError::Checksum);
    EXPECT_EQ(Tle::Parse("", vanguard1, bad2, t, TleChecksum::Require), TleError::Checksum);
    EXPECT_EQ(Tle::Parse("", vanguard1, vanguard2, t, TleChecksum::Require), TleError::None);
    // A minus counts one, other signs and letters nothing.
    EXPECT_EQ(Tle::Checksum(std::string(68, '-') + "0"), 68 % 10);
    EXPECT_EQ(Tle::Checksum(std::string(68, 'A') + "0"), 0);
}

TEST(Tle, LetterPrefixedCatalogueNumbers)
{
    struct Case {
        const char* field;
        int number;
    };
    const Case cases[] = {{"A0000", 100000}, {"H9999", 179999}, {"J0001", 180001},
                          {"P0000", 230000}, {"Z9999", 339999}, {"  123", 123}};
    for (const Case& c : cases) {
        Tle t;
        // Both lines need the new number, or the parse would end in SatelliteMismatch.
        ASSERT_EQ(Tle::Parse("", With(vanguard1, 3, c.field), With(vanguard2, 3, c.field), t), TleError::None)
            << c.field;
        EXPECT_EQ(t.satelliteNumber, c.number) << c.field;
    }
    Tle t;
    EXPECT_EQ(Tle::Parse("", With(vanguard1, 3, "I0000"), With(vanguard2, 3, "I0000"), t), TleError::SatelliteNumber);
}

TEST(Tle, BlankOptionalFieldsReadAsZero)
{
    // The original test sets have no designator, ephemeris type or element number.
    const std::string l1 = "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87";
    const std::string l2 = "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058";
    Tle t;
    ASSERT_EQ(Tle::Parse("", l1, l2, t), TleError::None);
    EXPECT_EQ(t.internationalDesignator, "");
    EXPECT_EQ(t.elementNumber, 8);
    EXPECT_EQ(t.epochYear, 1980);
    EXPECT_DOUBLE_EQ(t.meanMotionDdot, 0.13844e-3);
    EXPECT_EQ(t.revolutionNumber, 105);
}

}  // namespace
}  // namespace Plat::Sgp4
