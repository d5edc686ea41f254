// The time-play slider's power curve, dead zone and presets, the way it
// follows the clock both ways, and the play-speed texts with their units.

#include "engine/base/Date.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/gfx/Screen.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"
#include "ui/TimePlaySlider.h"
#include "ui/TimePlayTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::UI::Tests {
namespace {

using Preset = TimePlaySlider::Preset;

// Gives each test a paused clock and a slider tied to it. The pointers are plain ones to
// components made through the host, which is a member and so lives as long as the test.
class TimePlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        date = host.CreatePath("Date")->AddComponent<Date>();
        date->Pause();
        Plat::SceneObject* o = host.CreatePath("Slider");
        o->AddComponent<Plat::RectTransform>();
        slider = o->AddComponent<Plat::Slider>();
        play = o->AddComponent<TimePlaySlider>();
        // The clock is set before Init, which is called by hand here so that a test can use the
        // slider without running a frame first.
        play->date = date;
        play->Init();
    }
    Plat::Testing::TestHost host;
    Date* date = nullptr;
    Plat::Slider* slider = nullptr;
    TimePlaySlider* play = nullptr;
};

// Checks the curve by itself, from slider position to clock speed in seconds per second, without
// moving the slider.
TEST_F(TimePlay, PowerCurveDeadZoneAndPresets)
{
    EXPECT_EQ(play->preset, Preset::Default);
    EXPECT_EQ(slider->minValue(), -1.0f);
    EXPECT_EQ(slider->maxValue(), 1.0f);
    struct Case {
        Preset preset;
        float p, speed;
    };
    // The speed is the preset's maximum times a power of the position, with the sign kept. Default
    // uses the fourth power: 0.5 gives 31556924 / 16 = 1972307.75. Nightsky uses the square: 86400
    // / 4 = 21600. Positions near the centre, such as 0.04 and 0.07 here, give 0.
    for (const Case c : {Case{Preset::Default, 0.5f, 1972307.75f}, Case{Preset::Default, -0.5f, -1972307.75f},
                         Case{Preset::Default, 0.04f, 0.0f}, Case{Preset::Default, 1.0f, 31556924.0f},
                         Case{Preset::Nightsky, 0.5f, 21600.0f}, Case{Preset::Nightsky, 1.0f, 86400.0f},
                         Case{Preset::NightskySameDayTime, 0.07f, 0.0f},
                         Case{Preset::NightskySameDayTime, 1.0f, 15778462.0f}}) {
        play->SetPreset(c.preset);
        // The tolerance is relative to the expected speed, so for the dead-zone cases it is 0 and
        // the result must be exactly 0.
        EXPECT_NEAR(play->GetPlaySpeedFromPercent(c.p), c.speed, std::abs(c.speed) * 1e-6f)
            << int(c.preset) << " at " << c.p;
    }
}

// The way from the slider to the clock: setting the value is enough to start or pause it, with no
// frame in between.
TEST_F(TimePlay, SliderSetsTheClockAndTheDeadZonePauses)
{
    slider->value(0.5f);
    EXPECT_EQ(date->playType, Date::PlayType::Play);
    EXPECT_NEAR(date->playSpeed, 1972307.75f, 1.0f);
    slider->value(0.03f);
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    // Compared exactly: 0.03 must not stay on the slider while the clock stands still.
    EXPECT_EQ(slider->value(), 0.0f) << "the slider goes back to the centre";
}

// The way from the clock to the slider, which is brought up to date when a frame runs.
TEST_F(TimePlay, SliderShowsTheClockSpeedWithoutFeedingBack)
{
    // 21600 times 4 is 86400, the Nightsky maximum, and the minus sign puts the slider at the left
    // end.
    date->Play(-21600.0f * 4.0f);
    play->SetPreset(Preset::Nightsky);
    host.Step();
    EXPECT_NEAR(slider->value(), -1.0f, 1e-6f) << "a day per second is the full left";
    date->Play(21600.0f);
    host.Step();
    // The curve read backwards: 21600 is a quarter of the maximum, and the square root of 0.25 is
    // 0.5.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-6f);
    // Exact on purpose: were the shown position sent back through the curve, rounding could
    // already change the speed.
    EXPECT_EQ(date->playSpeed, 21600.0f) << "showing the speed does not set it";
    date->Pause();
    host.Step();
    EXPECT_EQ(slider->value(), 0.0f);
}

// A change of preset can reach the clock, and a change of the clock's same-day setting can reach
// the preset.
TEST_F(TimePlay, NarrowerPresetCapsARunningClockAndSameDayTimeSwapsTheNightPresets)
{
    date->Play(-10.0f * 86400.0f);
    play->SetPreset(Preset::Nightsky);
    EXPECT_EQ(date->playType, Date::PlayType::Play);
    // Ten days a second is beyond this preset, so the speed is cut to one day a second at once.
    // The direction is kept and the clock goes on running.
    EXPECT_EQ(date->playSpeed, -86400.0f);
    date->SetKeepSameDayTime(true);
    host.Step();
    // The swap is made when the frame runs, not inside SetKeepSameDayTime, so each change of the
    // setting needs its Step before the check.
    EXPECT_EQ(play->preset, Preset::NightskySameDayTime);
    date->SetKeepSameDayTime(false);
    host.Step();
    EXPECT_EQ(play->preset, Preset::Nightsky);
}

