// The widgets in a real window (ctest runs this under Xvfb), driven by
// xdotool as a user's mouse would drive them, on a test scene of its own:
// a button whose centre turns to the over colour within its hover tween's
// time once the pointer is on it and to the down colour while pressed,
// whose click runs once, on the release; and a scroll view whose content
// follows a press, a 200-pixel drag and a release over a button in it by
// those 200 pixels, clicking nothing.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::UI::Tests {
namespace {

using Plat::Color;
using Plat::Vector2;

// The three colours lie much further apart than the tolerance in Near, so a pixel can match one of
// them at most. A colour half-way through the hover tween matches none.
const Color kBase{0.3f, 0.3f, 0.3f, 1.0f};
const Color kOver{0.1f, 0.8f, 0.2f, 1.0f};
const Color kDown{0.9f, 0.2f, 0.1f, 1.0f};

// Drawable pixel (y up) to a point of the X screen (y down).
void ToScreen(SDL_Window* window, Vector2 at, int& x, int& y)
{
    // The sizes start at 1 so that the divisions below stay defined even if SDL leaves them
    // unwritten.
    int wx = 0, wy = 0, ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowPosition(window, &wx, &wy);
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // The window size and the drawable size can differ on scaled displays, hence the ratio. With
    // both at 960 x 540 and the window at 0,0, the point (240, 270) becomes x 240 and y 540 - 1 -
    // 270 = 269.
    x = wx + static_cast<int>(std::lround(at.x * ww / pw));
    y = wy + static_cast<int>(std::lround((ph - 1 - at.y) * wh / ph));
}

// Runs xdotool in the background, so that frames go on while it acts.
bool Xdo(const std::string& args) { return std::system(("xdotool " + args + " &").c_str()) == 0; }

// Reads three bytes from px and ignores alpha. A channel of 0.8 becomes 204, so 201 to 207 pass.
bool Near(const std::uint8_t* px, const Color& c)
{
    const auto d = [](std::uint8_t v, float f) {
        return std::abs(static_cast<int>(v) - static_cast<int>(std::lround(f * 255.0f)));
    };
    return d(px[0], c.r) <= 3 && d(px[1], c.g) <= 3 && d(px[2], c.b) <= 3;
}

class WidgetsWindow : public ::testing::Test {
protected:
    // A member of the fixture, so the scene it holds outlives the Host::Run call that is given a
    // pointer to it.
    Plat::Testing::TestHost host;
};

TEST_F(WidgetsWindow, ButtonStatesClickOnReleaseAndADragInAScrollView)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    // A missing display skips the test, but a missing tool fails it.
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // These locals are filled and read by the callbacks below, which capture them by reference and
    // run inside Host::Run. The objects behind the pointers are destroyed in onStop, so after the
    // run the pointers may be compared but not followed.
    UIButton* button = nullptr;
    UIButton* rowButton = nullptr;
    Plat::RectTransform* content = nullptr;
    int clicks = 0, rowClicks = 0;
    std::vector<std::uint8_t> pixel;
    bool centreOver = false, centreDown = false, centreBase = false;
    // Serves both as the button's anchored position and as the drawable pixel that is read and
    // pointed at. That works because the button is anchored to the canvas's lower left corner.
    const Vector2 buttonCentre{240.0f, 270.0f};
    // Lies on row 3: the view's top is at y 420 and that row covers 182 to 238. The 200-pixel drag
    // upwards ends at y 400, still inside the view.
    const Vector2 rowPoint{660.0f, 200.0f};

    enum class Step { Start, Hover, Press, Release, DragStart, Dragging, Done };
    Step step = Step::Start;
    // The frame in which the current step began; the waits and timeouts below count from it.
    int stepFrame = 0;
    // -1 means "not seen yet" for these times and for the click counts below. A run that ends
    // early therefore fails the checks after it instead of passing on zeros.
    double overSince = -1.0, overColourAt = -1.0;
    int clicksAtPress = -1, clicksAtRelease = -1;
    float contentStart = 0.0f, contentMoved = 0.0f;
    std::string failure;
    Plat::Event<>::Token readToken{};

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        auto* camera = Plat::SceneObject::Create("Camera")->AddComponent<Plat::Camera>();
        camera->clearFlags = Plat::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject::Create("EventSystem")->AddComponent<Plat::EventSystem>();

