// The Control front end's options screen in the program's window on a real X
// display (ctest runs this under Xvfb), clicked by xdotool as a mouse would:
// from the night sky the options opener shows the night-sky page; its
// constellation-lines Off and On buttons hide and show the figures (the
// switch and the star field's own figures); the System tab, the language
// button and German in the language list switch the language, and the View
// tab then reads the German word. Each stage waits for what it expects,
// with a generous limit.

#include "apps/caelix/ProgramComponents.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/frontend/options/OptionsUI.h"
#include "control/frontend/options/Screens.h"
#include "control/render/ControlMainScene.h"
#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/SCStars.h"
#include "control/scene/Control.h"
#include "control/viewoptions/OptionsScene.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

// Sends one left click to the middle of the object's rectangle through xdotool. A null object, or
// one without a RectTransform, gives false instead of a click, so callers can pass the result of a
// Find straight in.
bool ClickOn(SDL_Window* window, Plat::SceneObject* object)
{
    auto* rect = object ? object->GetComponent<Plat::RectTransform>() : nullptr;
    return rect && XdotoolAt(window, Centre(*rect), "click 1");
}

// Reads the text component found on the object or beneath it. A null object or a missing text
// gives an empty string, which never equals an expected word, so a caller waiting for one goes on
// waiting.
std::string TextOf(Plat::SceneObject* object)
{
    auto* t = object ? object->GetComponentInChildren<Plat::TextComponent>(true) : nullptr;
    return t ? t->text() : std::string();
}

