// The play speed's unit and number.

#include <gtest/gtest.h>

#include "control/widgets/time/TimePlaySpeedTexts.h"

#include <string>

namespace {

using CaelixControl::TimePlaySpeedTexts;

TEST(TimePlaySpeedTexts, UnitsAndNumbers)
{
    struct Case {
        double speed;
        const char* unit;
        const char* shown;
    };
    const Case cases[] = {
        {3599.0, "basics/time/hour_plural", "1.0"},   {3598.0, "basics/time/minute_plural", "60"},
        {86340.0, "basics/time/day_plural", "1.0"},   {2.999, "basics/time/second_plural", "3"},
        {0.5, "basics/time/second_plural", "0.50"},   {1234567.0, "basics/time/day_plural", "14"},
        {4.0e9, "basics/time/year_plural", "127"},
        {1.0e12, "basics/time/year_plural", "31,689"},
        // The year is 365.2422 days and the month its twelfth: the slider's
        // top speed reads one year, 30 days and 365 days fall short of a
        // month and a year.
        {31556924.0, "basics/time/year_plural", "1.0"},
        {2629743.75, "basics/time/month_plural", "1.0"},
        {2592000.0, "basics/time/day_plural", "30"},
        {31536000.0, "basics/time/month_plural", "12"},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        EXPECT_STREQ(TimePlaySpeedTexts::UnitTerm(c.speed, value), c.unit) << c.speed;
        EXPECT_EQ(TimePlaySpeedTexts::stringValue(value), c.shown) << c.speed;
    }
    EXPECT_EQ(TimePlaySpeedTexts::stringValue(2.125), "2.1");  // 212.5 rounds to even
}

}  // namespace
