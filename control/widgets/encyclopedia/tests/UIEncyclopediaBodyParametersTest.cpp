// The parameter values' texts by kind, and the 37 bodies' lists: completed
// from their orbit data and put into the display order.

#include "control/widgets/encyclopedia/UIEncyclopediaBodyParameters.h"
#include "control/widgets/encyclopedia/tests/Fixture.h"
#include "orbits/Kepler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace CaelixControl::Tests {
namespace {

using Type = BodyParameter::Type;

class BodyParameterTexts : public ::testing::Test {
protected:
    EncyclopediaScene scene;
    void TearDown() override
    {
        // The units are static and would carry over into the next test, so each test puts back
        // kilometres and Celsius.
        BodyParameter::unitTypeDistance = BodyParameter::UnitTypeDistance::Km;
        BodyParameter::unitTypeTemperature = BodyParameter::UnitTypeTemperature::C;
    }
};

TEST_F(BodyParameterTexts, NumbersByMagnitude)
{
    // Decimals drop as values grow: 1.622 keeps two, 3.711 one and 24.79 none. Thousands are
    // parted by a space, 1999.5 rounds up to "2 000", and even 1e-13 is written out without an
    // exponent.
    const struct {
        float v;
        const char* text;
    } cases[] = {
        {274.0f, "274"},     {3.711f, "3.7"},     {1.622f, "1.62"},          {1.0f, "1"},
        {24.79f, "25"},      {0.0057f, "0.006"},  {0.003f, "0.003"},         {0.09996f, "0.010"},
        {5504.85f, "5 505"}, {250000.0f, "250 000"}, {2.5e8f, "250 000 000"}, {1999.5f, "2 000"},
        {2.5f, "2.5"},       {0.0f, "0"},          {1e-13f, "0.0000000000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BodyParameter::GetLocalizedValue_Number(c.v, true, false), c.text) << c.v;
    // With the second argument true the sign is dropped, and with the third true a positive value
    // gets a plus.
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Number(-3.711f, false, false), "-3.7");
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Number(-3.711f, true, false), "3.7");
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Number(3.711f, false, true), "+3.7");
}

TEST_F(BodyParameterTexts, TemperaturesKeepTheirSignInEitherUnit)
{
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Temperature(-183.0f), "-183\u00B0C");
    BodyParameter::unitTypeTemperature = BodyParameter::UnitTypeTemperature::F;
    // 5504.85 x 1.8 + 32 is 9940.73, which rounds to 9 941.
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Temperature(5504.85f), "9 941\u00B0F");
}

TEST_F(BodyParameterTexts, DistancesInMillionsFromAMillionAndInMiles)
{
    // From a million on the value is counted in millions: 149.6 becomes 150 M. Below that it stays
    // whole but keeps three digits, so 384400 shows as 384 000. In miles 149.6 million km is about
    // 92.96 million, shown as 93 M.
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Distance(149597870.0f), "150 M km");
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Distance(384400.0f), "384 000 km");
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Distance(3.09e13f), "30 900 000 M km");
    BodyParameter::unitTypeDistance = BodyParameter::UnitTypeDistance::Mil;
    EXPECT_EQ(BodyParameter::GetLocalizedValue_Distance(149597870.0f), "93 M mi");
}

