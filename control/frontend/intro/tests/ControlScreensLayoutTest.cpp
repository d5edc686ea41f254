// The Control front end's screens laid out in the program's own build of
// the main scene, in the languages whose words and reading direction
// strain them: German captions of the view chooser keep their words whole,
// the selected-body panel keeps clear of the zoom bar's "-" at every
// interface size, and in Persian the time-zone button reads "(+0)" and the
// main menu's texts read from the right.

#include <gtest/gtest.h>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/options/Screens.h"
#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/frontend/time/GMTScreens.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/TextFitWidth.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextLayout.h"
#include "testing/TestHost.h"
#include "ui/base/UIKit.h"

#include <array>
#include <string>
#include <vector>

namespace {

using namespace CaelixControl;

struct Program {
    explicit Program(const char* language)
    {
        Plat::Localization::Instance().Clear();
        EXPECT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        Plat::Localization::Instance().CurrentLanguage(language);
        ControlSKV3Intro::AutoStart() = false;
        // As a scene load does: the scale the label lists followed was the
        // last scene's.
        ScreenTopicList::ScreenScale() = nullptr;
        controller = BuildControlMain(host.scene());
        host.Step(5);
    }
    ~Program()
    {
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Localization::Instance().Clear();
    }
    ControlUI& ui() { return *controller->ui; }
    Plat::SceneObject* panel(ControlUI::Panel p) { return ui().panels[static_cast<std::size_t>(p)].get(); }
    void Open(UIScreen screen)
    {
        ui().SetScreenAndView(screen);
        host.Step(3);
        Plat::Canvas::ForceUpdateCanvases();
    }

