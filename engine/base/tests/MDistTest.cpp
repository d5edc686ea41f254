/*
 * These tests pin down MDist, a length held as a float size and a power-of-ten exponent called
 * space, so that 1.5 with space 3 means 1500 m. Values go in through unit setters, factories or
 * text and come back as the raw pair, as a count of units or through a comparison. Where rejected
 * input matters, a LogCapture is created before the calls and the logged messages are compared
 * with the expected ones. The tests build their own distances and share no state beyond the
 * constants of MDist.
 */
#include "engine/base/MDist.h"
#include "engine/base/tests/LogMessages.h"

#include <gtest/gtest.h>

#include <cmath>

using Caelix::MDist;
using Caelix::Metrics;
using MType = Caelix::MDist::MType;

namespace {

TEST(MDist, UnitSettersUseFixedFactorsWithoutNormalising)
{
    struct Case {
        MType type;
        float count;
        float size;
        int space;
    };
    // The stored size is the count times the unit's factor, at the unit's own exponent: 2 ft gives
    // 2 x 3.048 = 6.096 with space -1, that is 0.6096 m. The rows with 1000 and 1500 show that the
    // size is not brought down to a single leading digit.
    const Case cases[] = {
        {MType::m, 1000.0f, 1000.0f, 0},   {MType::Km, 1500.0f, 1500.0f, 3}, {MType::In, 1.0f, 2.54f, -2},
        {MType::Ft, 2.0f, 6.096f, -1},     {MType::Mi, 1.0f, 1.609344f, 3},  {MType::AU, 2.0f, 2.9919574f, 11},
        {MType::PC, 1.0f, 3.0856776f, 16}, {MType::LY, 1.0f, 9.454255f, 15},
    };
    for (const Case& c : cases) {
        MDist d;
        d.SetSizeMetrics(c.type, c.count);
        EXPECT_FLOAT_EQ(d.size(), c.size) << static_cast<int>(c.type);
        EXPECT_EQ(d.space(), c.space) << static_cast<int>(c.type);
        // The setter and the lookup must agree on a unit's exponent, so both are held to the same
        // column.
        EXPECT_EQ(MDist::GetDefaultTypeSpace(c.type), c.space);
    }
    // A type outside the table leaves both fields alone: 4 with space 2 survives a call that
    // passes 9.
    MDist unchanged(4.0f, 2);
    unchanged.SetSizeMetrics(static_cast<MType>(42), 9.0f);
    EXPECT_FLOAT_EQ(unchanged.size(), 4.0f);
    EXPECT_EQ(unchanged.space(), 2);
}

TEST(MDist, SharedConstantsHoldOneUnit)
{
    EXPECT_FLOAT_EQ(MDist::OneKm.size(), 1.0f);
    EXPECT_EQ(MDist::OneKm.space(), 3);
    EXPECT_FLOAT_EQ(MDist::OneAU.size(), 1.4959787f);
    EXPECT_EQ(MDist::OneAU.space(), 11);
    EXPECT_TRUE(MDist::OneLY == MDist::CreateLY(1.0f));
    EXPECT_TRUE(MDist::OnePC == MDist::CreatePC(1.0f));
    EXPECT_TRUE(MDist::OneMi == MDist::CreateMi(1.0f));
    EXPECT_TRUE(MDist::OneFt == MDist::CreateFt(1.0f));
    EXPECT_TRUE(MDist::OneIn == MDist::CreateIn(1.0f));
    // Equality compares magnitudes and not pairs, so 1 with space 3 matches 1000 with space 0.
    EXPECT_TRUE(MDist::OneKm == MDist(1000.0f, 0));
}

TEST(MDist, ReadersRoundTripTheirCreators)
{
    // The tolerances grow with the count, at about one part in a million, because each value
    // passes through its unit factor and back in single precision.
    EXPECT_NEAR(MDist::CreateLY(1.0f).GetSizeLY(), 1.0f, 1e-6f);
    EXPECT_NEAR(MDist::CreateAU(2.0f).GetSizeAU(), 2.0f, 2e-6f);
    EXPECT_NEAR(MDist::CreatePC(3.0f).GetSizePC(), 3.0f, 3e-6f);
    EXPECT_NEAR(MDist::CreateIn(5.0f).GetSizeIn(), 5.0f, 5e-6f);
    EXPECT_NEAR(MDist::CreateFt(7.0f).GetSizeFt(), 7.0f, 7e-6f);
    EXPECT_NEAR(MDist::CreateMi(11.0f).GetSizeMi(), 11.0f, 1e-5f);
    // One light year is 9.454255e15 m here, so a parsec is about 3.26 of them.
    EXPECT_NEAR(MDist::OnePC.GetSizeLY(), 3.2637f, 1e-3f);
}

TEST(MDist, ConvertSizeOfUnitCounts)
{
    Plat::Testing::LogCapture log;
    // The last argument is the target exponent, so 5 m at exponent 3 is 5 / 1000 = 0.005.
    EXPECT_FLOAT_EQ(MDist::ConvertSize(5.0f, MType::m, 3), 0.005f);
    EXPECT_FLOAT_EQ(MDist::ConvertSize(5.0f, MType::Km, 0), 5000.0f);
    EXPECT_FLOAT_EQ(MDist::ConvertSize(1.0f, MType::AU, 11), 1.4959787f);
    EXPECT_FLOAT_EQ(MDist::ConvertSize(0.0f, MType::LY, -5), 0.0f);
    // Checked before the bad types are passed, to show that valid conversions, zero included, log
    // nothing.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FLOAT_EQ(MDist::ConvertSize(5.0f, static_cast<MType>(9), 0), 0.0f);
    EXPECT_EQ(MDist::GetDefaultTypeSpace(static_cast<MType>(-1)), 0);
    const std::vector<std::string> expected = {"error unknown MType [9] in MDist::ConvertSize",
                                               "error unknown MType [-1] in MDist::GetDefaultTypeSpace"};
    EXPECT_EQ(Messages(log), expected);
}

TEST(MDist, CalcPercentIsLinearAndClamped)
{
    Plat::Testing::LogCapture log;
    const MDist min(1.0f, 3);
    const MDist max(3.0f, 3);
    // The three distances may have different exponents: (2000 - 1000) / (3000 - 1000) = 0.5.
    EXPECT_FLOAT_EQ(MDist::CalcPercent(MDist(2000.0f, 0), min, max), 0.5f);
    EXPECT_FLOAT_EQ(MDist::CalcPercent(MDist(1.0f, 0), min, max), 0.0f);
    EXPECT_FLOAT_EQ(MDist::CalcPercent(MDist(1.0f, 6), min, max), 1.0f);
    // A default distance is zero, so it can serve as the lower bound: 1.5 / 3 = 0.5.
    EXPECT_FLOAT_EQ(MDist::CalcPercent(MDist(1.5f, 3), MDist(), max), 0.5f);
    EXPECT_TRUE(log.Lines().empty());
    // 3 with space 3 and 3000 with space 0 are the same length, so the range is empty and the
    // result is NaN with one message.
    EXPECT_TRUE(std::isnan(MDist::CalcPercent(MDist(1.0f, 3), max, MDist(3000.0f, 0))));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message, "cannot calc percent between MDistMin >= MDistMax");
}

