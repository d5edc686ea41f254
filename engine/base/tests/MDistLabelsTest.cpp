/*
 * Checks how a distance of size x 10^space metres becomes a number, a scale such as million, a
 * unit and finally a text in the current language. ToStringLabel in its output form picks the
 * first three, and the text forms add rounding, singular or plural and the translated words. The
 * tests therefore load the real term files, except where one swaps in a tiny source of its own to
 * see what missing words do.
 */
#include "engine/base/MDist.h"
#include "engine/base/tests/LogMessages.h"
#include "platform/services/Localization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Caelix::MDist;
using MType = Caelix::MDist::MType;
using NumScale = Caelix::MDist::NumScale;
using NameType = Caelix::MDist::NameType;

namespace {

class MDistLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The localization service is one shared instance, so terms and language left by another
        // test would leak in. Clearing, loading and choosing English each time also undoes a test
        // that switched to German.
        Plat::Localization& loc = Plat::Localization::Instance();
        loc.Clear();
        ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        ASSERT_TRUE(loc.CurrentLanguage("English"));
    }
    void TearDown() override { Plat::Localization::Instance().Clear(); }
};

// The expected result reads as typeSize x 10^scaleSpace units of type.
struct AutoCase {
    float size;
    int space;
    bool imperial;
    bool enableAU;
    float typeSize;
    float tolerance;
    int scaleSpace;
    MType type;
};

TEST_F(MDistLabels, AutomaticUnitAndScale)
{
    // For example 1.5 x 10^10 m is 15 million km, so 15 with scale 6. Below a metre the scales go
    // down to pico, and 3 x 10^-14 m stays there as 0.03. Turning enableAU off delays astronomical
    // units instead of banning them: 2.99 x 10^11 m becomes 299 million km, but 1.5 x 10^12 m is
    // still 10.03 AU.
    const AutoCase cases[] = {
        {1500.0f, 0, false, true, 1.5f, 1e-6f, 0, MType::Km},
        {0.5f, 0, false, true, 500.0f, 1e-3f, -3, MType::m},
        {2.0f, -11, false, true, 20.0f, 1e-4f, -12, MType::m},
        {3.0f, -14, false, true, 0.03f, 1e-6f, -12, MType::m},
        {1.5f, 10, false, true, 15.0f, 1e-4f, 6, MType::Km},
        // At exponent 15 the automatic choice is astronomical units up to one
        // light year.
        {1.0f, 15, false, true, 6684.587f, 1e-1f, 0, MType::AU},
        {2.99f, 11, false, true, 1.9987f, 1e-3f, 0, MType::AU},
        {2.99f, 11, false, false, 299.0f, 1e-3f, 6, MType::Km},
        {1.5f, 12, false, false, 10.0269f, 1e-3f, 0, MType::AU},
        {9.454255f, 15, false, true, 63198.0f, 1.0f, 0, MType::AU},
        {1.0f, 16, false, true, 1.0577248f, 1e-5f, 0, MType::LY},
        {2.36f, 22, false, true, 2.4962f, 1e-3f, 6, MType::LY},
        {1000.0f, 0, true, true, 3280.84f, 1e-2f, 0, MType::Ft},
        {2000.0f, 0, true, true, 1.24274f, 1e-4f, 0, MType::Mi},
        {0.1f, 0, true, true, 3.937008f, 1e-5f, 0, MType::In},
        {5.0f, 0, false, true, 5.0f, 1e-6f, 0, MType::m},
    };
    for (const AutoCase& c : cases) {
        float typeSize = 0.0f;
        NumScale scale;
        // No case expects parsecs, so a unit that was not written would show up.
        MType type = MType::PC;
        MDist::ToStringLabel(c.size, c.space, typeSize, scale, type, true, c.imperial, c.enableAU);
        EXPECT_NEAR(typeSize, c.typeSize, c.tolerance) << c.size << "|" << c.space;
        EXPECT_EQ(scale.space, c.scaleSpace) << c.size << "|" << c.space;
        EXPECT_EQ(type, c.type) << c.size << "|" << c.space;
    }
}

TEST_F(MDistLabels, ZeroAndNonFiniteSizesPassThrough)
{
    const float values[] = {0.0f, std::numeric_limits<float>::infinity(), std::nanf("")};
    for (float v : values) {
        // The outputs start with values that differ from the expected ones, except the unit: size
        // and scale are overwritten, while the caller's unit is left alone.
        float typeSize = 1.0f;
        NumScale scale = NumScale::Million;
        MType type = MType::Ft;
        MDist::ToStringLabel(v, 7, typeSize, scale, type, true, false, true);
        // NaN is unequal to itself and needs the second test.
        EXPECT_TRUE(typeSize == v || (std::isnan(typeSize) && std::isnan(v)));
        EXPECT_TRUE(scale == NumScale::None);
        EXPECT_EQ(type, MType::Ft);
    }
    // The member form starts from metres.
    float typeSize = 1.0f;
    NumScale scale;
    MType type = MType::LY;
    MDist().ToStringLabel(typeSize, scale, type, true, false, true);
    EXPECT_EQ(type, MType::m);
    // An unknown unit gives NaN.
    type = static_cast<MType>(12);
    MDist::ToStringLabel(1.0f, 0, typeSize, scale, type, false, false, true);
    EXPECT_TRUE(std::isnan(typeSize));
}

TEST_F(MDistLabels, GivenUnitIsKept)
{
    float typeSize = 0.0f;
    NumScale scale;
    MType type = MType::PC;
    // With the automatic choice off the unit passed in is used: 3.0856776 x 10^22 m is one million
    // parsecs.
    MDist::ToStringLabel(3.0856776f, 22, typeSize, scale, type, false, false, true);
    EXPECT_EQ(type, MType::PC);
    EXPECT_EQ(scale.space, 6);
    EXPECT_NEAR(typeSize, 1.0f, 1e-5f);
    EXPECT_EQ(MDist::CreateAU(3.0f).ToStringLabel(MType::AU, NameType::Shortest, false), "3 AU");
    // Metres switch to kilometres with the scale of the exponent.
    type = MType::m;
    // 10^15 m is 10^12 km, hence 1 with scale 12.
    MDist::ToStringLabel(1.0f, 15, typeSize, scale, type, false, false, true);
    EXPECT_EQ(type, MType::Km);
    EXPECT_EQ(scale.space, 12);
    EXPECT_NEAR(typeSize, 1.0f, 1e-6f);
}

// The plural word depends on the number: 1 and 0 take the singular, 1.5 and 500 the plural.
// Kilometres get no thousand scale, so 1234.56 km is written as "1 235 km" with a space between
// the groups.
TEST_F(MDistLabels, TextsInEnglish)
{
    struct Case {
        MDist distance;
        NameType nameType;
        bool imperial;
        const char* text;
    };
    const Case cases[] = {
        {MDist(1500.0f, 0), NameType::Shortest, false, "1.5 km"},
        {MDist(1500.0f, 0), NameType::Longest, false, "1.5 kilometres"},
        {MDist(1.0f, 3), NameType::Longest, false, "1 kilometre"},
        {MDist(1.5f, 10), NameType::Shortest, false, "15 M km"},
        {MDist(1.5f, 10), NameType::Longest, false, "15 million kilometres"},
        {MDist(0.5f, 0), NameType::Longest, false, "500 milli metres"},
        {MDist(1.0f, 16), NameType::Shortest, false, "1.06 ly"},
        {MDist(1.0f, 0), NameType::Longest, true, "3.28 feet"},
        {MDist(1.23456e6f, 0), NameType::Shortest, false, "1 235 km"},
        {MDist(0.0f, 0), NameType::Longest, false, "0 metre"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.distance.ToStringLabel(c.nameType, c.imperial, true), c.text);
    }
    EXPECT_EQ(MDist::ToStringLabel(1.0f, NumScale::Billion, MType::Km, NameType::Shortest), "1 B km");
    // A name type outside the enum gives an empty text, not just a missing unit.
    EXPECT_EQ(MDist::ToStringLabel(1.0f, NumScale::Kilo, MType::m, static_cast<NameType>(5)), "");
}

TEST_F(MDistLabels, MissingTranslationLeavesOutTheScale)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    Plat::Localization::Source bare;
    Plat::Localization::Language words;
    words.name = "Plain";
    words.code = "xx";
    words.terms["basics/dist/km_plural"] = "kays";
    bare.languages.push_back(words);
    // Missing terms come back empty under this setting. The word for million then drops out
    // together with its space, and the number stays 15.
    bare.onMissingTranslation = Plat::Localization::MissingTranslation::Empty;
    loc.Clear();
    loc.AddSource(bare);
    EXPECT_EQ(MDist(1.5f, 10).ToStringLabel(NameType::Longest, false, true), "15 kays");
    // An unknown unit word is whatever the service gives: nothing here.
    EXPECT_EQ(MDist(1.5f, 0).ToStringLabel(NameType::Shortest, false, true), "1.5 ");
}

// Smaller numbers get more decimals: none from 100 up, one at 12.345, three at 0.123456, five at
// 0.00012. Trailing zeros are dropped after rounding, so 9.999 and 99.99 become 10 and 100 without
// a decimal point.
TEST_F(MDistLabels, NumToStringDecimalsByMagnitude)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1234567.8f, "1 234 568"},
        {12.345f, "12.3"},
        {0.5f, "0.5"},
        {0.00012f, "0.00012"},
        {0.00005f, "0.00005"},
        {99.99f, "100"},
        {150.4f, "150"},
        {0.0f, "0"},
        {1.0f, "1"},
        {9.999f, "10"},
        {-2.5f, "-2.5"},
        {0.123456f, "0.123"},
        {1e20f, "100 000 000 000 000 000 000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MDist::NumToString(c.value), c.text) << c.text;
    }
}

TEST_F(MDistLabels, UnitWordsAndPaths)
{
    // When both flags are set the abbreviation wins over the plural.
    EXPECT_EQ(MDist::GetTypeNameLocalizedPath(MType::Km, true, true), "basics/dist/km_abbr");
    EXPECT_EQ(MDist::GetTypeNameLocalizedPath(MType::In, false, true), "basics/dist/inch_plural");
    EXPECT_EQ(MDist::GetTypeNameLocalizedPath(MType::LY, false, false), "basics/dist/ly");
    EXPECT_EQ(MDist::GetTypeNameLocalizedPath(static_cast<MType>(8), true, true), "");
    EXPECT_EQ(MDist::GetTypeName(MType::Ft, false, true), "feet");
    EXPECT_EQ(MDist::GetTypeName(MType::AU, true, false), "AU");
    EXPECT_EQ(MDist::GetTypeName(static_cast<MType>(-3), true, false), "");
    // Every unit has its three words in English.
    for (int u = 0; u < 8; ++u) {
        for (int form = 0; form < 3; ++form) {
            // Form 0 asks for the abbreviation, 1 for the plural and 2, with both flags off, for
            // the singular.
            const auto path = MDist::GetTypeNameLocalizedPath(static_cast<MType>(u), form == 0, form == 1);
            EXPECT_TRUE(Plat::Localization::Instance().HasTranslation(path)) << path;
        }
    }
}

TEST_F(MDistLabels, NumScalesCompareByExponent)
{
    EXPECT_EQ(NumScale::Milli.localizedAbbrPath, "basics/num/milli_abbr");
    EXPECT_EQ(NumScale::Trillion.localizedNamePath, "basics/num/trillion");
    EXPECT_TRUE(NumScale::None.localizedNamePath.empty());
    // A scale built by hand has no translation paths and shows its own name in any language.
    const NumScale custom("lakh", "L", 5);
    EXPECT_TRUE(custom.localizedNamePath.empty());
    EXPECT_EQ(custom.GetLocalizedName(), "lakh");
    EXPECT_EQ(NumScale::Micro.GetLocalizedAbbr(), "\u03bc");
    EXPECT_EQ(NumScale::Million.GetLocalizedName(), "million");
    // Equality looks at the exponent alone and ignores the names. The hash is the exponent too, so
    // equal scales hash alike.
    EXPECT_TRUE(NumScale("mega", "Mg", 6) == NumScale::Million);
    EXPECT_TRUE(NumScale::Pico < NumScale::Nano);
    EXPECT_TRUE(NumScale::Kilo >= NumScale::Kilo);
    EXPECT_EQ(NumScale::Billion.GetHashCode(), 9);
    // Scales with paths follow the current language.
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("German"));
    EXPECT_EQ(NumScale::Million.GetLocalizedAbbr(), "Mio.");
    EXPECT_EQ(MDist(1.5f, 10).ToStringLabel(NameType::Shortest, false, true), "15 Mio. km");
    // German uses the long scale, where 10^12 is a Billion, so this is the right word for
    // Trillion.
    EXPECT_EQ(NumScale::Trillion.GetLocalizedName(), "Billionen");
}

// The debug text holds the raw size and exponent followed by the short metric label.
TEST_F(MDistLabels, DebugTextCarriesLabel) { EXPECT_EQ(MDist(1.5f, 3).ToString(), "MDist(1.5|3|1.5 km)"); }

}  // namespace