    Plat::Testing::TestHost host;
    ControlSKV3* controller = nullptr;
};

std::array<Plat::Vector3, 4> Corners(const Plat::SceneObject& o)
{
    std::array<Plat::Vector3, 4> c;
    o.GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
    return c;
}

// The left edge of the glyph that shows the character at `index` of a
// text's layout, or a huge value when none does.
float GlyphX(const Plat::TextLayout& layout, std::uint32_t index)
{
    for (const Plat::LayoutGlyph& g : layout.glyphs)
        if (g.cluster == index) return g.x;
    return 1e9f;
}

TEST(ControlScreensLayout, GermanViewChooserCaptionsShrinkToKeepTheirWordsWhole)
{
    Program p("German");
    ASSERT_TRUE(p.controller && p.controller->ui);
    p.Open(UIScreen::ViewSelectBase);
    Plat::SceneObject* chooserPanel = p.panel(ControlUI::Panel::ViewSelect);
    ASSERT_NE(chooserPanel, nullptr);
    auto* chooser = chooserPanel->GetComponent<ControlUI_ScreenViewSelect>();
    ASSERT_TRUE(chooser && chooser->contentBase);
    const ControlUI_ViewSelectBase& base = *chooser->contentBase;
    bool shrunk = false;
    for (const ControlUI_ViewSelectBaseButton* b : {base.buttonSolarSystem.get(), base.buttonPlanetSystem.get(),
                                                    base.buttonPlanetExplore.get(), base.buttonNightsky.get(),
                                                    base.buttonNearStars.get()}) {
        ASSERT_TRUE(b && b->buttonTopic);
        Plat::TextComponent& t = *b->buttonTopic;
        const float width = t.GetComponent<Plat::RectTransform>()->rect().width;
        ASSERT_GT(width, 0.0f);
        // Every line fits unwrapped: no word is broken between letters.
        EXPECT_LE(t.preferredWidth(), width + 0.5f) << t.text();
        EXPECT_LE(t.fontSize(), Caelix::UI::Kit::Title);
        if (t.fontSize() < Caelix::UI::Kit::Title) shrunk = true;
    }
    // "Planetensysteme" is wider than its button at full size.
    EXPECT_EQ(base.buttonPlanetSystem->buttonTopic->text().find("Planetensysteme"), 0u);
    EXPECT_TRUE(shrunk);
}

TEST(ControlScreensLayout, TextFitWidthSizes)
{
    struct Case {
        float base, natural, width, min, expected;
    };
    const Case cases[] = {
        {34.0f, 200.0f, 250.0f, 10.0f, 34.0f},  // fits: unchanged
        {34.0f, 250.0f, 250.0f, 10.0f, 34.0f},  // exactly fits
        {34.0f, 300.0f, 250.0f, 10.0f, 27.0f},  // floor(34 * 250 / 300 * 0.98)
        {34.0f, 3000.0f, 250.0f, 10.0f, 10.0f}, // never below the minimum
        {34.0f, 300.0f, 0.0f, 10.0f, 34.0f},    // no width laid out yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFitWidth::FittedSize(c.base, c.natural, c.width, c.min), c.expected) << c.natural << " in " << c.width;
}

TEST(ControlScreensLayout, TheSelectedBodyPanelStaysUnderTheZoomBarAtEveryInterfaceSize)
{
    Program p("English");
    ASSERT_TRUE(p.controller && p.controller->ui);
    SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
    ASSERT_TRUE(root && root->Selection);
    SolarBody* mars = root->GetBodyFromName("Mars");
    ASSERT_NE(mars, nullptr);
    root->Selection->bodySel.v(mars);
    p.host.Step(3);
    Plat::SceneObject* sel = p.panel(ControlUI::Panel::SelBodyPanel);
    Plat::SceneObject* bar = p.panel(ControlUI::Panel::ZoomBar);
    ASSERT_TRUE(sel && bar);
    ASSERT_TRUE(sel->activeInHierarchy());
    ASSERT_TRUE(bar->activeInHierarchy());
    Plat::SceneObject* minus = bar->Find("Button1");
    ASSERT_NE(minus, nullptr);
    auto* scaler = p.host.scene().FindObjectOfType<CanvasScalerAdvanced>(false);
    for (float size : {1.0f, 1.2f, 1.5f}) {
        if (scaler) scaler->manualScale().v(size);
        p.host.Step(3);
        Plat::Canvas::ForceUpdateCanvases();
        p.host.Step(2);
        Plat::Canvas::ForceUpdateCanvases();
        const auto panel = Corners(*sel), button = Corners(*minus);
        // Under the button (scaled down a little when needed) or, when that
        // would leave it too small, beside it: never over it.
        const bool under = panel[1].y < button[0].y;
        const bool beside = panel[2].x < button[0].x;
        EXPECT_TRUE(under || beside) << "interface size " << size << ": panel top " << panel[1].y << " right "
                                     << panel[2].x << ", button bottom " << button[0].y << " left " << button[0].x;
        // Still big enough to show the picture.
        EXPECT_GT(panel[2].y - panel[0].y, 0.45f * (panel[2].x - panel[0].x) * 220.0f / 320.0f);
    }
}

TEST(ControlScreensLayout, PersianTimeZoneButtonAndMainMenuTextsReadInTheirOrder)
{
    Program p("Persian");
    ASSERT_TRUE(p.controller && p.controller->ui);
    ASSERT_TRUE(Control::A && Control::A->date);
    Control::A->date->SetGMTAuto();
    p.Open(UIScreen::DateTime);
    auto* gmt = p.host.scene().FindObjectOfType<ControlUI_GMTButton>(false);
    ASSERT_TRUE(gmt && gmt->topic);
    Plat::TextComponent& label = *gmt->topic;
    const Plat::TextLayout& l = label.layout();
    const std::u32string& text = l.styled.text;
    const std::size_t plus = text.find(U'+'), zero = text.find(U'0', plus);
    ASSERT_NE(plus, std::u32string::npos) << label.text();
    ASSERT_NE(zero, std::u32string::npos);
    // The sign stands left of its digit, as in "(+0)".
    EXPECT_LT(GlyphX(l, static_cast<std::uint32_t>(plus)), GlyphX(l, static_cast<std::uint32_t>(zero))) << label.text();

    p.Open(UIScreen::MainMenu);
    Plat::SceneObject* menuPanel = p.panel(ControlUI::Panel::MainMenu);
    ASSERT_NE(menuPanel, nullptr);
    auto* menu = menuPanel->GetComponent<ControlUI_ScreenMainMenu>();
    ASSERT_TRUE(menu && menu->CntNews);
    Plat::TextComponent* news = nullptr;
    if (Plat::SceneObject* body = menu->CntNews->Find("Text/Body")) news = body->GetComponent<Plat::TextComponent>();
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(news->rightToLeft());
    EXPECT_EQ(news->alignment(), Plat::TextAlignment::Right);
    // The first line's full stop ends it at the left, past its last word.
    const Plat::TextLayout& n = news->layout();
    ASSERT_FALSE(n.lines.empty());
    const std::u32string& t = n.styled.text;
    const std::size_t stop = t.find(U'.');
    ASSERT_NE(stop, std::u32string::npos);
    float leftmost = 1e9f;
    const Plat::LayoutLine& first = n.lines.front();
    for (std::uint32_t g = first.firstGlyph; g < first.firstGlyph + first.glyphCount; ++g)
        leftmost = std::min(leftmost, n.glyphs[g].x);
    EXPECT_EQ(GlyphX(n, static_cast<std::uint32_t>(stop)), leftmost);
}

}  // namespace
