// The reading direction of the encyclopedia page: in a right-to-left
// language the page's place, the table's label and value sides, the texts'
// alignment and the term texts' direction mirror; back in a left-to-right
// language everything is where it was.

#include "control/widgets/encyclopedia/UIReadingDirection.h"
#include "control/widgets/encyclopedia/tests/Fixture.h"
#include "platform/canvas/RectTransform.h"
#include "ui/base/UIKit.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

using Table = UIEncyclopediaBodyParametersTable;

TEST(UIReadingDirection, TheFirstLetterTellsARightToLeftText)
{
    const struct {
        const char* text;
        bool rtl;
    } cases[] = {
        {"Mars", false},
        {"\u0633\u06CC\u0627\u0631\u0647", true},                   // Persian
        {"6 792 \u06A9\u06CC\u0644\u0648\u0645\u062A\u0631", true},  // digits, then a Persian unit
        {"-63\u00B0C", false},
        {"<b>\u0645\u0631\u06CC\u062E</b>", true},  // tags are not letters
        {"<sup>23</sup>", false},
        {"", false},
        {"12 345", false},
        {"\u05E9\u05DC\u05D5\u05DD", true},  // Hebrew
        {"\uD654\uC131", false},             // Korean
        {"\u00AB\u0645\u0631\u06CC\u062E\u00BB", true},
        {"\u06F6\u06F7\u06F9 km", false},  // Persian digits are not letters
        {"\u06F6\u06F7\u06F9 \u06A9\u06CC\u0644\u0648", true},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstLetterRightToLeft(c.text), c.rtl) << c.text;
}

TEST(UIReadingDirection, ThePageMirrorsInARightToLeftLanguageAndBack)
{
    EncyclopediaScene s;
    Plat::Localization::Source persian;
    persian.name = "test-rtl";
    persian.languages.push_back({"English", "en", {{"enc_planet_basics/mars/array0/text", "Mars is red."}}});
    persian.languages.push_back({"Persian", "fa",
                                 {{"enc_planet_params/equatorialDiameter", "\u0642\u0637\u0631"},
                                  {"enc_planet_basics/mars/array0/text", "\u0645\u0631\u06CC\u062E \u0633\u0631\u062E \u0627\u0633\u062A."}}});
    Plat::Localization::Instance().AddSource(std::move(persian));

    Plat::SceneObject* canvas = s.Canvas();
    Plat::RectTransform* holder = canvas->AddComponent<Plat::RectTransform>();
    // The page at the left half of its holder, as the planet menu places it.
    Plat::RectTransform* side = Caelix::UI::Kit::Rect(*holder, "Side");
    side->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f});
    Plat::SceneObject* page = BuildEncyclopediaPage(*side);
    auto* direction = side->sceneObject().AddComponent<UIReadingDirection>();
    auto* table = page->GetComponentInChildren<Table>();
    auto* texts = page->GetComponentInChildren<UIEncyclopediaTexts>();
    ASSERT_TRUE(table && texts);
    s.viewBody.v(s.bodies.at("Mars"));
    ASSERT_EQ(table->rows.size(), 9u);

    const struct {
        const char* language;
        bool rtl;
        const char* label;
    } cases[] = {
        {"English", false, "Diameter"},
        {"Persian", true, "\u0642\u0637\u0631"},
        {"English", false, "Diameter"},  // and back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Plat::Localization::Instance().CurrentLanguage(c.language);
        s.host.Step(2);
        EXPECT_EQ(direction->mirrored, c.rtl);
        // The page's side of its holder.
        EXPECT_FLOAT_EQ(side->anchorMin().x, c.rtl ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(side->anchorMax().x, c.rtl ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(side->pivot().x, c.rtl ? 1.0f : 0.0f);
        // The first row: the label on the reading side, the value at the other.
        const auto& row = *table->rows[0];
        EXPECT_EQ(row.T_ParamName->text(), c.label);
        auto* labelRect = row.T_ParamName->sceneObject().parent()->GetComponent<Plat::RectTransform>();
        auto* valueRect = row.T_ParamValue->sceneObject().parent()->GetComponent<Plat::RectTransform>();
        EXPECT_FLOAT_EQ(labelRect->anchorMin().x, c.rtl ? 0.45f : 0.0f);
        EXPECT_FLOAT_EQ(valueRect->anchorMax().x, c.rtl ? 0.45f : 1.0f);
        EXPECT_EQ(row.T_ParamName->alignment(), c.rtl ? Plat::TextAlignment::Right : Plat::TextAlignment::Left);
        EXPECT_EQ(row.T_ParamValue->alignment(), c.rtl ? Plat::TextAlignment::Left : Plat::TextAlignment::Right);
        // Terms read in the language's direction; the numbers left to right.
        EXPECT_EQ(row.T_ParamName->rightToLeft(), c.rtl);
        EXPECT_FALSE(row.T_ParamValue->rightToLeft());
        // Every row alike, those made after the mirror too.
        for (const auto& r : table->rows)
            EXPECT_EQ(r->T_ParamName->alignment(), row.T_ParamName->alignment()) << r->sceneObject().name;
        // The article: aligned to the reading side, read in its direction.
        ASSERT_FALSE(texts->texts.empty());
        EXPECT_EQ(texts->texts[0]->rightToLeft(), c.rtl);
        EXPECT_EQ(texts->texts[0]->alignment() == Plat::TextAlignment::Right, c.rtl);
    }

    // An English text a right-to-left language lacks reads left to right,
    // still on the right.
    Plat::Localization::Instance().CurrentLanguage("Persian");
    s.viewBody.v(s.bodies.at("Earth"));
    s.host.Step(2);
    ASSERT_FALSE(table->rows.empty());
    EXPECT_EQ(table->rows[1]->T_ParamName->text(), "Mass");
    EXPECT_FALSE(table->rows[1]->T_ParamName->rightToLeft());
    EXPECT_EQ(table->rows[1]->T_ParamName->alignment(), Plat::TextAlignment::Right);
    Plat::Localization::Instance().CurrentLanguage("English");
}

}  // namespace
}  // namespace CaelixControl::Tests
