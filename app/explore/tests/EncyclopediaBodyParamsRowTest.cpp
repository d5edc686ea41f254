// The parameter table's number, time, temperature, mass and acceleration
// forms, over the shipped English terms.

#include "app/explore/EncyclopediaBodyParamsRow.h"

#include "engine/base/MetricsAcceleration.h"
#include "engine/base/MetricsTemperature.h"
#include "engine/base/MetricsTime.h"
#include "engine/base/MetricsWeight.h"
#include "engine/location/MetricSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams {
namespace {

// Fixed values go through the static formatting functions of Row, and the resulting strings are
// compared exactly, including spaces, signs and markup. The words and units in them come from the
// term folders loaded in SetUp, so a change to those terms can fail these tests as well as a
// change to the code. The temperature test also depends on a unit choice held by an object in the
// scene.
class RowTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms"));
        // The encyclopedia folder is loaded by its own call. A failed ASSERT in SetUp keeps the
        // test body from running, so missing terms show up here and not as many wrong strings.
        ASSERT_TRUE(
            Plat::Localization::Instance().LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms/encyclopedia"));
    }
    Plat::Testing::TestHost host;
};

// With abs the sign is dropped first, and sig then puts a plus before a positive result: -3 with
// both gives "+3". Zero stays "0" even with sig.
struct NumberCase {
    float v;
    bool abs;
    bool sig;
    const char* text;
};