TEST(MDist, TextFormRoundTrip)
{
    const MDist values[] = {MDist(1.5f, 3), MDist(0.0f, 0), MDist(-2.25f, -7), MDist(1.2345678e20f, 4),
                            MDist(3.0856776f, 16)};
    for (const MDist& d : values) {
        MDist back;
        EXPECT_TRUE(back.DeserializeString(d.SerializeString())) << d.SerializeString();
        // Seven significant digits: equal within the magnitudes' tolerance.
        EXPECT_TRUE(back == d) << d.SerializeString();
        // Equality would also accept another pair of the same magnitude, such as 1500|0 for 1.5|3,
        // so the exponent is checked separately.
        EXPECT_EQ(back.space(), d.space());
    }
    EXPECT_EQ(MDist(1.5f, 3).SerializeString(), "1.5|3");
    EXPECT_EQ(MDist(1.5e20f, -2).SerializeString(), "1.5E+20|-2");
}

TEST(MDist, BadTextLogsAndLeavesZero)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The first three rows do not split into two parts. The others do, but one part fails to
    // parse: a decimal comma, a fractional exponent, empty parts, or an exponent too large for a
    // 32-bit int.
    const Case cases[] = {
        {"", "MDist Deserialization Error"},
        {"1.5", "MDist Deserialization Error"},
        {"1|2|3", "MDist Deserialization Error"},
        {"abc|3", "MDist DeserializeValue Error"},
        {"1.5|x", "MDist DeserializeValue Error"},
        {"1.5|3.5", "MDist DeserializeValue Error"},
        {"1,5|3", "MDist DeserializeValue Error"},
        {"|", "MDist DeserializeValue Error"},
        {"1|99999999999", "MDist DeserializeValue Error"},
    };
    for (const Case& c : cases) {
        Plat::Testing::LogCapture log;
        // Starting from 7 and 7 makes the reset to zero visible when parsing fails.
        MDist d(7.0f, 7);
        EXPECT_FALSE(d.DeserializeString(c.text)) << c.text;
        EXPECT_EQ(d.size(), 0.0f);
        EXPECT_EQ(d.space(), 0);
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0].message, c.message) << c.text;
    }
}

TEST(MDist, DeserializeStringMDistGivesNoneSilentlyForEmptyText)
{
    Plat::Testing::LogCapture log;
    // Empty text means no value here and stays silent, while the member DeserializeString logs an
    // error for it.
    EXPECT_FALSE(MDist::DeserializeStringMDist("").has_value());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(MDist::DeserializeStringMDist("nope").has_value());
    EXPECT_FALSE(MDist::DeserializeStringMDist("x|1").has_value());
    const std::vector<std::string> expected = {"MDist Deserialization Error", "MDist DeserializeValue Error"};
    EXPECT_EQ(Messages(log), expected);
    // Blanks around either number are accepted.
    const auto d = MDist::DeserializeStringMDist(" 2.5 | -4 ");
    ASSERT_TRUE(d.has_value());
    EXPECT_FLOAT_EQ(d->size(), 2.5f);
    EXPECT_EQ(d->space(), -4);
}

TEST(MDist, StaticLerpWritesResult)
{
    MDist result;
    // The exponent is interpolated first, halfway from 0 to 2 being 1. At exponent 1 the ends are
    // 0.1 and 10, and their mean is 5.05.
    MDist::Lerp(result, MDist(1.0f, 0), MDist(1.0f, 2), 0.5f);
    EXPECT_EQ(result.space(), 1);
    EXPECT_NEAR(result.size(), (0.1f + 10.0f) / 2.0f, 1e-5f);
}

}  // namespace
