/*
 * These tests cover the temperature, time, weight and acceleration kinds of Metrics. Temperature
 * and time are built from a value and its unit and read back in another unit, while weight and
 * acceleration are checked as plain size and exponent pairs.
 */
#include "engine/base/MetricsAcceleration.h"
#include "engine/base/MetricsTemperature.h"
#include "engine/base/MetricsTime.h"
#include "engine/base/MetricsWeight.h"

#include <gtest/gtest.h>

using Caelix::Metrics;
using TempType = Caelix::Metrics::Temperature::MType;
using TimeType = Caelix::Metrics::Time::MType;

namespace {

TEST(MetricsTemperature, ConvertsBetweenScales)
{
    struct Case {
        float value;
        TempType from;
        TempType to;
        float result;
    };
    // The row at -40 sits where Celsius and Fahrenheit meet. In the last row the target scale is
    // unknown, and the value comes back unconverted.
    const Case cases[] = {
        {0.0f, TempType::Celsius, TempType::Kelvin, 273.15f},
        {0.0f, TempType::Celsius, TempType::Fahrenheit, 32.0f},
        {212.0f, TempType::Fahrenheit, TempType::Celsius, 100.0f},
        {32.0f, TempType::Fahrenheit, TempType::Kelvin, 273.15f},
        {273.15f, TempType::Kelvin, TempType::Celsius, 0.0f},
        {373.15f, TempType::Kelvin, TempType::Fahrenheit, 212.0f},
        {-40.0f, TempType::Celsius, TempType::Fahrenheit, -40.0f},
        {15.0f, TempType::Kelvin, TempType::Kelvin, 15.0f},
        {15.0f, TempType::Kelvin, static_cast<TempType>(7), 15.0f},
    };
    for (const Case& c : cases) {
        const Metrics::Temperature t(c.value, c.from);
        EXPECT_NEAR(t.GetSize(c.to), c.result, 1e-3f) << c.value;
    }
    EXPECT_FLOAT_EQ(Metrics::Temperature::ConvertKelvinToFahrenheit(0.0f), -459.67f);
}

TEST(MetricsTime, SecondsAndUnits)
{
    const Metrics::Time year(1.0f, TimeType::Years, 0);
    // An exact comparison works here: floats of this magnitude are 2 apart, and 31556924 is even.
    EXPECT_EQ(year.GetSeconds(), 31556924.0f);
    EXPECT_EQ(year.GetSize(TimeType::Years), 1.0f);
    const Metrics::Time day(1.0f, TimeType::Days, 0);
    EXPECT_FLOAT_EQ(day.GetSize(TimeType::Hours), 24.0f);
    EXPECT_FLOAT_EQ(day.GetSize(TimeType::Minutes), 1440.0f);
    EXPECT_FLOAT_EQ(day.GetSize(TimeType::Seconds), 86400.0f);
    const Metrics::Time minutes(1.5f, TimeType::Minutes, 2);  // 150 minutes
    // The exponent applies to the count before the unit does: 1.5 x 100 = 150 minutes, times 60 is
    // 9000 seconds.
    EXPECT_FLOAT_EQ(minutes.GetSeconds(), 9000.0f);
    EXPECT_FLOAT_EQ(minutes.GetSize(TimeType::Hours), 2.5f);
}

TEST(MetricsKinds, MassAndAccelerationAreMagnitudes)
{
    const Metrics::Weight earth(5.972f, 24);
    // The exponent decides here, although 7.342 is the larger size.
    EXPECT_TRUE(earth > Metrics::Weight(7.342f, 22));
    // Without a second argument the exponent is 0.
    const Metrics::Acceleration g(9.81f);
    EXPECT_EQ(g.space(), 0);
    EXPECT_FLOAT_EQ(g.size(), 9.81f);
}

}  // namespace
