// The encyclopedia and interior pages made from numbered terms, and the
// title naming a body.

#include "app/explore/ContentPlanetEncyclopedia.h"
#include "app/explore/ContentPlanetStructure.h"
#include "render/PlanetStructure.h"
#include "app/explore/TitleButtonPlanet.h"

#include "engine/Body.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/text/TextComponents.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {
namespace {

// Terms registered in memory are turned into pages on a canvas, and the tests compare the text
// that the pages show with those terms. An element's id is the link between the two: it becomes
// the middle part of the term paths that a page reads. SetUp therefore registers terms and
// component types first, and a test then creates a page, gives it a target and reads the page's
// children back in sibling order. Language changes and hiding are played through with frame steps
// of the host, which shares its objects with the raw pointers used here.
class Pages : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Localization::Source source;
        source.name = "test";
        Plat::Localization::Language en{"English", "en", {}};
        Plat::Localization::Language de{"German", "de", {}};
        // Builds one path of the opening page: basics(1, "topic") gives
        // "enc_planet_basics/rock/array1/topic".
        const auto basics = [](int k, const char* part) {
            return "enc_planet_basics/rock/array" + std::to_string(k) + "/" + part;
        };
        // Key 0 has a heading that no expected list contains, so a page that showed it would fail
        // the comparison.
        en.terms[basics(0, "topic")] = "Hidden opening heading";
        en.terms[basics(0, "text")] = "Paragraph 0";
        en.terms[basics(1, "topic")] = "Heading 1";
        en.terms[basics(1, "text")] = "Paragraph 1";
        en.terms[basics(2, "topic")] = "Heading 2";
        en.terms[basics(2, "text")] = "Paragraph 2";
        // A heading alone is enough to keep the page going: key 3 is shown and reading moves on to
        // key 4.
        en.terms[basics(3, "topic")] = "Heading without paragraph";
        en.terms[basics(4, "text")] = "";  // empty counts as absent: the page ends here
        // Lies behind the gap at key 4. Reading that skipped gaps instead of stopping would bring
        // this text into the lists.
        en.terms[basics(5, "text")] = "Never read";
        // The only German page term, so that a switch to German shows both a translated paragraph
        // and the fallback for the others.
        de.terms[basics(0, "text")] = "Absatz 0";
        // Keys 0..49 and 50 of another body.
        for (int k = 0; k <= 50; ++k)
            en.terms["enc_planet_basics/long/array" + std::to_string(k) + "/text"] = "P" + std::to_string(k);

        const auto structure = [](const std::string& rest) { return "enc_planet_structure/rock/" + rest; };
        en.terms[structure("layers/array0/topic")] = "Crust";
        en.terms[structure("layers/array1/topic")] = "Core";
        en.terms[structure("texts/array0/text")] = "About the crust";
        // A layerID is the number of a layers/array entry written as text: "0" points to Crust,
        // "1" to Core.
        en.terms[structure("texts/array0/layerID")] = "0";
        en.terms[structure("texts/array1/text")] = "More about the crust";
        en.terms[structure("texts/array1/layerID")] = "0";
        en.terms[structure("texts/array2/text")] = "About the core";
        en.terms[structure("texts/array2/layerID")] = "1";
        en.terms[structure("texts/array3/text")] = "No layer";
        // Not a number on purpose: the paragraph must still appear, but without a heading.
        en.terms[structure("texts/array3/layerID")] = "one";
        en.terms["objects/list/planets/rock"] = "Rock";
        en.terms["objects/types/planet"] = "planet";
        source.languages = {en, de};
        Plat::Localization::Instance().AddSource(std::move(source));

        Plat::RegisterCanvasComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        canvas = host.CreatePath("Canvas")->AddComponent<Plat::RectTransform>();
    }

    // The id has to equal the body part of the term paths, such as "rock" or "long", or the page
    // finds no terms.
    Element* MakeElement(const std::string& id)
    {
        Element* e = host.CreatePath(id)->AddComponent<Element>();
        e->id = id;
        return e;
    }

    // Looks at direct children only and skips inactive ones and those without a text component.
    // Sibling order matters because page.items is grouped by template, which would not show how
    // headings and paragraphs alternate.
    static std::vector<std::string> Texts(DictionaryTopicsAndTextsInstancer& page)
    {
        // In sibling order, as the page shows them.
        std::vector<std::string> out;
        Plat::Transform& t = page.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            Plat::SceneObject& child = t.GetChild(i)->sceneObject();
            if (!child.activeSelf()) continue;
            if (auto* text = child.GetComponent<Plat::TextComponent>()) out.push_back(text->text());
        }
        return out;
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::RectTransform* canvas = nullptr;
};

