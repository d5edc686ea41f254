// Spectral-type texts of real catalogue stars through the tokenizer.

#include "sky/base/SpectralClass.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace Caelix::Stars::Tests {

using MK = SpectralClass::MKClass;
using YK = SpectralClass::YerkesClass;
using BT = SpectralClass::Type;

namespace {

// "T:text" per block, for compact comparisons.
std::string Describe(const SpectralClass& c)
{
    // Indexed by the numeric value of the block type, so the order must match the enumeration. A
    // type inserted there needs its name at the same place here.
    static const char* names[] = {"MK", "Ext", "Yk", "Pec", "/", "-", "+", "LBV", "Other"};
    std::string out;
    for (const auto& b : c.blocks) {
        if (!out.empty()) out += ' ';
        out += names[static_cast<int>(b.type)];
        out += ':';
        out += b.text;
    }
    return out;
}

// NaN stands for a missing subclass and is unequal to itself, so a plain comparison would fail for
// rows such as LBV.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

// One row holds the text, the three class fields expected of the parsed object, and the expected
// blocks in the form Describe gives. The fields and the blocks are separate results and can differ
// in detail: for M1.5IIIa the field is III while the block keeps IIIa.
struct ParseCase {
    const char* text;
    MK mk;
    float ext;
    YK yerkes;
    const char* blocks;
};

// The body below serves two sets of rows, CatalogueTexts here and MendedTexts further down.
class SpectralParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SpectralParse, GivesClassesAndBlocks)
{
    const ParseCase& c = GetParam();
    Plat::Testing::LogCapture logs;
    const SpectralClassPtr parsed = SpectralClass::Parse(c.text);
    // ASSERT rather than EXPECT, as the lines below dereference the result.
    ASSERT_NE(parsed, nullptr) << c.text;
    EXPECT_EQ(parsed->mkClass, c.mk) << c.text;
    EXPECT_TRUE(SameFloat(parsed->mkClassExt, c.ext)) << c.text << " ext " << parsed->mkClassExt;
    EXPECT_EQ(parsed->yerkesClass, c.yerkes) << c.text;
    EXPECT_EQ(Describe(*parsed), c.blocks) << c.text;
}

constexpr float NaN = SpectralClass::NaN;

