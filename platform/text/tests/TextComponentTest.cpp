/*
 * Exercises the text components on live scene objects: creation and destruction events, preferred
 * sizes, quads, number isolation, copied settings and loading from scene text. A test adds a
 * component to an object, changes it through setters and reads it back through getters of the same
 * name. Several tests change a property between two queries, so a layout that was not refreshed
 * would make them fail.
 */
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/text/BidiIsolate.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"
#include "platform/text/tests/TextTestFonts.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>
#include "platform/text/TextComponents.h"

namespace Plat {
namespace {

class TextComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TextTest::FontIndex("NotoSans-Regular.ttf") < 0) GTEST_SKIP() << "NotoSans-Regular.ttf not installed";
    }
    // The fixture is built anew for each test, so no test sees objects in another's host.
    Testing::TestHost host;
};

TEST_F(TextComponentTest, CreationAndDestructionAreAnnouncedClassWide)
{
    std::vector<TextComponent*> created;
    std::vector<TextComponent*> destroyed;
    // The events are static and outlive this test, while the callbacks refer to its local vectors;
    // that is why both are removed at the end.
    const auto a = TextComponent::onCreated.Add([&](TextComponent* t) { created.push_back(t); });
    const auto b = TextComponent::onDestroyed.Add([&](TextComponent* t) { destroyed.push_back(t); });
    SceneObject* o = SceneObject::Create("Label");
    auto* plain = o->AddComponent<TextComponent>();
    SceneObject* child = SceneObject::Create("RTL", o);
    auto* rtl = child->AddComponent<RightToLeftTextComponent>();
    // The derived component is reported through the event of its base class, and in creation
    // order.
    ASSERT_EQ(created, (std::vector<TextComponent*>{plain, rtl}));
    EXPECT_FALSE(plain->IsRightToLeftKind());
    EXPECT_TRUE(rtl->IsRightToLeftKind());
    EXPECT_TRUE(rtl->rightToLeft());
    // Destruction has to be announced before this call returns. The parent stays alive, so only
    // the child's component may be listed.
    Object::DestroyImmediate(child);
    EXPECT_EQ(destroyed, (std::vector<TextComponent*>{rtl}));
    TextComponent::onCreated.Remove(a);
    TextComponent::onDestroyed.Remove(b);
}

TEST_F(TextComponentTest, PreferredSizeFollowsTextAndWrapping)
{
    auto* t = SceneObject::Create("T")->AddComponent<TextComponent>();
    t->fontSize(20.0f);
    t->text("Alpha");
    const float one = t->preferredWidth();
    EXPECT_GT(one, 0.0f);
    // The version tells whether a layout was built again, which the equal widths alone would not
    // show.
    const std::uint64_t v = t->layoutVersion();
    EXPECT_EQ(t->preferredWidth(), one);
    EXPECT_EQ(t->layoutVersion(), v);  // no change, no new layout
    t->text("Alpha Centauri");
    EXPECT_GT(t->preferredWidth(), one);
    const float line = t->preferredHeight();
    t->wrapWidth(one + 1.0f);
    // Half a line of margin tells one line from several without relying on exact line heights.
    EXPECT_GT(t->preferredHeight(), 1.5f * line);  // wraps onto two lines
    EXPECT_GT(t->preferredWidth(), one + 1.0f);    // unwrapped width
    // wrapWidth stays set; the switch alone must bring back the single line.
    t->enableWordWrapping(false);
    EXPECT_FLOAT_EQ(t->preferredHeight(), line);
    // Empty text has no height at all, not the height of one empty line.
    t->text("");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 0.0f);
}

