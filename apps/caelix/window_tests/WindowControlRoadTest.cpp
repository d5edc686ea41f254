// The Control front end's whole road in the program's window on a real X
// display (ctest runs this under Xvfb), used with xdotool as a user would:
// the start-up scene "SceneSKV3Preloader" with its bar on screen, the held
// main scene let in, the intro playing over the scene, a click ending it,
// the heliocentric view with the clock on real time and the Sun on screen;
// then a tap on the Earth selects it and the selected-body panel names it,
// the panel's button opens the Earth's planet menu, its interior button the
// structure view (the Earth's layers on screen), the menu's back button
// returns to the menu and once more to the solar system, the search finds
// "Mars" typed into its field, the view chooser opens the night sky (its
// stars on screen), the left bar's button the options, and Escape steps
// back down to the exit question, whose Quit ends the program. Each step waits for what the screen
// shows (pixels read back), the state machine's screen and view or the log,
// with a generous limit; presses and releases go one per frame that has
// seen the last one.

#include "apps/caelix/ProgramComponents.h"
#include "apps/caelix/window_tests/WindowControlStart.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/intro/ControlPreloader.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

constexpr const char* kQuitLog = "ControlUI_PopupScreen: quitting at the user's request";

enum class Stage { Preloader, Intro, Click, Heliocentric, Road, Done };

const char* Name(Stage s)
{
    switch (s) {
        case Stage::Preloader: return "the start-up scene's bar";
        case Stage::Intro: return "the intro playing";
        case Stage::Click: return "the click ending the intro";
        case Stage::Heliocentric: return "the heliocentric view";
        case Stage::Road: return "the road's steps";
        case Stage::Done: return "done";
    }
    return "?";
}

// Pixels brighter than the black background in a box of the frame.
int LitPixels(const std::vector<std::uint8_t>& rgba, int w, int x0, int y0, int x1, int y1, int above = 90)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (rgba[i] + rgba[i + 1] + rgba[i + 2] > above) ++count;
        }
    return count;
}

// The Sun of the heliocentric view: warm yellow pixels.
int SunPixels(const std::vector<std::uint8_t>& rgba, int w, int h)
{
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
            if (r > 200 && g > 160 && b < 140) ++count;
        }
    return count;
}

// Warm, saturated pixels (the Earth's hot layers in its cut-away): red well
// above blue.
int WarmPixels(const std::vector<std::uint8_t>& rgba, int w, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
            if (r > 120 && r > b + 60 && r >= g) ++count;
        }
    return count;
}

// The exit question's solid panel: its surface colour (the panel colour 8 %
// lighter, opaque), give or take the blending of the frame.
int QuestionPanelPixels(const std::vector<std::uint8_t>& rgba, int w, int h)
{
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            if (std::abs(rgba[i] - 30) < 10 && std::abs(rgba[i + 1] - 35) < 10 && std::abs(rgba[i + 2] - 50) < 10)
                ++count;
        }
    return count;
}

std::string CurrentViewId()
{
    const ViewConstruct* v = ViewConstruct::Current.v().get();
    return v ? v->id : std::string();
}

Plat::SceneObject* Panel(ControlUI& ui, ControlUI::Panel p) { return ui.panels[static_cast<std::size_t>(p)].get(); }

template <class T>
T* PanelPart(ControlUI& ui, ControlUI::Panel p)
{
    Plat::SceneObject* o = Panel(ui, p);
    return o ? o->GetComponent<T>() : nullptr;
}

bool Shown(const Plat::SceneObject* o) { return o && o->activeInHierarchy(); }
bool Shown(const Plat::Component* c) { return c && c->sceneObject().activeInHierarchy(); }

std::string Text(const Plat::TextComponent* t) { return t ? t->text() : std::string(); }

SolarBody* Earth()
{
    Control* hub = Control::A;
    return hub && hub->solarSystem ? hub->solarSystem->Earth.get() : nullptr;
}

// One step of the road: when `ready` holds (for a few frames in a row, the
// layout settled), `act` sends the user's input (a click goes through
// `click`: the press, then once a frame has seen it the release); the step
// is done once `done` holds. `again`, when set, may send more input while
// waiting (for instance Escape once more after a screen went by).
struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<bool()> act;
    std::function<bool()> done;
    std::function<bool()> again;
};