// Goes from the number format to the full texts and then to the component that writes them into
// the scene.
TEST(TimePlayTexts, NumbersAndUnits)
{
    // The smaller the number, the more decimals it keeps: none for 1234.4 and 23.89, one for 2.0,
    // two for 0.5. Large ones get a thousands separator.
    EXPECT_EQ(TimePlayTexts::StringValue(1234.4), "1,234");
    EXPECT_EQ(TimePlayTexts::StringValue(2.0), "2.0");
    EXPECT_EQ(TimePlayTexts::StringValue(0.5), "0.50");
    EXPECT_EQ(TimePlayTexts::StringValue(23.89), "24");

    Plat::Testing::TestHost host;
    Plat::Localization& loc = Plat::Localization::Instance();
    // The terms live in one shared instance, so it is emptied before loading and again at the end,
    // to keep other tests apart from these terms.
    loc.Clear();
    loc.LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms");
    struct Case {
        int type;
        float speed;
        const char* text;
        const char* direction;
    };
    // The unit changes shortly before it is full: 86000 s is 23.89 hours and reads as 24 hours,
    // while 86340 s, a minute short of a day, already reads as 1.0 days. Types 0 and 2 have a
    // fixed text and no direction.
    for (const Case c : {Case{1, 86000.0f, "+24 hours / sec", "forward"}, Case{1, 86340.0f, "+1.0 days / sec", "forward"},
                         Case{1, 59.0f, "+59 seconds / sec", "forward"},
                         Case{1, -2.0f, "-2.0 seconds / sec", "backward"},
                         Case{1, 31556924.0f, "+1.0 years / sec", "forward"}, Case{0, 0.0f, "Time stopped", ""},
                         Case{2, 1.0f, "Real time", ""}}) {
        std::string speed, direction;
        TimePlayTexts::Texts(c.type, c.speed, speed, direction);
        EXPECT_EQ(speed, c.text);
        EXPECT_EQ(direction, c.direction);
    }

    Date* date = host.CreatePath("Date")->AddComponent<Date>();
    Plat::SceneObject* o = host.CreatePath("Texts");
    auto* texts = o->AddComponent<TimePlayTexts>();
    Plat::TextComponent* speed = host.CreatePath("Texts/Speed")->AddComponent<Plat::TextComponent>();
    Plat::TextComponent* direction = host.CreatePath("Texts/Direction")->AddComponent<Plat::TextComponent>();
    texts->date = date;
    // Both fields are lists, so the same text can be written to several components.
    texts->T_Speed = {speed};
    texts->T_Direction = {direction};
    date->Play(-2.0f);
    host.Step();
    EXPECT_EQ(speed->text(), "-2.0 seconds / sec");
    // Checked while playing too, so that the switch-off after the pause below is known to be a
    // change.
    EXPECT_TRUE(direction->sceneObject().activeSelf());
    date->Pause();
    host.Step();
    EXPECT_EQ(speed->text(), "Time stopped");
    EXPECT_FALSE(direction->sceneObject().activeSelf()) << "an empty text is switched off";
    loc.Clear();
}

// The whole way from pointer to clock, with the canvas, the event system and the slider all taking
// part.
TEST(TimePlayDrag, DraggingTheSliderRunsTheClockOnTheCurveAndTheDeadZoneStopsIt)
{
    Plat::Testing::TestHost host;
    Plat::Screen::SetResolution(1000, 500);
    Date* date = host.CreatePath("Date")->AddComponent<Date>();
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    auto* events = Plat::SceneObject::Create("EventSystem")->AddComponent<Plat::EventSystem>();
    // With the event system switched off, the pointer does just what the ProcessPointer calls
    // below tell it.
    events->enabled(false);
    Plat::SceneObject* s = Plat::SceneObject::Create("Slider", canvas);
    s->AddComponent<Plat::RectTransform>()->sizeDelta({400, 40});
    s->AddComponent<Plat::Image>();
    auto* slider = s->AddComponent<Plat::Slider>();
    auto* play = s->AddComponent<TimePlaySlider>();
    play->date = date;
    // Init is not called by hand here; this first frame gets the slider ready.
    host.Step();
    Plat::Canvas::ForceUpdateCanvases();
    // The slider spans x 300..700: +0.5 is at 600.
    events->ProcessPointer(-1, {500, 250}, false, false, false);
    // The three flags are pressed, released and held: a press sets the first and last, a move
    // while dragging only the last, a release only the middle one.
    events->ProcessPointer(-1, {500, 250}, true, false, true);
    events->ProcessPointer(-1, {600, 250}, false, false, true);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
    EXPECT_EQ(date->playType, Date::PlayType::Play);
    // One percent, because the fourth power magnifies the slider's own tolerance: 0.501 instead of
    // 0.5 already gives 0.8 percent more speed.
    EXPECT_NEAR(date->playSpeed, 1972307.75f, 1972307.75f * 0.01f);
    host.Step();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3f) << "showing the speed keeps the slider where it is";
    events->ProcessPointer(-1, {505, 250}, false, false, true);  // +0.025: inside the dead zone
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    // The slider snaps to the centre in the middle of the drag, while the pointer is still down at
    // +0.025.
    EXPECT_EQ(slider->value(), 0.0f);
    events->ProcessPointer(-1, {505, 250}, false, true, false);
    Plat::Screen::Reset();
}

}  // namespace
}  // namespace Caelix::UI::Tests