TEST_F(TextComponentTest, QuadsAreRelativeToThePivot)
{
    auto* t = SceneObject::Create("T")->AddComponent<TextComponent>();
    t->text("Sol");
    t->color(Color(1.0f, 0.0f, 0.0f, 0.5f));
    t->pivot({0.5f, 0.0f});  // bottom edge on the origin: text above it
    // The limits start beyond any real quad, so the first one replaces them.
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const TextQuad& q : t->quads()) {
        minY = std::min(minY, q.min.y);
        maxY = std::max(maxY, q.max.y);
        minX = std::min(minX, q.min.x);
        maxX = std::max(maxX, q.max.x);
        // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128.
        EXPECT_EQ(q.color, Color32(255, 0, 0, 128));
    }
    // Without quads the limits would keep their start values and the height checks below would
    // pass without testing anything.
    ASSERT_FALSE(t->quads().empty());
    EXPECT_GE(minY, -0.01f);
    EXPECT_LE(maxY, t->preferredHeight() + 0.01f);
    // Centred text reaches equally far to both sides, so the two edges nearly cancel: -15 and 16
    // give 1. The tolerance allows for ink that does not fill the box evenly.
    EXPECT_NEAR(minX + maxX, 0.0f, 4.0f);  // centred horizontally
    t->pivot({0.5f, 1.0f});                // top edge on the origin: text below it
    for (const TextQuad& q : t->quads()) EXPECT_LE(q.max.y, 0.01f);
}

TEST_F(TextComponentTest, RightToLeftIsolatesNumbersOutsideTags)
{
    auto* t = SceneObject::Create("T")->AddComponent<RightToLeftTextComponent>();
    t->text("<b>\u05DE\u05E8\u05D7\u05E7 12.5</b>");
    // U+2068 and U+2069 enclose the number as one unit, decimal point included, and the tags stay
    // untouched.
    EXPECT_EQ(t->displayedText(), "<b>\u05DE\u05E8\u05D7\u05E7 \u206812.5\u2069</b>");
    t->preserveNumbers(false);
    EXPECT_EQ(t->displayedText(), t->text());
    // A left-to-right component shows its number without isolates.
    auto* ltr = SceneObject::Create("L")->AddComponent<TextComponent>();
    ltr->text("x 12");
    EXPECT_EQ(ltr->displayedText(), "x 12");
}

TEST_F(TextComponentTest, SettingsCopyEveryDisplayPropertyAndBadValuesAreRefused)
{
    auto* src = SceneObject::Create("S")->AddComponent<TextComponent>();
    auto* dst = SceneObject::Create("D")->AddComponent<RightToLeftTextComponent>();
    src->fontSize(28.0f);
    src->alignment(TextAlignment::Right);
    src->fontStyle(FontStyles::Bold);
    src->lineSpacing(3.0f);
    dst->settings(src->settings());
    EXPECT_EQ(dst->settings(), src->settings());
    EXPECT_TRUE(dst->rightToLeft());  // direction is not a display property

    // Must exist before the refused calls, so that both messages are counted.
    Testing::LogCapture log;
    src->fontSize(std::numeric_limits<float>::quiet_NaN());
    src->fontSize(-4.0f);
    // NaN and the negative size each log a message and leave the earlier 28 in place.
    EXPECT_FLOAT_EQ(src->fontSize(), 28.0f);
    EXPECT_EQ(log.CountContaining("Text font size must be a positive number"), 2u);
    src->wrapWidth(std::numeric_limits<float>::infinity());
    // The infinite width is refused too, so the initial 0 remains.
    EXPECT_FLOAT_EQ(src->wrapWidth(), 0.0f);
}

TEST_F(TextComponentTest, SceneFilesSetTheFields)
{
    // The type name in the scene text is looked up in the registry, so registration comes before
    // loading.
    RegisterTextComponents(host.registry());
    ASSERT_TRUE(host.LoadSceneText(R"({"objects":[{"name":"Label","components":[
        {"type":"Plat.TextComponent","fields":{"text":"Vega","fontSize":18,"alignment":1,"rightToLeft":true}}]}]})"));
    SceneObject* o = host.scene().Find("Label");
    ASSERT_NE(o, nullptr);
    auto* t = o->GetComponent<TextComponent>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "Vega");
    EXPECT_FLOAT_EQ(t->fontSize(), 18.0f);
    // The scene stores the enum as a number, and 1 is Center.
    EXPECT_EQ(t->alignment(), TextAlignment::Center);
    // Direction is a field of the plain component as well, not only a trait of the right-to-left
    // kind.
    EXPECT_TRUE(t->rightToLeft());
}

}  // namespace
}  // namespace Plat
