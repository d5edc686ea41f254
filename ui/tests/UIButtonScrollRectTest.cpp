// Buttons in scroll views: drags and the wheel reach the view, a drag that
// went far (by the view's hit share of the screen) drops the click and a
// jitter keeps it, no view above means no click after a drag, and the
// hover of every scroll button holds while a list or a scrollbar is dragged.

#include "engine/View.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/UIButtonScrollRect.h"
#include "ui/UIScrollbarAddon.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::UI::Tests {
namespace {

using Plat::Vector2;

class ScrollButtons : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Plat::EventSystem* events = nullptr;
    Plat::SceneObject* canvas = nullptr;

    void SetUp() override
    {
        Plat::Screen::SetResolution(1000, 500);
        canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        events = Plat::SceneObject::Create("EventSystem")->AddComponent<Plat::EventSystem>();
        events->enabled(false);
    }
    void TearDown() override { Plat::Screen::Reset(); }
    Plat::SceneObject* Rect(const std::string& name, Plat::SceneObject* parent, Vector2 at, Vector2 size)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<Plat::RectTransform>();
        rt->anchoredPosition(at);
        rt->sizeDelta(size);
        o->AddComponent<Plat::Image>();
        return o;
    }
    // A 300 x 300 list at x (from the centre) with one 200 x 100 button in the middle.
    UIButtonScrollRect* List(Plat::SceneObject* parent, float x, Plat::ScrollRect** scrollOut = nullptr)
    {
        Plat::SceneObject* v = Rect("View", parent, {x, 0}, {300, 300});
        auto* scroll = v->AddComponent<Plat::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        Plat::SceneObject* c = Rect("Content", v, {0, 0}, {300, 1000});
        scroll->content = c->GetComponent<Plat::RectTransform>();
        if (scrollOut) *scrollOut = scroll;
        Plat::SceneObject* b = Rect("Button", c, {0, 0}, {200, 100});
        return b->AddComponent<UIButtonScrollRect>();
    }
    static Vector2 At(float x, float y) { return {500.0f + x, 250.0f + y}; }
    void Drag(Vector2 from, Vector2 to)
    {
        Plat::Canvas::ForceUpdateCanvases();
        events->ProcessPointer(-1, from, true, false, true);
        events->ProcessPointer(-1, (from + to) * 0.5f, false, false, true);
        events->ProcessPointer(-1, to, false, false, true);
        events->ProcessPointer(-1, to, false, true, false);
    }
};

TEST_F(ScrollButtons, AFarDragDropsTheClickAJitterKeepsIt)
{
    Plat::SceneObject* engine = Plat::SceneObject::Create("Engine", canvas);
    engine->AddComponent<Plat::RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    View* view = engine->AddComponent<View>();
    view->hitScreenPercent = 0.02f;  // twice: 20 pixels of 500
    Plat::ScrollRect* scroll = nullptr;
    UIButtonScrollRect* button = List(engine, 0.0f, &scroll);
    scroll->movementType = Plat::ScrollRect::MovementType::Unrestricted;
    int clicks = 0;
    button->onClick += {this, [&clicks] { ++clicks; }};
    host.Step();
    ASSERT_NE(button->scrollRect(), nullptr);
    EXPECT_EQ(button->view.get(), view);

    const float y0 = scroll->content->anchoredPosition().y;
    // The drag begins half-way (30 pixels up) and ends 30 more on: too far.
    Drag(At(0, 0), At(0, 60));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y - y0, 60.0f, 0.01f);  // the view scrolled
    EXPECT_FALSE(button->dragging);
    scroll->content->anchoredPosition({0, y0});
    Drag(At(0, 0), At(0, -24));  // begins at 12 pixels, ends 12 on: near enough
    EXPECT_EQ(clicks, 1);
    scroll->content->anchoredPosition({0, y0});
    Drag(At(0, 0), At(0, 0));  // no drag at all
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollButtons, WithoutAViewADragNeverClicksAndTheWheelReachesTheList)
{
    Plat::ScrollRect* scroll = nullptr;
    UIButtonScrollRect* button = List(canvas, 0.0f, &scroll);
    int clicks = 0;
    button->onClick += {this, [&clicks] { ++clicks; }};
    host.Step();
    Drag(At(0, 0), At(0, -12));
    EXPECT_EQ(clicks, 0);
    const float y = scroll->content->anchoredPosition().y;
    events->ProcessPointer(-1, At(0, 0), false, false, false, {0.0f, -1.0f});
    EXPECT_GT(scroll->content->anchoredPosition().y, y);
}

TEST_F(ScrollButtons, HoverHoldsWhileAListOrAScrollbarIsDragged)
{
    UIButtonScrollRect* left = List(canvas, -250.0f);
    Plat::ScrollRect* rightScroll = nullptr;
    UIButtonScrollRect* right = List(canvas, 250.0f, &rightScroll);
    Plat::SceneObject* bar = Rect("Bar", canvas, {0, 0}, {20, 300});
    rightScroll->verticalScrollbar = bar->AddComponent<Plat::Scrollbar>();
    host.Step();
    ASSERT_NE(bar->GetComponent<UIScrollbarAddon>(), nullptr);  // given by the buttons' Init
    Plat::Canvas::ForceUpdateCanvases();

    // Dragging the left list over to the right button: it does not light.
    events->ProcessPointer(-1, At(-250, 0), true, false, true);
    EXPECT_TRUE(left->over().v());
    events->ProcessPointer(-1, At(-250, 40), false, false, true);
    EXPECT_TRUE(UIButtonScrollRect::draggingAny);
    events->ProcessPointer(-1, At(250, 40), false, false, true);
    EXPECT_FALSE(right->over().v());
    EXPECT_TRUE(left->over().v());  // held, though the pointer left it
    events->ProcessPointer(-1, At(250, 40), false, true, false);
    EXPECT_FALSE(UIButtonScrollRect::draggingAny);
    EXPECT_TRUE(right->over().v());  // where the pointer really is
    EXPECT_FALSE(left->over().v());

    // A scrollbar drag freezes them too.
    events->ProcessPointer(-1, At(0, 0), true, false, true);
    events->ProcessPointer(-1, At(0, 50), false, false, true);
    EXPECT_TRUE(UIButtonScrollRect::draggingAny);
    events->ProcessPointer(-1, At(0, 50), false, true, false);
    EXPECT_FALSE(UIButtonScrollRect::draggingAny);
}

TEST_F(ScrollButtons, AScrollViewDestroyedIsLookedForAgain)
{
    Plat::ScrollRect* scroll = nullptr;
    UIButtonScrollRect* button = List(canvas, 0.0f, &scroll);
    host.Step();
    ASSERT_EQ(button->scrollRect(), scroll);
    Plat::SceneObject& view = scroll->sceneObject();
    Plat::Object::DestroyImmediate(scroll);
    {
        Plat::Testing::LogCapture log;
        EXPECT_EQ(button->scrollRect(), nullptr);
        EXPECT_TRUE(log.Contains("ScrollRect not found for UIButtonScrollRect"));
    }
    auto* again = view.AddComponent<Plat::ScrollRect>();
    EXPECT_EQ(button->scrollRect(), again);
}

}  // namespace
}  // namespace Caelix::UI::Tests
