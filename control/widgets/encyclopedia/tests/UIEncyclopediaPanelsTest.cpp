// The parameter table's pooled rows and the two articles, following the
// planet-system view's body and the language.

#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"
#include "control/widgets/encyclopedia/tests/Fixture.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

using Type = BodyParameter::Type;
using Table = UIEncyclopediaBodyParametersTable;
using Row = UIEncyclopediaBodyParametersRow;

// Reads the background's own active flag, row by row in display order. Each row must have its
// background set.
std::vector<bool> Shades(const Table& t)
{
    std::vector<bool> out;
    for (const auto& r : t.rows) out.push_back(r->bg->activeSelf());
    return out;
}

TEST(UIEncyclopediaTable, RowsFollowTheViewsBodyWithAlternatingBackgrounds)
{
    EncyclopediaScene s;
    Plat::SceneObject* canvas = s.Canvas();
    Table* table = s.host.scene().CreateObject("Table", canvas)->AddComponent<Table>();
    EXPECT_EQ(table->bodyParamList.size(), 37u);  // filled on the first enable
    // The view has no body yet, so the filled list gives no rows.
    EXPECT_TRUE(table->rows.empty());

    // Five parameters: shaded rows 1, 3 and 5.
    SolarBody* earth = s.bodies.at("Earth");
    // The full list is replaced by one short entry. Its two given parameters are completed with
    // diameter, rotation period and orbital period, which makes the five rows below.
    table->bodyParamList.clear();
    table->bodyParamList.emplace_back(
        earth, std::vector<BodyParameter>{{Type::Mass_10_24_Kg, 5.9736f}, {Type::SurfaceGravity_MS2, 9.8f}});
    earth->Calc->orbitalPeriod = 1.0f;
    // Setting the view's body rebuilds the table within this call, so the rows can be checked
    // without running a frame.
    s.viewBody.v(earth);
    ASSERT_EQ(table->rows.size(), 5u);
    EXPECT_EQ(Shades(*table), (std::vector<bool>{true, false, true, false, true}));
    // Mass is in the second row because the diameter goes first in the display order, although
    // mass was given first.
    EXPECT_EQ(table->rows[1]->sceneObject().name, "Row_Mass_10_24_Kg");
    EXPECT_EQ(table->rows[1]->T_ParamName->text(), "Mass");
    EXPECT_EQ(table->rows[1]->T_ParamValue->text(), "6 x 10<sup><b>24</b></sup> kg");

    // A body without parameters: an empty table, its rows pooled.
    Row* first = table->rows[0].get();
    // The comet has no entry in the list, which counts the same as having no parameters.
    s.viewBody.v(s.bodies.at("CometHalley"));
    EXPECT_TRUE(table->rows.empty());
    ASSERT_EQ(table->rowsPool.size(), 5u);
    EXPECT_EQ(first->sceneObject().name, "RowEmpty");
    EXPECT_FALSE(first->sceneObject().activeSelf());

    // Back: the pooled rows come back first in, first out.
    s.viewBody.v(earth);
    ASSERT_EQ(table->rows.size(), 5u);
    EXPECT_EQ(table->rows[0].get(), first);
    EXPECT_TRUE(table->rowsPool.empty());

    // A language change refreshes the shown rows.
    Plat::Localization::Instance().CurrentLanguage("Test");
    // The second language's term is "masse", so the refresh also upper-cases the label again.
    EXPECT_EQ(table->rows[1]->T_ParamName->text(), "Masse");
    Plat::Localization::Instance().CurrentLanguage("English");
    EXPECT_EQ(table->rows[1]->T_ParamName->text(), "Mass");

    // Disabled it no longer follows the view.
    table->enabled(false);
    s.viewBody.v(s.bodies.at("CometHalley"));
    // Disabling does not clear the table: Earth's five rows stay while the view moves on to the
    // comet.
    EXPECT_EQ(table->rows.size(), 5u);
}

