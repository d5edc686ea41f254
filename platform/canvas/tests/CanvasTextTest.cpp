// Texts on the canvas: a text component placed in its rectangle (pivot at
// the same fractions of the rectangle, wrapped at its width), its preferred
// size read by a layout group, its quads batched on the atlas page, and a
// right-to-left text read from the right edge as in the world.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/text/FontChain.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Plat::Tests {
namespace {

class CanvasText : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const std::unique_ptr<FontChain> chain =
            FontChain::Discover({FontChain::SystemFontFolder()}, FontChain::DefaultFileNames());
        if (chain->IndexOf("NotoSans-Regular.ttf") < 0) GTEST_SKIP() << "NotoSans-Regular.ttf not installed";
        Screen::SetResolution(1000, 500);
        SceneObject* o = SceneObject::Create("Canvas");
        o->AddComponent<RectTransform>();
        canvas = o->AddComponent<Canvas>();
    }
    void TearDown() override { Screen::Reset(); }

    TextComponent* Text(SceneObject* parent, Vector2 size, const std::string& s, bool rtl = false)
    {
        SceneObject* o = SceneObject::Create("Text", parent ? parent : &canvas->sceneObject());
        o->AddComponent<RectTransform>()->sizeDelta(size);
        TextComponent* t = rtl ? o->AddComponent<RightToLeftTextComponent>() : o->AddComponent<TextComponent>();
        t->fontSize(22.0f);
        t->text(s);
        return t;
    }
    // Screen box of every glyph quad the canvas made for the text (its
    // quads through its rectangle's placement).
    static void GlyphBox(TextComponent& t, float box[4])
    {
        const RectTransform& rt = *t.GetComponent<RectTransform>();
        const CanvasRect r = rt.rect();
        const Vector2 origin{r.x + t.pivot().x * r.width, r.y + t.pivot().y * r.height};
        box[0] = box[1] = 1e9f;
        box[2] = box[3] = -1e9f;
        for (const TextQuad& q : t.quads()) {
            for (const Vector2 c : {q.min, q.max}) {
                const Vector2 p = rt.LocalToCanvas().Apply({origin.x + c.x, origin.y + c.y});
                box[0] = std::min(box[0], p.x);
                box[1] = std::min(box[1], p.y);
                box[2] = std::max(box[2], p.x);
                box[3] = std::max(box[3], p.y);
            }
        }
    }

    Testing::TestHost host;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasText, ATextSitsInItsRectangleAndWrapsAtItsWidth)
{
    TextComponent* t = Text(nullptr, {200.0f, 200.0f}, "Jupiter is the largest planet of the solar system");
    t->pivot({0.0f, 1.0f});  // top left of the rectangle
    t->alignment(TextAlignment::Left);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(t->wrapWidth(), 200.0f);
    EXPECT_GT(canvas->quadCount(), 20u);
    EXPECT_EQ(canvas->drawCount(), 1u);
    float box[4];
    GlyphBox(*t, box);
    // The rectangle spans 400..600 by 150..350.
    EXPECT_GE(box[0], 400.0f - 2.0f);
    EXPECT_LE(box[0], 410.0f);
    EXPECT_LE(box[2], 600.0f + 1.0f);
    EXPECT_LE(box[3], 350.0f + 1.0f);
    EXPECT_GT(box[3], 330.0f);
    EXPECT_LT(box[1], 330.0f - 22.0f);  // more than one line

    // Steady: no rebuild while nothing changes; a new text rebuilds.
    const std::size_t builds = canvas->rebuildCount();
    host.Step(2);
    EXPECT_EQ(canvas->rebuildCount(), builds);
    t->text("Mars");
    host.Step();
    EXPECT_EQ(canvas->rebuildCount(), builds + 1);
    // A faded group fades the glyphs; a hidden one drops them.
    t->sceneObject().AddComponent<CanvasGroup>()->alpha(0.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->quadCount(), 0u);
}

TEST_F(CanvasText, ATextIsRasterisedForTheScaleItIsDrawnAt)
{
    auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    TextComponent* t = Text(nullptr, {300.0f, 40.0f}, "Jupiter");
    auto* rt = t->GetComponent<RectTransform>();
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(t->rasterScale(), 1.0f);
    // Its own scale (in steps of 1/8) times the canvas's; turning it keeps
    // its size, and drawn smaller it keeps the glyphs of its layout size.
    rt->localScale({2.0f, 1.0f});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(t->rasterScale(), 2.0f);
    scaler->scaleFactor(1.5f);
    rt->localScale3D({1.3f, 1.3f, 1.0f});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(t->rasterScale(), 1.5f * 1.375f);
    rt->localScale3D({1.0f, 1.0f, 1.0f});
    rt->localEulerAngles({20.0f, 35.0f, 10.0f});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(t->rasterScale(), 1.5f);
    scaler->scaleFactor(1.0f);
    rt->localScale({0.5f, 0.5f});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(t->rasterScale(), 1.0f);
}

