// The program's window on a real X display (ctest runs this under Xvfb):
// the main scene in the host's own window loop, and a double click on Mars
// sent to the display by xdotool, as a user's mouse would send it, after
// the view has stood still long enough for the engine to stop recomputing
// the scene. The flight to Mars must start, and once it has arrived the
// screen analytics must name the view of Mars it reached (its orbit or its
// system, or the explore menu that opens on it) within 0.5 s, never sending
// one name twice in a row. With a panel of the interface
// canvas over Mars (a ray-cast target the test puts on the main scene's
// canvas) the same double click must start no flight; with the panel
// beside Mars it flies again.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "engine/Body.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/gfx/Screen.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"
#include "platform/services/Analytics.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractMove.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace WindowKit;

// Sends a double click at a drawable pixel (y up) of the window, in the
// background so that the loop goes on while the clicks arrive.
bool DoubleClickAt(SDL_Window* window, Plat::Vector2 at)
{
    return XdotoolAt(window, at, "click --repeat 2 --delay 120 1", 0.3);
}

TEST_F(MainSceneTest, DoubleClickInTheWindowFliesToThePlanet)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // 60 frames a second: three still seconds close the engine's change
    // window; then up to ten seconds for the clicks to arrive and count.
    constexpr int kClickFrame = 180;
    // After the click: as long as the flight takes to start and end, at
    // most 90 s on the test's own clock.
    constexpr auto kFlightLimit = std::chrono::seconds(90);
    std::chrono::steady_clock::time_point clickedAt{};
    auto inTime = [&] { return std::chrono::steady_clock::now() - clickedAt < kFlightLimit; };
    bool loaded = false;
    bool windowed = false;
    bool clicked = false;
    bool flew = false;
    float arrival = -1.0f;
    float longestFrame = 1.0f / 30.0f;  // the longest frame after the arrival
    // The view of Mars the flight ends in: its orbit or its system, or the
    // explore menu that opens on Mars as that view is reached.
    auto namesMarsView = [](const std::string& r) {
        return r == "screen PlanetOrbit-mars|PlanetOrbit" || r == "screen PlanetSystem-mars|PlanetSystem" ||
               (r.rfind("screen UI-PlanetMenu-", 0) == 0 && r.find("-mars|") != std::string::npos);
    };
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
            return inTime();
        }
        if (flew) {
            // Arrived: on until the analytics' next naming pass names the
            // view (a busy machine draws few frames a second), at most 30 s.
            if (arrival < 0.0f) arrival = Plat::Time::time();
            longestFrame = std::max(longestFrame, Plat::Time::deltaTime());
            for (const auto& r : records)
                if (namesMarsView(r.first)) return false;
            return Plat::Time::time() < arrival + 30.0f;
        }
        if (frame == kClickFrame) {
            Plat::Vector2 at;
            if (!ScreenPoint(*view, *view->elementsAll.bodyIDDict.at("mars"), at)) {
                failure = "Mars is not in view";
                return false;
            }
            clicked = DoubleClickAt(window, at);
            clickedAt = std::chrono::steady_clock::now();
        }
        return frame <= kClickFrame || inTime();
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
        if (!named && namesMarsView(records[i].first)) {
            named = true;
            // Within one naming period of the arrival, give or take a frame.
            EXPECT_LE(records[i].second, arrival + 0.5f + longestFrame);
        }
    }
    std::string sent;
    for (const auto& r : records) sent += fmt::format("\n  {} at {:.2f}", r.first, r.second);
    EXPECT_TRUE(named) << "the analytics never named the view of Mars (arrival at " << arrival
                       << "); sent:" << sent;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneTest, DoubleClickThroughAPanelStartsNoFlightAndBesideItFlies)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // Still for three seconds, then a double click through the panel; two
    // and a half seconds later (no flight may have begun) the panel moves
    // beside Mars and the same double click follows.
    constexpr int kFirstClick = 180;
    constexpr int kSecondClick = kFirstClick + 150;
    constexpr int kLastFrame = kSecondClick + 600;
    bool loaded = false, clicked = false, flewThroughPanel = false, flew = false;
    std::string failure;
    ViewAddons::ViewInteractMove* move = nullptr;
    Plat::Canvas* canvas = nullptr;
    Plat::RectTransform* panel = nullptr;
    Plat::Vector2 mars;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load();
        ViewAddons::ViewAddonsList* list = loaded ? ViewAddons::ViewAddonsList::ForView(view) : nullptr;
        move = list ? dynamic_cast<ViewAddons::ViewInteractMove*>(list->interactMove.get()) : nullptr;
        Plat::SceneObject* canvasObject = scene.Find("Main/Canvas");
        canvas = canvasObject ? canvasObject->GetComponent<Plat::Canvas>() : nullptr;
        if (!canvas) return;
        // The test's own panel: a picture that is a ray-cast target, placed
        // from the bottom-left corner in screen pixels over the factor.
        Plat::SceneObject* p = Plat::SceneObject::Create("TestPanel", canvasObject);
        panel = p->AddComponent<Plat::RectTransform>();
        panel->anchorMin({0.0f, 0.0f});
        panel->anchorMax({0.0f, 0.0f});
        p->AddComponent<Plat::Image>()->color({0.04f, 0.06f, 0.13f, 0.72f});
        p->SetActive(false);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !move || !panel) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        const float f = canvas->scaleFactor();
        if (frame == kFirstClick) {
            if (!ScreenPoint(*view, *view->elementsAll.bodyIDDict.at("mars"), mars)) {
                failure = "Mars is not in view";
                return false;
            }
            panel->sizeDelta({160.0f / f, 160.0f / f});
            panel->anchoredPosition({mars.x / f, mars.y / f});
            panel->sceneObject().SetActive(true);
            clicked = DoubleClickAt(window, mars);
        }
        if (frame > kFirstClick && frame < kSecondClick && move->moving()) flewThroughPanel = true;
        if (frame == kSecondClick) {
            // Beside Mars: its left edge 100 pixels right of the planet.
            panel->anchoredPosition({(mars.x + 180.0f) / f, mars.y / f});
            clicked = clicked && DoubleClickAt(window, mars);
        }
        if (frame > kSecondClick && move->moving()) {
            flew = true;
            return false;
        }
        return frame < kLastFrame;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_NE(panel, nullptr) << "the main scene has no canvas";
    ASSERT_EQ(failure, "");
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(flewThroughPanel) << "the double click on the panel over Mars started a flight";
    EXPECT_TRUE(flew) << "the double click on Mars beside the panel started no flight";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
