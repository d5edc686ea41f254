// Kit::Localize: a label shows its term in the current language, follows a
// switch while enabled, catches up when enabled again, keeps its built-in
// word for a term no language has, leaves a text other code wrote alone, and
// leaves no handler behind when its
// object is destroyed, woken or not (a switch afterwards must not reach it).

#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"
#include "ui/base/TermText.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TermTextTest : public testing::Test {
protected:
    TermTextTest()
    {
        Plat::Localization& l = Plat::Localization::Instance();
        l.Clear();
        Plat::Localization::Source source;
        source.name = "test";
        Plat::Localization::Language en{"English", "en", {}};
        en.terms.emplace("ui/sceneView/search", "Search");
        en.terms.emplace("ui/timePlay/time", "Time");
        en.terms.emplace("ui/gmt/auto", "Auto");
        Plat::Localization::Language de{"German", "de", {}};
        de.terms.emplace("ui/sceneView/search", "Suche");
        de.terms.emplace("ui/timePlay/time", "Zeit");
        source.languages.push_back(std::move(en));
        source.languages.push_back(std::move(de));
        l.AddSource(std::move(source));
        Caelix::RegisterUiBaseComponents(host.registry());
    }
    ~TermTextTest() override
    {
        host.scene().DestroyAll(false);
        Plat::Localization::Instance().Clear();
    }
    static Plat::TextComponent* MakeText(const char* name, const char* builtIn, Plat::SceneObject* parent = nullptr)
    {
        Plat::TextComponent* t = Plat::SceneObject::Create(name, parent)->AddComponent<Plat::TextComponent>();
        t->text(builtIn);
        return t;
    }

    Plat::Testing::TestHost host;
};

TEST_F(TermTextTest, TheLabelFollowsTheLanguageWhileEnabledAndCatchesUpWhenEnabledAgain)
{
    Plat::Localization& l = Plat::Localization::Instance();
    Plat::TextComponent* search = Caelix::UI::Kit::Localize(MakeText("Search", "Search"), "ui/sceneView/search");
    Plat::TextComponent* missing = Caelix::UI::Kit::Localize(MakeText("Other", "Other"), "ui/no/such/term");
    ASSERT_TRUE(l.CurrentLanguage("German"));
    EXPECT_EQ(search->text(), "Suche");
    EXPECT_EQ(missing->text(), "Other");  // no language has it: the built-in word stays
    search->sceneObject().SetActive(false);
    ASSERT_TRUE(l.CurrentLanguage("English"));
    EXPECT_EQ(search->text(), "Suche");  // hidden: not followed
    search->sceneObject().SetActive(true);
    EXPECT_EQ(search->text(), "Search");
    // A text other code writes is left to it.
    search->text("Searching");
    ASSERT_TRUE(l.CurrentLanguage("German"));
    EXPECT_EQ(search->text(), "Searching");
    // Localizing again takes it back, and replaces the term, not the follower.
    Caelix::UI::Kit::Localize(search, "ui/sceneView/search");
    EXPECT_EQ(search->text(), "Suche");
    EXPECT_EQ(search->sceneObject().GetComponent<Caelix::UI::TermText>()->fallback, "Search");
}

// An icon prefix stands before the word in every language, the built-in
// word's included; a term German lacks reads in English.
TEST_F(TermTextTest, APrefixStaysBeforeTheWordInEveryLanguage)
{
    Plat::Localization& l = Plat::Localization::Instance();
    Plat::TextComponent* time = Caelix::UI::Kit::Localize(MakeText("Time", "Time"), "ui/timePlay/time", "\u25B6 ");
    Plat::TextComponent* zone = Caelix::UI::Kit::Localize(MakeText("Zone", "Automatic"), "ui/gmt/auto", "\u25CF ");
    Plat::TextComponent* none = Caelix::UI::Kit::Localize(MakeText("None", "Manual"), "ui/no/such/term", "\u25CF ");
    EXPECT_EQ(time->text(), "\u25B6 Time");
    ASSERT_TRUE(l.CurrentLanguage("German"));
    EXPECT_EQ(time->text(), "\u25B6 Zeit");
    EXPECT_EQ(zone->text(), "\u25CF Auto");
    EXPECT_EQ(none->text(), "\u25CF Manual");
    time->sceneObject().SetActive(false);
    ASSERT_TRUE(l.CurrentLanguage("English"));
    EXPECT_EQ(time->text(), "\u25B6 Zeit");
    time->sceneObject().SetActive(true);
    EXPECT_EQ(time->text(), "\u25B6 Time");
}

TEST_F(TermTextTest, ADestroyedLabelWokenOrNotIsNotReachedByALaterSwitch)
{
    Plat::SceneObject* hidden = Plat::SceneObject::Create("Hidden");
    hidden->SetActive(false);
    Caelix::UI::Kit::Localize(MakeText("NeverWoken", "Search", hidden), "ui/sceneView/search");
    Caelix::UI::Kit::Localize(MakeText("Woken", "Search"), "ui/sceneView/search");
    host.Step();
    host.scene().DestroyAll(false);
    host.Step();
    // A handler left behind would run on freed memory here.
    EXPECT_TRUE(Plat::Localization::Instance().CurrentLanguage("German"));
    EXPECT_TRUE(Plat::Localization::Instance().CurrentLanguage("English"));
}

}  // namespace
