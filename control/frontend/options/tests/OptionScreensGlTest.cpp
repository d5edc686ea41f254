// The Control main scene rendered offscreen with the option screens: the
// options screen and the main menu, opened from their openers, draw their
// panel in the middle of the picture over the scene. CAELIX_GL_FRAMES
// names a folder that keeps the frames for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/frontend/options/OptionsUI.h"
#include "control/frontend/options/Screens.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/ControlComponents.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;

// Runs the Control shell in an offscreen host and walks it from screen to screen with a small
// state machine. onStart builds the scene, the shell and the option screens, onFramePixels stores
// the latest picture, and onFrame checks both the shell's state and that picture before it
// triggers the next move. A step whose condition does not hold yet returns true and is tried again
// on a later frame. A screen that never appears therefore leaves its flag false, and the flags are
// judged only after the run has ended.
class OptionScreensGl : public Plat::Testing::OffscreenGlTest {};

// The panel surface (#0B1020 at 72% over the dark scene) is brighter in
// blue than the scene's background: most of a column of points left of the
// picture's centre shows it (a body may lie under one of them).
bool PanelAt(const Plat::ImageData& image)
{
    int panel = 0;
    for (float y : {90.0f, 150.0f, 210.0f, 270.0f}) {
        // The points are fixed for the 640 by 360 picture set up below: x 230 lies 90 pixels left
        // of the centre at 320. Another picture size needs other points.
        const Plat::Testing::Rgba c = PixelAt(image, {230.0f, y, 0.0f});
        // Blended on byte values over black, the surface's blue 32 gives about 23 and its red 11
        // about 8, so a limit of 14 leaves room on both sides. Blue above red keeps out grey and
        // warm pixels.
        if (c.b >= 14 && c.b > c.r) ++panel;
    }
    return panel >= 3;
}

TEST_F(OptionScreensGl, TheOptionsScreenAndTheMainMenuDrawTheirPanels)
{
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    Plat::ImageData image;
    ControlSKV3* controller = nullptr;
    ControlOptionScreens screens;
    enum class Step { Start, Options, System, Location, Zones, Menu, Popup, Done } step = Step::Start;
    bool optionsSeen = false, systemSeen = false, locationSeen = false, zonesSeen = false, menuSeen = false,
         popupSeen = false,
         cornerClear = false;

    Plat::HostOptions o;
    o.width = 640;
    o.height = 360;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 2000;
    const char* keep = std::getenv("CAELIX_GL_FRAMES");
    o.outputFolder = keep ? std::string(keep) : (host.dataFolder() / "frames").string();
    o.frameEvery = keep ? 1 : 20;
    o.scene = &host.scene();
    Plat::Scene* scene = nullptr;
    o.onStart = [&](Plat::Scene& s) {
        scene = &s;
        BuildControlMainScene(s);
        controller = BuildControlShell(s);
        screens = BuildControlOptionScreens(s, *controller);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    o.onFrame = [&](Plat::Scene&, int) {
        // Nothing can be judged before the shell is built and a first picture has arrived; a width
        // of 0 marks the image as still empty.
        if (!controller || image.width == 0) return true;
        ControlUI& ui = *controller->ui;
        switch (step) {
        case Step::Start:
            if (ui.Screen.v() != UIScreen::Heliocentric || !screens.openOptions) return true;
            // Taken before the first click: it shows that the bare scene does not pass the panel
            // test by itself, without which the later checks would prove little.
            cornerClear = !PanelAt(image);
            screens.openOptions->ClickTrigger();
            step = Step::Options;
            return true;
        case Step::Options:
            if (!screens.options->sceneObject().activeInHierarchy() || !PanelAt(image)) return true;
            optionsSeen = true;
            screens.options->ButtonSystem->ClickTrigger();
            step = Step::System;
            return true;
        case Step::System:
            // The panel looks alike on all pages, so the page pointer tells which tab is open and
            // the picture only shows that the panel is drawn.
            if (screens.options->page() != &screens.options->ContentSystem->sceneObject() || !PanelAt(image))
                return true;
            systemSeen = true;
            screens.options->ButtonLocation->ClickTrigger();
            step = Step::Location;
            return true;
        case Step::Location:
            if (screens.options->page() != screens.options->ContentLocation.get() || !PanelAt(image)) return true;
            locationSeen = true;
            ui.SetScreenAndView(UIScreen::OptionsGMT);
            step = Step::Zones;
            return true;
        case Step::Zones:
            if (screens.options->page() != screens.options->ContentGMT.get() || !PanelAt(image)) return true;
            zonesSeen = true;
            // Back step by step out of the options.
            for (int i = 0; i < 6 && screens.options->sceneObject().activeSelf(); ++i) {
                screens.options->OnCloseAction();
                // Compares enum numbers: the option screens must stay one unbroken run from
                // OptionsView to OptionsGMT, or this loop stops too early or too late.
                if (int(ui.Screen.v()) < int(UIScreen::OptionsView) || int(ui.Screen.v()) > int(UIScreen::OptionsGMT))
                    break;
            }
            screens.openMenu->ClickTrigger();
            step = Step::Menu;
            return true;
        case Step::Menu:
            if (!screens.menu->sceneObject().activeInHierarchy() || !PanelAt(image)) return true;
            menuSeen = true;
            // The loading notice over everything: the whole picture goes black
            // around the popup's panel.
            if (ControlUI_PopupScreen* popup = scene->FindObjectOfType<ControlUI_PopupScreen>(true))
                popup->ShowPreset(ControlUI_PopupScreen::Preset::LoadingWithCancel);
            step = Step::Popup;
            return true;
        case Step::Popup: {
            const Plat::Testing::Rgba corner = PixelAt(image, {20.0f, 20.0f, 0.0f});
            const Plat::Testing::Rgba middle = PixelAt(image, {320.0f, 180.0f, 0.0f});
            // The three channels together may reach 3, so a corner of (1, 1, 1) still counts as
            // black, while the middle must show the blue of the popup's panel.
            if (ui.Screen.v() != UIScreen::Popup || corner.r + corner.g + corner.b > 3 || middle.b < 14) return true;
            popupSeen = true;
            step = Step::Done;
            // Ends the run as soon as the last screen has been seen instead of using up the
            // remaining frames.
            return false;
        }
        case Step::Done: return false;
        }
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    // Checked first and fatal, because the flags below mean nothing if the host itself did not run
    // through.
    ASSERT_EQ(Plat::Host::Run(o), 0);
    EXPECT_TRUE(cornerClear);
    EXPECT_TRUE(optionsSeen);
    EXPECT_TRUE(systemSeen);
    EXPECT_TRUE(locationSeen);
    EXPECT_TRUE(zonesSeen);
    EXPECT_TRUE(menuSeen);
    EXPECT_TRUE(popupSeen);
}

}  // namespace
