// The night sky's air by the Sun's height: the daylight share, the sky's
// colour from night through twilight to day, and what the day leaves of
// the stars.

#include "control/render/sky/NightskyAtmosphere.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using CaelixControl::NightskyAtmosphere;

TEST(NightskyAtmosphere, TheDaylightFollowsTheSunsHeightFromAstronomicalNightToDay)
{
    struct Case {
        float altitude;
        float share;
    };
    for (const Case& c : {Case{-90.0f, 0.0f}, Case{-18.0f, 0.0f}, Case{-6.0f, 0.5f}, Case{6.0f, 1.0f},
                          Case{45.0f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}})
        EXPECT_NEAR(NightskyAtmosphere::DaylightShare(c.altitude), c.share, 1e-4f) << c.altitude;
    EXPECT_LT(NightskyAtmosphere::DaylightShare(-10.0f), NightskyAtmosphere::DaylightShare(-2.0f));
}

TEST(NightskyAtmosphere, TheSkyIsTheNightsColourAtNightBlueByDayAndWarmAtSunrise)
{
    const Plat::Color night{0.01f, 0.01f, 0.03f, 1.0f};
    const Plat::Color deep = NightskyAtmosphere::SkyColor(-30.0f, night);
    EXPECT_NEAR(deep.r, night.r, 1e-4f);
    EXPECT_NEAR(deep.b, night.b, 1e-4f);
    const Plat::Color day = NightskyAtmosphere::SkyColor(40.0f, night);
    EXPECT_GT(day.b, 0.7f);
    EXPECT_GT(day.b, day.r + 0.4f);
    const Plat::Color sunrise = NightskyAtmosphere::SkyColor(-1.0f, night);
    EXPECT_GT(sunrise.r / sunrise.b, day.r / day.b) << "the horizon's light is warmer than the day's";
    EXPECT_EQ(NightskyAtmosphere::SkyColor(std::numeric_limits<float>::infinity(), night).b, night.b);
    // The stars and lines fade by day, never below a trace.
    EXPECT_FLOAT_EQ(NightskyAtmosphere::StarsOpacity(0.0f), 1.0f);
    EXPECT_LT(NightskyAtmosphere::StarsOpacity(1.0f), 0.05f);
    EXPECT_GT(NightskyAtmosphere::StarsOpacity(2.0f), 0.0f);
    EXPECT_LT(NightskyAtmosphere::LinesOpacity(1.0f), 0.2f);
}

}  // namespace
