// Widgets in scroll views and on sliders: a drag from a button scrolls its
// list without clicking it, the list's widgets freeze while it is dragged,
// the hover afterwards is where the pointer is, scroll views return to
// their start, and a slider's label moves the slider.

#include "control/widgets/kit/ScrollAids.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace CaelixControl::Tests {
namespace {

using Plat::Vector2;

// Sends pointer events through a real event system to check how widgets and the scroll view or
// slider around them share a drag. Rectangles are placed around the centre of a 1000 by 500
// screen, and Pointer replays a gesture one event at a time: hover, press, moves, release. The
// drag tests follow the freeze across the items of one list, from the item that is dragged to the
// others and back to normal. The remaining tests cover the reset of scroll views on enable and a
// label that passes its drag on to its slider.
class ScrollAids : public ::testing::Test {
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
        // Switched off so that host steps do not feed it the real input state; the tests call
        // ProcessPointer themselves.
        events->enabled(false);
    }
    void TearDown() override { Plat::Screen::Reset(); }
    Plat::SceneObject* Rect(const char* name, Plat::SceneObject* parent, Vector2 at, Vector2 size)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<Plat::RectTransform>();
        rt->anchoredPosition(at);
        rt->sizeDelta(size);
        o->AddComponent<Plat::Image>();
        return o;
    }
    // Turns an offset from the screen's centre, as used for anchored positions, into screen
    // coordinates.
    static Vector2 At(float x, float y) { return {500.0f + x, 250.0f + y}; }
    // pressed and released mark the edges, held the state between them: a press passes true for
    // both pressed and held, a release has held false. Canvases are updated first so the hit test
    // sees content that has just scrolled.
    void Pointer(Vector2 p, bool pressed, bool released, bool held)
    {
        Plat::Canvas::ForceUpdateCanvases();
        events->ProcessPointer(-1, p, pressed, released, held);
    }
};

TEST_F(ScrollAids, DragFromAButtonScrollsWithoutClickingAndHoverEndsWherePointerIs)
{
    Plat::SceneObject* view = Rect("View", canvas, {0, 0}, {300, 300});
    auto* scroll = view->AddComponent<Plat::ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stops with the pointer, so positions after the release can be
    // relied on.
    scroll->inertia = false;
    Plat::SceneObject* content = Rect("Content", view, {0, 0}, {300, 1000});
    scroll->content = content->GetComponent<Plat::RectTransform>();
    auto* a = Rect("A", content, {0, 50}, {200, 80})->AddComponent<UI_Stats_Element>();
    auto* b = Rect("B", content, {0, -50}, {200, 80})->AddComponent<UI_Stats_Element>();
    auto* control = view->AddComponent<UI_ScrollRect_InteractableItemControl>();
    // Called by hand once both buttons exist, since it collects the widgets found under the view
    // at that moment.
    control->CreateItemsOnAwake();
    ASSERT_EQ(control->items.size(), 2u);
    host.Step();
    int clicks = 0;
    a->onClick += {&clicks, [&clicks] { ++clicks; }};
    b->onClick += {&clicks, [&clicks] { ++clicks; }};

    const float y0 = scroll->content->anchoredPosition().y;
    Pointer(At(0, 50), false, false, false);
    Pointer(At(0, 50), true, false, true);
    ASSERT_TRUE(a->stats().down.v());
    // The drag goes up in two moves, 100 in all. The scroll check below asks for only 50, which
    // leaves room for the distance needed before a drag begins.
    Pointer(At(0, 80), false, false, true);
    Pointer(At(0, 150), false, false, true);
    auto* itemA = a->GetComponent<UI_ScrollRect_InteractableItem>();
    auto* itemB = b->GetComponent<UI_ScrollRect_InteractableItem>();
    EXPECT_TRUE(itemA->dragging);
    // The dragged item is marked by dragging, the others in the list by draggingAny.
    EXPECT_TRUE(itemB->draggingAny);
    EXPECT_FALSE(b->enabled());  // frozen: a press on it does nothing
    b->ClickTrigger();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll->content->anchoredPosition().y, y0 + 50.0f);

    // The content follows the pointer, so A is still under it; released there.
    Pointer(At(0, 150), false, true, false);
    // Press and release both happened over A, which would normally be a click; the drag between
    // them cancels it.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(b->enabled());
    EXPECT_FALSE(a->stats().down.v());
    // Had the content moved the full 100, A would span 110 to 190 and B 10 to 90, so the pointer
    // at 150 is over A.
    EXPECT_TRUE(a->stats().over.v());
    EXPECT_FALSE(b->stats().over.v());

    // Dragged again from A and released off the list: nothing shows hover.
    Pointer(At(0, 150), true, false, true);
    Pointer(At(0, 200), false, false, true);
    ASSERT_TRUE(itemA->dragging);
    // x 400 lies beyond the view, which reaches only 150 from the centre, so no item may be left
    // with hover.
    Pointer(At(400, 200), false, false, true);
    Pointer(At(400, 200), false, true, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(a->stats().over.v());
    EXPECT_FALSE(b->stats().over.v());
}

