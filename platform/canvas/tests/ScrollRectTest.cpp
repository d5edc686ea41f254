// The scroll view: a drag moves the content by the pointer's movement and
// clicks nothing, elastic and clamped bounds, the wheel, the normalised
// position and the scrollbars both ways.

#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/tests/CanvasWidgetFixture.h"

#include <vector>

namespace Plat::Tests {
namespace {

// A button in the list: counts its clicks, hands drags to the view.
class ListButton : public Behaviour, public IPointerClickHandler, public IBeginDragHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnBeginDrag(PointerEventData& e) override { EventSystem::PassDragToParent(e, *this); }
};

class ScrollRectTest : public CanvasWidgetFixture {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ListButton* button = nullptr;
    Scrollbar* bar = nullptr;

    void SetUp() override
    {
        CanvasWidgetFixture::SetUp();
        // A 300 x 300 view at the centre; content 300 x 1000 from its top.
        SceneObject* view = Panel("View", {0.0f, 0.0f}, {300.0f, 300.0f});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        SceneObject* c = Panel("Content", {0.0f, 0.0f}, {0.0f, 1000.0f}, view);
        content = c->GetComponent<RectTransform>();
        content->Set({0, 1}, {1, 1}, {0, -1000}, {0, 0}, {0.5f, 1.0f});
        scroll->content = content;
        SceneObject* b = Panel("Button", {0.0f, -100.0f}, {200.0f, 60.0f}, c);
        b->GetComponent<RectTransform>()->anchorMin({0.5f, 1.0f});
        b->GetComponent<RectTransform>()->anchorMax({0.5f, 1.0f});
        button = b->AddComponent<ListButton>();
        SceneObject* barObject = Panel("Bar", {170.0f, 0.0f}, {20.0f, 300.0f});
        bar = barObject->AddComponent<Scrollbar>();
        SceneObject* handle = Panel("Handle", {0, 0}, {0, 0}, barObject);
        handle->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
        bar->handleRect = handle->GetComponent<RectTransform>();
        scroll->verticalScrollbar = bar;
        host.Step();
        Canvas::ForceUpdateCanvases();
    }
};

TEST_F(ScrollRectTest, ADragOnAButtonMovesTheContentByThePointerAndClicksNothing)
{
    // The button's centre: 100 below the view's top (150 above the centre).
    const Vector2 start = At(0.0f, 150.0f - 100.0f);
    Press(start);
    for (int i = 1; i <= 10; ++i) Move(start + Vector2{0.0f, 20.0f * static_cast<float>(i)});
    EXPECT_TRUE(scroll->dragging());
    Release(start + Vector2{0.0f, 200.0f});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
    EXPECT_EQ(button->clicks, 0);
    EXPECT_FALSE(scroll->dragging());
    // A press and release without moving still clicks.
    content->anchoredPosition({0.0f, 0.0f});
    Canvas::ForceUpdateCanvases();
    Press(start);
    Release(start);
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(ScrollRectTest, BeyondTheBoundsElasticGivesWayAndSpringsBackClampedStops)
{
    struct Case {
        ScrollRect::MovementType type;
        float minBeyond, maxBeyond;
    };
    const Case cases[] = {{ScrollRect::MovementType::Elastic, 1.0f, 99.0f},
                          {ScrollRect::MovementType::Clamped, 0.0f, 0.0f},
                          {ScrollRect::MovementType::Unrestricted, 100.0f, 100.0f}};
    for (const Case& c : cases) {
        scroll->movementType = c.type;
        scroll->verticalNormalizedPosition(1.0f);  // the top shown: content at 0
        Canvas::ForceUpdateCanvases();
        Press(At(0.0f, 0.0f));
        Move(At(0.0f, -50.0f));
        Move(At(0.0f, -100.0f));  // pulls the content 100 down beyond its top
        const float beyond = -content->anchoredPosition().y;
        EXPECT_GE(beyond, c.minBeyond);
        EXPECT_LE(beyond, c.maxBeyond);
        Release(At(0.0f, -100.0f));
        host.StepSeconds(1.0);
        if (c.type != ScrollRect::MovementType::Unrestricted) {
            EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
        }
        content->anchoredPosition({0.0f, 0.0f});
    }
}

TEST_F(ScrollRectTest, NormalisedPositionWheelAndScrollbarAgree)
{
    std::vector<Vector2> seen;
    scroll->onValueChanged += {this, [&seen](Vector2 v) { seen.push_back(v); }};
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(bar->size(), 0.3f, 1e-5f);
    scroll->verticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    scroll->verticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 350.0f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen.back().y, 0.5f);

    // The bar moved from code moves the content; the content moved moves the bar.
    bar->value(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 525.0f, 0.01f);
    Canvas::ForceUpdateCanvases();
    // The wheel: one step down shows more below (content up), never beyond the end.
    Hover(At(0.0f, 0.0f), {0.0f, -1.0f});
    EXPECT_NEAR(content->anchoredPosition().y, 555.0f, 0.01f);
    EXPECT_NEAR(bar->value(), 1.0f - 555.0f / 700.0f, 1e-4f);
    Hover(At(0.0f, 0.0f), {0.0f, -100.0f});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700.0f);

    // Dragging the bar's handle: the whole track (300 - 90 free) is the range.
    scroll->verticalNormalizedPosition(1.0f);
    Canvas::ForceUpdateCanvases();
    Press(At(170.0f, 140.0f));
    Move(At(170.0f, 140.0f - 105.0f));
    Release(At(170.0f, 140.0f - 105.0f));
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().y, 350.0f, 0.01f);
}

TEST_F(ScrollRectTest, TheHandleFollowsTheVisibleShareWhenTheContentGrowsInPlace)
{
    EXPECT_NEAR(bar->size(), 0.3f, 1e-5f);
    // A page laid out anew, three times as tall, the view not moved.
    content->Set({0, 1}, {1, 1}, {0, -3000}, {0, 0}, {0.5f, 1.0f});
    host.Step();
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(bar->size(), 0.1f, 1e-5f);
    content->Set({0, 1}, {1, 1}, {0, -600}, {0, 0}, {0.5f, 1.0f});
    host.Step();
    EXPECT_NEAR(bar->size(), 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, ContentSizedByAFitterScrollsOverItsLaidOutHeight)
{
    // A page as tall as what it holds (2000), its sizeDelta left at 1000.
    auto* stack = content->sceneObject().AddComponent<VerticalLayoutGroup>();
    stack->childControlHeight(true);
    content->sceneObject().AddComponent<ContentSizeFitter>()->verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    button->sceneObject().AddComponent<LayoutElement>()->preferredHeight(2000.0f);
    host.Step();
    Canvas::ForceUpdateCanvases();
    ASSERT_NEAR(content->rect().height, 2000.0f, 0.5f);
    scroll->verticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 1700.0f, 0.5f);
    host.Step();
    EXPECT_NEAR(bar->size(), 0.15f, 1e-3f);
    // The wheel goes on to the end of what it holds.
    scroll->verticalNormalizedPosition(1.0f);
    Canvas::ForceUpdateCanvases();
    Hover(At(0.0f, 0.0f), {0.0f, -100.0f});
    EXPECT_NEAR(content->anchoredPosition().y, 1700.0f, 0.5f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewRestsAtItsPivot)
{
    content->sizeDelta({0.0f, 100.0f});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    content->anchoredPosition({0.0f, 50.0f});
    host.StepSeconds(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);  // back to the top
}

}  // namespace
}  // namespace Plat::Tests