// A field takes the first block that supplies it: B1/2V has subclass 1 though both 1 and 2 stay as
// blocks, and A+K2 has class A with subclass 2, taken from the companion. Two digits gain a point,
// so B25V gives 2.5 and B05 gives 0.5. Unrecognised text becomes an Other block when something
// known follows, as in A0xV, and is dropped at the end, as in A0x.
INSTANTIATE_TEST_SUITE_P(
    CatalogueTexts, SpectralParse,
    ::testing::Values(
        ParseCase{"K0 III", MK::K, 0.0f, YK::III, "MK:K Ext:0 Yk:III"},
        ParseCase{"O9.5Iab", MK::O, 9.5f, YK::Iab, "MK:O Ext:9.5 Yk:Iab"},
        ParseCase{"B25V", MK::B, 2.5f, YK::V, "MK:B Ext:2.5 Yk:V"},
        ParseCase{"B05", MK::B, 0.5f, YK::None, "MK:B Ext:0.5"},
        ParseCase{"B0.5IV", MK::B, 0.5f, YK::IV, "MK:B Ext:0.5 Yk:IV"},
        ParseCase{"kA2hA5mA7V", MK::A, 2.0f, YK::V, "Pec:k MK:A Ext:2 Pec:h MK:A Ext:5 Pec:m MK:A Ext:7 Yk:V"},
        ParseCase{"DA2", MK::D, 2.0f, YK::None, "MK:DA Ext:2"}, ParseCase{"WN7", MK::WN, 7.0f, YK::None, "MK:WN Ext:7"},
        ParseCase{"WC8+O9I", MK::WC, 8.0f, YK::I, "MK:WC Ext:8 +:+ MK:O Ext:9 Yk:I"},
        ParseCase{"sdB5", MK::B, 5.0f, YK::VI, "Yk:sd MK:B Ext:5"},
        ParseCase{"K3II-III", MK::K, 3.0f, YK::II, "MK:K Ext:3 Yk:II -:- Yk:III"},
        ParseCase{"B1/2V", MK::B, 1.0f, YK::V, "MK:B Ext:1 /:/ Ext:2 Yk:V"},
        ParseCase{"M1.5Iab-b", MK::M, 1.5f, YK::Iab, "MK:M Ext:1.5 Yk:Iab -:- Yk:b"},
        ParseCase{"G8III-IV", MK::G, 8.0f, YK::III, "MK:G Ext:8 Yk:III -:- Yk:IV"},
        ParseCase{"M1.5IIIa", MK::M, 1.5f, YK::III, "MK:M Ext:1.5 Yk:IIIa"},
        ParseCase{"B8Ia0", MK::B, 8.0f, YK::IaPlus, "MK:B Ext:8 Yk:Ia0"},
        ParseCase{"A1V+DA", MK::A, 1.0f, YK::V, "MK:A Ext:1 Yk:V +:+ MK:DA"},
        ParseCase{"A0V+K2", MK::A, 0.0f, YK::V, "MK:A Ext:0 Yk:V +:+ MK:K Ext:2"},
        ParseCase{"A+K2", MK::A, 2.0f, YK::None, "MK:A +:+ MK:K Ext:2"},
        ParseCase{"+A0", MK::A, 0.0f, YK::None, "+:+ MK:A Ext:0"}, ParseCase{"LBV", MK::B, NaN, YK::None, "LBV:LBV"},
        ParseCase{"B2Ve", MK::B, 2.0f, YK::V, "MK:B Ext:2 Yk:V Pec:e"},
        ParseCase{"A0p(e)", MK::A, 0.0f, YK::None, "MK:A Ext:0 Pec:p Pec:(e)"},
        ParseCase{"O6.5((f))", MK::O, 6.5f, YK::None, "MK:O Ext:6.5 Pec:((f))"},
        ParseCase{"A0(V", MK::A, 0.0f, YK::V, "MK:A Ext:0 Other:( Yk:V"},
        ParseCase{"A0x", MK::A, 0.0f, YK::None, "MK:A Ext:0"},
        ParseCase{"A0xV", MK::A, 0.0f, YK::V, "MK:A Ext:0 Other:x Yk:V"},
        ParseCase{"K0IIIbCN-0.5", MK::K, 0.0f, YK::III, "MK:K Ext:0 Yk:IIIb Pec:CN -:- Yk:0"},
        ParseCase{"C5,4", MK::C, 5.0f, YK::None, "MK:C Ext:5"},
        ParseCase{"M3.5IIIvar", MK::M, 3.5f, YK::III, "MK:M Ext:3.5 Yk:III Pec:var"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // Test names may not hold signs such as "+" or ".", so these are stripped: O9.5Iab becomes
        // O95Iab_1. The index keeps names apart when texts differ in their signs alone.
        std::string name;
        // The cast matters because isalnum is undefined for negative char values.
        for (const char* c = info.param.text; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name + "_" + std::to_string(info.index);
    });

// Null means that no MK class was found outside brackets. It is an ordinary answer and not an
// error, so nothing is logged.
TEST(SpectralClassParse, EmptyAndUnknownGiveNull)
{
    Plat::Testing::LogCapture logs;
    EXPECT_EQ(SpectralClass::Parse(""), nullptr);
    EXPECT_EQ(SpectralClass::Parse("  \t "), nullptr);
    EXPECT_EQ(SpectralClass::Parse("pSi"), nullptr);  // peculiarities only
    EXPECT_EQ(SpectralClass::Parse("xyz"), nullptr);
    EXPECT_EQ(SpectralClass::Parse("(F)"), nullptr);  // a class in brackets only
    EXPECT_TRUE(logs.Lines().empty());
}

// Catalogue texts the token rules alone misread, mended: each gets its
// class, its companion is kept, and nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    MendedTexts, SpectralParse,
    ::testing::Values(
        // A peculiar A star: "Ap" opening the text.
        ParseCase{"ApSi", MK::A, NaN, YK::None, "MK:A Pec:p Pec:Si"},
        ParseCase{"ApSrCrEu", MK::A, NaN, YK::None, "MK:A Pec:p Pec:Sr Pec:Cr Pec:Eu"},
        // Two companions: the first star's class, all three kept.
        ParseCase{"K3IIb+B8V+A0V", MK::K, 3.0f, YK::II, "MK:K Ext:3 Yk:IIb +:+ MK:B Ext:8 Yk:V +:+ MK:A Ext:0 Yk:V"},
        ParseCase{"K3II++B6", MK::K, 3.0f, YK::II, "MK:K Ext:3 Yk:II +:+ +:+ MK:B Ext:6"},
        // "+" after a luminosity class that opens a companion.
        ParseCase{"K9Ia+B2V", MK::K, 9.0f, YK::Ia, "MK:K Ext:9 Yk:Ia +:+ MK:B Ext:2 Yk:V"},
        ParseCase{"G6IIIa+A2.5IV", MK::G, 6.0f, YK::III, "MK:G Ext:6 Yk:IIIa +:+ MK:A Ext:2.5 Yk:IV"},
        ParseCase{"A3Va+A3Va", MK::A, 3.0f, YK::V, "MK:A Ext:3 Yk:Va +:+ MK:A Ext:3 Yk:Va"},
        ParseCase{"K0IIIa+Ba0.5", MK::K, 0.0f, YK::III, "MK:K Ext:0 Yk:IIIa+ Pec:Ba Yk:0"},  // no companion
        // Subdivisions the luminosity table lacks.
        ParseCase{"G4IIa", MK::G, 4.0f, YK::II, "MK:G Ext:4 Yk:IIa"},
        ParseCase{"K2IIIab", MK::K, 2.0f, YK::III, "MK:K Ext:2 Yk:IIIab"},
        ParseCase{"G1IVb", MK::G, 1.0f, YK::IV, "MK:G Ext:1 Yk:IVb"},
        ParseCase{"A1Va+n", MK::A, 1.0f, YK::V, "MK:A Ext:1 Yk:Va+ Pec:n"},
        // A subclass written from its point.
        ParseCase{"DA.8", MK::D, 0.8f, YK::None, "MK:DA Ext:0.8"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        // Built like the names of the first set, for example DA8_12 for DA.8. The suites have
        // different prefixes, so an index may occur in both.
        std::string name;
        for (const char* c = info.param.text; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name + "_" + std::to_string(info.index);
    });

TEST(SpectralClassParse, MendedTextsLogNothingAndKeepTheirCompanion)
{
    Plat::Testing::LogCapture logs;
    // G8-IIIab and G2Ib-IIa hold no plus sign, so the check below does not ask them for a
    // companion. The other three must report one.
    for (const char* text : {"G2V+K1V+M3", "A2Va++kA5hA5mF0(IV-V)", "G8-IIIab", "G2Ib-IIa", "K9Ia+B2V"}) {
        const SpectralClassPtr c = SpectralClass::Parse(text);
        ASSERT_NE(c, nullptr) << text;
        EXPECT_TRUE(c->HasValidBinary() || std::string(text).find('+') == std::string::npos) << text;
    }
    EXPECT_TRUE(logs.Lines().empty()) << logs.Dump();
    SpectralClassPtr main, binary;
    // With two companions the second star takes its class from the first of them: K, not M.
    SpectralClass::Parse("G2V+K1V+M3")->SplitToSpecClassMainAndBinary(main, binary);
    ASSERT_TRUE(main && binary);
    EXPECT_EQ(main->mkClass, MK::G);
    EXPECT_EQ(binary->mkClass, MK::K);
    // The plus sign goes to the companion here, so the main star is Ia and not IaPlus. The two
    // outputs still hold the stars of the previous split and are replaced.
    SpectralClass::Parse("K9Ia+B2V")->SplitToSpecClassMainAndBinary(main, binary);
    ASSERT_TRUE(main && binary);
    EXPECT_EQ(main->yerkesClass, YK::Ia);
    EXPECT_EQ(binary->mkClass, MK::B);
    // A hypergiant stays one where no companion follows.
    EXPECT_EQ(SpectralClass::Parse("B1Ia+")->yerkesClass, YK::IaPlus);
    // The "e" is a peculiarity and opens no companion, so the plus sign stays with the luminosity
    // class.
    EXPECT_EQ(SpectralClass::Parse("A0Ia+e")->yerkesClass, YK::IaPlus);
}

// A suffix without a class leaves yerkesClass at None but costs no text, since both blocks stay.
// The text holds VIIa twice, yet one line is logged.
TEST(SpectralClassParse, UnknownLuminositySuffixLogsOnceAndKeepsTheBlock)
{
    Plat::Testing::LogCapture logs;
    const SpectralClassPtr c = SpectralClass::Parse("A0VIIaVIIa");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->yerkesClass, YK::None);
    EXPECT_EQ(Describe(*c), "MK:A Ext:0 Yk:VIIa Yk:VIIa");
    EXPECT_EQ(logs.Lines().size(), 1u);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "some error in parsing YerkesClass from[VIIa]"));
}