// Key 0 gives a paragraph, keys 1 and 2 a pair each, key 3 a heading alone, and the empty key 4
// ends the page: six texts in all.
TEST_F(Pages, KeysReadInOrderUntilOneHasNeitherHeadingNorParagraph)
{
    ContentPlanetEncyclopedia* page = ContentPlanetEncyclopedia::Create(*canvas);
    page->SetTarget(MakeElement("rock")->selfTarget());
    EXPECT_EQ(Texts(*page), (std::vector<std::string>{"Paragraph 0", "Heading 1", "Paragraph 1", "Heading 2",
                                                      "Paragraph 2", "Heading without paragraph"}));
    // The parameter table comes before the texts as the first child, although Texts leaves it out.
    EXPECT_EQ(page->transform().GetChild(0)->sceneObject().name, "ParamsTable");
    // Running out of keys is the normal end of a page and must not be logged.
    EXPECT_TRUE(logs.Lines().empty()) << logs.Dump();
}

// The terms go up to key 50, one more than is read. The count of 50 together with P49 as the last
// text shows that key 50 was dropped, not one at the start.
TEST_F(Pages, KeysAbove49AreNeverRead)
{
    ContentPlanetEncyclopedia* page = ContentPlanetEncyclopedia::Create(*canvas);
    page->SetTarget(MakeElement("long")->selfTarget());
    const std::vector<std::string> texts = Texts(*page);
    ASSERT_EQ(texts.size(), 50u);
    EXPECT_EQ(texts.back(), "P49");
}

TEST_F(Pages, TheSameTargetDoesNotRebuildALanguageChangeDoes)
{
    ContentPlanetEncyclopedia* page = ContentPlanetEncyclopedia::Create(*canvas);
    Element* rock = MakeElement("rock");
    page->SetTarget(rock->selfTarget());
    // A text set by hand serves as a marker: a rebuild would put "Paragraph 0" back.
    page->items[0][0]->text("marked");  // the first paragraph (its template came first)
    page->SetTarget(rock->selfTarget());
    // Without this frame, only a rebuild inside SetTarget would be noticed, not one made by the
    // page's updates.
    host.Step();
    EXPECT_EQ(Texts(*page)[0], "marked");

    Plat::Localization::Instance().CurrentLanguage("German");
    host.Step();
    // German has the opening paragraph; the rest falls back to English.
    EXPECT_EQ(Texts(*page), (std::vector<std::string>{"Absatz 0", "Heading 1", "Paragraph 1", "Heading 2",
                                                      "Paragraph 2", "Heading without paragraph"}));
}

// The language changes while the page is hidden, and the frame that follows leaves its texts
// alone. Showing it must then rebuild at once, as no step lies between SetActive and the check.
TEST_F(Pages, AHiddenPageRebuildsWhenShownAgain)
{
    ContentPlanetEncyclopedia* page = ContentPlanetEncyclopedia::Create(*canvas);
    page->SetTarget(MakeElement("rock")->selfTarget());
    page->sceneObject().SetActive(false);
    Plat::Localization::Instance().CurrentLanguage("German");
    host.Step();
    // Still the old language: the page keeps the one its texts were built for, which is how the
    // change can be seen later.
    EXPECT_EQ(page->localizedLang, "en");
    page->sceneObject().SetActive(true);
    EXPECT_EQ(Texts(*page)[0], "Absatz 0");
}

TEST_F(Pages, ATargetWithoutOpeningParagraphIsLoggedAndShowsNothing)
{
    ContentPlanetEncyclopedia* page = ContentPlanetEncyclopedia::Create(*canvas);
    Element* none = MakeElement("none");
    // The check can be asked on its own beforehand; SetTarget with the same target then logs the
    // message and leaves the page without texts.
    EXPECT_FALSE(page->CheckTargetValid(none->selfTarget()));
    page->SetTarget(none->selfTarget());
    EXPECT_TRUE(logs.Contains("setting invalid target for DictionaryTopicsAndTextsInstancer"));
    EXPECT_TRUE(Texts(*page).empty());
}

