// The event system: the order of pointer events over the canvas (enter and
// exit between nested objects, down / up / click, drags passed to a parent,
// scroll), click counts, every press and release of a slow frame, and whether the mouse and fingers are over the
// interface.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/host/GlWindow.h"
#include "platform/host/SdlInputSource.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Plat::Tests {
namespace {

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Writes every event it gets as "Name:Event".
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Log().push_back(name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { Log().push_back(name() + ":exit"); }
    void OnPointerDown(PointerEventData&) override { Log().push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { Log().push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData& e) override
    {
        Log().push_back(name() + ":click" + std::to_string(e.clickCount));
    }
};

// A scroll view: takes drags and the wheel.
class Scroller : public Behaviour,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    Vector2 dragged;
    void OnInitializePotentialDrag(PointerEventData&) override { Log().push_back(name() + ":initdrag"); }
    void OnBeginDrag(PointerEventData&) override { Log().push_back(name() + ":begindrag"); }
    void OnDrag(PointerEventData& e) override
    {
        dragged = dragged + e.delta;
        Log().push_back(name() + ":drag");
    }
    void OnEndDrag(PointerEventData&) override { Log().push_back(name() + ":enddrag"); }
    void OnScroll(PointerEventData& e) override
    {
        Log().push_back(name() + ":scroll" + std::to_string(static_cast<int>(e.scrollDelta.y)));
    }
};

// A button in a scroll view: clicks itself, hands drags to the view.
class ScrollButton : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& e) override
    {
        Log().push_back(name() + ":begindrag");
        EventSystem::PassDragToParent(e, *this);
    }
    void OnDrag(PointerEventData&) override { Log().push_back(name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { Log().push_back(name() + ":enddrag"); }
};

class Events : public ::testing::Test {
protected:
    Testing::TestHost host;
    EventSystem* events = nullptr;
    SceneObject* canvasObject = nullptr;

    void SetUp() override
    {
        Log().clear();
        Screen::SetResolution(1000, 500);
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override { Screen::Reset(); }
    // An image of `size` at `position` (from the parent's centre).
    SceneObject* Panel(const std::string& name, Vector2 position, Vector2 size, SceneObject* parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition(position);
        rt->sizeDelta(size);
        o->AddComponent<Image>();
        return o;
    }
    std::string Take()
    {
        std::string s;
        for (const std::string& e : Log()) s += (s.empty() ? "" : " ") + e;
        Log().clear();
        return s;
    }
    // Screen point of a canvas position measured from the centre.
    static Vector2 At(float x, float y) { return {500.0f + x, 250.0f + y}; }
};

TEST_F(Events, EnterAndExitFollowThePointerThroughNestedObjects)
{
    SceneObject* a = Panel("A", {-200.0f, 0.0f}, {200.0f, 200.0f});
    a->AddComponent<Recorder>();
    SceneObject* inner = Panel("Inner", {0.0f, 0.0f}, {50.0f, 50.0f}, a);
    inner->AddComponent<Recorder>();
    Panel("B", {200.0f, 0.0f}, {200.0f, 200.0f})->AddComponent<Recorder>();

    events->ProcessPointer(-1, At(-260.0f, 0.0f), false, false, false);
    EXPECT_EQ(Take(), "A:enter");
    events->ProcessPointer(-1, At(-200.0f, 0.0f), false, false, false);
    EXPECT_EQ(Take(), "Inner:enter");
    events->ProcessPointer(-1, At(-260.0f, 0.0f), false, false, false);
    EXPECT_EQ(Take(), "Inner:exit");
    events->ProcessPointer(-1, At(-200.0f, 0.0f), false, false, false);
    Take();
    events->ProcessPointer(-1, At(200.0f, 0.0f), false, false, false);
    EXPECT_EQ(Take(), "Inner:exit A:exit B:enter");
    events->ProcessPointer(-1, At(0.0f, 0.0f), false, false, false);
    EXPECT_EQ(Take(), "B:exit");
    events->ProcessPointer(-1, At(0.0f, 10.0f), false, false, false);
    EXPECT_EQ(Take(), "");
}

TEST_F(Events, ReleaseComesBeforeTheClickAndOnlyOnThePressedObject)
{
    SceneObject* button = Panel("Button", {0.0f, 0.0f}, {100.0f, 100.0f});
    button->AddComponent<Recorder>();
    // A picture on the button without handlers passes events up to it.
    Panel("Icon", {0.0f, 0.0f}, {20.0f, 20.0f}, button);
    Panel("Other", {300.0f, 0.0f}, {100.0f, 100.0f})->AddComponent<Recorder>();

    events->ProcessPointer(-1, At(0.0f, 0.0f), true, false, true);
    events->ProcessPointer(-1, At(0.0f, 0.0f), false, true, false);
    EXPECT_EQ(Take(), "Button:enter Button:down Button:up Button:click1");

    // Pressed on the button, released on the other one: no click.
    events->ProcessPointer(-1, At(0.0f, 0.0f), true, false, true);
    events->ProcessPointer(-1, At(300.0f, 0.0f), false, true, false);
    EXPECT_EQ(Take(), "Button:down Button:up Button:exit Other:enter");

    // Two presses within the multi-click time count up; a late one starts again.
    host.StepSeconds(1.0);
    events->ProcessPointer(-1, At(0.0f, 0.0f), true, false, true);
    events->ProcessPointer(-1, At(0.0f, 0.0f), false, true, false);
    host.StepSeconds(0.1);
    events->ProcessPointer(-1, At(0.0f, 0.0f), true, false, true);
    events->ProcessPointer(-1, At(0.0f, 0.0f), false, true, false);
    EXPECT_EQ(events->PointerData(-1)->clickCount, 2);
    host.StepSeconds(1.0);
    events->ProcessPointer(-1, At(0.0f, 0.0f), true, false, true);
    events->ProcessPointer(-1, At(0.0f, 0.0f), false, true, false);
    EXPECT_EQ(events->PointerData(-1)->clickCount, 1);

    // Nothing under the pointer: nothing happens, and no one is clicked.
    Take();
    events->ProcessPointer(-1, At(-400.0f, 0.0f), true, false, true);
    events->ProcessPointer(-1, At(-400.0f, 0.0f), false, true, false);
    EXPECT_EQ(Take(), "Button:exit");
}

TEST_F(Events, AButtonHandsItsDragToTheScrollViewAboveIt)
{
    SceneObject* view = Panel("View", {0.0f, 0.0f}, {400.0f, 400.0f});
    auto* scroller = view->AddComponent<Scroller>();
    SceneObject* button = Panel("Button", {0.0f, 0.0f}, {100.0f, 40.0f}, view);
    button->AddComponent<ScrollButton>();

    events->ProcessPointer(-1, At(0.0f, 0.0f), true, false, true);
    EXPECT_EQ(Take(), "Button:enter Button:down");
    // Under the threshold: nothing but the hold.
    events->ProcessPointer(-1, At(0.0f, 5.0f), false, false, true);
    EXPECT_EQ(Take(), "");
    events->ProcessPointer(-1, At(0.0f, 30.0f), false, false, true);
    EXPECT_EQ(Take(), "Button:begindrag View:initdrag View:begindrag Button:up View:drag Button:exit");
    events->ProcessPointer(-1, At(0.0f, 60.0f), false, false, true);
    EXPECT_EQ(Take(), "View:drag");
    EXPECT_FLOAT_EQ(scroller->dragged.y, 55.0f);
    events->ProcessPointer(-1, At(0.0f, 60.0f), false, true, false);
    EXPECT_EQ(Take(), "View:enddrag");

    events->ProcessPointer(-1, At(0.0f, 0.0f), false, false, false, {0.0f, -2.0f});
    EXPECT_EQ(Take(), "Button:enter View:scroll-2");
}

// The drag threshold is a distance on the screen, not a count of pixels: on
// a screen twice as dense a drag needs twice the pixels.
TEST_F(Events, TheDragThresholdScalesWithTheScreenDensity)
{
    SceneObject* view = Panel("View", {0.0f, 0.0f}, {400.0f, 400.0f});
    view->AddComponent<Scroller>();
    const struct {
        float dpi;
        float move;
        bool drags;
    } cases[] = {{96.0f, 15.0f, true}, {192.0f, 15.0f, false}, {192.0f, 25.0f, true}, {0.0f, 12.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.move << " px");
        Screen::SetDpi(c.dpi);
        events->ProcessPointer(-1, At(0.0f, 0.0f), true, false, true);
        Take();
        events->ProcessPointer(-1, At(0.0f, c.move), false, false, true);
        EXPECT_EQ(Take().find("View:begindrag") != std::string::npos, c.drags);
        events->ProcessPointer(-1, At(0.0f, c.move), false, true, false);
        Take();
    }
}

TEST_F(Events, OverTheInterfaceForTheMouseAndForAFinger)
{
    Panel("Panel", {0.0f, -200.0f}, {1000.0f, 100.0f});
    ScriptedInput& script = host.input();
    script.SetMousePresent(true);
    script.MoveMouse(At(0.0f, -200.0f));
    Input::BeginFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverObject());
    script.MoveMouse(At(0.0f, 100.0f));
    Input::BeginFrame();
    EXPECT_FALSE(EventSystem::IsPointerOverObject());
    EXPECT_FALSE(EventSystem::IsPointerOverObject(3));  // no such finger
    script.TouchBegin(3, At(10.0f, -210.0f));
    Input::BeginFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverObject(3));
    // The panel hidden in the same frame: asked again, the answer follows.
    canvasObject->GetChild(0)->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverObject(3));

    // The component reads the input itself in its update.
    canvasObject->GetChild(0)->SetActive(true);
    canvasObject->GetChild(0)->AddComponent<Recorder>();
    script.MoveMouse(At(0.0f, 100.0f)).TouchEnd(3, At(10.0f, -210.0f)).NextFrame();
    script.TouchBegin(4, At(10.0f, -210.0f)).NextFrame();
    script.TouchEnd(4, At(10.0f, -210.0f)).NextFrame();
    host.Step(3);
    EXPECT_EQ(Take(), "Panel:enter Panel:down Panel:up Panel:click1 Panel:exit");
}

