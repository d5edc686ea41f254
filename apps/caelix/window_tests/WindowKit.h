#pragma once
// What the window tests share: where things are in the window and on the
// display, and xdotool run in the background (the program's loop goes on
// while the pointer moves and clicks arrive). Points are drawable pixels of
// the window with y up, as the canvas and the view have them.

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/RectTransform.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace Caelix::Program::Tests::WindowKit {

// The centre of a rectangle.
inline Plat::Vector2 Centre(const Plat::RectTransform& rt)
{
    std::array<Plat::Vector3, 4> c;
    rt.GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// Where the view's camera shows the element; false when it is behind the
// camera or off screen.
inline bool ScreenPoint(const View& view, Element& e, Plat::Vector2& out)
{
    const Plat::Vector3 p = -e.viewPosition().vector();
    if (!(p.z > 0.0f)) return false;
    const float w = static_cast<float>(Plat::Screen::width());
    const float h = static_cast<float>(Plat::Screen::height());
    const float f = (h * 0.5f) / std::tan(view.camera().fov * 0.5f * 3.14159265f / 180.0f);
    out = {w * 0.5f + p.x / p.z * f, h * 0.5f + p.y / p.z * f};
    return out.x > 0.0f && out.x < w && out.y > 0.0f && out.y < h;
}

// A point of the window in screen units from the display's top-left corner.
inline std::pair<int, int> ToDisplay(SDL_Window* window, Plat::Vector2 at)
{
    int wx = 0, wy = 0, ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowPosition(window, &wx, &wy);
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    return {wx + static_cast<int>(std::lround(at.x * ww / pw)),
            wy + static_cast<int>(std::lround((ph - 1 - at.y) * wh / ph))};
}

// Whether an X display is reachable (ctest runs the window tests under Xvfb).
inline bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

inline bool HasXdotool() { return std::system("command -v xdotool > /dev/null") == 0; }

// The program as a window test runs it: no web host, sound to the dummy
// driver unless the test chose a driver.
inline void QuietRun()
{
    ::unsetenv("CAELIX_WEB_HOST");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The start of a window test that drives the pointer and the keys: skipped
// without an X display, failed without xdotool, then QuietRun.
#define CAELIX_WINDOW_TEST_START()                                                                                     \
    do {                                                                                                               \
        if (!::Caelix::Program::Tests::WindowKit::HasDisplay())                                                        \
            GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";                                          \
        ASSERT_TRUE(::Caelix::Program::Tests::WindowKit::HasXdotool()) << "xdotool is missing (scripts/packages.txt)"; \
        ::Caelix::Program::Tests::WindowKit::QuietRun();                                                               \
    } while (false)

// Runs xdotool with these arguments in the background.
inline bool Xdotool(const std::string& args) { return std::system(("xdotool " + args + " &").c_str()) == 0; }

// Moves the pointer to a point of the window, waits `pause` seconds, then
// does `then` (xdotool commands).
inline bool XdotoolAt(SDL_Window* window, Plat::Vector2 at, const std::string& then, double pause = 0.2)
{
    const auto [x, y] = ToDisplay(window, at);
    return Xdotool(fmt::format("mousemove {} {} sleep {} {}", x, y, pause, then));
}

}  // namespace Caelix::Program::Tests::WindowKit
