// Star type names, colour percent and gradients.

#include "platform/services/Localization.h"
#include "sky/base/SpectralClass.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Stars::Tests {

using SC = SpectralClass;
using Base = SC::StarBaseType;
using Col = SC::StarColorType;

// Checks how a spectral class or a B-V index becomes a colour percent, a colour key, a base type,
// a localised name and a gradient. The percent runs from 0 at the red end to 1 at the blue end,
// and the keys 0 to 6 divide it into six equal steps. Names need terms, so the fixture loads the
// real term folder and two small extra sources into the process-wide Localization instance and
// selects English. It clears that instance after each test, so that a language switched or a
// source added in one test does not reach the next.
class StarTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Localization& loc = Plat::Localization::Instance();
        // The instance is shared by the whole process, so earlier contents are dropped before
        // loading.
        loc.Clear();
        ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        // Two more languages: one that puts the base name first and has both
        // terms, one that lacks the colour term.
        Plat::Localization::Source extra;
        extra.name = "test";
        extra.languages.push_back(
            {"French",
             "fr",
             {{"objects/types/starTypes/base/dwarf", "naine"}, {"objects/types/starTypes/color/yellow", "jaune"}}});
        loc.AddSource(extra);
        Plat::Localization::Source other;
        other.name = "other";
        other.languages.push_back({"Klingon", "tlh", {{"objects/types/starTypes/base/dwarf", "mach"}}});
        loc.AddSource(other);
        loc.CurrentLanguage("English");
    }
    void TearDown() override { Plat::Localization::Instance().Clear(); }
};

TEST_F(StarTypes, ColourPercentFromIndexAndClass)
{
    // The scale runs from index 2.0 (red) to -0.35 (blue), a span of 2.35; 0.65 gives 1.35 / 2.35,
    // about 0.574.
    EXPECT_NEAR(SC::GetColorIndexPercent(0.65f), (2.0f - 0.65f) / 2.35f, 1e-6f);
    // Index 3.0 would give about -0.43 and -1.0 about 1.28; both are held to the range 0 to 1.
    EXPECT_EQ(SC::GetColorIndexPercent(3.0f), 0.0f);
    EXPECT_EQ(SC::GetColorIndexPercent(-1.0f), 1.0f);
    EXPECT_TRUE(std::isnan(SC::GetColorIndexPercent(SC::NaN)));
    const SpectralClassPtr g2 = SC::Parse("G2V");
    // The index wins for the percent whenever it is known.
    EXPECT_EQ(SC::GetColorIndexPercent(-1.0f, g2.get()), 1.0f);
    // Without an index the class decides: G has key 2 of 6, so a third.
    EXPECT_NEAR(SC::GetColorIndexPercent(SC::NaN, g2.get()), 2.0f / 6.0f, 1e-6f);
    EXPECT_TRUE(std::isnan(SC::GetColorIndexPercent(SC::NaN, nullptr)));
    // An integer argument picks the overload that takes a colour key, not an index. Key -1 means
    // no colour and gives NaN, and 9 is held to the top key 6. Writing -1.0f here would test
    // something else.
    EXPECT_TRUE(std::isnan(SC::GetColorIndexPercent(-1)));
    EXPECT_EQ(SC::GetColorIndexPercent(9), 1.0f);
}

TEST_F(StarTypes, ColourKeysRoundHalfToEven)
{
    EXPECT_EQ(SC::GetStarColorTypeKey(0.25f), 2);
    // 0.75 x 6 = 4.5 goes to the even 4, where rounding halves up would give 5. The 1.5 from 0.25
    // goes to 2 either way.
    EXPECT_EQ(SC::GetStarColorTypeKey(0.75f), 4);
    EXPECT_EQ(SC::GetStarColorTypeKey(SC::NaN), -1);
    EXPECT_EQ(SC::GetStarColorTypeKey(Col::None), -1);
    EXPECT_EQ(SC::GetStarColorTypeKey(Col::Blue), 6);
    EXPECT_EQ(SC::GetStarColorTypeKey(SC::MKClass::WN), 6);
    EXPECT_EQ(SC::GetStarColorTypeKey(SC::MKClass::D), 4);
    EXPECT_EQ(SC::GetStarColorTypeKey(SC::MKClass::Y), 0);
    EXPECT_EQ(SC::GetStarColorTypeKey(SC::MKClass::None), -1);
    // A value outside the enum is treated like None.
    EXPECT_EQ(SC::GetStarColorTypeKey(static_cast<SC::MKClass>(99)), -1);
}

