// The observer's place on the Control front end in the program's window on
// a real X display (ctest runs this under Xvfb), set by xdotool as a user's
// mouse would: in the night sky (the clock stopped, so the sky stands
// still) the settings opener opens the options, the Location tab shows the
// world map, the arrows and the cities; a press on the map sets the place
// under the pointer, a click on a city sets that city's coordinates
// exactly, and once the options are closed the sky is drawn for the new
// place (its stars and lines have moved). Each stage waits for what it
// should bring, up to a generous limit on the test's own clock. With
// CAELIX_SCREEN_PNGS naming a folder, the location page and the sky before
// and after are written there to be looked at.

#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/ViewConstruct.h"
#include "control/widgets/place/GeoWidgets.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

Plat::SceneObject* FindBelow(Plat::SceneObject* root, std::string_view name)
{
    if (!root) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        Plat::SceneObject* child = root->GetChild(i);
        if (!child) continue;
        if (child->name == name) return child;
        if (Plat::SceneObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

bool ClickOn(SDL_Window* window, const Plat::SceneObject* object)
{
    auto* rect = object ? object->GetComponent<Plat::RectTransform>() : nullptr;
    return rect && XdotoolAt(window, Centre(*rect), "click 1");
}

// Pixels of the middle band of two frames (clear of the bars and captions
// at the top and bottom) whose colours differ clearly.
int ChangedPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int h)
{
    if (a.size() != b.size() || a.size() < std::size_t(w) * std::size_t(h) * 4) return -1;
    int changed = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
            const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
            if (d > 60) ++changed;
        }
    return changed;
}

