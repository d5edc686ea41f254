// The captions of the view buttons: split into lines with one word
// enlarged, short words kept with their neighbours, and the logged misses.

#include "app/explore/ViewSelectListViewsList.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <gtest/gtest.h>

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {
namespace {

TEST(ViewButtonCaption, SplitsJoinsShortWordsAndEnlargesOnePart)
{
    struct Case {
        const char* translation;
        int enlarged;
        const char* caption;
    };
    const Case cases[] = {
        {"Solar system", 0, "<size=140%>Solar</size>\nsystem"},
        {"Night sky", 1, "Night\n<size=140%>sky</size>"},
        // Short words go with the word after them, from the end backwards.
        {"Explore a planet", 1, "Explore\n<size=140%>a planet</size>"},
        {"a b word", 0, "<size=140%>a b word</size>"},
        // A short last word stays on the line before it.
        {"Stars of M", 0, "<size=140%>Stars</size>\nof M"},
        // Hyphens, then line breaks, when there is no space.
        {"Nacht-Himmel", 1, "Nacht\n<size=140%>Himmel</size>"},
        {"Sterne\nNahe", 0, "<size=140%>Sterne</size>\nNahe"},
        // No separator: the translation as it is, nothing enlarged.
        {"Sonnensystem", 0, "Sonnensystem"},
        // Empty parts are dropped and parts trimmed.
        {"  Near   stars ", 1, "Near\n<size=140%>stars</size>"},
        // The index counts the parts after the joins: beyond them nothing is enlarged.
        {"to be", 1, "to be"},
        {"Solar system", 5, "Solar\nsystem"},
        // Letters, not bytes: a two-letter word of Korean stays short.
        {"\xEB\xB3\x84 \xEB\xB3\xB4\xEA\xB8\xB0", 0, "<size=140%>\xEB\xB3\x84 \xEB\xB3\xB4\xEA\xB8\xB0</size>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        EXPECT_EQ(ViewsList::CaptionText(c.translation, c.enlarged), c.caption);
    }
}

class ViewButtonTopics : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Localization::Instance().Clear();
        Plat::Localization::Source source;
        source.name = "test";
        Plat::Localization::Language en{"English", "en", {}};
        en.terms["objects/list/solarSystem"] = "Solar system";
        en.terms["ui/view/nightsky"] = "Night sky";
        Plat::Localization::Language de{"German", "de", {}};
        de.terms["objects/list/solarSystem"] = "Sonnensystem";
        de.terms["ui/view/nightsky"] = "Nacht Himmel";
        source.languages = {en, de};
        source.onMissingTranslation = Plat::Localization::MissingTranslation::Empty;
        Plat::Localization::Instance().AddSource(std::move(source));
        Plat::Localization::Instance().CurrentLanguage("English");
        Plat::SceneObject* o = host.CreatePath("Canvas/ViewsList");
        Plat::RectTransform* column = o->AddComponent<Plat::RectTransform>();
        list = o->AddComponent<ViewsList>();
        for (auto* field : {&list->buttonSolarSystem, &list->buttonNightsky, &list->buttonPlanetExplore}) {
            Caelix::UI::UIButton* b = Caelix::UI::Kit::Button(*column, "Button", "x");
            *field = b;
        }
    }
    void TearDown() override { Plat::Localization::Instance().Clear(); }
    std::string Text(const Plat::Ref<Caelix::UI::UIButton>& b) { return Caelix::UI::Kit::LabelOf(b.get())->text(); }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    ViewsList* list = nullptr;
};

TEST_F(ViewButtonTopics, CaptionsFollowTheLanguageAndMissingTermsKeepTheText)
{
    host.Step(1);
    EXPECT_EQ(list->localizedLang, "en");
    EXPECT_EQ(Text(list->buttonSolarSystem), "<size=140%>Solar</size>\nsystem");
    EXPECT_EQ(Text(list->buttonNightsky), "Night\n<size=140%>sky</size>");
    // No translation: logged, the button keeps its text.
    EXPECT_EQ(Text(list->buttonPlanetExplore), "x");
    EXPECT_TRUE(log.Contains("could not find any translation for view button : localizedPath[ui/view/planetExplore]"));
    // Buttons that are not set are logged as missing.
    EXPECT_TRUE(log.Contains("could not find scenenode of view button"));

    Plat::Localization::Instance().CurrentLanguage("German");
    host.Step(1);
    EXPECT_EQ(list->localizedLang, "de");
    EXPECT_EQ(Text(list->buttonSolarSystem), "Sonnensystem");
    EXPECT_EQ(Text(list->buttonNightsky), "Nacht\n<size=140%>Himmel</size>");
}

TEST_F(ViewButtonTopics, AButtonWithoutATextFieldIsLogged)
{
    Plat::SceneObject* bare = host.CreatePath("Canvas/Bare");
    ViewsList::GenerateTopicText(bare, "objects/list/solarSystem", 0);
    EXPECT_TRUE(log.Contains("could not find Glyphon text field in view button"));
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