TEST(UIEncyclopediaTable, NewRowsAreCopiedFromTheTemplate)
{
    EncyclopediaScene s;
    Plat::SceneObject* canvas = s.Canvas();
    Row* proto = Row::Create(*canvas, "RowTemplate");
    proto->sceneObject().SetActive(false);
    Plat::SceneObject* rowsParent = s.host.scene().CreateObject("Rows", canvas);
    Plat::SceneObject* holder = s.host.scene().CreateObject("Table", canvas);
    // The holder is inactive while the table is added, so the first enable runs only once the
    // template and the rows' parent are set.
    holder->SetActive(false);
    Table* table = holder->AddComponent<Table>();
    table->rowProtoform = proto;
    table->rowsParent = rowsParent;
    holder->SetActive(true);
    s.viewBody.v(s.bodies.at("Mars"));
    // Mars has the seven kinds that Earth has, plus the summer and winter temperatures.
    ASSERT_EQ(table->rows.size(), 9u);
    for (const auto& r : table->rows) {
        EXPECT_NE(r.get(), proto);
        EXPECT_EQ(r->sceneObject().parent(), rowsParent);
        // A copied row must point to its own texts. If it kept the template's, every row would
        // write into the same two.
        EXPECT_NE(r->T_ParamName.get(), proto->T_ParamName.get());  // the copy's own texts
    }
    EXPECT_EQ(table->rows.back()->sceneObject().name, "Row_SurfaceTemperature_Winter_Cel");
    EXPECT_EQ(table->rows.back()->T_ParamValue->text(), "-140\u00B0C");
}

// ---- Articles -------------------------------------------------------------------

Plat::Localization::TermTable Article(const std::string& body, int paragraphs, bool introTopic)
{
    // Builds the terms of one body's article. The topic of array2 is a single letter, the case
    // that is not upper-cased, and array0 has a topic only with introTopic, so that an
    // introduction with and without a heading can be made.
    Plat::Localization::TermTable t;
    for (int i = 0; i < paragraphs; ++i) {
        const std::string base = "enc_planet_basics/" + body + "/array" + std::to_string(i);
        if (i > 0 || introTopic) t[base + "/topic"] = i == 2 ? "x" : "topic " + std::to_string(i);
        t[base + "/text"] = "text " + std::to_string(i);
    }
    return t;
}

TEST(UIEncyclopediaTexts, AnIntroductionThenHeadedParagraphsUpTo51)
{
    Plat::Localization::TermTable terms = Article("mars", 61, false);
    // The keys contain the body's name, so the two articles do not overwrite each other.
    for (auto& [k, v] : Article("earth", 3, true)) terms[k] = v;
    EncyclopediaScene s(terms);
    Plat::SceneObject* canvas = s.Canvas();
    Plat::SceneObject* holder = s.host.scene().CreateObject("Article", canvas);
    holder->AddComponent<Plat::RectTransform>();
    auto* texts = holder->AddComponent<UIEncyclopediaTexts>();
    EXPECT_TRUE(texts->texts.empty());  // no body yet

    s.viewBody.v(s.bodies.at("Mars"));
    // Of the 61 paragraphs the limit lets through 51, array0 to array50. Since array0 has no topic
    // there are 50 headings, and topics[i] belongs to texts[i + 1].
    ASSERT_EQ(texts->texts.size(), 51u);
    ASSERT_EQ(texts->topics.size(), 50u);
    EXPECT_EQ(texts->texts[0]->text(), "text 0");
    EXPECT_EQ(texts->topics[0]->text(), "Topic 1");
    EXPECT_EQ(texts->topics[1]->text(), "x");  // one letter: as it is
    EXPECT_EQ(texts->texts[50]->text(), "text 50");
    EXPECT_EQ(texts->texts[0]->sceneObject().name, "T_Text");
    // Introduction first, then each topic above its paragraph.
    EXPECT_LT(texts->texts[0]->sceneObject().GetSiblingIndex(), texts->topics[0]->sceneObject().GetSiblingIndex());
    EXPECT_LT(texts->topics[0]->sceneObject().GetSiblingIndex(), texts->texts[1]->sceneObject().GetSiblingIndex());

    // Another body: the elements are pooled and reused.
    Plat::TextComponent* reused = texts->texts[0].get();
    s.viewBody.v(s.bodies.at("Earth"));
    ASSERT_EQ(texts->texts.size(), 3u);
    EXPECT_EQ(texts->texts[0].get(), reused);
    // All 51 texts went into the pool and Earth's article took three back out, which leaves 48.
    // The first one pooled is the first one reused.
    EXPECT_EQ(texts->textsPool.size(), 48u);
    EXPECT_EQ(texts->textsPool.front()->sceneObject().name, "T_Text[Empty]");

    // A body without terms shows nothing.
    s.viewBody.v(s.bodies.at("Puck"));
    EXPECT_TRUE(texts->texts.empty());
    EXPECT_TRUE(texts->topics.empty());
}