TEST(SpectralClassParse, TextToClassTables)
{
    Plat::Testing::LogCapture logs;
    // White dwarf subtypes such as DZ all share the class D, while WC is a class of its own.
    EXPECT_EQ(SpectralClass::ParseMKClass("DZ"), MK::D);
    EXPECT_EQ(SpectralClass::ParseMKClass("WC"), MK::WC);
    // An unknown text gives None and an error line, so the caller gets a value in either case.
    EXPECT_EQ(SpectralClass::ParseMKClass("Q"), MK::None);
    EXPECT_TRUE(logs.Contains("some error in parsing MKClass from[Q]"));
    // "Ia0" is another way to write a hypergiant, and the letter after it is ignored. In the same
    // way Iabb falls back to Iab, and IIIab and IIa to III and II.
    EXPECT_EQ(SpectralClass::ParseYerkesClass("Ia0a"), YK::IaPlus);
    EXPECT_EQ(SpectralClass::ParseYerkesClass("Iabb"), YK::Iab);
    EXPECT_EQ(SpectralClass::ParseYerkesClass("IIIa+"), YK::III);
    EXPECT_EQ(SpectralClass::ParseYerkesClass("sd"), YK::VI);
    EXPECT_EQ(SpectralClass::ParseYerkesClass("IIIab"), YK::III);
    EXPECT_EQ(SpectralClass::ParseYerkesClass("IIa"), YK::II);
    // VII has no fallback in this table, unlike the subdivisions above.
    EXPECT_EQ(SpectralClass::ParseYerkesClass("VIIa"), YK::None);
    EXPECT_TRUE(logs.Contains("some error in parsing YerkesClass from[VIIa]"));
}

