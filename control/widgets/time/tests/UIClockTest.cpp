// The clock, year list, hour-minute arrows and real-time button on a clock
// with a manual offset.

#include <gtest/gtest.h>

#include "control/scene/DateControl.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/time/UIClock.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <string>

namespace {

using CaelixControl::DateControl;
using Plat::DateTime;

// Each test wires one time widget to a paused clock at offset +2 and checks both directions: what
// the widget shows of the clock, and what a drag, click or arrow does to it. Make hands out
// components on inactive objects, so a test fills in the references first and activates the widget
// afterwards. StartPlay and ExpectPaused frame an action that has to stop the clock. Expected
// times are local.
class UIClockTest : public ::testing::Test {
protected:
    UIClockTest()
    {
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        clock->SetGMTManual(2.0f);
        clock->SetPlayType(DateControl::PlayType::Pause);
        clock->SetDateLocal(DateTime(2024, 3, 10, 15, 30, 45));
    }
    // The object comes back inactive, and the caller activates it once its fields are set. The
    // name is used only during the call, so a temporary string's c_str() will do.
    template <class T>
    T* Make(const char* name, Plat::SceneObject* parent = nullptr)
    {
        Plat::SceneObject* o = host.scene().CreateObject(name, parent);
        o->SetActive(false);
        return o->AddComponent<T>();
    }
    // On failure the message adds the month, day and time the clock really holds; the year is not
    // printed.
    void ExpectLocal(int y, int mo, int d, int h, int mi, int s)
    {
        EXPECT_EQ(clock->DateLocal, DateTime(y, mo, d, h, mi, s))
            << clock->DateLocal.Month() << "-" << clock->DateLocal.Day() << " " << clock->DateLocal.Hour() << ":"
            << clock->DateLocal.Minute() << ":" << clock->DateLocal.Second();
    }
    void StartPlay()
    {
        clock->Play(60.0f);
        clock->keepSameDayTime = true;
    }
    void ExpectPaused()
    {
        EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
        EXPECT_FALSE(clock->keepSameDayTime);
    }
    // Turns the anticlockwise z angle into degrees clockwise from 12: a hand at 3 o'clock has z =
    // 270 and gives 90. An angle near 0 gives 0, not 360, so that an upright hand compares equal
    // to 0.
    static float Turned(Plat::SceneObject* o)
    {
        float z = o->transform().localEulerAngles().z;  // 0 .. 360, anticlockwise
        return z < 0.001f ? 0.0f : 360.0f - z;
    }

    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
};

TEST_F(UIClockTest, HandsAndAmPmFollowTheLocalTime)
{
    auto* c = Make<CaelixControl::UIClock>("Clock UI");
    c->date = clock;
    c->SegmentSecond = host.scene().CreateObject("S", &c->sceneObject());
    c->ArrowMinute = host.scene().CreateObject("M", &c->sceneObject());
    c->ArrowHour = host.scene().CreateObject("H", &c->sceneObject());
    c->T_AmPm = host.scene().CreateObject("AP", &c->sceneObject())->AddComponent<Plat::TextComponent>();
    c->sceneObject().SetActive(true);
    // 45 seconds are three quarters of a turn.
    EXPECT_NEAR(Turned(c->SegmentSecond.get()), 270.0f, 0.01f);
    // The minute hand moves with the seconds: 30 min 45 s is 30.75 minutes, or 184.5 degrees.
    EXPECT_NEAR(Turned(c->ArrowMinute.get()), 30.75f / 60.0f * 360.0f, 0.01f);
    // The hour hand moves with minutes and seconds: 3 + 30.75 / 60 = 3.5125 hours past 12, or
    // 105.375 degrees.
    EXPECT_NEAR(Turned(c->ArrowHour.get()), 3.5125f / 12.0f * 360.0f, 0.01f);
    EXPECT_EQ(c->T_AmPm->text(), "pm");
    clock->SetDateLocal(DateTime(2024, 3, 10, 0, 0, 0));
    EXPECT_EQ(c->T_AmPm->text(), "am");
    EXPECT_NEAR(Turned(c->ArrowHour.get()), 0.0f, 0.01f);
}

TEST_F(UIClockTest, DraggingTheHandsTurnsTheTime)
{
    auto* c = Make<CaelixControl::UIClock>("Clock UI");
    c->date = clock;
    c->HandleMinute = Make<CaelixControl::UI_Stats_Element>("GripM");
    c->HandleHour = Make<CaelixControl::UI_Stats_Element>("GripH");
    c->sceneObject().SetActive(true);
    const Plat::Vector2 centre{0, 0};
    StartPlay();
    // Taking hold of a hand is enough to pause the clock; no movement is needed.
    c->DragStart(c->HandleMinute.get());
    ExpectPaused();
    clock->SetDateLocal(DateTime(2024, 3, 10, 15, 30, 0));
    // The turn is measured from the pointer position held here, so the test sets it to 12 o'clock
    // first. A quarter turn of the minute hand is then 15 minutes.
    c->pointerPosition = {0, 100};
    c->UpdateDragAt({100, 0}, centre);  // a quarter turn clockwise
    ExpectLocal(2024, 3, 10, 15, 45, 0);
    c->UpdateDragAt({100.5f, 0.5f}, centre);  // under a pixel: nothing
    ExpectLocal(2024, 3, 10, 15, 45, 0);
    c->UpdateDragAt({0, 100}, centre);  // back a quarter
    ExpectLocal(2024, 3, 10, 15, 30, 0);
    // The second grip is taken without DragStop, so the mark has to move from the minute handle to
    // the hour handle by itself.
    c->DragStart(c->HandleHour.get());
    EXPECT_FALSE(c->HandleMinute->stats().sel.v());
    EXPECT_TRUE(c->HandleHour->stats().sel.v());
    c->pointerPosition = {-100, 0};
    // The half turn is made in two quarters, because a single move of 180 degrees would be the
    // same clockwise and anticlockwise.
    c->UpdateDragAt({0, 100}, centre);  // 9 to 12 to 3: half a turn, 6 hours
    c->UpdateDragAt({100, 0}, centre);
    ExpectLocal(2024, 3, 10, 21, 30, 0);
    // Another half turn adds 6 hours to 21:30, so the date has to move on to the 11th.
    c->UpdateDragAt({0, -100}, centre);  // on to 9 again: past midnight
    c->UpdateDragAt({-100, 0}, centre);
    ExpectLocal(2024, 3, 11, 3, 30, 0);
    c->DragStop();
    EXPECT_EQ(c->dragHandle, nullptr);
    EXPECT_FALSE(c->HandleHour->stats().sel.v());
}

TEST_F(UIClockTest, TheFiveYearCells)
{
    auto* list = Make<CaelixControl::UIYearList>("Years");
    list->date = clock;
    for (int i = 0; i < 5; ++i) {
        auto* cell = Make<CaelixControl::UIYearListCell>(("YearCell_" + std::to_string(i)).c_str(), &list->sceneObject());
        cell->T_Year = cell->sceneObject().AddComponent<Plat::TextComponent>();
        cell->sceneObject().SetActive(true);
        list->cells.emplace_back(cell);
    }
    list->sceneObject().SetActive(true);
    host.Step();
    for (int i = 0; i < 5; ++i) {
        // The current year sits in the middle cell: 2024 at index 2 gives 2022 to 2026.
        EXPECT_EQ(list->cells[i]->year, 2022 + i);
        EXPECT_EQ(list->cells[i]->stats().sel.v(), i == 2);
    }
    clock->SetDateLocal(DateTime(2024, 3, 10, 14, 5, 9));
    StartPlay();
    list->cells[2]->ClickTrigger();  // the current year: only the pause
    ExpectPaused();
    ExpectLocal(2024, 3, 10, 14, 5, 9);
    list->cells[4]->ClickTrigger();
    ExpectLocal(2026, 3, 10, 14, 5, 9);
    // Picking 2026 centres the list on it, so the first cell becomes 2024 and the mark is again at
    // index 2.
    EXPECT_EQ(list->cells[0]->year, 2024);
    EXPECT_TRUE(list->cells[2]->stats().sel.v());

    clock->SetDateLocal(DateTime(989, 2, 28, 1, 0, 0));
    // 989 - 2 = 987, filled up to four digits.
    EXPECT_EQ(list->cells[0]->T_Year->text(), "0987");
}

TEST_F(UIClockTest, HourAndMinuteArrows)
{
    auto* arrows = Make<CaelixControl::UIHourMinValueArrows>("HourMin");
    arrows->date = clock;
    arrows->arrowHour = Make<CaelixControl::TechUI_ValueArrow>("H");
    arrows->arrowMinute = Make<CaelixControl::TechUI_ValueArrow>("M");
    arrows->arrowHour->T_Value = arrows->arrowHour->sceneObject().AddComponent<Plat::TextComponent>();
    arrows->arrowMinute->T_Value = arrows->arrowMinute->sceneObject().AddComponent<Plat::TextComponent>();
    arrows->arrowHour->sceneObject().SetActive(true);
    arrows->arrowMinute->sceneObject().SetActive(true);
    arrows->sceneObject().SetActive(true);
    host.Step();
    clock->SetDateLocal(DateTime(2024, 12, 31, 23, 59, 0));
    EXPECT_EQ(arrows->arrowHour->T_Value->text(), "23");
    StartPlay();
    // One minute past 23:59 on 31 December carries through hour, day, month and year.
    arrows->arrowMinute->onRight();
    ExpectPaused();
    ExpectLocal(2025, 1, 1, 0, 0, 0);
    EXPECT_EQ(arrows->arrowHour->T_Value->text(), "00");
    EXPECT_EQ(arrows->arrowMinute->T_Value->text(), "00");
    // The hour step borrows across the same midnight and leaves the minute at 00.
    arrows->arrowHour->onLeft();
    ExpectLocal(2024, 12, 31, 23, 0, 0);
}

TEST_F(UIClockTest, ActualTimeButtonSwitchesBetweenRealTimeAndPause)
{
    auto* button = Make<CaelixControl::UIActualTimeButton>("Actual");
    button->date = clock;
    button->sceneObject().SetActive(true);
    host.Step();
    EXPECT_FALSE(button->stats().sel.v());
    StartPlay();
    // From ordinary play the click goes to real time, not to pause; only a click during real time
    // pauses.
    button->ClickTrigger();
    EXPECT_EQ(clock->playType, DateControl::PlayType::Actual);
    EXPECT_TRUE(button->stats().sel.v());
    // Julian dates count days, so 60 / 86400 allows one minute between the jump and this check.
    EXPECT_NEAR(clock->JDate, DateControl::JDNow(), 60.0 / 86400.0);  // jumped to now
    button->ClickTrigger();
    EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
    EXPECT_FALSE(button->stats().sel.v());
}

}  // namespace
