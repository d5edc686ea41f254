// The right-to-left switch over the platform's texts: a canvas text in
// Hebrew gets a right-to-left companion spanning its rectangle's width, drawn by the
// canvas in its place, and English brings the source back.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"
#include "ui/base/BidixPlatformTexts.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/BidixTextHooks.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

namespace {

TEST(BidixPlatformTexts, ACanvasTextInHebrewShowsItsRightToLeftCompanionOnTheCanvas)
{
    Plat::Testing::TestHost host;
    Plat::Localization::Source source;
    source.name = "Main";
    for (const char* code : {"en", "he"}) {
        Plat::Localization::Language l;
        l.name = code;
        l.code = code;
        source.languages.push_back(std::move(l));
    }
    Plat::Localization::Instance().AddSource(std::move(source));
    Plat::Localization::Instance().CurrentLanguageCode("en");
    Caelix::RegisterUiBaseComponents(host.registry());
    Caelix::RegisterUiBaseTemplates(host.templates());
    Caelix::InstallBidixPlatformTexts();
    Caelix::BidixSwitcher::Instance()->RegisterAuto();

    Plat::SceneObject* canvasObject = Plat::SceneObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Plat::Canvas>();
    Plat::SceneObject* label = Plat::SceneObject::Create("Label", canvasObject);
    label->AddComponent<Plat::RectTransform>()->sizeDelta({300.0f, 40.0f});
    auto* text = label->AddComponent<Plat::TextComponent>();
    text->text("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 42");
    Plat::SceneObject* world = Plat::SceneObject::Create("WorldLabel");
    world->AddComponent<Plat::TextComponent>()->text("Mars");
    EXPECT_EQ(Caelix::BidixTextHooks::Instance().KindOf(*text), Caelix::BidixTextHooks::TextKind::Canvas);
    EXPECT_EQ(Caelix::BidixTextHooks::Instance().KindOf(*world->GetComponent<Plat::TextComponent>()),
              Caelix::BidixTextHooks::TextKind::World);

    Plat::Localization::Instance().CurrentLanguageCode("he");
    host.Step(2);
    EXPECT_FALSE(text->enabled());
    Plat::RightToLeftTextComponent* rtl = nullptr;
    for (std::size_t i = 0; i < label->childCount(); ++i)
        if (auto* r = label->GetChild(i)->GetComponent<Plat::RightToLeftTextComponent>()) rtl = r;
    ASSERT_NE(rtl, nullptr);
    EXPECT_EQ(rtl->text(), text->text());
    EXPECT_TRUE(rtl->rightToLeft());
    EXPECT_NE(rtl->GetComponent<Plat::RectTransform>(), nullptr);
    EXPECT_NE(label->GetComponent<Plat::VerticalLayoutGroup>(), nullptr);
    Plat::Canvas::ForceUpdateCanvases();
    EXPECT_GT(canvas->quadCount(), 0u);
    // The companion spans the label's width (a short text too), so that it
    // wraps where its source would and its source's alignment places it: a
    // mirrored layout's right-aligned label ends at the right edge.
    const Plat::CanvasRect r = rtl->GetComponent<Plat::RectTransform>()->rect();
    EXPECT_NEAR(r.width, 300.0f, 0.01f);
    text->alignment(Plat::TextAlignment::Right);
    host.Step(2);
    Plat::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rtl->alignment(), Plat::TextAlignment::Right);
    ASSERT_EQ(rtl->layout().lines.size(), 1u) << "a short text on one line";
    const Plat::LayoutLine& line = rtl->layout().lines[0];
    EXPECT_NEAR(line.x + line.width, 300.0f, 1.0f) << "ends at the right edge";

    // The companion lays its text out with the bidirectional algorithm: the
    // tags reach it as written (never reversed) and none shows as text.
    const std::string tagged = "\xD7\x9E\xD7\xA8\xD7\x97\xD7\xA7 <mspace=10>4.00</mspace> AU <b>x</b>";
    text->text(tagged);
    host.Step(2);
    EXPECT_EQ(rtl->text(), tagged);
    const std::u32string& shown = rtl->layout().styled.text;
    EXPECT_EQ(shown.find(U'<'), std::u32string::npos);
    EXPECT_EQ(shown.find(U'>'), std::u32string::npos);
    EXPECT_NE(shown.find(U"4.00"), std::u32string::npos);

    Plat::Localization::Instance().CurrentLanguageCode("en");
    host.Step(2);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(label->GetComponent<Plat::VerticalLayoutGroup>(), nullptr);
    host.scene().DestroyAll(false);
    Caelix::BidixTextHooks::Instance().Reset();
}

}  // namespace