// The precision depends on the size. Small values keep one digit (0.00042 gives 0.0004), values
// from 1 to below 10 one decimal, and 20.5 none. Large ones are rounded to thousands or millions:
// 1234567 becomes 1 235 000, and 1.4959787e11 is 149 597.87 millions, hence 149 598 000 000.
TEST_F(RowTexts, ConvertNumberAcrossEveryBand)
{
    const NumberCase cases[] = {
        {0.0f, false, true, "0"},
        {-0.0f, false, true, "0"},
        {5e-13f, false, false, "0.0000000000005"},
        {3e-12f, false, false, "0.000000000003"},
        {4e-11f, false, false, "0.00000000004"},
        {2e-10f, false, false, "0.0000000002"},
        {1.5e-9f, false, false, "0.000000002"},  // 1.5 rounds to the even 2
        {7e-8f, false, false, "0.00000007"},
        {6e-7f, false, false, "0.0000006"},
        {5e-6f, false, false, "0.000005"},
        {4e-5f, false, false, "0.00004"},
        {0.00042f, false, false, "0.0004"},
        {0.0025f, false, false, "0.002"},  // 2.5 rounds to the even 2
        {0.05f, false, false, "0.05"},
        {-0.05f, false, false, "-0.05"},
        {-0.5f, false, false, "-0.5"},
        {0.125f, false, false, "0.12"},  // 12.5 rounds to the even 12
        {1.5f, false, false, "1.5"},
        {3.0f, false, true, "+3"},
        {-3.0f, true, false, "3"},
        {-3.0f, true, true, "+3"},
        {2.25f, false, false, "2.2"},
        {2.75f, false, false, "2.8"},
        {9.81f, false, false, "9.8"},
        {20.5f, false, false, "20"},
        {21.5f, false, false, "22"},
        {999.4f, false, false, "999"},
        {1000.0f, false, false, "1 000"},
        {-1500.0f, false, false, "-1 500"},
        {12345.0f, false, false, "12 345"},
        {199999.0f, false, false, "199 999"},
        {200000.0f, false, false, "200 000"},
        {1234567.0f, false, false, "1 235 000"},
        {199999999.0f, false, false, "200 000 000"},
        {2e8f, false, false, "200 000 000"},
        {1.4959787e11f, false, false, "149 598 000 000"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(Row::ConvertNumber(c.v, c.abs, c.sig), c.text) << c.v << " abs " << c.abs << " sig " << c.sig;
}

// The space field is a power of ten applied to size: 2.3 years with space 8 are 230 million years.
struct TimeCase {
    float size;
    Metrics::Time::MType unit;
    int space;
    const char* text;
};

// The unit shown follows from the length, not from the unit given: 0.0625 days are 5400 s, so 1h
// 30min, and 1/1024 day is 84.375 s, so 01min 24s. 1.8808 x 365.25 days appear as years. Zero
// gives an empty text, a negative length loses its sign, and the singular is used below 2, as in
// "1.5 day".
TEST_F(RowTexts, DurationsFromSecondsToMillionsOfYears)
{
    using U = Metrics::Time::MType;
    const TimeCase cases[] = {
        {0.0f, U::Days, 0, ""},
        {0.5f, U::Days, 0, "12h"},
        {0.0625f, U::Days, 0, "1h 30min"},
        {1.0f / 1024.0f, U::Days, 0, "01min 24s"},
        {45.0f, U::Seconds, 0, "45s"},
        {-243.0f, U::Days, 0, "243 days"},
        {1.5f, U::Days, 0, "1.5 day"},
        {2.25f, U::Days, 0, "2.2 days"},
        {27.3217f, U::Days, 0, "27 days"},
        {1.8808f * 365.25f, U::Days, 0, "1.88 year"},
        {11.862f * 365.25f, U::Days, 0, "11.9 years"},
        {164.8f * 365.25f, U::Days, 0, "165 years"},
        {5000.0f, U::Years, 0, "5 000 years"},
        {2.3f, U::Years, 8, "230 M years"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(Row::GetLocalizedValue_Time(Metrics::Time(c.size, c.unit, c.space)), c.text) << c.size;
}

TEST_F(RowTexts, TemperaturesFollowTheUnitChoiceAndStarsLeadWithKelvin)
{
    using T = Metrics::Temperature::MType;
    EXPECT_EQ(Row::GetLocalizedValue_Temperature(Metrics::Temperature(15.0f, T::Celsius)), "15°C");
    EXPECT_EQ(Row::GetLocalizedValue_Temperature(Metrics::Temperature(-63.0f, T::Celsius)), "-63°C");
    // The flag puts kelvin first and the chosen unit in brackets: 5772 - 273.15 = 5498.85, rounded
    // to 5 499.
    EXPECT_EQ(Row::GetLocalizedValue_Temperature(Metrics::Temperature(5772.0f, T::Kelvin), true), "5 772K (5 499°C)");

    // Created only now, so the checks above cover the case without a MetricSystem, where Celsius
    // is used.
    MetricSystem* metric = host.CreatePath("MetricSystem")->AddComponent<MetricSystem>();
    metric->temperature.SetMetricTypeManual(MetricSystem::TemperatureUnit::DegF);
    // 5498.85 x 1.8 + 32 = 9929.93, rounded to 9 930; the kelvin part does not follow the choice.
    EXPECT_EQ(Row::GetLocalizedValue_Temperature(Metrics::Temperature(5772.0f, T::Kelvin), true), "5 772K (9 930°F)");
    EXPECT_EQ(Row::GetLocalizedValue_Temperature(Metrics::Temperature(100.0f, T::Celsius)), "212°F");
}

TEST_F(RowTexts, MassesAsAMantissaWithTwoDecimalsTimesAPowerOfTen)
{
    EXPECT_EQ(Row::GetLocalizedValue_Weight(Metrics::Weight(5.972f, 24)), "5.97 x 10<sup><b>24</b></sup> kg");
    // A mantissa below 1 is shifted: 0.07346 x 10^24 becomes 7.346 x 10^22, then 7.35.
    EXPECT_EQ(Row::GetLocalizedValue_Weight(Metrics::Weight(0.07346f, 24)), "7.35 x 10<sup><b>22</b></sup> kg");
    EXPECT_EQ(Row::GetLocalizedValue_Weight(Metrics::Weight(1.9885f, 30)), "1.99 x 10<sup><b>30</b></sup> kg");
    // Rounding 9.999 to two decimals gives 10.00, which must carry into the exponent: 1 x 10^21,
    // with the zeros dropped.
    EXPECT_EQ(Row::GetLocalizedValue_Weight(Metrics::Weight(9.999f, 20)), "1 x 10<sup><b>21</b></sup> kg");
}

// The numbers have the same precision as in ConvertNumber: one decimal for 9.81, two for 0.62,
// none for 274.
TEST_F(RowTexts, AccelerationsInMetresPerSecondSquared)
{
    EXPECT_EQ(Row::GetLocalizedValue_Acceleration(Metrics::Acceleration(9.81f)), "9.8 m/s<sup><b>2</b></sup>");
    EXPECT_EQ(Row::GetLocalizedValue_Acceleration(Metrics::Acceleration(0.62f)), "0.62 m/s<sup><b>2</b></sup>");
    EXPECT_EQ(Row::GetLocalizedValue_Acceleration(Metrics::Acceleration(274.0f)), "274 m/s<sup><b>2</b></sup>");
}

TEST_F(RowTexts, EveryValueTypeHasATitleTermInTheShippedTerms)
{
    EXPECT_EQ(Row::GetLocalizedValueTypeTitlePath(Row::ValueType::None), "");
    // A number outside the enum must give an empty path too, like None.
    EXPECT_EQ(Row::GetLocalizedValueTypeTitlePath(static_cast<Row::ValueType>(99)), "");
    // The limit is written out by hand: a value type numbered above 15 is tested only once this is
    // raised.
    for (int t = 1; t <= 15; ++t) {
        const std::string_view path = Row::GetLocalizedValueTypeTitlePath(static_cast<Row::ValueType>(t));
        EXPECT_FALSE(path.empty()) << t;
        // A path alone is not enough; the loaded terms must also hold a text for it.
        EXPECT_FALSE(Plat::Localization::Instance().GetTranslation(path).empty()) << path;
    }
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams
