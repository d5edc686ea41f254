// The time-play screen and its speed slider on a clock of their own: the
// power curve with its dead zone, the speed read back onto the slider, the
// night sky's ranges, the play button's resume and default speeds and the
// same-time-of-day toggle; the date screen's close and time-zone buttons.

#include <gtest/gtest.h>

#include "control/frontend/time/TimePlayScreens.h"
#include "control/scene/DateControl.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Checks the speed slider in both directions: dragging the bar sets the clock's play speed, and a
// change on the clock moves the bar. The bar runs from 0 to 1 with standstill at 0.5, and the
// speed is the maximum times |2s - 1| raised to the exponent, negative on the left half. Speeds
// too near the centre pause the clock. The components are wired while their object is inactive,
// then activated and stepped once, so the slider starts with its bar and clock in place.
class TimePlaySliderTest : public ::testing::Test {
protected:
    TimePlaySliderTest()
    {
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        // Starting from pause means that the first Play state seen in a test was caused by that
        // test.
        clock->SetPlayType(DateControl::PlayType::Pause);
        Plat::SceneObject* o = host.scene().CreateObject("Slider");
        o->SetActive(false);
        bar = o->AddComponent<Plat::Scrollbar>();
        slider = o->AddComponent<ControlUI_ScreenTimePlaySlider>();
        slider->slider = bar;
        slider->date = clock;
        o->SetActive(true);
        host.Step();
    }
    // Assigns the bar's value as a user's drag would; the slider reacts to the change, with no
    // step of the host in between.
    void Drag(float s) { bar->value(s); }

    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
    Plat::Scrollbar* bar = nullptr;
    ControlUI_ScreenTimePlaySlider* slider = nullptr;
};

TEST_F(TimePlaySliderTest, ThePowerCurveAndItsDeadZone)
{
    struct Case {
        float s, speed, tolerance;
    };
    // For 0.75 the distance from the centre is |1.5 - 1| = 0.5, and 0.5 to the fifth is 1/32, so
    // the speed is 31556924 / 32 = 986153.875. For 0.25 it is the same with a minus sign.
    const Case cases[] = {
        {1.0f, 31556924.0f, 1.0f}, {0.0f, -31556924.0f, 1.0f}, {0.75f, 986153.875f, 0.5f},
        {0.6f, 10098.2f, 1.0f},    {0.53f, 24.5f, 0.1f},      {0.25f, -986153.875f, 0.5f},
    };
    for (const Case& c : cases) {
        Drag(c.s);
        EXPECT_EQ(clock->playType, DateControl::PlayType::Play) << c.s;
        EXPECT_NEAR(clock->playSpeed, c.speed, c.tolerance) << c.s;
        // The bar must stay where it was dragged: the speed it caused must not pull it elsewhere.
        EXPECT_FLOAT_EQ(bar->value(), c.s) << c.s;
    }
    // Both outer values are 0.048 from the centre on the |2s - 1| scale, inside the dead zone,
    // while 0.53 above, at 0.06, still plays.
    for (float s : {0.476f, 0.5f, 0.524f}) {
        // Playing first makes the pause a real change, and leaves the bar away from 0.5 so that
        // its snap back to the centre can be seen.
        Drag(0.9f);
        Drag(s);
        EXPECT_EQ(clock->playType, DateControl::PlayType::Pause) << s;
        EXPECT_FLOAT_EQ(bar->value(), 0.5f) << s;
    }
}