// A slow frame: everything the user did since the last frame comes at once.
// Each press and release acts where it happened, in order: two clicks on two
// buttons and a third press, and a drag whose press, moves and release all
// came in one frame.
TEST_F(Events, EveryPressAndReleaseOfASlowFrameActsWhereItHappened)
{
    Panel("A", {-200.0f, 0.0f}, {100.0f, 100.0f})->AddComponent<Recorder>();
    Panel("B", {200.0f, 0.0f}, {100.0f, 100.0f})->AddComponent<Recorder>();
    ScriptedInput& script = host.input();
    script.SetMousePresent(true);
    script.MoveMouse(At(-200.0f, 0.0f)).PressMouse(0).ReleaseMouse(0);
    script.MoveMouse(At(-150.0f, 200.0f)).MoveMouse(At(200.0f, 0.0f)).PressMouse(0).ReleaseMouse(0).PressMouse(0);
    host.Step();
    EXPECT_EQ(Take(), "A:enter A:down A:up A:click1 A:exit B:enter B:down B:up B:click1 B:down");
    script.ReleaseMouse(0);
    host.Step();
    EXPECT_EQ(Take(), "B:up B:click2");

    SceneObject* view = Panel("View", {0.0f, 200.0f}, {200.0f, 100.0f});
    auto* scroller = view->AddComponent<Scroller>();
    script.MoveMouse(At(0.0f, 200.0f)).PressMouse(0).MoveMouse(At(0.0f, 230.0f)).MoveMouse(At(40.0f, 240.0f));
    script.ReleaseMouse(0).Wheel(-3.0f);
    host.Step();
    EXPECT_EQ(Take(), "B:exit View:initdrag View:begindrag View:drag View:enddrag View:scroll-3");
    EXPECT_EQ(scroller->dragged, (Vector2{40.0f, 40.0f}));
}