TEST(UIEncyclopediaTexts, TheInteriorArticleHeadsParagraphsWithTheirLayers)
{
    // Each paragraph tries another way to its heading: no layer at all, a layer with a title, a
    // layer whose title is empty, an ID that is not a number, and an ID without a layer.
    EncyclopediaScene s({{"enc_planet_structure/mars/layers/array0/topic", "crust"},
                         {"enc_planet_structure/mars/layers/array1/topic", ""},
                         {"enc_planet_structure/mars/texts/array0/text", "intro"},
                         {"enc_planet_structure/mars/texts/array1/layerID", "0"},
                         {"enc_planet_structure/mars/texts/array1/text", "about the crust"},
                         {"enc_planet_structure/mars/texts/array2/layerID", "1"},
                         {"enc_planet_structure/mars/texts/array2/text", "untitled layer"},
                         {"enc_planet_structure/mars/texts/array3/layerID", "core"},
                         {"enc_planet_structure/mars/texts/array3/text", "not a number"},
                         {"enc_planet_structure/mars/texts/array4/layerID", "7"},
                         {"enc_planet_structure/mars/texts/array4/text", "no such layer"}});
    Plat::SceneObject* canvas = s.Canvas();
    Plat::SceneObject* holder = s.host.scene().CreateObject("Structure", canvas);
    holder->AddComponent<Plat::RectTransform>();
    auto* texts = holder->AddComponent<UIStructureTexts>();
    s.viewBody.v(s.bodies.at("Mars"));
    ASSERT_EQ(texts->texts.size(), 5u);
    // Only layer 0 gives a heading. The other paragraphs are still shown without one, so a bad or
    // missing layer never costs the reader the text.
    ASSERT_EQ(texts->topics.size(), 1u);
    EXPECT_EQ(texts->topics[0]->text(), "Crust");
    EXPECT_EQ(texts->texts[4]->text(), "no such layer");
}

TEST(UIEncyclopediaPage, BuildsTheTableAboveTheArticleInAScrollView)
{
    EncyclopediaScene s(Article("mars", 4, false));
    Plat::SceneObject* canvas = s.Canvas();
    Plat::RectTransform* root = canvas->AddComponent<Plat::RectTransform>();
    Plat::SceneObject* page = BuildEncyclopediaPage(*root);
    auto* table = page->GetComponentInChildren<Table>();
    auto* texts = page->GetComponentInChildren<UIEncyclopediaTexts>();
    // Stops the test before the pointers are used if the page lacks one of its parts.
    ASSERT_TRUE(table && texts);
    ASSERT_TRUE(texts->scrollRect);
    // The view starts scrolled away from the top, otherwise the last check would pass without any
    // scrolling.
    texts->scrollRect->verticalNormalizedPosition(0.0f);
    s.viewBody.v(s.bodies.at("Mars"));
    EXPECT_EQ(table->rows.size(), 9u);
    EXPECT_EQ(texts->texts.size(), 4u);
    // The sibling order puts the table above the article.
    EXPECT_LT(table->sceneObject().GetSiblingIndex(), texts->sceneObject().GetSiblingIndex());
    // The scroll position is checked only after two frames have run, not right after the body
    // changes.
    s.host.Step(2);
    EXPECT_FLOAT_EQ(texts->scrollRect->verticalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace CaelixControl::Tests