TEST_F(ScrollAids, DisablingAnItemMidDragEndsTheFreeze)
{
    Plat::SceneObject* view = Rect("View", canvas, {0, 0}, {300, 300});
    view->AddComponent<Plat::ScrollRect>();
    Plat::SceneObject* content = Rect("Content", view, {0, 0}, {300, 1000});
    auto* a = Rect("A", content, {0, 50}, {200, 80})->AddComponent<UI_ScrollRect_InteractableItem>();
    auto* b = Rect("B", content, {0, -50}, {200, 80})->AddComponent<UI_ScrollRect_InteractableItem>();
    host.Step();
    // The test adds no control itself: the items provide one, and both share it, which is how a
    // drag on A reaches B.
    ASSERT_NE(a->itemCreator(), nullptr);  // made on the scroll view
    ASSERT_EQ(a->itemCreator(), b->itemCreator());
    a->SetDragging(true);
    EXPECT_TRUE(b->draggingAny);
    // The item switched off is the one that holds the drag, so the freeze must end without a
    // SetDragging(false).
    a->enabled(false);
    EXPECT_FALSE(b->draggingAny);
    EXPECT_TRUE(b->statsElement()->enabled());
}

TEST_F(ScrollAids, ScrollViewsReturnToTheirStartWhenEnabled)
{
    struct Case {
        bool horizontal, vertical;
        Vector2 expected;
    };
    // Only an axis that scrolls is reset, x to 0 and y to 1, which is the top. The other keeps its
    // 0.3.
    const Case cases[] = {{false, true, {0.3f, 1.0f}}, {true, false, {0.0f, 0.3f}}, {true, true, {0.0f, 1.0f}}};
    for (const Case& c : cases) {
        Plat::SceneObject* view = Rect("View", canvas, {0, 0}, {300, 300});
        auto* scroll = view->AddComponent<Plat::ScrollRect>();
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        scroll->inertia = false;
        scroll->content = Rect("Content", view, {0, 0}, {1000, 1000})->GetComponent<Plat::RectTransform>();
        view->AddComponent<UI_ScrollRect_ScrollToTop>();
        host.Step();
        view->SetActive(false);
        // Both axes are opened for a moment so that 0.3 can be set on each. The case's own axes
        // are back before the view is enabled, as the reset depends on them.
        scroll->horizontal = scroll->vertical = true;
        Plat::Canvas::ForceUpdateCanvases();
        scroll->normalizedPosition({0.3f, 0.3f});
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        view->SetActive(true);
        host.Step();
        const Vector2 p = scroll->normalizedPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.horizontal << c.vertical;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.horizontal << c.vertical;
        Plat::Object::DestroyImmediate(view);
    }
}

TEST_F(ScrollAids, ALabelOnASliderMovesTheSlider)
{
    Plat::SceneObject* s = Rect("Slider", canvas, {0, 0}, {400, 40});
    auto* slider = s->AddComponent<Plat::Slider>();
    Rect("Label", s, {0, 0}, {400, 40})->AddComponent<UI_Slider_InteractableItem>();
    host.Step();
    Pointer(At(100, 0), false, false, false);
    Pointer(At(100, 0), true, false, true);
    Pointer(At(150, 0), false, false, true);
    Pointer(At(150, 0), false, true, false);
    // The slider spans -200 to 200, so x 150 gives 350 / 400 = 0.875. The press alone at x 100
    // would give 0.75, so the move has to reach the slider too.
    EXPECT_NEAR(slider->normalizedValue(), 0.875f, 0.02f);
}

}  // namespace
}  // namespace CaelixControl::Tests