TEST_F(StarTypes, ColourTypeByClassElseByIndex)
{
    const SpectralClassPtr g2 = SC::Parse("G2V");
    // For the colour type the class wins over the index, the reverse of the percent: -0.3 alone
    // would be near the blue end.
    EXPECT_EQ(SC::GetStarColorType(g2.get(), -0.3f), Col::Yellow);
    // The percent 0.574 x 6 is about 3.45, which rounds to key 3, yellow-white.
    EXPECT_EQ(SC::GetStarColorType(nullptr, 0.65f), Col::YellowWhite);
    EXPECT_EQ(SC::GetStarColorType(nullptr, 3.0f), Col::Red);
    EXPECT_EQ(SC::GetStarColorType(nullptr, -1.0f), Col::Blue);
    EXPECT_EQ(SC::GetStarColorType(nullptr, SC::NaN), Col::None);
    EXPECT_EQ(SC::GetStarColorType(SC::Parse("LBV").get(), SC::NaN), Col::BlueWhite);
}

TEST_F(StarTypes, BaseTypeByClassThenLuminosity)
{
    struct Case {
        const char* text;
        Base base;
    };
    // The texts up to DA2 are settled by their class letters alone. From B8Ia0 to A0VII the
    // luminosity class decides, including the in-between form "Iab-b" and the prefix "sd". K5 has
    // an ordinary class and no luminosity, so no type can be told.
    for (const Case& c : {Case{"WC8", Base::WolfRayetStar}, Case{"C5", Base::CarbonStar}, Case{"S4", Base::CarbonStar},
                          Case{"T6", Base::BrownDwarf}, Case{"DA2", Base::WhiteDwarf}, Case{"B8Ia0", Base::Hypergiant},
                          Case{"M1.5Iab-b", Base::Supergiant}, Case{"G8II", Base::BrightGiant},
                          Case{"K0III", Base::Giant}, Case{"G0IV", Base::Subgiant}, Case{"sdB5", Base::Dwarf},
                          Case{"G2V", Base::Dwarf}, Case{"A0VII", Base::WhiteDwarf}, Case{"K5", Base::None}})
        EXPECT_EQ(SC::GetStarBaseType(SC::Parse(c.text).get()), c.base) << c.text;
    EXPECT_EQ(SC::GetStarBaseType(nullptr), Base::None);
}

TEST_F(StarTypes, TypeNamesInEnglishWithWordOrderAndFallback)
{
    EXPECT_EQ(SC::GetStarTypeName(Base::Dwarf, Col::Yellow), "yellow dwarf");
    EXPECT_EQ(SC::GetStarTypeName(Base::Supergiant, Col::Red), "red supergiant");
    // A main-sequence star of white colour must not be called a "white dwarf", which is a
    // different type, so it gets the general name.
    EXPECT_EQ(SC::GetStarTypeName(Base::Dwarf, Col::White), "main-sequence star");
    // For these types the name is fixed and the colour is left out.
    EXPECT_EQ(SC::GetStarTypeName(Base::WhiteDwarf, Col::Blue), "white dwarf");
    EXPECT_EQ(SC::GetStarTypeName(Base::WolfRayetStar, Col::None), "Wolf-Rayet star");
    // An ordinary dwarf does need a colour: without one there is no name, not just "dwarf".
    EXPECT_EQ(SC::GetStarTypeName(Base::Dwarf, Col::None), "");
    EXPECT_EQ(SC::GetStarTypeName(Base::None, Col::Red), "");
    EXPECT_EQ(SC::GetStarTypeName(static_cast<Base>(42), Col::Red), "");
    // The index is unknown, so the orange comes from class K.
    EXPECT_EQ(SC::GetStarTypeName(SC::Parse("K0III").get(), SC::NaN), "orange giant");
    EXPECT_EQ(SC::GetStarTypeName(SC::Parse("M2Iab").get(), 1.8f), "red supergiant");

    Plat::Localization& loc = Plat::Localization::Instance();
    ASSERT_TRUE(loc.CurrentLanguage("French"));
    EXPECT_EQ(SC::GetStarTypeName(Base::Dwarf, Col::Yellow), "naine jaune");
    ASSERT_TRUE(loc.CurrentLanguage("Klingon"));
    // The colour term is missing: both words in English, colour first.
    EXPECT_EQ(SC::GetStarTypeName(Base::Dwarf, Col::Yellow), "yellow dwarf");
}