TEST(WindowControlRoad, FromTheStartUpBarThroughTheScreensToTheExitQuestion)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    ASSERT_TRUE(PrepareControlProgram(host, true));

    // Each stage and each step may take this long on a loaded machine.
    constexpr double kStageSeconds = 120.0;
    Stage stage = Stage::Preloader;
    double stageStart = 0.0;
    bool loaded = false, sent = true, readFrame = false;
    int barPixels = 0, introPixels = 0, sunPixels = 0;
    // What the last drawn frame showed, for the road's steps.
    int interiorPixels = 0, skyPixels = 0, questionPixels = 0;
    float barTarget = 0.0f;
    std::string failure;
    SDL_Window* window = nullptr;
    auto next = [&](Stage s) {
        stage = s;
        stageStart = Plat::Time::realtimeSinceStartup();
    };

    // A click one press or release per frame that has seen the last one.
    enum class Press { Idle, Down, Up };
    Press press = Press::Idle;
    auto click = [&](Plat::Vector2 at) {
        press = Press::Down;
        return XdotoolAt(window, at, "mousedown 1");
    };
    auto clickOn = [&](const Plat::Component* c) {
        auto* rect = c ? c->GetComponent<Plat::RectTransform>() : nullptr;
        return rect && click(Centre(*rect));
    };
    auto clickObject = [&](const Plat::SceneObject* o) {
        auto* rect = o ? o->GetComponent<Plat::RectTransform>() : nullptr;
        return rect && click(Centre(*rect));
    };
    auto key = [&](const char* name) {
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return XdotoolAt(window, {w * 0.5f, h * 0.06f}, fmt::format("key {}", name), 0.05);
    };

    ControlSKV3* controller = nullptr;
    auto ui = [&]() -> ControlUI& { return *controller->ui; };
    auto screenIs = [&](UIScreen s) { return ui().Screen.v() == s; };

    // The Earth standing still on screen (the camera at rest).
    Plat::Vector2 earthBefore{-1.0f, -1.0f};
    int earthStill = 0;
    // Escapes sent on the way to the exit question, and the screen each left.
    int escapes = 0;
    UIScreen escapedFrom = UIScreen::None;

    std::vector<Step> steps;
    steps.push_back({"the Earth at rest and tapped",
                     [&] {
                         SolarBody* earth = Earth();
                         if (!earth || !screenIs(UIScreen::Heliocentric)) return false;
                         const Plat::Vector2 p = earth->screenPosition;
                         earthStill = std::abs(p.x - earthBefore.x) < 0.5f && std::abs(p.y - earthBefore.y) < 0.5f
                                          ? earthStill + 1
                                          : 0;
                         earthBefore = p;
                         const float w = static_cast<float>(Plat::Screen::width());
                         const float h = static_cast<float>(Plat::Screen::height());
                         return earthStill >= 30 && p.x > 0.0f && p.x < w && p.y > 0.0f && p.y < h;
                     },
                     [&] { return click(Earth()->screenPosition); },
                     [&] {
                         SelControl* sel = Control::A ? Control::A->sel.get() : nullptr;
                         return sel && sel->selBody.v().get() == Earth();
                     },
                     {}});
    steps.push_back({"the selected-body panel naming the Earth",
                     [&] {
                         auto* panel = PanelPart<ControlUI_SelBodyPanel>(ui(), ControlUI::Panel::SelBodyPanel);
                         return panel && Shown(panel) && Shown(panel->button.get()) &&
                                Text(panel->T_Topic.get()) == "Earth";
                     },
                     [&] {
                         auto* panel = PanelPart<ControlUI_SelBodyPanel>(ui(), ControlUI::Panel::SelBodyPanel);
                         return clickOn(panel->button.get());
                     },
                     [&] {
                         auto* menu = PanelPart<ControlUI_PlanetViewMenu>(ui(), ControlUI::Panel::PlanetMenu);
                         return screenIs(UIScreen::PlanetMenu) && menu && Shown(menu) &&
                                Text(menu->T_BodyTopic.get()) == "Earth";
                     },
                     {}});
    steps.push_back({"the planet menu's interior button",
                     [&] {
                         auto* menu = PanelPart<ControlUI_PlanetViewMenu>(ui(), ControlUI::Panel::PlanetMenu);
                         return menu && Shown(menu->ButtonViewStructure.get());
                     },
                     [&] {
                         auto* menu = PanelPart<ControlUI_PlanetViewMenu>(ui(), ControlUI::Panel::PlanetMenu);
                         return clickOn(menu->ButtonViewStructure.get());
                     },
                     [&] {
                         return screenIs(UIScreen::PlanetMenuStructure) && CurrentViewId() == "planetStructure" &&
                                interiorPixels > 200;
                     },
                     {}});
    steps.push_back({"back from the interior to the planet menu",
                     [&] {
                         auto* menu = PanelPart<ControlUI_PlanetViewMenu>(ui(), ControlUI::Panel::PlanetMenu);
                         return menu && Shown(menu->ButtonBack.get());
                     },
                     [&] {
                         auto* menu = PanelPart<ControlUI_PlanetViewMenu>(ui(), ControlUI::Panel::PlanetMenu);
                         return clickOn(menu->ButtonBack.get());
                     },
                     [&] { return screenIs(UIScreen::PlanetMenu) && CurrentViewId() == "planetSystem"; },
                     {}});
    steps.push_back({"back from the planet menu to the solar system",
                     [&] {
                         auto* menu = PanelPart<ControlUI_PlanetViewMenu>(ui(), ControlUI::Panel::PlanetMenu);
                         return menu && Shown(menu->ButtonBack.get());
                     },
                     [&] {
                         auto* menu = PanelPart<ControlUI_PlanetViewMenu>(ui(), ControlUI::Panel::PlanetMenu);
                         return clickOn(menu->ButtonBack.get());
                     },
                     [&] { return screenIs(UIScreen::Heliocentric) && CurrentViewId() == "heliocentric"; },
                     {}});
    auto search = [&]() -> ControlUI_SearchManual* {
        auto* screen = PanelPart<ControlUI_ScreenSearch>(ui(), ControlUI::Panel::Search);
        return screen ? screen->searchManual.get() : nullptr;
    };
    steps.push_back({"the left bar's search button",
                     [&] { return ui().CoreLeftPanel && Shown(ui().CoreLeftPanel->ButtonFind.get()); },
                     [&] { return clickObject(ui().CoreLeftPanel->ButtonFind.get()); },
                     [&] { return screenIs(UIScreen::Search) && Shown(Panel(ui(), ControlUI::Panel::Search)); },
                     {}});
    steps.push_back({"the search field focused",
                     [&] { return search() && Shown(search()->inputField.get()); },
                     [&] { return clickOn(search()->inputField.get()); },
                     [&] { return search()->inputField->isFocused(); },
                     {}});
    steps.push_back({"\"Mars\" typed and listed first",
                     [&] { return search()->inputField->isFocused(); },
                     [&] { return Xdotool("type --delay 80 Mars"); },
                     [&] {
                         ControlUI_SearchManual* m = search();
                         return !m->cells.empty() && m->cells[0] && m->cells[0]->sceneObject().name == "Cell_Mars";
                     },
                     {}});
    steps.push_back({"Mars picked from the list",
                     [&] {
                         ControlUI_SearchManual* m = search();
                         return !m->cells.empty() && m->cells[0] && Shown(m->cells[0].get());
                     },
                     [&] { return clickOn(search()->cells[0].get()); },
                     [&] {
                         return logs.Contains(Plat::LogLevel::Info, "search: find body [Mars]") &&
                                !screenIs(UIScreen::Search);
                     },
                     {}});
    steps.push_back({"the left bar's view button",
                     [&] {
                         return screenIs(UIScreen::Heliocentric) && ui().CoreLeftPanel &&
                                Shown(ui().CoreLeftPanel->ButtonView.get());
                     },
                     [&] { return clickObject(ui().CoreLeftPanel->ButtonView.get()); },
                     [&] { return screenIs(UIScreen::ViewSelectBase); },
                     {}});
    auto chooser = [&] { return PanelPart<ControlUI_ScreenViewSelect>(ui(), ControlUI::Panel::ViewSelect); };
    steps.push_back({"the view chooser's night sky",
                     [&] {
                         ControlUI_ScreenViewSelect* c = chooser();
                         return c && c->contentBase && Shown(c->contentBase->buttonNightsky.get());
                     },
                     [&] { return clickOn(chooser()->contentBase->buttonNightsky.get()); },
                     [&] { return screenIs(UIScreen::Nightsky) && CurrentViewId() == "nightsky" && skyPixels > 50; },
                     {}});
    steps.push_back({"the left bar's options button",
                     [&] { return ui().CoreLeftPanel && Shown(ui().CoreLeftPanel->ButtonOptions.get()); },
                     [&] { return clickObject(ui().CoreLeftPanel->ButtonOptions.get()); },
                     [&] { return screenIs(UIScreen::OptionsView) && Shown(Panel(ui(), ControlUI::Panel::Options)); },
                     {}});
    // Escape steps back one screen at a time (the options, then the night
    // sky) until the root asks whether to quit.
    steps.push_back({"Escape down to the exit question", [&] { return screenIs(UIScreen::OptionsView); },
                     [&] {
                         escapedFrom = ui().Screen.v();
                         ++escapes;
                         return key("Escape");
                     },
                     [&] {
                         ControlUI_PopupScreen* popup = PanelPart<ControlUI_PopupScreen>(ui(), ControlUI::Panel::Popup);
                         ControlUI_Popup_CntExitApp* question = popup ? popup->cntExitApp.get() : nullptr;
                         return screenIs(UIScreen::Popup) &&
                                logs.Contains(Plat::LogLevel::Info, ControlMainLink::QuestionLog) && question &&
                                Shown(question) && questionPixels > 2000;
                     },
                     [&] {
                         if (screenIs(escapedFrom) || screenIs(UIScreen::Popup) || escapes >= 6) return true;
                         escapedFrom = ui().Screen.v();
                         ++escapes;
                         return key("Escape");
                     }});

    // The question's Quit button ends the program's loop.
    steps.push_back({"the exit question's Quit",
                     [&] {
                         ControlUI_PopupScreen* popup = PanelPart<ControlUI_PopupScreen>(ui(), ControlUI::Panel::Popup);
                         ControlUI_Popup_CntExitApp* question = popup ? popup->cntExitApp.get() : nullptr;
                         return question && Shown(question->buttonYes.get());
                     },
                     [&] {
                         ControlUI_PopupScreen* popup = PanelPart<ControlUI_PopupScreen>(ui(), ControlUI::Panel::Popup);
                         return clickOn(popup->cntExitApp->buttonYes.get());
                     },
                     [&] { return logs.Contains(Plat::LogLevel::Info, kQuitLog); },
                     {}});

    std::size_t step = 0;
    enum class Phase { Waiting, Acting, Checking };
    Phase phase = Phase::Waiting;
    int readyFrames = 0;
    std::vector<std::string> passed;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.drawOnChange = true;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Plat::SceneManager::LoadScene(ControlStartSceneName); };
    o.onFrame = [&](Plat::Scene& s, int) {
        if (!loaded) return false;
        window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        if (Plat::Time::realtimeSinceStartup() - stageStart > kStageSeconds) {
            failure = stage == Stage::Road && step < steps.size()
                          ? fmt::format("gave up waiting for {} (phase {}, screen {}, view [{}])", steps[step].name,
                                        static_cast<int>(phase), static_cast<int>(ui().Screen.v()), CurrentViewId())
                          : fmt::format("gave up waiting for {}", Name(stage));
            return false;
        }
        readFrame = true;
        controller = ControlSKV3::A;
        ControlSKV3Intro* intro = s.FindObjectOfType<ControlSKV3Intro>(true);
        switch (stage) {
            case Stage::Preloader:
                if (const ControlPreloader* p = s.FindObjectOfType<ControlPreloader>()) barTarget = p->barTarget();
                if (controller && intro) next(Stage::Intro);
                break;
            case Stage::Intro:
                if (intro && intro->status == ControlSKV3Intro::Status::Running && introPixels > 0 &&
                    intro->topicKey >= 0)
                    next(Stage::Click);
                break;
            case Stage::Click: {
                int w = 1, h = 1;
                SDL_GL_GetDrawableSize(window, &w, &h);
                sent = sent && XdotoolAt(window, {w * 0.5f, h * 0.5f}, "click 1");
                next(Stage::Heliocentric);
                break;
            }
            case Stage::Heliocentric: {
                Control* hub = Control::A;
                const bool onHelio = controller && controller->ui &&
                                     controller->ui->Screen.v() == UIScreen::Heliocentric &&
                                     ViewConstruct::Current.v().get() == controller->view_heliocentric.get();
                const bool realTime = hub && hub->date && hub->date->playType == DateControl::PlayType::Actual;
                if (intro && intro->status == ControlSKV3Intro::Status::None && onHelio && realTime &&
                    sunPixels > 20) {
                    passed.push_back(Name(stage));
                    next(Stage::Road);
                }
                break;
            }
            case Stage::Road: {
                if (!controller || !controller->ui) return true;
                if (press == Press::Down) {
                    if (Plat::Input::GetMouseButton(0)) {
                        sent = sent && Xdotool("mouseup 1");
                        press = Press::Up;
                    }
                    return true;
                }
                if (press == Press::Up) {
                    if (!Plat::Input::GetMouseButton(0)) press = Press::Idle;
                    return true;
                }
                if (step >= steps.size()) {
                    next(Stage::Done);
                    return false;
                }
                Step& st = steps[step];
                switch (phase) {
                    case Phase::Waiting:
                        readyFrames = st.ready() ? readyFrames + 1 : 0;
                        if (readyFrames >= 3) phase = Phase::Acting;
                        break;
                    case Phase::Acting:
                        sent = sent && st.act();
                        phase = Phase::Checking;
                        break;
                    case Phase::Checking:
                        if (st.done()) {
                            passed.push_back(st.name);
                            ++step;
                            phase = Phase::Waiting;
                            readyFrames = 0;
                            next(Stage::Road);
                        } else if (st.again) {
                            sent = sent && st.again();
                        }
                        break;
                }
                break;
            }
            case Stage::Done: return false;
        }
        return true;
    };
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        if (!readFrame) return;
        readFrame = false;
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        std::vector<std::uint8_t> rgba;
        const int w = Plat::Screen::width(), h = Plat::Screen::height();
        if (!device || !device->ReadPixels(0, 0, w, h, rgba)) return;
        if (stage == Stage::Preloader) {
            // The bar lies in the lower part of the start-up scene, which is
            // black elsewhere.
            barPixels = std::max(barPixels, LitPixels(rgba, w, 0, 0, w, h / 3));
        } else if (stage == Stage::Intro) {
            introPixels = std::max(introPixels, LitPixels(rgba, w, 0, 0, w, h));
        } else if (stage == Stage::Heliocentric) {
            sunPixels = SunPixels(rgba, w, h);
        } else if (stage == Stage::Road) {
            // The interior stands in the part of the screen the planet menu
            // leaves free; the night sky's stars are small bright points
            // over the whole frame (the top half, clear of the bottom bar).
            interiorPixels = WarmPixels(rgba, w, w / 2, 0, w, h);
            skyPixels = LitPixels(rgba, w, 0, h / 2, w, h, 120);
            // The question's panel covers the middle of the screen.
            questionPixels = QuestionPanelPixels(rgba, w, h);
        }
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_TRUE(sent);
    EXPECT_EQ(failure, "") << "passed: " << fmt::format("{}", fmt::join(passed, "; ")) << "\n" << logs.Dump();
    // The Quit button ends the loop, maybe before a frame checked it.
    const bool quit = logs.Contains(Plat::LogLevel::Info, kQuitLog);
    EXPECT_TRUE(stage == Stage::Done || (step + 1 == steps.size() && quit))
        << "stopped at " << (step < steps.size() ? steps[step].name : std::string(Name(stage)));
    EXPECT_TRUE(quit) << "the exit question's Quit did not quit";
    EXPECT_GT(barPixels, 0) << "the start-up scene's bar was not on screen";
    EXPECT_GT(barTarget, 0.0f);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, "ControlPreloader: scene [SceneSKV3] ready"));
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, "ControlSKV3Intro: finished"));
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info, ControlMainLink::QuestionLog));
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