        // The button: over colour when hovered (eased over 0.2 s), down colour while pressed.
        Plat::SceneObject* b = Plat::SceneObject::Create("Button", canvas);
        auto* rt = b->AddComponent<Plat::RectTransform>();
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->anchoredPosition(buttonCentre);
        rt->sizeDelta({200.0f, 80.0f});
        b->AddComponent<Plat::Image>()->color(kBase);
        button = b->AddComponent<UIButton>();
        button->enableSel = true;
        button->selOnClick = false;
        button->overTween.enable = true;
        // The colours go in the order resting, pressed, hovered, which is not the order in which
        // the test meets them.
        button->statObjects.push_back({b, UIButton::StatType::OverThenSel, kBase, kDown, kOver});
        button->onClick += {&clicks, [&clicks] { ++clicks; }};

        // The scroll view: 300 x 300, content 1500 high from its top, a button row in it.
        Plat::SceneObject* v = Plat::SceneObject::Create("View", canvas);
        auto* vr = v->AddComponent<Plat::RectTransform>();
        vr->anchorMin({0, 0});
        vr->anchorMax({0, 0});
        vr->anchoredPosition({660.0f, 270.0f});
        vr->sizeDelta({300.0f, 300.0f});
        v->AddComponent<Plat::Image>()->color({0.1f, 0.1f, 0.15f, 1.0f});
        v->AddComponent<Plat::RectMask>();
        auto* scroll = v->AddComponent<Plat::ScrollRect>();
        scroll->horizontal = false;
        // With inertia the content would glide on after the release, and the distance measured
        // would no longer be the 200 pixels of the drag.
        scroll->inertia = false;
        Plat::SceneObject* c = Plat::SceneObject::Create("Content", v);
        content = c->AddComponent<Plat::RectTransform>();
        content->Set({0, 1}, {1, 1}, {0, -1500}, {0, 0}, {0.5f, 1.0f});
        scroll->content = content;
        for (int i = 0; i < 25; ++i) {
            Plat::SceneObject* row = Plat::SceneObject::Create("Row", c);
            auto* r = row->AddComponent<Plat::RectTransform>();
            // Each row takes a 60-unit slot and leaves 2 units free above and below. Row 3 runs
            // from -238 to -182 below the content's top.
            r->Set({0, 1}, {1, 1}, {4, -60.0f * static_cast<float>(i + 1) + 2},
                   {-4, -60.0f * static_cast<float>(i) - 2}, {0.5f, 1.0f});
            row->AddComponent<Plat::Image>()->color({0.2f, 0.25f, 0.4f, 1.0f});
            auto* rb = row->AddComponent<UIButton>();
            rb->onClick += {&rowClicks, [&rowClicks] { ++rowClicks; }};
            if (i == 3) rowButton = rb;
        }
        // The button's centre pixel of every frame, read once the canvases are drawn.
        readToken = Plat::Graphics::onAfterCameras().Add([&] {
            auto* gl = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
            if (!gl || !gl->ReadPixels(static_cast<int>(buttonCentre.x), static_cast<int>(buttonCentre.y), 1, 1, pixel))
                return;
            centreOver = Near(pixel.data(), kOver);
            centreDown = Near(pixel.data(), kDown);
            centreBase = Near(pixel.data(), kBase);
        });
    };
    // Runs the steps one after another; returning false ends the run. Each xdotool call only
    // starts a process, so a step waits for the effect to show before it moves on.
    o.onFrame = [&](Plat::Scene&, int frame) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window || !button) {
            failure = "no window";
            return false;
        }
        int x = 0, y = 0;
        const int inStep = frame - stepFrame;
        const auto next = [&](Step s) {
            step = s;
            stepFrame = frame;
        };
        switch (step) {
        case Step::Start:
            // Thirty frames give the scene time to be drawn and read, so that centreBase holds a
            // real reading.
            if (frame == 30) {
                if (!centreBase) failure = "the button's centre is not its base colour at rest";
                ToScreen(window, buttonCentre, x, y);
                Xdo(fmt::format("mousemove {} {}", x, y));
                next(Step::Hover);
            }
            break;
        case Step::Hover:
            // Two moments are timed: when the button reports the pointer, and when its pixel shows
            // the over colour. Their difference is checked against the tween's length after the
            // run.
            if (overSince < 0.0 && button->over().v()) overSince = Plat::Time::unscaledTimeAsDouble();
            if (overSince >= 0.0 && overColourAt < 0.0 && centreOver) overColourAt = Plat::Time::unscaledTimeAsDouble();
            if (overColourAt >= 0.0 && inStep > 30) {
                Xdo("mousedown 1");
                next(Step::Press);
            }
            if (inStep > 300) failure = "the button never showed the over colour";
            break;
        case Step::Press:
            // The press is held for more than 10 frames before the clicks are counted, so a click
            // wrongly run on the press would show in clicksAtPress.
            if (centreDown && inStep > 10) {
                clicksAtPress = clicks;
                Xdo("mouseup 1");
                next(Step::Release);
            }
            if (inStep > 300) failure = "the button never showed the down colour";
            break;
        case Step::Release:
            // The wait lets the background mouseup arrive and its click run. The content's
            // position is taken here, before the drag can move it.
            if (inStep == 30) {
                clicksAtRelease = clicks;
                contentStart = content->anchoredPosition().y;
                ToScreen(window, rowPoint, x, y);
                std::string moves;
                // Ten moves of 20 pixels make the 200. Screen y grows downwards, so subtracting
                // moves the pointer up. The pauses spread the moves over several frames, as a hand
                // would.
                for (int i = 1; i <= 10; ++i) moves += fmt::format(" mousemove {} {} sleep 0.05", x, y - 20 * i);
                Xdo(fmt::format("mousemove {} {} sleep 0.3 mousedown 1 sleep 0.2{} sleep 0.3 mouseup 1", x, y, moves));
                next(Step::DragStart);
            }
            break;
        case Step::DragStart:
            // The mouse button is also up before the background command has pressed it, so its
            // state alone would end this step too early. The frame count gives the whole gesture
            // time to run first.
            if (inStep > 300 && !Plat::Input::GetMouseButton(0)) {
                contentMoved = content->anchoredPosition().y - contentStart;
                next(Step::Done);
            }
            if (inStep > 900) failure = "the drag never ended";
            break;
        case Step::Dragging:
        // Thirty more frames run after the measurement, so that a late click on a row would still
        // be counted.
        case Step::Done: return inStep < 30;
        }
        // The frame limit ends a run that is stuck without a failure text; the values still unset
        // then fail the checks below.
        return failure.empty() && frame < 3000;
    };
    o.onStop = [&](Plat::Scene& scene) {
        // The handler goes first, since it belongs to a static event that outlasts this test's
        // locals.
        Plat::Graphics::onAfterCameras().Remove(readToken);
        scene.DestroyAll(false);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_EQ(failure, "");
    ASSERT_GE(overSince, 0.0) << "the pointer never entered the button";
    // The hover tween's 0.2 s, and two frames for the drawing and the read.
    EXPECT_LE(overColourAt - overSince, 0.2 + 2.0 / 30.0);
    EXPECT_EQ(clicksAtPress, 0) << "the click ran on the press";
    EXPECT_EQ(clicksAtRelease, 1) << "the click did not run once on the release";
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(contentMoved, 200.0f, 2.0f);
    EXPECT_EQ(rowClicks, 0) << "the drag clicked a row";
    ASSERT_NE(rowButton, nullptr);
}

}  // namespace
}  // namespace Caelix::UI::Tests
