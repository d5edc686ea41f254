// The core panels: the loading text held by owners, the buttons' actions as
// the state machine wires them, the audio button's faces and the size cap.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/UILoadingTopic.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace {

using namespace ShellTest;
using Pos = UILoadingTopic::PositionType;

// Three languages share the same two keys, so a language switch changes the words without a term
// going missing. Tests that pick no language expect the English ones.
Plat::Localization::Source TwoLanguages()
{
    Plat::Localization::Source source;
    source.name = "test";
    Plat::Localization::Language en{"English", "en", {{"ui/common/loading", "Loading"}, {"ui/common/starting", "Starting"}}};
    Plat::Localization::Language de{"German", "de", {{"ui/common/loading", "Lädt"}, {"ui/common/starting", "Startet"}}};
    Plat::Localization::Language fa{"Persian", "fa", {{"ui/common/loading", "در حال بارگذاری"}, {"ui/common/starting", "شروع"}}};
    source.languages = {en, de, fa};
    return source;
}

// One panel holds the UILoadingTopic and a child label holds its text, so deactivating the panel
// hides both. The localization instance is shared by the whole process, so the fixture empties it
// before and after each test.
class LoadingTopicTest : public ::testing::Test {
protected:
    LoadingTopicTest()
    {
        // Clearing must come before AddSource, or terms left by an earlier test could answer for
        // these keys.
        Plat::Localization::Instance().Clear();
        Plat::Localization::Instance().AddSource(TwoLanguages());
        Plat::SceneObject* panel = host.scene().CreateObject("Loading");
        Plat::SceneObject* label = host.scene().CreateObject("Topic", panel);
        label->AddComponent<Plat::RectTransform>();
        text = label->AddComponent<Plat::TextComponent>();
        loading = panel->AddComponent<UILoadingTopic>();
        loading->topic = text;
    }
    ~LoadingTopicTest() override { Plat::Localization::Instance().Clear(); }
    Plat::Testing::TestHost host;
    Plat::TextComponent* text = nullptr;
    UILoadingTopic* loading = nullptr;
    // Only the addresses of these matter: each stands for a distinct owner, and their values are
    // never read.
    int a = 0, b = 0, c = 0;
};

// The loading text of a term reads right to left in Persian and follows
// the language; a manual text reads left to right.
TEST_F(LoadingTopicTest, ATermReadsRightToLeftInPersian)
{
    Plat::Localization::Instance().CurrentLanguage("Persian");
    loading->ShowLocalized(&a, "ui/common/loading", Pos::Center);
    EXPECT_EQ(text->text(), "در حال بارگذاری");
    EXPECT_TRUE(text->rightToLeft());
    // b is a new owner, so its manual text replaces the Persian one although a still holds the
    // panel.
    loading->ShowManual(&b, "42 %", Pos::Center);
    EXPECT_FALSE(text->rightToLeft());
    // Both owners let go before c shows, so the next check starts with nobody holding the text and
    // proves that the direction is worked out afresh.
    loading->Hide(&a);
    loading->Hide(&b);
    loading->ShowLocalized(&c, "ui/common/loading", Pos::Center);
    EXPECT_TRUE(text->rightToLeft());
    // No Show call follows the switch. The text and its direction must both change through the
    // language event alone.
    Plat::Localization::Instance().CurrentLanguage("English");
    EXPECT_EQ(text->text(), "Loading");
    EXPECT_FALSE(text->rightToLeft());
}