TEST_F(StarTypes, LookupWithoutFallbackLeavesSourcesAsTheyWere)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    std::string name;
    // The language is passed in, so the current one stays English. The missing term makes the call
    // fail with an empty name instead of answering in English.
    EXPECT_FALSE(SC::TryGetStarColorTypeName(Col::Yellow, name, "Klingon"));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(SC::TryGetStarBaseTypeName(Base::Dwarf, name, "Klingon"));
    EXPECT_EQ(name, "mach");
    EXPECT_FALSE(SC::TryGetStarBaseTypeName(Base::None, name));
    // Each source must still be in fallback mode after the lookups, or later missing terms would
    // no longer be answered in another language.
    for (const auto& s : loc.Sources())
        EXPECT_EQ(s.onMissingTranslation, Plat::Localization::MissingTranslation::Fallback);
}

TEST_F(StarTypes, SystemCountAndOtherNames)
{
    EXPECT_EQ(SC::GetStarSystemCountName(0), "");
    EXPECT_EQ(SC::GetStarSystemCountName(-3), "");
    EXPECT_EQ(SC::GetStarSystemCountName(1), "single star");
    EXPECT_EQ(SC::GetStarSystemCountName(3), "triple star system");
    // Large counts share one general name instead of having a term each.
    EXPECT_EQ(SC::GetStarSystemCountName(12), "multiple star system");
    EXPECT_EQ(SC::GetOtherDesignationName(SC::OtherDesignations::LuminousBlueVariable), "luminous blue variable");
    // With no terms loaded the names come back empty, even for valid values.
    Plat::Localization::Instance().Clear();
    EXPECT_EQ(SC::GetOtherDesignationName(SC::OtherDesignations::MainSequenceStar), "");
    EXPECT_EQ(SC::GetStarSystemCountName(2), "");
}

TEST_F(StarTypes, GradientsRunFromDarkThroughMidToLight)
{
    EXPECT_FALSE(SC::GetStarGradientFromPercent(SC::NaN).has_value());
    EXPECT_FALSE(SC::GetStarGradient(Col::None).has_value());
    // "xyz" is no spectral class and the index is unknown, so nothing is left to choose a colour
    // by.
    EXPECT_FALSE(SC::GetStarGradient(SC::NaN, "xyz").has_value());
    const auto red = SC::GetStarGradientFromPercent(0.0f);
    ASSERT_TRUE(red.has_value());
    ASSERT_TRUE(SC::StarGradientBaseDark().has_value());
    ASSERT_EQ(red->colorKeys().size(), 3u);
    EXPECT_NEAR(red->colorKeys()[0].color.g, 30.0f / 255.0f, 1e-6f);
    // The keys are the dark, mid and light tones in that order, with the mid tone two thirds of
    // the way along.
    EXPECT_NEAR(red->colorKeys()[1].time, 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(red->colorKeys()[1].color.b, 90.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(red->colorKeys()[2].color.g, 180.0f / 255.0f, 1e-6f);  // pale orange light tone
    const auto blue = SC::GetStarGradientFromPercent(1.7f);            // treated as 1
    EXPECT_NEAR(blue->colorKeys()[0].color.r, 125.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(blue->colorKeys()[2].color.b, 1.0f, 1e-6f);  // white light tone
    // Halfway between two keys the dark tone blends linearly.
    const auto mid = SC::GetStarGradientFromPercent(1.0f / 12.0f);
    // 1/12 lies midway between key 0 at 0 and key 1 at 1/6, so the dark tone's green is the mean
    // of 30 and 75, which is 52.5.
    EXPECT_NEAR(mid->colorKeys()[0].color.g, (30.0f + 75.0f) / 2.0f / 255.0f, 1e-4f);
    // The same gradient from a B-V index, a class text and a colour type.
    const auto byText = SC::GetStarGradient(SC::NaN, "K0III");
    const auto byType = SC::GetStarGradient(Col::Orange);
    ASSERT_TRUE(byText && byType);
    // K0III and Orange both lead to key 1, whose dark tone has green 75.
    EXPECT_NEAR(byText->colorKeys()[0].color.g, byType->colorKeys()[0].color.g, 1e-6f);
    EXPECT_NEAR(byType->colorKeys()[0].color.g, 75.0f / 255.0f, 1e-6f);
}

}  // namespace Caelix::Stars::Tests
