// The Control main scene rendered offscreen with each time screen open in
// turn: the date screen (its panel over the darkened scene, the calendar's
// selected day in the accent), the time-zone screen and the time-play
// screen at the bottom. With CAELIX_SCREEN_PNGS naming a folder, the three
// pictures are written there to be looked at.

#include <gtest/gtest.h>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/time/GMTScreens.h"
#include "control/frontend/time/TimePlayScreens.h"
#include "control/frontend/time/TimeScreensBuild.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/widgets/time/UICalendar.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;

class TimeScreensGl : public Plat::Testing::OffscreenGlTest {};

Plat::Vector3 CentreOf(const Plat::SceneObject& o)
{
    std::array<Plat::Vector3, 4> c;
    o.GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0.0f};
}

TEST_F(TimeScreensGl, TheDateTimeZoneAndTimePlayScreensAreDrawn)
{
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");
    ControlSKV3* controller = nullptr;
    ControlTimeScreens screens;
    Plat::ImageData image;
    const UIScreen order[] = {UIScreen::DateTime, UIScreen::GMT, UIScreen::TimePlay};
    const char* names[] = {"date", "gmt", "timeplay"};
    std::array<Plat::ImageData, 3> shots;
    std::array<Plat::Vector3, 3> probes{};
    Plat::Vector3 selectedDay{}, corner{8.0f, 8.0f, 0.0f};
    int shot = 0, openedAt = -1;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 2000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        if (!BuildControlMainScene(s)) return;
        controller = BuildControlShell(s);
        if (controller && controller->ui) screens = AddControlTimeScreens(s, *controller->ui);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui || !screens.calendar) return false;
        ControlUI& ui = *controller->ui;
        if (ui.Screen.v() == UIScreen::None || frame < 10) return true;
        if (openedAt < 0) {
            if (shot == 0 && Control::A && Control::A->date) {
                Control::A->date->Pause();
                Control::A->date->SetGMTManual(3.0f);
                Control::A->date->SetDateLocal(Plat::DateTime(2021, 2, 10, 9, 30, 0));
            }
            ui.SetScreenAndView(order[shot]);
            openedAt = frame;
            return true;
        }
        // A few frames to lay out and draw what was opened.
        if (frame - openedAt < 20 || image.width == 0) return true;
        shots[static_cast<std::size_t>(shot)] = image;
        if (order[shot] == UIScreen::DateTime) {
            probes[0] = CentreOf(screens.dateTime->ButtonClose->sceneObject());
            for (const auto& cell : screens.calendar->cellsDays)
                if (cell && cell->day == 10 && cell->month == 2) selectedDay = CentreOf(cell->sceneObject());
        }
        if (order[shot] == UIScreen::GMT) probes[1] = CentreOf(screens.gmtTable->cells[15]->sceneObject());
        if (order[shot] == UIScreen::TimePlay) probes[2] = CentreOf(*screens.speedSlider->slider->handleRect->sceneObject().parent());
        ui.LoadLastScreenAndView();
        openedAt = -1;
        return ++shot < 3;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_EQ(shot, 3);

    if (const char* folder = std::getenv("CAELIX_SCREEN_PNGS"); folder && *folder)
        for (std::size_t i = 0; i < shots.size(); ++i)
            Plat::ImageFile::WritePng(std::string(folder) + "/control_" + names[i] + ".png", shots[i].width, shots[i].height,
                                      shots[i].rgba);

    // The date screen: the close button is a lighter panel over the darkened
    // scene; the marked day is the accent, blue over red.
    const Plat::Testing::Rgba close = PixelAt(shots[0], probes[0]);
    const Plat::Testing::Rgba darkened = PixelAt(shots[0], corner);
    EXPECT_GT(close.r + close.g + close.b, darkened.r + darkened.g + darkened.b);
    const Plat::Testing::Rgba day = PixelAt(shots[0], selectedDay + Plat::Vector3{-30.0f, 0.0f, 0.0f});
    EXPECT_GT(day.b, 150);
    EXPECT_GT(day.b, day.r + 60);
    // The time-zone screen: +3 is the manual offset's cell, in the accent.
    const Plat::Testing::Rgba cell = PixelAt(shots[1], probes[1] + Plat::Vector3{-40.0f, 0.0f, 0.0f});
    EXPECT_GT(cell.b, 150);
    // The time-play screen: the slider's centre handle in the accent.
    const Plat::Testing::Rgba handle = PixelAt(shots[2], probes[2]);
    EXPECT_GT(handle.b, 150);
}

}  // namespace
