// The timed caption: unchanged captions keep the hide timer running, terms
// win over plain texts and follow the language, lines switch with content.

#include <gtest/gtest.h>

#include "control/frontend/ControlUI_ScreenTopics.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

namespace {

using CaelixControl::ControlUI_ScreenTopics;

// The tests pass captions to Set, whose arguments are the main text, the main term, the sub text
// and the sub term, and read the two text lines back. The control callback is replaced by a
// counter, so shows tells how often a caption was put up anew. Localization is one instance for
// the whole process: it is cleared before the test source is added and again at the end, so that
// no terms or listeners carry over between tests.
class ScreenTopicsTest : public ::testing::Test {
protected:
    ScreenTopicsTest()
    {
        Plat::Localization::Source source;
        source.name = "test";
        source.languages = {{"English", "en", {{"ui/view/nightsky", "Night sky"}}},
                            {"German", "de", {{"ui/view/nightsky", "Nachthimmel"}}},
                            {"Persian", "fa", {{"ui/view/nightsky", "آسمان شب"}}}};
        Plat::Localization::Instance().Clear();
        Plat::Localization::Instance().AddSource(source);
        Plat::SceneObject* root = host.scene().CreateObject("ScreenTopics");
        topics = root->AddComponent<ControlUI_ScreenTopics>();
        topics->T_Main = host.scene().CreateObject("Main", root)->AddComponent<Plat::TextComponent>();
        topics->T_Sub = host.scene().CreateObject("Sub", root)->AddComponent<Plat::TextComponent>();
        topics->control = [this] { ++shows; };
    }
    ~ScreenTopicsTest() override { Plat::Localization::Instance().Clear(); }
    Plat::Testing::TestHost host;
    ControlUI_ScreenTopics* topics = nullptr;
    int shows = 0;
};

TEST_F(ScreenTopicsTest, TheSameCaptionEveryFrameShowsItOnceAndANewSubLineAgain)
{
    // A caller may pass the same caption on every frame. The comparison covers both lines, so
    // changing Vienna to Graz under the same main term makes a new caption and raises the count to
    // 2.
    for (int frame = 0; frame < 5; ++frame) topics->Set("", "ui/view/nightsky", "Vienna", "");
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(topics->T_Main->text(), "Night sky");
    EXPECT_EQ(topics->T_Sub->text(), "Vienna");
    topics->Set("", "ui/view/nightsky", "Graz", "");
    EXPECT_EQ(shows, 2);
}

TEST_F(ScreenTopicsTest, ATermAloneHidesTheSubLineAndFollowsTheLanguage)
{
    topics->Set("Plain", "ui/view/nightsky", "", "");
    EXPECT_EQ(topics->T_Main->text(), "Night sky");  // the term wins
    EXPECT_TRUE(topics->T_Main->sceneObject().activeSelf());
    // The object of the empty line is switched off, not just given an empty text.
    EXPECT_FALSE(topics->T_Sub->sceneObject().activeSelf());
    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(topics->T_Main->text(), "Nachthimmel");
}

TEST_F(ScreenTopicsTest, PlainTextsDoNotFollowTheLanguageAndClearThenSetShowsAgain)
{
    topics->Set("1.5 AU", "", "Earth", "");
    // This is a marker. Had the change of language rewritten the plain line, the text would be
    // back to the distance.
    topics->T_Main->text("touched");
    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(topics->T_Main->text(), "touched");

    topics->Set("", "ui/view/nightsky", "", "");
    // Clearing also forgets the caption and lets go of its term. That is why the change of
    // language below writes nothing, and why setting the same term again counts as new instead of
    // being skipped as unchanged.
    topics->Clear();
    EXPECT_EQ(topics->T_Main->text(), "");
    Plat::Localization::Instance().CurrentLanguage("English");
    EXPECT_EQ(topics->T_Main->text(), "");  // no longer following
    const int before = shows;
    topics->Set("", "ui/view/nightsky", "", "");
    EXPECT_EQ(shows, before + 1);
    EXPECT_EQ(topics->T_Main->text(), "Night sky");
}

TEST_F(ScreenTopicsTest, EnablingReShowsOnlyACaptionWithPlainText)
{
    topics->Set("", "ui/view/nightsky", "", "");
    topics->enabled(false);
    const int before = shows;
    topics->enabled(true);
    EXPECT_EQ(shows, before);
    // Two shows are added from here: one for the new caption with Vienna and one when the
    // component is enabled again. The term on its own above added none on enabling.
    topics->Set("", "ui/view/nightsky", "Vienna", "");
    topics->enabled(false);
    topics->enabled(true);
    EXPECT_EQ(shows, before + 2);
}

// In a right-to-left language the term's line reads right to left, a plain
// line (a distance, a place) left to right; back in English both do.
TEST_F(ScreenTopicsTest, TermLinesReadRightToLeftInPersian)
{
    topics->Set("", "ui/view/nightsky", "1.5 AU", "");
    EXPECT_FALSE(topics->T_Main->rightToLeft());
    Plat::Localization::Instance().CurrentLanguage("Persian");
    EXPECT_EQ(topics->T_Main->text(), "آسمان شب");
    EXPECT_TRUE(topics->T_Main->rightToLeft());
    EXPECT_FALSE(topics->T_Sub->rightToLeft());
    // A caption set while Persian is current reads so at once.
    topics->Set("", "ui/view/nightsky", "", "ui/view/nightsky");
    EXPECT_TRUE(topics->T_Sub->rightToLeft());
    // Both lines now follow the term, so this one change has to rewrite both and clear the
    // direction flag on each; a flag left set would show English from right to left.
    Plat::Localization::Instance().CurrentLanguage("English");
    EXPECT_EQ(topics->T_Main->text(), "Night sky");
    EXPECT_FALSE(topics->T_Main->rightToLeft());
    EXPECT_FALSE(topics->T_Sub->rightToLeft());
}

}  // namespace