TEST_F(BodyParameterTexts, PeriodsFromMillionsOfYearsDownToSeconds)
{
    // Hours, minutes and seconds are cut, not rounded: 0.41354 days are 35729.86 seconds, or 9 h,
    // 55 min and 29.86 s, shown as 29s. 0.4264 days leave less than one second after 10h 14m, so
    // that part is left out. Whole days do round, 58.646 to 59, and a value shown as 1 takes the
    // singular word. Zero gives an empty text.
    const struct {
        float days;
        const char* text;
    } cases[] = {
        {0.41354f, "9h 55m 29s"},
        {0.4264f, "10h 14m"},
        {58.646f, "59 days"},
        {1.0f, "1 day"},
        {11.862f * 365.25f, "11.9 years"},
        {1.0000174f * 365.25f, "1 year"},
        {2.25e8f * 365.25f, "225 M years"},
        {0.0f, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BodyParameter::GetLocalizedValue_Days(c.days), c.text) << c.days;
    // The orbital period is held in years.
    EXPECT_EQ(BodyParameter(Type::OrbitalPeriod_Years, 11.862f).GetLocalizedValue(), "11.9 years");
}

TEST_F(BodyParameterTexts, MassesWithAPowerOfTen)
{
    // Values are in units of 10^24 kg, so the power is 24 plus the value's own: 1988500 is 1.9885
    // x 10^6 and gives 30, 0.07349 is 7.349 x 10^-2 and gives 22. Trailing zeros go, as in "6" and
    // "1.9". Exactly 10 stays "10" at power 24 instead of moving on to 25.
    const struct {
        float v;
        const char* mantissa;
        int power;
    } cases[] = {
        {5.9736f, "6", 24},    {1988500.0f, "1.99", 30}, {1898.6f, "1.9", 27},
        {0.07349f, "7.3", 22}, {1.0659e-8f, "1.07", 16}, {10.0f, "10", 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BodyParameter::GetLocalizedValue_Mass(c.v),
                  std::string(c.mantissa) + " x 10<sup><b>" + std::to_string(c.power) + "</b></sup> kg")
            << c.v;
}

TEST_F(BodyParameterTexts, LabelsByKindAndTheOrbitalPeriodByTheBodysKind)
{
    // A parameter without a kind gives empty texts everywhere instead of failing.
    BodyParameter none;
    EXPECT_EQ(none.GetLocalizedTypePath(), "");
    EXPECT_EQ(none.GetLocalizedType(), "");
    EXPECT_EQ(none.GetLocalizedValue(), "");
    BodyParameter mass(Type::Mass_10_24_Kg, 1.0f);
    EXPECT_EQ(mass.GetLocalizedType(), "Mass");
    BodyParameter orbit(Type::OrbitalPeriod_Years, 1.0f);
    EXPECT_EQ(orbit.GetLocalizedTypePath(), "");  // no body, no label
    // One kind has three labels, chosen by the body: a star circles the galaxy, the dwarf Ceres
    // the sun, and a moon gets the plain orbital period.
    orbit.body = scene.bodies.at("Sun");
    EXPECT_EQ(orbit.GetLocalizedTypePath(), "enc_planet_params/galacticOrbitPeriod");
    orbit.body = scene.bodies.at("Ceres");
    EXPECT_EQ(orbit.GetLocalizedType(), "Orbit around the sun");
    orbit.body = scene.bodies.at("Moon");
    EXPECT_EQ(orbit.GetLocalizedTypePath(), "enc_planet_params/orbitalPeriod");
    // A term without a translation gives an empty label, not a broken one.
    EXPECT_EQ(BodyParameter(Type::SurfaceGravity_MS2, 1.0f).GetLocalizedType(), "");
    // The first letter may take more than one byte in UTF-8, as the a with diaeresis does. Letters
    // without case, as in the Arabic-script word, stay unchanged.
    EXPECT_EQ(UpperFirst("\u00E4quator"), "\u00C4quator");
    EXPECT_EQ(UpperFirst("\u0645\u062F\u0627\u0631"), "\u0645\u062F\u0627\u0631");
}

// ---- The lists ----------------------------------------------------------------

std::vector<Type> Kinds(const UIEncyclopediaBodyParameters::BodyParameters& e)
{
    std::vector<Type> out;
    for (const BodyParameter& p : e.parameters) out.push_back(p.type);
    return out;
}

// The result refers into the list, so the list must outlive it. A missing body marks the test as
// failed but still returns the first entry so that the test can go on, which needs a list that is
// not empty.
const UIEncyclopediaBodyParameters::BodyParameters& Entry(
    const std::vector<UIEncyclopediaBodyParameters::BodyParameters>& list, const SolarBody* b)
{
    for (const auto& e : list)
        if (e.body.get() == b) return e;
    ADD_FAILURE() << "no entry";
    return list.front();
}

TEST_F(BodyParameterTexts, TheListsCompleteAndOrderTheFixedValues)
{
    const auto list = UIEncyclopediaBodyParameters::CreateParamsList();
    // Stops the test here on a wrong count, before front and back are read.
    ASSERT_EQ(list.size(), 37u);
    EXPECT_EQ(list.front().body.get(), scene.bodies.at("Sun"));
    EXPECT_EQ(list.back().body.get(), scene.bodies.at("Triton"));

    const auto& earth = Entry(list, scene.bodies.at("Earth"));
    EXPECT_EQ(Kinds(earth), (std::vector<Type>{Type::EquatorialDiameter_Km, Type::Mass_10_24_Kg,
                                               Type::DistanceFromSun_Mean_Km, Type::RotationPeriod_Days,
                                               Type::OrbitalPeriod_Years, Type::SurfaceGravity_MS2,
                                               Type::SurfaceTemperature_Mean_Cel}));
    const CalcOrbital& calc = *scene.bodies.at("Earth")->Calc;
    // The diameter comes from the orbit data: the radius with its x scale, doubled, then
    // multiplied by Kepler::AU to give kilometres.
    EXPECT_FLOAT_EQ(earth.parameters[0].value, calc.radius * calc.radiusScaleX * 2.0f * Kepler::AU);
    EXPECT_FLOAT_EQ(earth.parameters[3].value, calc.rotationPeriod);
    for (const BodyParameter& p : earth.parameters) EXPECT_EQ(p.body.get(), scene.bodies.at("Earth"));

    const auto tail = [](const UIEncyclopediaBodyParameters::BodyParameters& e) {
        // The kinds are kept in one local vector because each call to Kinds makes a new one, and a
        // range must not mix iterators of two vectors. The entry needs at least three parameters.
        const auto k = Kinds(e);
        return std::vector<Type>(k.end() - 3, k.end());
    };
    // The mean temperature stands before its extremes, which are day and night for Mercury and
    // summer and winter for Mars.
    EXPECT_EQ(tail(Entry(list, scene.bodies.at("Mercury"))),
              (std::vector<Type>{Type::SurfaceTemperature_Mean_Cel, Type::SurfaceTemperature_Day_Cel,
                                 Type::SurfaceTemperature_Night_Cel}));
    EXPECT_EQ(tail(Entry(list, scene.bodies.at("Mars"))),
              (std::vector<Type>{Type::SurfaceTemperature_Mean_Cel, Type::SurfaceTemperature_Summer_Cel,
                                 Type::SurfaceTemperature_Winter_Cel}));

    const auto& sun = Entry(list, scene.bodies.at("Sun"));
    EXPECT_EQ(Kinds(sun), (std::vector<Type>{Type::EquatorialDiameter_Km, Type::Mass_10_24_Kg,
                                             Type::DistanceFromGalaxyCenter_Mean_Km, Type::RotationPeriod_Days,
                                             Type::OrbitalPeriod_Years, Type::SurfaceGravity_MS2,
                                             Type::SurfaceTemperature_Mean_Cel}));
    // An exact comparison works here, since a float holds 225000000 without rounding.
    EXPECT_EQ(sun.parameters[4].value, 225000000.0f);

    const auto makemake = Kinds(Entry(list, scene.bodies.at("Makemake")));
    // Makemake is the one body without surface gravity, which is why 36 and not 37 are counted
    // below.
    EXPECT_EQ(std::count(makemake.begin(), makemake.end(), Type::SurfaceGravity_MS2), 0);

    // Counts of the fixed kinds over all bodies.
    std::map<Type, int> count;
    for (const auto& e : list)
        for (const BodyParameter& p : e.parameters) ++count[p.type];
    EXPECT_EQ(count[Type::SurfaceGravity_MS2], 36);
    EXPECT_EQ(count[Type::SurfaceTemperature_Mean_Cel], 37);
    EXPECT_EQ(count[Type::Mass_10_24_Kg], 37);
    // 13 distances from the sun and 23 from a planet make 36 of the 37 bodies. The Sun has its
    // distance from the galaxy's centre instead.
    EXPECT_EQ(count[Type::DistanceFromSun_Mean_Km], 13);
    EXPECT_EQ(count[Type::DistanceFromPlanet_Mean_Km], 23);
    EXPECT_EQ(count[Type::EquatorialDiameter_Km], 37);
    EXPECT_EQ(count[Type::OrbitalPeriod_Years], 37);
    // Phobos: 1.0659 x 10^-8 in units of 10^24 kg.
    const auto& phobos = Entry(list, scene.bodies.at("Phobos"));
    EXPECT_FLOAT_EQ(phobos.parameters[1].value, 1.0659f * 0.00000001f);
}

TEST_F(BodyParameterTexts, ASecondRecordOfAKindComesLastAndABodyWithoutOrbitIsNotCompleted)
{
    SolarBody* earth = scene.bodies.at("Earth");
    std::vector<BodyParameter> given{{Type::SurfaceGravity_MS2, 1.0f},
                                     {Type::Mass_10_24_Kg, 2.0f},
                                     {Type::SurfaceGravity_MS2, 3.0f}};
    UIEncyclopediaBodyParameters::BodyParameters entry(earth, given);
    // The entry takes over the records and leaves the caller's vector empty.
    EXPECT_TRUE(given.empty());
    const auto kinds = Kinds(entry);
    // Three records were given, and the orbit data add diameter, rotation period and orbital
    // period. In order that is diameter, mass, rotation, orbit, gravity 1 and gravity 3, so the
    // first gravity is at index 4 and the repeated one at the end.
    ASSERT_EQ(kinds.size(), 6u);
    EXPECT_EQ(kinds.back(), Type::SurfaceGravity_MS2);
    EXPECT_EQ(entry.parameters.back().value, 3.0f);
    EXPECT_EQ(entry.parameters[4].value, 1.0f);

    // Without orbit data, or without a body as in the last case, nothing is added and only the
    // given record remains.
    earth->Calc = nullptr;
    UIEncyclopediaBodyParameters::BodyParameters bare(earth, {{Type::Mass_10_24_Kg, 2.0f}});
    EXPECT_EQ(Kinds(bare), (std::vector<Type>{Type::Mass_10_24_Kg}));
    UIEncyclopediaBodyParameters::BodyParameters none(nullptr, {{Type::Mass_10_24_Kg, 2.0f}});
    EXPECT_EQ(none.parameters.size(), 1u);
}

}  // namespace
}  // namespace CaelixControl::Tests