// The same through the desktop window's own input source: a burst of SDL
// events pushed at once (two clicks, a double click and a drag) reaches the
// canvas press by press where each happened, and the frame-state readers
// (a view turned by a drag) see the drag's press where it was and its moves
// with the button held.
TEST_F(Events, ABurstOfWindowEventsReachesTheCanvasInOrder)
{
    GlWindow::Options o;
    o.width = 1000;
    o.height = 500;
    o.mode = HostMode::Offscreen;
    auto window = GlWindow::Open(o);
    if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    Screen::SetResolution(1000, 500);
    Panel("A", {-200.0f, 0.0f}, {100.0f, 100.0f})->AddComponent<Recorder>();
    Panel("B", {200.0f, 0.0f}, {100.0f, 100.0f})->AddComponent<Recorder>();
    auto* scroller = Panel("View", {0.0f, 200.0f}, {200.0f, 100.0f})->AddComponent<Scroller>();
    SdlInputSource source(window->handle());
    InputSource* previous = Input::SetSource(&source);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // SDL's window units: origin top-left.
    const auto push = [](Uint32 type, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x), y = 499 - static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    const Vector2 a = At(-200.0f, 0.0f), b = At(200.0f, 0.0f), v = At(0.0f, 200.0f);
    push(SDL_MOUSEMOTION, a);
    push(SDL_MOUSEBUTTONDOWN, a);
    push(SDL_MOUSEBUTTONUP, a);
    push(SDL_MOUSEMOTION, b);
    for (int i = 0; i < 2; ++i) {
        push(SDL_MOUSEBUTTONDOWN, b);
        push(SDL_MOUSEBUTTONUP, b);
    }
    push(SDL_MOUSEMOTION, v);
    push(SDL_MOUSEBUTTONDOWN, v);
    push(SDL_MOUSEMOTION, v + Vector2{20.0f, 10.0f});
    push(SDL_MOUSEMOTION, v + Vector2{50.0f, 20.0f});
    push(SDL_MOUSEBUTTONUP, v + Vector2{50.0f, 20.0f});
    bool movedHeld = false, pressedWhereItWas = false;
    for (int frame = 0; frame < 40 && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
         ++frame) {
        host.Step();
        if (Input::GetMouseButton(0) && Input::mousePosition() == v + Vector2{50.0f, 20.0f}) movedHeld = true;
        if (Input::GetMouseButtonDown(0) && Input::mousePosition() == v) pressedWhereItWas = true;
    }
    host.Step();
    EXPECT_EQ(Take(),
              "A:enter A:down A:up A:click1 A:exit B:enter B:down B:up B:click1 B:down B:up B:click2 "
              "B:exit View:initdrag View:begindrag View:drag View:enddrag");
    EXPECT_EQ(scroller->dragged, (Vector2{50.0f, 20.0f}));
    EXPECT_TRUE(movedHeld);
    EXPECT_TRUE(pressedWhereItWas);
    Input::SetSource(previous);
}

}  // namespace
}  // namespace Plat::Tests