// Keys 0 and 1 both name layer 0, but key 0 shows no heading, so "Crust" first appears above the
// second paragraph. Key 2 brings "Core", and key 3 has no usable layer number.
TEST_F(Pages, InteriorParagraphsAreHeadedByTheLayerTheyName)
{
    ContentPlanetStructure* page = ContentPlanetStructure::Create(*canvas);
    page->SetTarget(MakeElement("rock")->selfTarget());
    // Key 0's heading is never shown; a bad layer number gives none.
    EXPECT_EQ(Texts(*page), (std::vector<std::string>{"About the crust", "Crust", "More about the crust", "Core",
                                                      "About the core", "No layer"}));
    EXPECT_EQ(ContentPlanetStructure::ParseLayerID("12"), 12);
    // A negative number parses too, so a result alone does not prove that such a layer exists.
    EXPECT_EQ(ContentPlanetStructure::ParseLayerID("-1"), -1);
    // Empty text must differ from 0, because 0 is a real layer.
    EXPECT_EQ(ContentPlanetStructure::ParseLayerID(""), std::nullopt);
    EXPECT_EQ(ContentPlanetStructure::ParseLayerID("1.5"), std::nullopt);
    EXPECT_EQ(ContentPlanetStructure::ParseLayerID(" 1"), std::nullopt);
}

// With interior data for the body, the page names each layer as its box
// beside the cut-away does and starts the layer's first paragraph with the
// box's depths: one source for both.
TEST_F(Pages, InteriorParagraphsNameTheLayersAndDepthsOfTheInteriorData)
{
    // Comes on top of the source from SetUp: the paragraphs and layer numbers are still read from
    // there, the names and depths from here.
    Plat::Localization::Source source;
    source.name = "interior";
    Plat::Localization::Language en{"English", "en", {}};
    en.terms["interior/layer/Crust"] = "Rocky crust";
    en.terms["interior/rock/Crust"] = "from 0 to 30 km deep";
    en.terms["interior/layer/Core"] = "Iron core";
    en.terms["interior/rock/Core"] = "radius about 900 km";
    source.languages = {en};
    Plat::Localization::Instance().AddSource(std::move(source));
    auto* structure = host.CreatePath("Structure")->AddComponent<::Caelix::PlanetStructure>();
    using L = ::Caelix::PlanetStructure::Layer;
    L crust(L::Type::Crust, 0.03f, ::Caelix::PlanetStructure::Materials::Type::Dirt);
    crust.localizedPathTopic = "interior/layer/Crust";
    crust.localizedPathTopicSub = "interior/rock/Crust";
    L core(L::Type::Core, 0.97f, ::Caelix::PlanetStructure::Materials::Type::IronMetallic);
    core.localizedPathTopic = "interior/layer/Core";
    core.localizedPathTopicSub = "interior/rock/Core";
    // The name must match the element's id, and the order of the layers must match the layerID
    // numbers: crust is 0, core is 1.
    structure->bodyLayers.emplace_back("rock", std::vector<L>{crust, core});
    // Nothing hands the structure to the page, so the test first makes sure that the shared
    // pointer A refers to it.
    ASSERT_EQ(::Caelix::PlanetStructure::A.get(), structure);

    ContentPlanetStructure* page = ContentPlanetStructure::Create(*canvas);
    page->SetTarget(MakeElement("rock")->selfTarget());
    // The depths go before a layer's first paragraph only: key 0 gets the crust's, key 1 just the
    // heading. "No layer" gets neither.
    EXPECT_EQ(Texts(*page),
              (std::vector<std::string>{"from 0 to 30 km deep\nAbout the crust", "Rocky crust", "More about the crust",
                                        "Iron core", "radius about 900 km\nAbout the core", "No layer"}));
}

TEST_F(Pages, TheTitleNamesABodyAndItsKind)
{
    TitleButtonPlanet* title = TitleButtonPlanet::Create(*canvas);
    Plat::SceneObject* o = host.CreatePath("rockBody");
    Body* body = o->AddComponent<Body>();
    body->id = "rock";
    body->type = Body::BodyType::Planet;
    title->SetTarget(body->selfTarget());
    EXPECT_FALSE(title->isStar);
    EXPECT_EQ(title->topicPlanet->text(), body->GetLocalizedName());
    EXPECT_EQ(title->topicType->text(), body->GetLocalizedTypeName());
    // Two empty strings would pass the comparisons above, so the name must also have content.
    EXPECT_FALSE(title->topicPlanet->text().empty());
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