TEST_F(TimePlaySliderTest, TheSpeedMovesTheSlider)
{
    clock->Play(-3600.0f);
    // The inverse curve: 3600 / 31556924 to the power 1/5 is about 0.1627, half of which is
    // 0.0814, taken from 0.5 for a negative speed and added for a positive one.
    EXPECT_NEAR(bar->value(), 0.4186f, 1e-4f);
    clock->Play(3600.0f);
    EXPECT_NEAR(bar->value(), 0.5814f, 1e-4f);
    // Moving the slider from the speed does not feed back into the clock.
    EXPECT_FLOAT_EQ(clock->playSpeed, 3600.0f);
    // Following actual time has no play speed to show, so the bar rests at the centre, just as it
    // does on pause.
    clock->KeepActual();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    clock->Play(3600.0f);
    clock->Pause();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(TimePlaySliderTest, TheNightSkyRanges)
{
    clock->Play(31556924.0f);
    // The running speed is above the new maximum, so it is cut to 86400 at once and the bar goes
    // to its end.
    slider->SetPlaySpeedRange(0.0f, 86400.0f, 2.0f);
    EXPECT_FLOAT_EQ(clock->playSpeed, 86400.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    Drag(0.75f);
    // With exponent 2, half way out gives 0.25 * 86400 = 21600.
    EXPECT_FLOAT_EQ(clock->playSpeed, 21600.0f);

    clock->Play(-3600.0f);
    // The minimum applies to the size of the speed: -3600 is raised to -86400 and keeps its
    // direction.
    slider->SetPlaySpeedRange(86400.0f, 15778462.0f, 2.0f);
    EXPECT_FLOAT_EQ(clock->playSpeed, -86400.0f);
    // |2s - 1| below about 0.074 is under the minimum: pause.
    Drag(0.535f);
    // At 0.535 the curve gives 0.07 squared * 15778462, about 77300, which is under 86400. At 0.54
    // it gives 0.08 squared times the same, about 101000, and plays.
    EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    Drag(0.54f);
    EXPECT_EQ(clock->playType, DateControl::PlayType::Play);

    slider->ResetPlaySpeedMax();
    EXPECT_FLOAT_EQ(slider->playSpeedMax, 31556924.0f);
    EXPECT_FLOAT_EQ(slider->playSpeedPow, 5.0f);
    // The reset restores the maximum and the exponent only, so a caller that also wants the old
    // minimum has to set it.
    EXPECT_FLOAT_EQ(slider->playSpeedMin, 86400.0f);
}

// Adds the time-play screen to the slider fixture. The base constructor has already made the
// clock, so the screen and the slider share it. The buttons are put in their slots before the
// screen is activated.
class TimePlayScreenTest : public TimePlaySliderTest {
protected:
    TimePlayScreenTest()
    {
        Plat::SceneObject* o = host.scene().CreateObject("TimePlay");
        o->SetActive(false);
        screen = o->AddComponent<ControlUI_ScreenTimePlay>();
        screen->date = clock;
        // Iterates over the addresses of the slots so that each assignment lands in the screen's
        // own field.
        for (auto* slot : {&screen->ButtonPlay, &screen->ButtonPause, &screen->ButtonActual, &screen->ButtonSameDateTime,
                           &screen->ButtonClose})
            *slot = host.scene().CreateObject("Button", o)->AddComponent<UI_Stats_Element>();
        screen->onButtonClose = [this] { ++closes; };
        o->SetActive(true);
        host.Step(2);
    }

    ControlUI_ScreenTimePlay* screen = nullptr;
    int closes = 0;
};

TEST_F(TimePlayScreenTest, PlayResumesTheLastSpeedOrStartsAtTheDefault)
{
    // With a stored speed of zero there is nothing to resume, so play falls back to 3600, an hour
    // a second.
    clock->playSpeed = 0.0f;
    screen->ButtonPlay->ClickTrigger();
    EXPECT_EQ(clock->playType, DateControl::PlayType::Play);
    EXPECT_FLOAT_EQ(clock->playSpeed, 3600.0f);
    EXPECT_TRUE(screen->ButtonPlay->stats().sel.v());
    EXPECT_FALSE(screen->ButtonPause->stats().sel.v());

    clock->Play(-500.0f);
    screen->ButtonPause->ClickTrigger();
    EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
    EXPECT_TRUE(screen->ButtonPause->stats().sel.v());
    // Pausing keeps playSpeed, so play resumes at -500, direction included, rather than at the
    // default.
    screen->ButtonPlay->ClickTrigger();
    EXPECT_FLOAT_EQ(clock->playSpeed, -500.0f);

    screen->ButtonActual->ClickTrigger();
    EXPECT_EQ(clock->playType, DateControl::PlayType::Actual);
    EXPECT_TRUE(screen->ButtonActual->stats().sel.v());
    EXPECT_FALSE(screen->ButtonPlay->stats().sel.v());

    screen->ButtonClose->ClickTrigger();
    EXPECT_EQ(closes, 1);
}

// The button flips keepSameDayTime on the clock, and its selected look comes from that flag, so
// the two must agree after each click.
TEST_F(TimePlayScreenTest, SameTimeOfDayToggles)
{
    screen->ButtonSameDateTime->ClickTrigger();
    EXPECT_TRUE(clock->keepSameDayTime);
    EXPECT_TRUE(screen->ButtonSameDateTime->stats().sel.v());
    screen->ButtonSameDateTime->ClickTrigger();
    EXPECT_FALSE(clock->keepSameDayTime);
    EXPECT_FALSE(screen->ButtonSameDateTime->stats().sel.v());
    // The look follows the flag however it changes.
    clock->SetKeepSameDayTime(true);
    EXPECT_TRUE(screen->ButtonSameDateTime->stats().sel.v());
}

// The date screen is given no clock here, since only its callbacks are tested. The close button
// and the background share onButtonClose, hence two closes, while the time-zone button has a
// callback of its own.
TEST_F(TimePlaySliderTest, TheDateScreenWiresCloseAndTimeZone)
{
    Plat::SceneObject* o = host.scene().CreateObject("DateTime");
    auto* screen = o->AddComponent<ControlUI_ScreenDateTime>();
    for (auto* slot : {&screen->BackgroundClose, &screen->ButtonClose, &screen->ButtonGMT})
        *slot = host.scene().CreateObject("Button", o)->AddComponent<UI_Stats_Element>();
    int closes = 0, zones = 0;
    screen->onButtonClose = [&] { ++closes; };
    screen->OnButtonGMT = [&] { ++zones; };
    host.Step(2);
    screen->ButtonClose->ClickTrigger();
    screen->BackgroundClose->ClickTrigger();
    screen->ButtonGMT->ClickTrigger();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(zones, 1);
}

}  // namespace