TEST(WindowControlOptions, TheConstellationSwitchAndTheGermanLanguageUnderTheMouse)
{
    CAELIX_WINDOW_TEST_START();

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    Plat::Application::Reset();
    Plat::Localization::Instance().Clear();
    ASSERT_TRUE(LoadProgramTerms(CAELIX_SOURCE_DIR "/content"));
    // Starting from English means the German stage's wait can only end through a change made
    // during the run.
    Plat::Localization::Instance().CurrentLanguage("English");
    // The links the option screens' build joins to the scene, none kept
    // from before.
    OptionsSceneLinks::A() = OptionsSceneLinks{};
    // Whether the star field draws its constellation figures (none without
    // a star field).
    auto figures = []() -> std::optional<bool> {
        SCStars* stars = Control::A ? Control::A->stars.get() : nullptr;
        const ConstellationLines* lines = stars ? stars->constLines.get() : nullptr;
        // An empty optional is unequal to both true and false, so without a star field "figures()
        // != false" and "figures() != true" both hold and the two lines stages keep waiting.
        return lines ? std::optional<bool>(lines->active) : std::nullopt;
    };

    // Each stage is named for what the previous action should have brought about: its case waits
    // for that, then sends the next click. LinesOff, for example, is entered as soon as the Off
    // button is clicked and ends once the figures are gone.
    enum class Stage { Settle, Opened, LinesOff, LinesOn, System, Languages, German, Done };
    Stage stage = Stage::Settle;
    int stageFrame = 30;
    auto stageAt = std::chrono::steady_clock::now();
    // The limit applies to each stage, as next() restarts the clock. The first stage's time also
    // includes starting the host and building the scene.
    constexpr auto kLimit = std::chrono::seconds(60);
    ControlSKV3* controller = nullptr;
    ControlOptionScreens screens;
    std::string failure;
    // Stays false after the first failed click, and the short-circuit in "sent && ClickOn" then
    // sends no further ones.
    bool sent = true;
    bool hiddenSeen = false, shownSeen = false;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        // If the main scene can't be built, controller stays null, the first frame ends the run
        // and the assertion after it reports the failure.
        if (!BuildControlMainScene(s)) return;
        controller = BuildControlShell(s);
        screens = BuildControlOptionScreens(s, *controller);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        // Returning false ends the run; true asks for another frame.
        if (!controller || !controller->ui || !screens.options) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        ControlUI& ui = *controller->ui;
        ControlUI_ScreenOptions& options = *screens.options;
        if (std::chrono::steady_clock::now() - stageAt > kLimit) {
            failure = fmt::format("stuck at stage {} on screen {}", int(stage), int(ui.Screen.v()));
            return false;
        }
        // Leaves 30 frames before the first action and 10 after each later one: a click sent at
        // frame 200 is followed up from frame 210. The time limit above is checked even during
        // these frames.
        if (frame < stageFrame) return true;
        auto next = [&](Stage s) {
            stage = s;
            stageFrame = frame + 10;
            stageAt = std::chrono::steady_clock::now();
        };
        Plat::SceneObject* row = options.ContentNightsky ? options.ContentNightsky->Find("Row_show_constellation_lines")
                                                         : nullptr;
        switch (stage) {
        case Stage::Settle:
            // The view change is asked for only while the heliocentric screen is up; the opener is
            // clicked once the night sky is the current screen.
            if (ui.Screen.v() == UIScreen::Heliocentric) ui.SetViewNightsky();
            if (ui.Screen.v() != UIScreen::Nightsky) return true;
            sent = sent && ClickOn(window, &screens.openOptions->sceneObject());
            next(Stage::Opened);
            return true;
        case Stage::Opened:
            // The screen value alone doesn't tell which page is showing, so the page is compared
            // too.
            if (ui.Screen.v() != UIScreen::OptionsView || options.page() != options.ContentNightsky.get()) return true;
            if (!row) {
                failure = "the night-sky page has no constellation-lines row";
                return false;
            }
            sent = sent && ClickOn(window, row->Find("Toggles/ButtonOff"));
            next(Stage::LinesOff);
            return true;
        case Stage::LinesOff:
            // Both the option's value and the drawn figures must be off, so a switch that moves
            // without reaching the star field doesn't pass.
            if (screens.sets->nightsky->show_constellation_lines.v() || figures() != false) return true;
            hiddenSeen = true;
            sent = sent && ClickOn(window, row->Find("Toggles/ButtonOn"));
            next(Stage::LinesOn);
            return true;
        case Stage::LinesOn:
            // Off has been seen by now, so finding the figures on again proves that the second
            // click worked as well.
            if (!screens.sets->nightsky->show_constellation_lines.v() || figures() != true) return true;
            shownSeen = true;
            sent = sent && ClickOn(window, &options.ButtonSystem->sceneObject());
            next(Stage::System);
            return true;
        case Stage::System:
            if (ui.Screen.v() != UIScreen::OptionsSystem) return true;
            sent = sent && ClickOn(window, &options.ContentSystem->ButtonLanguage->sceneObject());
            next(Stage::Languages);
            return true;
        case Stage::Languages: {
            if (ui.Screen.v() != UIScreen::OptionsLanguage) return true;
            auto* list = options.ContentLanguage->GetComponent<Options_System_Language>();
            // A page without the list component and a list without the button both end in the same
            // failure below.
            Plat::SceneObject* german = list ? options.ContentLanguage->Find("Button_German") : nullptr;
            if (!german) {
                failure = "the language list has no German button";
                return false;
            }
            sent = sent && ClickOn(window, german);
            next(Stage::German);
            return true;
        }
        case Stage::German:
            if (Plat::Localization::Instance().CurrentLanguage() != "German") return true;
            ui.LoadLastScreenAndView();  // back to the system page, whose tabs read German
            next(Stage::Done);
            return true;
        case Stage::Done:
            if (ui.Screen.v() != UIScreen::OptionsSystem) return true;
            // Keeps the run going until the tab reads the German word. The stage is already Done
            // here, so if the word never comes, it is the failure text set by the time limit that
            // fails the test.
            return TextOf(&options.ButtonView->sceneObject()) != "Ansicht";
        }
        return false;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    // Only tested for null, as onStop has already destroyed the scene's objects.
    ASSERT_TRUE(controller) << logs.Dump();
    EXPECT_TRUE(sent);
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(hiddenSeen);
    EXPECT_TRUE(shownSeen);
    EXPECT_EQ(stage, Stage::Done);
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "German");
    // The links and the localization outlive this test's scene, so they are reset to keep German
    // and the old links from reaching a later test in the same process.
    OptionsSceneLinks::A() = OptionsSceneLinks{};
    Plat::Localization::Instance().Clear();
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