TEST_F(LoadingTopicTest, TheLastNewOwnerDecidesAndTheTextStaysWhileAnyoneHoldsIt)
{
    loading->ShowLocalized(&a, "ui/common/starting", Pos::OnBottom);
    EXPECT_EQ(text->text(), "Starting");
    auto* rect = text->sceneObject().GetComponent<Plat::RectTransform>();
    // A pivot at the bottom centre with the anchor at 0.15 hangs the text by its lower edge. In a
    // parent 1000 units high the anchor lies at 150.
    EXPECT_EQ(rect->pivot(), (Plat::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(rect->anchorMin(), (Plat::Vector2{0.5f, 0.15f}));
    loading->ShowManual(&b, "Rendering", Pos::Center);
    EXPECT_EQ(text->text(), "Rendering");
    EXPECT_EQ(rect->pivot(), (Plat::Vector2{0.5f, 0.5f}));
    loading->Show(&a, Pos::OnBottom);  // a holds already: nothing changes
    EXPECT_EQ(text->text(), "Rendering");
    // a was first to show but no longer decides the text, so its release leaves b's words and the
    // panel in place.
    loading->Hide(&a);
    EXPECT_TRUE(loading->sceneObject().activeSelf());
    EXPECT_EQ(text->text(), "Rendering");
    loading->Hide(&c);  // never showed: nothing removed
    EXPECT_TRUE(loading->sceneObject().activeSelf());
    // b is the last owner left, so this release is the one that deactivates the panel.
    loading->Hide(&b);
    EXPECT_FALSE(loading->sceneObject().activeSelf());
}

TEST_F(LoadingTopicTest, ALanguageChangeReTranslatesTheShownTerm)
{
    // Show without a term falls back to the loading text, which has to stay a term and not a fixed
    // string for the German check below to hold.
    loading->Show(&a, Pos::Center);
    EXPECT_EQ(text->text(), "Loading");
    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(text->text(), "Lädt");
}

// Each button is clicked through its panel component and the result is read from the machine's
// current screen, so the test covers both the panel's action and its wiring.
TEST(CorePanels, TheButtonsRunWhatTheMachineWired)
{
    Shell shell;
    ControlUI& ui = *shell.ui;
    auto* left = ui.panels[static_cast<std::size_t>(ControlUI::Panel::LeftPanel)]->AddComponent<ControlUI_CoreLeftPanel>();
    auto* bottom =
        ui.panels[static_cast<std::size_t>(ControlUI::Panel::BottomPanel)]->AddComponent<ControlUI_CoreBottomPanel>();
    auto* tr = ui.panels[static_cast<std::size_t>(ControlUI::Panel::TRButtons)]->AddComponent<ControlUI_TRButtons>();
    left->ClickView();  // not wired yet: nothing
    // The machine needs to know the panels before SetViewHeliocentric runs, because that call
    // connects their actions.
    ui.CoreLeftPanel = left;
    ui.CoreBottomPanel = bottom;
    ui.TRButtons = tr;
    ui.SetViewHeliocentric();  // registers
    struct Case {
        std::function<void()> click;
        UIScreen screen;
    };
    const std::vector<Case> cases = {{[&] { left->ClickView(); }, UIScreen::ViewSelectBase},
                                     {[&] { left->ClickOptions(); }, UIScreen::OptionsView},
                                     {[&] { left->ClickFind(); }, UIScreen::Search},
                                     {[&] { bottom->ClickPlay(); }, UIScreen::TimePlay},
                                     {[&] { bottom->ClickTime(); }, UIScreen::DateTime},
                                     {[&] { tr->OnButtonMain(); }, UIScreen::MainMenu},
                                     {[&] { tr->OnButtonAudio(); }, UIScreen::Audio}};
    for (const Case& c : cases) {
        c.click();
        EXPECT_EQ(ui.Screen.v(), c.screen);
        // Going back to the heliocentric view gives each click the same starting point, so no case
        // depends on the screen opened by the one before it.
        ui.SetViewHeliocentric();
    }
}

// The first argument of UpdateAudio says whether there is content and the second whether it is
// muted. The three calls cover no content, muted content and audible content.
TEST(CorePanels, TheAudioButtonShowsOnlyWithContentAndItsFaceByMute)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* root = host.scene().CreateObject("TR");
    auto* tr = root->AddComponent<ControlUI_TRButtons>();
    tr->buttonAudio = host.scene().CreateObject("Audio", root);
    tr->iconAudioOn = host.scene().CreateObject("On", tr->buttonAudio.get());
    tr->iconAudioOff = host.scene().CreateObject("Off", tr->buttonAudio.get());
    tr->UpdateAudio(false, false);
    EXPECT_FALSE(tr->buttonAudio->activeSelf());
    tr->UpdateAudio(true, true);
    EXPECT_TRUE(tr->buttonAudio->activeSelf());
    EXPECT_FALSE(tr->iconAudioOn->activeSelf());
    EXPECT_TRUE(tr->iconAudioOff->activeSelf());
    // Only the mute state differs from the previous call, so the two icons must swap while the
    // button stays.
    tr->UpdateAudio(true, false);
    EXPECT_TRUE(tr->iconAudioOn->activeSelf());
    EXPECT_FALSE(tr->iconAudioOff->activeSelf());
}

// The fitter sits on an element inside a parent whose size the tests control, below a root canvas.
// Tests set anchors and caps first and then call ParentSize, which runs the frame in which the
// fitter acts.
class SizeFitterTest : public ::testing::Test {
protected:
    SizeFitterTest()
    {
        Plat::SceneObject* root = host.scene().CreateObject("Canvas");
        root->AddComponent<Plat::RectTransform>();
        root->AddComponent<Plat::Canvas>();
        Plat::SceneObject* p = host.scene().CreateObject("Parent", root);
        parent = p->AddComponent<Plat::RectTransform>();
        Plat::SceneObject* e = host.scene().CreateObject("Element", p);
        element = e->AddComponent<Plat::RectTransform>();
        fitter = e->AddComponent<UIMaxSizeFitter>();
    }
    void ParentSize(float w, float h)
    {
        // With the anchors at a single point the size delta is the size itself, so the parent
        // measures exactly w by h whatever the canvas measures.
        parent->Set({0, 0}, {0, 0}, {0, 0}, {w, h}, {0, 0});
        // The layout is brought up to date before the frame runs, so the fitter reads the new
        // parent size and not the previous one.
        Plat::Canvas::ForceUpdateCanvases();
        host.Step();
    }
    Plat::Testing::TestHost host;
    Plat::RectTransform* parent = nullptr;
    Plat::RectTransform* element = nullptr;
    UIMaxSizeFitter* fitter = nullptr;
};

TEST_F(SizeFitterTest, CentredAndStretchedElementsAreCapped)
{
    // Equal x anchors make the width absolute, while y anchors from 0 to 1 make the height
    // relative to the parent. One element thus covers both ways of capping.
    element->anchorMin({0.5f, 0.0f});
    element->anchorMax({0.5f, 1.0f});
    element->sizeDelta({500.0f, -40.0f});
    fitter->maxWidth = 1200.0f;
    fitter->maxHeight = 800.0f;
    // The width becomes the smaller of 1920 and 1200. The height exceeds its cap by 1080 - 800 =
    // 280, so the offset becomes -280 and the element ends at 800.
    ParentSize(1920.0f, 1080.0f);
    EXPECT_FLOAT_EQ(element->sizeDelta().x, 1200.0f);  // centred: the cap
    EXPECT_FLOAT_EQ(element->sizeDelta().y, -280.0f);   // stretched: shrinks by what exceeds
    // Both sides are now below their caps. The width takes the parent's 1000 and not the 500 set
    // at first, while the height returns to its -40 offset.
    ParentSize(1000.0f, 600.0f);
    EXPECT_FLOAT_EQ(element->sizeDelta().x, 1000.0f);
    EXPECT_FLOAT_EQ(element->sizeDelta().y, -40.0f);  // narrower: the first-seen offset
}

TEST_F(SizeFitterTest, AStretchedElementWithAPositiveFirstOffsetGetsZeroInANarrowParent)
{
    element->anchorMin({0.0f, 0.5f});
    element->anchorMax({1.0f, 0.5f});
    // Kept as it is, the offset of 30 would make the element 830 wide in a parent of 800. The
    // fitter has to cut it to zero.
    element->sizeDelta({30.0f, 10.0f});
    fitter->maxWidth = 1200.0f;
    ParentSize(800.0f, 600.0f);
    EXPECT_FLOAT_EQ(element->sizeDelta().x, 0.0f);
}

TEST_F(SizeFitterTest, WidthDependentNodesSwitchOnlyWhenTheParentSizeChanges)
{
    Plat::SceneObject* wide = host.scene().CreateObject("WideOnly");
    // This cap lies above each parent width used here, so the only threshold the widths cross is
    // the 1000 of onWidthLower.
    fitter->maxWidth = 2000.0f;
    fitter->onWidthLower = 1000.0f;
    fitter->disableOnWidthLower = {wide};
    ParentSize(800.0f, 600.0f);
    EXPECT_FALSE(wide->activeSelf());
    wide->SetActive(true);  // by hand, with the parent unchanged
    // A frame with an unchanged parent must leave the node as it was set by hand. A fitter that
    // applied the rule each frame would hide it again.
    host.Step();
    EXPECT_TRUE(wide->activeSelf());
    ParentSize(1200.0f, 600.0f);
    EXPECT_TRUE(wide->activeSelf());
    // 900 is below the threshold of 1000 again, so the change of size overrides the state set by
    // hand.
    ParentSize(900.0f, 600.0f);
    EXPECT_FALSE(wide->activeSelf());
}

}  // namespace
