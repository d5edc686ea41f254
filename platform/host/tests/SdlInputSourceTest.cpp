// SDL events reach the input layer with the pixel origin bottom-left.

#include "platform/host/GlWindow.h"
#include "platform/host/SdlInputSource.h"
#include "platform/input/Input.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace Plat {
namespace {

// A 64 x 48 window on SDL's offscreen driver, whose events the tests push.
std::unique_ptr<GlWindow> OpenOffscreenWindow()
{
    GlWindow::Options o;
    o.width = 64;
    o.height = 48;
    o.mode = HostMode::Offscreen;
    return GlWindow::Open(o);
}

TEST(SdlInputSource, ScancodesMapToKeyCodes)
{
    const struct {
        SDL_Scancode scancode;
        KeyCode key;
    } cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_RGUI, KeyCode::RightCommand},
        {SDL_SCANCODE_F13, KeyCode::None},
        {SDL_SCANCODE_UNKNOWN, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlInputSource::MapScancode(c.scancode), c.key) << c.scancode;
}

TEST(SdlInputSource, EventsArriveWithTheOriginBottomLeft)
{
    Testing::TestHost host;
    auto window = OpenOffscreenWindow();
    if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    SdlInputSource source(window->handle());
    InputSource* previous = Input::SetSource(&source);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = SDL_PRESSED;
    e.button.x = 0;
    e.button.y = 0;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2.0f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&e);
    Input::BeginFrame();

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The button press moved the mouse to the top-left pixel: y = 47.
    EXPECT_EQ(Input::mousePosition(), (Vector2{0.0f, 47.0f}));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0.0f, -2.0f}));
    EXPECT_FALSE(source.quitRequested());

    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{10.0f, 27.0f}));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(source.quitRequested());
    Input::SetSource(previous);
}

// A double click whose four edges all reach SDL within one frame (a slow
// frame): each frame takes one edge of the button, so the input layer sees
// press, release, press, release in four frames.
TEST(SdlInputSource, EachFrameTakesOneEdgeOfAButton)
{
    Testing::TestHost host;
    auto window = OpenOffscreenWindow();
    if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    SdlInputSource source(window->handle());
    InputSource* previous = Input::SetSource(&source);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < 4; ++i) {
        SDL_Event e{};
        e.type = i % 2 == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = i % 2 == 0 ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 5;
        e.button.y = 5;
        SDL_PushEvent(&e);
    }
    // A key pressed with the first click waits with the rest of the queue.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    SDL_PushEvent(&key);
    for (int frame = 0; frame < 4; ++frame) {
        Input::BeginFrame();
        const bool press = frame % 2 == 0;
        EXPECT_EQ(Input::GetMouseButtonDown(0), press) << frame;
        EXPECT_EQ(Input::GetMouseButtonUp(0), !press) << frame;
        EXPECT_EQ(Input::GetMouseButton(0), press) << frame;
        EXPECT_EQ(Input::GetKey(KeyCode::W), frame == 3) << frame;
    }
    Input::SetSource(previous);
}

// A fast drag and a click on another place, all queued within one slow
// frame: the press is seen where it happened, the moves in a frame of their
// own with the button held, the release after them, and the next click's
// move and press after that, so that a drag handler sees the whole drag.
TEST(SdlInputSource, AFastDragReachesTheFramesAsPressMovesAndRelease)
{
    Testing::TestHost host;
    auto window = OpenOffscreenWindow();
    if (!window) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    SdlInputSource source(window->handle());
    InputSource* previous = Input::SetSource(&source);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const auto button = [](bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    const auto move = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    };
    button(true, 10, 10);
    move(20, 10);
    move(40, 10);
    move(60, 10);
    button(false, 60, 10);
    move(5, 30);
    button(true, 5, 30);
    button(false, 5, 30);
    // The 48 pixels tall window: y = 47 - SDL's y.
    const float h = 48.0f;
    struct Frame {
        const char* what;
        float x, y;
        bool down, held, up;
    } frames[] = {
        {"the press where it happened", 10, 10, true, true, false},
        {"the moves, held", 60, 10, false, true, false},
        {"the release", 60, 10, false, false, true},
        {"the move to the next click", 5, 30, false, false, false},
        {"its press", 5, 30, true, true, false},
        {"its release", 5, 30, false, false, true},
        {"nothing more", 5, 30, false, false, false},
    };
    for (const Frame& f : frames) {
        Input::BeginFrame();
        EXPECT_FLOAT_EQ(Input::mousePosition().x, f.x) << f.what;
        EXPECT_FLOAT_EQ(Input::mousePosition().y, h - 1.0f - f.y) << f.what;
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << f.what;
        EXPECT_EQ(Input::GetMouseButton(0), f.held) << f.what;
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << f.what;
    }
    Input::SetSource(previous);
}

}  // namespace
}  // namespace Plat
