// The zoom bar: topic bands, the number kept within a running zoom, the
// slider held by the user, the end buttons, pooled topics and their texts.

#include "control/widgets/kit/KitComponents.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>
#include "platform/text/TextComponents.h"

namespace CaelixControl::Tests {
namespace {

// Drives a whole zoom bar built in memory and checks that its parts agree on one number. The
// fixture wires a slider, two end buttons and a topic list to the bar, then runs one step, so a
// test starts with the parts connected. The tests write the number at one end, through the bar,
// the slider or a button, and read it back at another. The band rule is tested alone first, as the
// highlight of the topics rests on it. Translations live in a process-wide service, so the fixture
// fills it before a test and empties it after.
TEST(ZoombarBands, WhichTopicHoldsTheNumber)
{
    struct Case {
        int count;
        float value;
        int topic;
    };
    // The bands are equal shares of 0..1, and a number on a border belongs to the upper band. With
    // 7 topics, 0.43 * 7 = 3.01 gives topic 3 and 0.42 * 7 = 2.94 gives topic 2. Numbers outside
    // the range go to the nearest end band, and no topics at all gives -1.
    const Case cases[] = {
        {2, 0.49f, 0}, {2, 0.5f, 1},  {2, -0.2f, 0}, {2, 1.3f, 1},
        {7, 0.43f, 3}, {7, 0.42f, 2}, {1, 5.0f, 0},  {0, 0.5f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoombarTopicIndex(c.value, c.count), c.topic) << c.count << " topics at " << c.value;
}

class Zoombar : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    ControlUI_Zoombar* bar = nullptr;
    ControlUI_Zoombar_Slider* sliderControl = nullptr;
    Plat::Slider* slider = nullptr;
    ControlUI_Zoombar_TopicList* list = nullptr;
    UI_Stats_Element* b0 = nullptr;
    UI_Stats_Element* b1 = nullptr;
    UI_Stats_Element* handle = nullptr;

    void SetUp() override
    {
        Plat::RegisterCanvasComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        RegisterControlWidgetKitComponents(host.registry());
        // German has no entry for the outer system, so the language switch below is checked only
        // on the inner one.
        Plat::Localization::Source source;
        source.name = "Test";
        source.languages = {
            {"English", "en", {{"ui/view/innerSystem", "Inner system"}, {"ui/view/outerSystem", "Outer system"}}},
            {"German", "de", {{"ui/view/innerSystem", "Inneres System"}}}};
        Plat::Localization::Instance().AddSource(std::move(source));
        Plat::Localization::Instance().CurrentLanguage("English");

        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject* root = Plat::SceneObject::Create("Zoombar", canvas);
        root->AddComponent<Plat::RectTransform>();
        Plat::SceneObject* s = Plat::SceneObject::Create("Slider", root);
        s->AddComponent<Plat::RectTransform>()->sizeDelta({40, 400});
        slider = s->AddComponent<Plat::Slider>();
        Plat::SceneObject* h = Plat::SceneObject::Create("Handle", s);
        slider->handleRect = h->AddComponent<Plat::RectTransform>();
        handle = h->AddComponent<UI_Stats_Element>();
        sliderControl = s->AddComponent<ControlUI_Zoombar_Slider>();
        b0 = Plat::SceneObject::Create("Button0", root)->AddComponent<UI_Stats_Element>();
        b1 = Plat::SceneObject::Create("Button1", root)->AddComponent<UI_Stats_Element>();
        Plat::SceneObject* l = Plat::SceneObject::Create("Topics", root);
        l->AddComponent<Plat::RectTransform>();
        l->AddComponent<Plat::VerticalLayoutGroup>();
        list = l->AddComponent<ControlUI_Zoombar_TopicList>();
        Plat::SceneObject* proto = Plat::SceneObject::Create("TopicTemplate", root);
        proto->AddComponent<Plat::RectTransform>();
        auto* text = proto->AddComponent<Plat::TextComponent>();
        // Grey against the white of colorSel lets a test read the highlight from the red channel
        // alone: 0.5 plain, 1.0 selected.
        text->color({0.5f, 0.5f, 0.5f, 1.0f});
        auto* topic = proto->AddComponent<ControlUI_Zoombar_Topic>();
        topic->topic = text;
        topic->colorSel = Plat::Color::white;
        // The template is a source for copies and stays switched off, outside the list, so it does
        // not take a place in the layout.
        proto->SetActive(false);
        list->topicProtoform = topic;
        bar = root->AddComponent<ControlUI_Zoombar>();
        // These fields are set after AddComponent has returned, so the step that ends SetUp is the
        // first frame that sees the bar fully wired.
        bar->sliderControl = sliderControl;
        bar->button0 = b0;
        bar->button1 = b1;
        bar->topics = list;
        host.Step();
    }
    // The service outlives the fixture; without this the source and the chosen language would
    // carry over into the next test.
    void TearDown() override { Plat::Localization::Instance().Clear(); }
};

TEST_F(Zoombar, ZoomTweenKeepsTheNumberOnTheStretchLeftToTravel)
{
    struct Case {
        float act, fin, before, after;
    };
    // The number is clamped to the stretch between act and fin, whichever is larger: from 0.8 to
    // 0.2, 0.9 becomes 0.8 and 0.5 stays. When both are 0.4 the stretch is a single point, and any
    // number lands on it.
    const Case cases[] = {
        {0.2f, 0.8f, 0.9f, 0.8f}, {0.2f, 0.8f, 0.1f, 0.2f}, {0.2f, 0.8f, 0.5f, 0.5f}, {0.8f, 0.2f, 0.1f, 0.2f},
        {0.8f, 0.2f, 0.9f, 0.8f}, {0.8f, 0.2f, 0.5f, 0.5f}, {0.4f, 0.4f, 0.9f, 0.4f}, {0.4f, 0.4f, 0.1f, 0.4f},
    };
    for (const Case& c : cases) {
        bar->value.v(c.before);
        bar->SetValueFromZoomTween(c.act, c.fin);
        EXPECT_FLOAT_EQ(bar->value.v(), c.after) << c.act << " -> " << c.fin << " from " << c.before;
    }
}

TEST_F(Zoombar, SliderFollowsTheNumberExceptWhileHeld)
{
    bar->value.v(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    slider->value(0.6f);  // the user moves the slider
    EXPECT_FLOAT_EQ(bar->value.v(), 0.6f);

    Plat::PointerEventData e;
    sliderControl->OnPointerDown(e);
    EXPECT_TRUE(sliderControl->drag.v());
    EXPECT_TRUE(handle->stats().sel.v());
    // The bar takes the new number during the hold, but the slider stays at the user's 0.6. It
    // catches up with 0.1 on release, with no further write.
    bar->value.v(0.1f);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    sliderControl->OnPointerUp(e);
    EXPECT_FALSE(handle->stats().sel.v());
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);

    // Hiding the bar ends a hold.
    sliderControl->OnBeginDrag(e);
    // A drag counts as a hold by itself, with no press before it.
    EXPECT_TRUE(sliderControl->drag.v());
    sliderControl->sceneObject().SetActive(false);
    EXPECT_FALSE(sliderControl->drag.v());
}

TEST_F(Zoombar, EndButtonsSetTheEndsUnlessAViewTakesThemOver)
{
    bar->value.v(0.5f);
    b0->ClickTrigger();
    EXPECT_FLOAT_EQ(bar->value.v(), 0.0f);
    b1->ClickTrigger();
    EXPECT_FLOAT_EQ(bar->value.v(), 1.0f);
    int taken = 0;
    // One handler on the event is enough to replace the default action. The number stood at 1 from
    // the other button, so a default still at work would show as 0.
    bar->onClickButton0 += {&taken, [&taken] { ++taken; }};
    b0->ClickTrigger();
    EXPECT_EQ(taken, 1);
    EXPECT_FLOAT_EQ(bar->value.v(), 1.0f);
}

TEST_F(Zoombar, TopicsArePooledHighlightedAndTranslated)
{
    list->spacing(10);
    EXPECT_FLOAT_EQ(list->spacing(), 10.0f);
    ControlUI_Zoombar_Topic* a = list->AddTopic("A");
    ControlUI_Zoombar_Topic* b = list->AddTopic("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->sceneObject().name, "Topic_A");
    // Clearing keeps the objects: they are renamed, switched off and held for reuse.
    list->ClearTopics();
    EXPECT_EQ(a->sceneObject().name, "EmptyTopic");
    EXPECT_FALSE(a->sceneObject().activeSelf());

    ControlUI_Zoombar_Topic* t0 = list->AddTopicLocalized("ui/view/innerSystem");
    ControlUI_Zoombar_Topic* t1 = list->AddTopicLocalized("ui/view/outerSystem");
    ControlUI_Zoombar_Topic* t2 = list->AddTopic("Plain");
    // The pool hands topics back in the order they were first made, and a new one is created only
    // when it runs out, here for the third.
    EXPECT_EQ(t0, a);
    EXPECT_EQ(t1, b);
    EXPECT_NE(t2, a);
    EXPECT_NE(t2, b);
    // The object is named after the last part of the term, not after the translated text.
    EXPECT_EQ(t0->sceneObject().name, "Topic_innerSystem");
    EXPECT_EQ(t0->topic->text(), "Inner system");
    EXPECT_EQ(t2->topic->text(), "Plain");
    // In call order, as the last children of the list.
    const auto& parent = list->sceneObject();
    EXPECT_EQ(parent.GetChild(parent.childCount() - 1), &t2->sceneObject());

    // 0.5 * 3 = 1.5, so index 1 is selected.
    bar->value.v(0.5f);  // three bands: the second
    EXPECT_FALSE(t0->sel());
    EXPECT_TRUE(t1->sel());
    EXPECT_FLOAT_EQ(t1->topic->color().r, 1.0f);
    EXPECT_FLOAT_EQ(t0->topic->color().r, 0.5f);

    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(t0->topic->text(), "Inneres System");
    EXPECT_EQ(t2->topic->text(), "Plain");

    // Unlike ClearTopics, this empties the pool as well. The topic pointers above are not used
    // after it.
    list->MasterClearTopics();
    EXPECT_TRUE(list->topics.empty());
    EXPECT_TRUE(list->topicsPool.empty());
}

TEST_F(Zoombar, NoTopicsHighlightNothing)
{
    // With no topics the band index is -1, so the highlight must not use it to reach into the
    // list. The second write also lies outside 0..1.
    bar->value.v(0.5f);
    bar->value.v(2.0f);
    EXPECT_TRUE(list->topics.empty());
}

}  // namespace
}  // namespace CaelixControl::Tests
