// The time screens joined to the Control main scene and its real views,
// offscreen: while the night sky is current the time-play slider has the
// night sky's speed range (one day a second at most, or a day to half a
// year a second while the time of day is kept, a running speed cut into
// it at once), leaving the night sky puts the default maximum back; the
// time-play screen shows the play-speed caption with the speed's text.

#include <gtest/gtest.h>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/time/TimePlayScreens.h"
#include "control/frontend/time/TimeScreensBuild.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ControlViewsBuild.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/time/TimePlaySpeedTexts.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

#include <string>

namespace {

using namespace CaelixControl;

class NightskyTimeJoinsGl : public Plat::Testing::OffscreenGlTest {};

struct Range {
    float min = -1.0f, max = -1.0f, pow = -1.0f;
};

Range RangeOf(const ControlUI_ScreenTimePlaySlider& s) { return {s.playSpeedMin, s.playSpeedMax, s.playSpeedPow}; }

std::string CurrentViewId()
{
    const ViewConstruct* v = ViewConstruct::Current.v().get();
    return v ? v->id : std::string();
}

TEST_F(NightskyTimeJoinsGl, TheNightSkySetsTheSpeedRangeAndTheCaptionShowsTheSpeed)
{
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");
    ControlSKV3* controller = nullptr;
    ControlTimeScreens screens;
    Range sky, kept, released, after;
    float keptSpeed = 0.0f;
    std::string playingText, stoppedText;
    bool captionShown = false, captionStays = false;
    int stage = 0, stageFrame = 0;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 3000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        if (!BuildControlMainScene(s)) return;
        BuildControlViews(s, "nightsky");
        controller = BuildControlShell(s);
        if (controller && controller->ui) screens = AddControlTimeScreens(s, *controller->ui);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui || !screens.speedSlider || !screens.playSpeedTopics) return false;
        ControlUI& ui = *controller->ui;
        DateControl* clock = Control::A ? Control::A->date.get() : nullptr;
        if (!clock) return false;
        ControlUI_ScreenTimePlaySlider& slider = *screens.speedSlider;
        if (frame - stageFrame < 5) return true;
        auto next = [&] {
            ++stage;
            stageFrame = frame;
        };
        switch (stage) {
        case 0:
            if (ui.Screen.v() != UIScreen::Nightsky || CurrentViewId() != "nightsky") return true;
            sky = RangeOf(slider);
            // Playing an hour a second, the kept time of day moves the range
            // up to a day a second at least: the speed is raised to it.
            clock->SetKeepSameDayTime(false);
            clock->Play(3600.0f);
            clock->SetKeepSameDayTime(true);
            kept = RangeOf(slider);
            keptSpeed = clock->playSpeed;
            clock->SetKeepSameDayTime(false);
            released = RangeOf(slider);
            clock->Play(86400.0f);
            ui.SetScreenTimePlay();
            next();
            return true;
        case 1:
            if (ui.Screen.v() != UIScreen::TimePlay) return true;
            if (!screens.playSpeedTopics->sceneObject().activeSelf()) return true;
            captionShown = true;
            if (!screens.playSpeedTexts->T_Speed.empty() && screens.playSpeedTexts->T_Speed[0])
                playingText = screens.playSpeedTexts->T_Speed[0]->text();
            ui.LoadLastScreenAndView();
            next();
            return true;
        case 2:
            // Back on the night sky while time plays: the caption stays.
            if (ui.Screen.v() != UIScreen::Nightsky) return true;
            if (frame - stageFrame < 240) return true;
            captionStays = screens.playSpeedTopics->sceneObject().activeSelf() && !screens.playSpeedTopics->autoHide;
            clock->Pause();
            if (!screens.playSpeedTexts->T_Speed.empty() && screens.playSpeedTexts->T_Speed[0])
                stoppedText = screens.playSpeedTexts->T_Speed[0]->text();
            ui.SetViewHeliocentric();
            next();
            return true;
        case 3:
            if (CurrentViewId() != "heliocentric") return true;
            after = RangeOf(slider);
            return false;
        }
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_EQ(stage, 3);

    EXPECT_FLOAT_EQ(sky.min, 0.0f);
    EXPECT_FLOAT_EQ(sky.max, 86400.0f);
    EXPECT_FLOAT_EQ(sky.pow, 2.0f);
    EXPECT_FLOAT_EQ(kept.min, 86400.0f);
    EXPECT_FLOAT_EQ(kept.max, 15778462.0f);
    EXPECT_FLOAT_EQ(keptSpeed, 86400.0f);
    EXPECT_FLOAT_EQ(released.min, 0.0f);
    EXPECT_FLOAT_EQ(released.max, 86400.0f);
    EXPECT_TRUE(captionShown);
    EXPECT_EQ(playingText, "+1.0 days / sec");
    EXPECT_TRUE(captionStays);
    EXPECT_EQ(stoppedText, "Time stopped");
    // Leaving the night sky: the default maximum and exponent, the minimum
    // as the night sky left it.
    EXPECT_FLOAT_EQ(after.min, 0.0f);
    EXPECT_FLOAT_EQ(after.max, 31556924.0f);
    EXPECT_FLOAT_EQ(after.pow, 5.0f);
}

}  // namespace