TEST(SpectralClassParse, LongHostileTextParsesWithoutDeepCalls)
{
    // A very long text: the tokenizer walks it in a loop.
    std::string text(200000, 'x');
    text += "G2V";
    const SpectralClassPtr c = SpectralClass::Parse(text);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mkClass, MK::G);
    EXPECT_EQ(c->blocks.front().type, BT::Other);
    // The whole run must arrive as a single block, not as one block per character.
    EXPECT_EQ(c->blocks.front().text.size(), 200000u);
    // Unbalanced brackets are unrecognised text, found without rescanning.
    const SpectralClassPtr k = SpectralClass::Parse(std::string(100000, '(') + "K5");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->mkClass, MK::K);
    EXPECT_EQ(k->blocks.front().text.size(), 100000u);
}

TEST(SpectralClassBinary, SplitGivesBothStars)
{
    const SpectralClassPtr c = SpectralClass::Parse("A0V+K2");
    ASSERT_TRUE(c->HasValidBinary());
    SpectralClassPtr main;
    SpectralClassPtr companion;
    c->SplitToSpecClassMainAndBinary(main, companion);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(main->ToString(), "A0V");
    // A0V has class, subclass and luminosity class, whereas the companion K2 lacks the last.
    EXPECT_TRUE(main->HasAllClasses());
    EXPECT_EQ(companion->ToString(), "K2");
    EXPECT_EQ(companion->mkClass, MK::K);
    EXPECT_TRUE(companion->HasMKClassAndExt());
    EXPECT_FALSE(companion->HasYerkesClass());

    const SpectralClassPtr leading = SpectralClass::Parse("+A0");
    ASSERT_TRUE(leading->HasValidBinary());
    // The outputs still hold A0V and K2 from the first split, so a null main star shows that the
    // old value is cleared. A text opening with "+" has a companion and no main star.
    leading->SplitToSpecClassMainAndBinary(main, companion);
    EXPECT_EQ(main, nullptr);
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->ToString(), "A0");

    const SpectralClassPtr single = SpectralClass::Parse("G2V");
    EXPECT_FALSE(single->HasValidBinary());
    // Without a companion both outputs become null, even though the text itself is a valid star.
    // Callers then have to use the unsplit object.
    single->SplitToSpecClassMainAndBinary(main, companion);
    EXPECT_EQ(main, nullptr);
    EXPECT_EQ(companion, nullptr);
    // A plus sign counts as a binary when a class follows it, and "e" is not one.
    EXPECT_FALSE(SpectralClass::Parse("A0V+e")->HasValidBinary());
}

TEST(SpectralClassBinary, MergeFillsWhatTheMainStarLacks)
{
    const SpectralClassPtr main = SpectralClass::Parse("K");
    const SpectralClassPtr alt = SpectralClass::Parse("K2III");
    // The two share the class K, so a new object is made from the main star's blocks, with the
    // subclass 2 and the luminosity class III added from the other. The main star itself stays as
    // it was.
    const SpectralClassPtr merged = SpectralClass::MergeIfCommon(main, alt);
    ASSERT_NE(merged, nullptr);
    EXPECT_NE(merged, main);
    EXPECT_EQ(merged->ToString(), "K2III");
    // The class fields stay those of the main class.
    EXPECT_EQ(merged->mkClass, MK::K);
    // The merged text reads K2III while this field is still NaN, so whoever needs the added values
    // must read the blocks.
    EXPECT_TRUE(std::isnan(merged->mkClassExt));
    EXPECT_EQ(main->ToString(), "K");

    const SpectralClassPtr other = SpectralClass::Parse("G5IV");
    // With nothing in common the same pointer comes back, not a copy. When one side is null the
    // other is returned.
    EXPECT_EQ(SpectralClass::MergeIfCommon(main, other), main) << "nothing in common";
    EXPECT_EQ(SpectralClass::MergeIfCommon(main, nullptr), main);
    EXPECT_EQ(SpectralClass::MergeIfCommon(nullptr, alt), alt);

    // Same luminosity class: the missing MK class goes in front of the Yerkes block.
    const SpectralClassPtr lbv = SpectralClass::Parse("LBVIa");
    const SpectralClassPtr b = SpectralClass::Parse("B1Ia");
    const SpectralClassPtr m2 = SpectralClass::MergeIfCommon(lbv, b);
    EXPECT_EQ(m2->ToString(), "LBVIa") << "LBV already counts as class B, so nothing is added";
}

