// The program's window on a real X display (ctest runs this under Xvfb):
// the main scene in the host's own window loop, and a double click on Mars
// sent to the display by xdotool, as a user's mouse would send it, after
// the view has stood still long enough for the engine to stop recomputing
// the scene. The flight to Mars must start, and once it has arrived the
// screen analytics must name the planet-orbit view of Mars within 0.5 s,
// never sending one name twice in a row.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"
#include "platform/services/Analytics.h"
#include "view_addons/ViewAddonsList.h"
#include "view_addons/ViewInteractMove.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

// Where the view's camera shows the element, in drawable pixels from the
// bottom-left corner; false when it is behind the camera or off screen.
bool ScreenPoint(const View& view, Element& e, Plat::Vector2& out)
{
    const Plat::Vector3 p = -e.viewPosition().vector();
    if (!(p.z > 0.0f)) return false;
    const float w = static_cast<float>(Plat::Screen::width());
    const float h = static_cast<float>(Plat::Screen::height());
    const float f = (h * 0.5f) / std::tan(view.camera().fov * 0.5f * 3.14159265f / 180.0f);
    out = {w * 0.5f + p.x / p.z * f, h * 0.5f + p.y / p.z * f};
    return out.x > 0.0f && out.x < w && out.y > 0.0f && out.y < h;
}

TEST_F(MainSceneTest, DoubleClickInTheWindowFliesToThePlanet)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // 60 frames a second: three still seconds close the engine's change
    // window; then up to ten seconds for the clicks to arrive and count.
    constexpr int kClickFrame = 180;
    constexpr int kLastFrame = kClickFrame + 600;
    bool loaded = false;
    bool windowed = false;
    bool clicked = false;
    bool flew = false;
    float arrival = -1.0f;
    std::string failure;
    // Each analytics record with the frame time it was sent at.
    std::vector<std::pair<std::string, float>> records;
    Plat::Analytics::SetSink([&](std::string_view r) { records.emplace_back(r, Plat::Time::time()); });
    ViewAddons::ViewInteractMove* move = nullptr;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        ViewAddons::ViewAddonsList* list = loaded ? ViewAddons::ViewAddonsList::ForView(view) : nullptr;
        move = list ? dynamic_cast<ViewAddons::ViewInteractMove*>(list->interactMove.get()) : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !move) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        windowed = window != nullptr;
        if (!windowed) return false;
        if (move->moving()) {
            flew = true;
            return frame < kLastFrame;
        }
        if (flew) {
            // Arrived: a second more for the analytics' next naming pass.
            if (arrival < 0.0f) arrival = Plat::Time::time();
            return Plat::Time::time() < arrival + 1.0f && frame < kLastFrame;
        }
        if (frame == kClickFrame) {
            Plat::Vector2 at;
            if (!ScreenPoint(*view, *view->elementsAll.bodyIDDict.at("mars"), at)) {
                failure = "Mars is not in view";
                return false;
            }
            int wx = 0, wy = 0, ww = 1, wh = 1, pw = 1, ph = 1;
            SDL_GetWindowPosition(window, &wx, &wy);
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GL_GetDrawableSize(window, &pw, &ph);
            // Drawable pixels, y up, to screen units from the display's
            // top-left corner.
            const int x = wx + static_cast<int>(std::lround(at.x * ww / pw));
            const int y = wy + static_cast<int>(std::lround((ph - 1 - at.y) * wh / ph));
            // In the background: the loop goes on while the clicks arrive.
            const std::string command =
                fmt::format("xdotool mousemove {} {} sleep 0.3 click --repeat 2 --delay 120 1 &", x, y);
            clicked = std::system(command.c_str()) == 0;
        }
        return frame < kLastFrame;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(windowed) << "no window on display " << display;
    ASSERT_EQ(failure, "");
    ASSERT_TRUE(clicked);
    Plat::Analytics::ClearSink();
    EXPECT_TRUE(flew) << "the double click on Mars started no flight";
    ASSERT_GE(arrival, 0.0f) << "the flight to Mars did not arrive";
    bool named = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0) {
            EXPECT_NE(records[i].first, records[i - 1].first) << "sent twice in a row";
        }
        if (records[i].first == "screen PlanetOrbit-mars|PlanetOrbit") {
            named = true;
            EXPECT_LE(records[i].second, arrival + 0.5f + 1.0f / 30.0f);
        }
    }
    EXPECT_TRUE(named) << "the analytics never named the planet-orbit view of Mars";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