TEST_F(CanvasText, ALayoutGroupReadsThePreferredSizeOfItsTexts)
{
    SceneObject* row = SceneObject::Create("Row", &canvas->sceneObject());
    row->AddComponent<RectTransform>()->sizeDelta({600.0f, 40.0f});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth(false);
    TextComponent* a = Text(row, {0.0f, 0.0f}, "Sun");
    TextComponent* b = Text(row, {0.0f, 0.0f}, "Mercury and Venus");
    a->enableWordWrapping(false);
    b->enableWordWrapping(false);
    Canvas::ForceUpdateCanvases();
    const float wa = a->GetComponent<RectTransform>()->rect().width;
    const float wb = b->GetComponent<RectTransform>()->rect().width;
    EXPECT_NEAR(wa, a->preferredWidth(), 0.01f);
    EXPECT_NEAR(wb, b->preferredWidth(), 0.01f);
    EXPECT_GT(wb, wa * 2.0f);
}

TEST_F(CanvasText, AFittedColumnGrowsToItsWrappedTextsAndTheyDoNotOverlap)
{
    // A scroll view's content: hung from the top of a 300-unit wide view,
    // 100 units tall as set, stacking a page of wrapped paragraphs. Fitted,
    // it is as tall as the paragraphs at their wrapped width; left at its
    // set height, the column squeezes them into each other.
    const std::string paragraph =
        "The Earth is the third planet from the Sun and the only world known to harbour "
        "life. About 71 percent of its surface is covered by water.";
    for (const bool fitted : {true, false}) {
        SCOPED_TRACE(fitted ? "fitted" : "set height");
        SceneObject* view = SceneObject::Create("View", &canvas->sceneObject());
        view->AddComponent<RectTransform>()->sizeDelta({300.0f, 400.0f});
        SceneObject* content = SceneObject::Create("Content", view);
        auto* rt = content->AddComponent<RectTransform>();
        rt->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -100.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
        auto* stack = content->AddComponent<VerticalLayoutGroup>();
        stack->childForceExpandHeight(false);
        if (fitted) content->AddComponent<ContentSizeFitter>()->verticalFit(ContentSizeFitter::FitMode::PreferredSize);
        SceneObject* page = SceneObject::Create("Page", content);
        page->AddComponent<RectTransform>();
        auto* column = page->AddComponent<VerticalLayoutGroup>();
        column->spacing(10.0f);
        column->childForceExpandHeight(false);
        std::vector<TextComponent*> texts;
        for (int i = 0; i < 3; ++i) {
            TextComponent* t = Text(page, {0.0f, 0.0f}, paragraph);
            t->enableWordWrapping(true);
            t->pivot({0.0f, 1.0f});
            texts.push_back(t);
        }
        Canvas::ForceUpdateCanvases();
        float sum = 20.0f;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            TextComponent& t = *texts[i];
            EXPECT_FLOAT_EQ(t.wrapWidth(), 300.0f);
            const float lines = t.preferredHeight();
            EXPECT_GT(lines, 3.0f * 22.0f) << "the paragraph wraps to several lines";
            sum += lines;
            if (!fitted) continue;
            EXPECT_NEAR(t.GetComponent<RectTransform>()->rect().height, lines, 0.01f) << i;
            if (i == 0) continue;
            float above[4], here[4];
            GlyphBox(*texts[i - 1], above);
            GlyphBox(t, here);
            EXPECT_LE(here[3], above[1] + 0.5f) << "paragraph " << i << " is drawn over the one above it";
        }
        const float height = rt->rect().height;
        if (fitted) {
            EXPECT_NEAR(height, sum, 0.5f);
            // Its top stays where the view's top is.
            EXPECT_NEAR(rt->rect().yMax(), 0.0f, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(height, 100.0f);
        }
        Object::DestroyImmediate(view);
        Canvas::ForceUpdateCanvases();
    }
}

TEST_F(CanvasText, ARightToLeftTextReadsFromTheRightEdge)
{
    TextComponent* t = Text(nullptr, {400.0f, 60.0f}, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true);  // Hebrew "shalom"
    t->pivot({1.0f, 0.5f});
    t->alignment(TextAlignment::Right);
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(t->rightToLeft());
    ASSERT_GT(canvas->quadCount(), 0u);
    float box[4];
    GlyphBox(*t, box);
    // Right edge of the rectangle at 700.
    EXPECT_NEAR(box[2], 700.0f, 4.0f);
    EXPECT_GT(box[0], 600.0f);
}

}  // namespace
}  // namespace Plat::Tests

namespace Plat::Tests {
namespace {

TEST(CanvasTextLife, ATextSwitchedOffOrDestroyedLeavesTheBatches)
{
    Testing::TestHost host;
    SceneObject* root = SceneObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    // Texts without rectangles fill their parent's.
    SceneObject* a = SceneObject::Create("A", root);
    auto* ta = a->AddComponent<TextComponent>();
    ta->text("Sun");
    SceneObject* b = SceneObject::Create("B", root);
    b->AddComponent<TextComponent>()->text("Moon");
    Canvas::ForceUpdateCanvases();
    const std::size_t both = canvas->quadCount();
    ASSERT_GT(both, 0u);
    ta->enabled(false);
    EXPECT_TRUE(canvas->NeedsRebuild());
    Canvas::ForceUpdateCanvases();
    EXPECT_LT(canvas->quadCount(), both);
    Object::DestroyImmediate(b);
    EXPECT_TRUE(canvas->NeedsRebuild());
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->quadCount(), 0u);
}

}  // namespace
}  // namespace Plat::Tests