TEST(SpectralClassBlocks, AddOrUpdateInsertsAtItsPlace)
{
    // Parse refuses a text without an MK class, so the blocks are made with ParseBlocks below to
    // get an object that starts with a luminosity class.
    const SpectralClassPtr c = SpectralClass::Parse("Ve");
    ASSERT_EQ(c, nullptr);  // no MK class
    SpectralClass cls;
    SpectralClass::ParseBlocks("IIIe", cls.blocks);
    // The order of these calls is the point of the test. The subclass needs an MK block to stand
    // behind, so it is ignored here and accepted once G has been added.
    cls.AddOrUpdateBlockFrom({BT::MKClassExt, "5", MK::None, 5.0f, YK::None});
    EXPECT_EQ(Describe(cls), "Yk:III Pec:e") << "no MK block: a subclass is not inserted";
    // G goes in front of the Yerkes block. The later K and p change nothing, because a block of
    // their type is already filled: the first value wins.
    cls.AddOrUpdateBlockFrom({BT::MKClass, "G", MK::G, NaN, YK::None});
    cls.AddOrUpdateBlockFrom({BT::MKClassExt, "5", MK::None, 5.0f, YK::None});
    cls.AddOrUpdateBlockFrom({BT::MKClass, "K", MK::K, NaN, YK::None});
    cls.AddOrUpdateBlockFrom({BT::Peculiarity, "p", MK::None, NaN, YK::None});
    EXPECT_EQ(Describe(cls), "MK:G Ext:5 Yk:III Pec:e");
    // Changing the blocks does not by itself renew the source text, so it is joined again from G,
    // 5, III and e before ToString is read.
    cls.RecreateSourceFromBlocks();
    EXPECT_EQ(cls.ToString(), "G5IIIe");
    // The result is an index into the blocks: G is 0, 5 is 1 and III is 2. A type that is absent
    // gives -1.
    EXPECT_EQ(cls.FindFirstBlockKeyOfType(BT::YerkesClass), 2);
    EXPECT_EQ(cls.FindFirstBlockKeyOfType(BT::LBV), -1);
    // When the type is absent this form returns a blank block of type Other instead of failing, so
    // the index form is the one that tells absent from present.
    const auto none = cls.FindFirstBlockOfType(BT::SignMulti);
    EXPECT_EQ(none.type, BT::Other);
    EXPECT_EQ(none.text, "");
    EXPECT_TRUE(std::isnan(none.mkClassExt));

    const SpectralClassPtr k = SpectralClass::Parse("K5");
    const SpectralClassPtr copy = k->Clone();
    // The clone has blocks of its own, so the original keeps its K. Editing a block's text does
    // not touch the class field either, which is why the copy still says K.
    copy->blocks[0].text = "M";
    EXPECT_EQ(k->blocks[0].text, "K");
    EXPECT_EQ(copy->mkClass, MK::K);
}

TEST(SpectralClassBlocks, PendingTextFromOutsideBecomesOtherBlock)
{
    std::vector<SpectralClass::ParsedBlock> blocks;
    // The third argument is unrecognised text gathered before the call. It becomes a block ahead
    // of the parsed ones, giving zz, K and 0.
    SpectralClass::ParseBlocks("K0", blocks, "zz");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].type, BT::Other);
    EXPECT_EQ(blocks[0].text, "zz");
    EXPECT_EQ(blocks[1].mkClass, MK::K);
}

}  // namespace Caelix::Stars::Tests

namespace Caelix::Stars::Tests {

TEST(SpectralClassCatalogue, EveryHipparcosSpectralTextParses)
{
    // The list is read from an installed package, one spectral text per line. If the file is
    // absent the test fails instead of being skipped.
    std::ifstream in("/usr/share/stellarium/stars/default/stars_hip_sp_0v0_4.cat");
    ASSERT_TRUE(in) << "star data (stellarium-data) not installed";
    Plat::Testing::LogCapture logs;
    std::string line;
    int texts = 0;
    int withClass = 0;
    int withAll = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        ++texts;
        const SpectralClassPtr c = SpectralClass::Parse(line);
        // A text without a class stays in the total and lowers the shares checked at the end.
        if (!c) continue;
        withClass += c->HasMKClassClass() ? 1 : 0;
        withAll += c->HasAllClasses() ? 1 : 0;
        // The blocks spell the text back, apart from trailing unrecognised
        // characters and the "." a two-digit subclass gains.
        std::string joined;
        for (const auto& b : c->blocks) joined += b.text;
        // One extra character per block is allowed for the added points: B25V has 4 characters and
        // 3 blocks, so its joined "B2.5V" of 5 is within the limit of 7.
        EXPECT_LE(joined.size(), c->source.size() + c->blocks.size()) << line;
    }
    // A lower bound on the count, so that an empty or cut-off file cannot pass the shares below by
    // having few lines.
    EXPECT_GT(texts, 6000);
    // Integer arithmetic: for 6100 texts more than 5917 must have a class. Full classes are rarer
    // in the catalogue, so half is enough for them.
    EXPECT_GT(withClass, texts * 97 / 100) << withClass << " of " << texts;
    EXPECT_GT(withAll, texts / 2) << withAll << " of " << texts;
}

}  // namespace Caelix::Stars::Tests