TEST(WindowControlPlace, PickingACityInTheOptionsTurnsTheNightSky)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");
    Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    ControlSKV3Intro::AutoStart() = false;

    enum class Stage { Settle, OptionsOpen, LocationOpen, MapPressed, CityClicked, Closed, Done };
    Stage stage = Stage::Settle;
    constexpr auto kLimit = std::chrono::seconds(90);
    // Pixels of the band that may differ between two pictures of the still
    // sky (a star's twinkle, a label's last fade step).
    constexpr int kStillPixels = 400;
    // The band's pixels that differ once the sky has turned to the city
    // (about a tenth of the band when the stars and lines move).
    constexpr int kTurnedPixels = 5000;
    auto stageAt = std::chrono::steady_clock::now();
    int stageFrame = 0;
    ControlSKV3* controller = nullptr;
    std::string failure;
    bool sent = true;
    bool readFrame = false;
    std::vector<std::uint8_t> frame, before;
    int baseline = -1, changed = -1;
    UIGeoCityButton::CityInfo city;
    Plat::Vector2 mapPlace{};  // latitude, longitude under the map press
    float mapLat = 0.0f, mapLon = 0.0f;
    std::vector<std::uint8_t> pagePicture, afterPicture;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) { controller = BuildControlMain(s, "nightsky"); };
    o.onFrame = [&](Plat::Scene&, int frameNumber) {
        if (!controller || !controller->ui) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        ControlUI& ui = *controller->ui;
        Control* hub = Control::A;
        GeoControl* geo = hub ? hub->geo.get() : nullptr;
        DateControl* clock = hub ? hub->date.get() : nullptr;
        if (!geo || !clock) {
            failure = "the hub has no place or clock";
            return false;
        }
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stuck at stage {} on screen {}, place {} {}, changed pixels {} (baseline {})",
                                  int(stage), int(ui.Screen.v()), geo->lat, geo->lon, changed, baseline);
            return false;
        }
        auto next = [&](Stage st) {
            stage = st;
            stageAt = std::chrono::steady_clock::now();
            stageFrame = frameNumber;
        };
        const int framesIn = frameNumber - stageFrame;
        Plat::SceneObject* options = ui.panels[std::size_t(ControlUI::Panel::Options)].get();
        const int w = Plat::Screen::width(), h = Plat::Screen::height();
        switch (stage) {
        case Stage::Settle: {
            const ViewConstruct* v = ViewConstruct::Current.v().get();
            if (controller->status != ControlSKV3::Status::Running || ui.Screen.v() != UIScreen::Nightsky || !v ||
                v->id != "nightsky")
                return true;
            if (clock->playType != DateControl::PlayType::Pause) clock->Pause();
            // The sky and its labels come in and the camera's first move
            // ends: two pictures in a row that (almost) agree are the still
            // sky to compare with.
            if (framesIn < 10) return true;
            if (frame.empty()) {
                readFrame = true;
                return true;
            }
            if (!before.empty()) baseline = ChangedPixels(before, frame, w, h);
            before = std::move(frame);
            frame.clear();
            stageFrame = frameNumber;
            if (baseline < 0 || baseline > kStillPixels) return true;
            if (!ui.CoreLeftPanel || !ui.CoreLeftPanel->ButtonOptions) {
                failure = "the left bar has no settings opener";
                return false;
            }
            sent = sent && ClickOn(window, ui.CoreLeftPanel->ButtonOptions.get());
            next(Stage::OptionsOpen);
            return true;
        }
        case Stage::OptionsOpen:
            if (ui.Screen.v() != UIScreen::OptionsView || framesIn < 10) return true;
            sent = sent && ClickOn(window, FindBelow(options, "ButtonLocation"));
            next(Stage::LocationOpen);
            return true;
        case Stage::LocationOpen: {
            if (ui.Screen.v() != UIScreen::OptionsLocation || framesIn < 10) return true;
            Plat::SceneObject* page = FindBelow(options, "ContentLocation");
            auto* map = page ? page->GetComponentInChildren<UIGeoWorldMap>() : nullptr;
            auto* list = page ? page->GetComponentInChildren<UIGeoCityButtonList>() : nullptr;
            if (!map || !list || list->buttons.size() != 29) {
                failure = "the location page lacks its map or its 29 cities";
                return false;
            }
            if (frame.empty()) {
                readFrame = true;
                return true;
            }
            pagePicture = frame;
            frame.clear();
            // Three quarters across and up the map: 45 north, 90 east.
            std::array<Plat::Vector3, 4> c;
            map->GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
            const Plat::Vector2 at{c[0].x + (c[2].x - c[0].x) * 0.75f, c[0].y + (c[2].y - c[0].y) * 0.75f};
            mapPlace = {45.0f, 90.0f};
            sent = sent && XdotoolAt(window, at, "click 1");
            next(Stage::MapPressed);
            return true;
        }
        case Stage::MapPressed: {
            if (std::fabs(geo->lat - mapPlace.x) > 2.0f || std::fabs(geo->lon - mapPlace.y) > 2.0f) return true;
            mapLat = geo->lat;
            mapLon = geo->lon;
            Plat::SceneObject* page = FindBelow(options, "ContentLocation");
            auto* list = page ? page->GetComponentInChildren<UIGeoCityButtonList>() : nullptr;
            // A city of the page's first rows (shown without scrolling) in
            // the other hemisphere.
            UIGeoCityButton* pick = nullptr;
            for (const auto& b : list->buttons)
                if (b && b->city.name == "Rio de Janeiro") pick = b.get();
            if (!pick) {
                failure = "no Rio de Janeiro among the cities";
                return false;
            }
            city = pick->city;
            sent = sent && ClickOn(window, &pick->sceneObject());
            next(Stage::CityClicked);
            return true;
        }
        case Stage::CityClicked:
            if (geo->lat != city.lat || geo->lon != city.lon) return true;
            sent = sent && ClickOn(window, FindBelow(options, "ButtonClose"));
            next(Stage::Closed);
            return true;
        case Stage::Closed:
            if (ui.Screen.v() != UIScreen::Nightsky) return true;
            if (frame.empty()) {
                readFrame = true;
                return true;
            }
            changed = ChangedPixels(before, frame, w, h);
            afterPicture = frame;
            frame.clear();
            if (changed > kTurnedPixels) {
                next(Stage::Done);
                return false;
            }
            return true;
        case Stage::Done: return false;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        if (!readFrame) return;
        readFrame = false;
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        if (!device || !device->ReadPixels(0, 0, Plat::Screen::width(), Plat::Screen::height(), frame)) frame.clear();
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(controller) << logs.Dump();
    if (const char* folder = std::getenv("CAELIX_SCREEN_PNGS"); folder && *folder) {
        const int w = o.width, h = o.height;
        auto write = [&](const char* name, const std::vector<std::uint8_t>& rgba) {
            if (rgba.size() >= std::size_t(w) * std::size_t(h) * 4)
                Plat::ImageFile::WritePng(std::string(folder) + "/" + name, w, h, rgba);
        };
        write("control_place_page.png", pagePicture);
        write("control_place_sky_before.png", before);
        write("control_place_sky_after.png", afterPicture);
    }
    EXPECT_TRUE(sent) << "xdotool failed";
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_EQ(stage, Stage::Done);
    EXPECT_NEAR(mapLat, 45.0f, 2.0f);
    EXPECT_NEAR(mapLon, 90.0f, 2.0f);
    // The city's own floats, exactly.
    EXPECT_EQ(city.name, "Rio de Janeiro");
    EXPECT_FLOAT_EQ(city.lat, -22.9f);
    EXPECT_FLOAT_EQ(city.lon, -43.233334f);
    EXPECT_GT(changed, kTurnedPixels);
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
