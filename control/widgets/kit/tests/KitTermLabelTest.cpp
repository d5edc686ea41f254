// Texts bound to a translation term: the icon prefix kept, the language
// followed while shown and caught up when shown again, the built-in word
// where no language has the term.

#include "control/widgets/kit/KitTermLabel.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

class KitTermLabelTest : public ::testing::Test {
protected:
    KitTermLabelTest()
    {
        Plat::Localization::Source source;
        source.name = "test";
        source.languages = {{"English", "en", {{"ui/timePlay/time", "Time"}, {"ui/gmt/auto", "Auto"}}},
                            {"German", "de", {{"ui/timePlay/time", "Zeit"}}}};
        Plat::Localization::Instance().Clear();
        Plat::Localization::Instance().AddSource(std::move(source));
        Plat::Localization::Instance().CurrentLanguage("English");
        Plat::SceneObject* object = host.scene().CreateObject("Label");
        object->AddComponent<Plat::RectTransform>();
        text = object->AddComponent<Plat::TextComponent>();
    }
    ~KitTermLabelTest() override { Plat::Localization::Instance().Clear(); }

    Plat::Testing::TestHost host;
    Plat::TextComponent* text = nullptr;
};

TEST_F(KitTermLabelTest, ThePrefixStaysAndTheWordFollowsTheLanguage)
{
    KitTerm::Bind(text, "ui/timePlay/time", "\u25B6 ", "Time");
    EXPECT_EQ(text->text(), "\u25B6 Time");
    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(text->text(), "\u25B6 Zeit");

    // Hidden, it stops following; shown again, it reads the language of now.
    text->sceneObject().SetActive(false);
    Plat::Localization::Instance().CurrentLanguage("English");
    EXPECT_EQ(text->text(), "\u25B6 Zeit");
    text->sceneObject().SetActive(true);
    EXPECT_EQ(text->text(), "\u25B6 Time");
}

TEST_F(KitTermLabelTest, AMissingTermShowsTheBuiltInWordNeverABlank)
{
    // German lacks the term: the English text stands in (the terms' own
    // fallback); a term no language has shows the built-in word.
    Plat::Localization::Instance().CurrentLanguage("German");
    KitTerm::Bind(text, "ui/gmt/auto", {}, "Automatic");
    EXPECT_EQ(text->text(), "Auto");
    KitTerm::Bind(text, "ui/none/such", {}, "Manual");
    EXPECT_EQ(text->text(), "Manual");
    // Binding again replaces the term; one label stays on the object.
    KitTerm::Bind(text, "ui/timePlay/time");
    EXPECT_EQ(text->text(), "Zeit");
    std::vector<KitTermLabel*> labels;
    text->sceneObject().GetComponents(labels);
    EXPECT_EQ(labels.size(), 1u);
}

}  // namespace
}  // namespace CaelixControl::Tests
