// The Control calendar on a clock with a manual offset: the February 2021
// grid, the selected day, day clicks at the same local time, month steps
// and the pause every action makes.

#include <gtest/gtest.h>

#include "control/scene/DateControl.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/time/UICalendar.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <string>

namespace {

using CaelixControl::DateControl;
using CaelixControl::UICalendar;
using CaelixControl::UICalendarCell;
using Plat::DateTime;

// A hand-built calendar is wired to a paused clock, and the tests read back its grid and texts.
// The constructor makes the clock, one row of day names, six rows of day cells, the year-month
// arrows and last the control that links them. Tests then set the clock's date, click cells or
// fire arrow callbacks, and look at the clock and the grid straight afterwards without another
// frame. The clock is the shared state: user actions go into it and the grid is expected to follow
// it.
class UICalendarTest : public ::testing::Test {
protected:
    UICalendarTest()
    {
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        // The offset is set before the local date, which depends on it. 21:45:30 on the 10th at -8
        // is 05:45:30 UTC on the 11th, so a grid that marked the UTC day would fail the selection
        // check.
        clock->SetGMTManual(-8.0f);
        clock->SetPlayType(DateControl::PlayType::Pause);
        clock->SetDateLocal(DateTime(2021, 2, 10, 21, 45, 30));

        auto& scene = host.scene();
        Plat::SceneObject* root = scene.CreateObject("Calendar");
        calendar = root->AddComponent<UICalendar>();
        for (int r = 0; r < 7; ++r) calendar->rows.emplace_back(scene.CreateObject("Row_" + std::to_string(r), root));
        for (int i = 0; i < 7; ++i) {
            Plat::SceneObject* o = scene.CreateObject("Cell_DayName_" + std::to_string(i), calendar->rows[0].get());
            auto* name = o->AddComponent<CaelixControl::UICalendarCellDayName>();
            name->T_DayName = o->AddComponent<Plat::TextComponent>();
            name->SetDay(i);
            calendar->cellsDayNames.emplace_back(name);
        }
        for (int i = 0; i < 42; ++i) {
            // Row 0 holds the day names, so cells 0 to 6 go to row 1 and cells 35 to 41 to row 6.
            Plat::SceneObject* o = scene.CreateObject("Cell_Day_" + std::to_string(i), calendar->rows[i / 7 + 1].get());
            auto* cell = o->AddComponent<UICalendarCell>();
            cell->T_Day = o->AddComponent<Plat::TextComponent>();
            calendar->cellsDays.emplace_back(cell);
        }
        Plat::SceneObject* arrowsObject = scene.CreateObject("YearMonth");
        arrow = arrowsObject->AddComponent<CaelixControl::TechUI_ValueArrow>();
        arrows = arrowsObject->AddComponent<CaelixControl::UIYearMonthValueArrows>();
        arrows->T_Month = scene.CreateObject("Month", arrowsObject)->AddComponent<Plat::TextComponent>();
        arrows->T_Year = scene.CreateObject("Year", arrowsObject)->AddComponent<Plat::TextComponent>();

        Plat::SceneObject* controlObject = scene.CreateObject("CalendarControl");
        // The object stays inactive until its three references are filled, so the control never
        // becomes active half wired.
        controlObject->SetActive(false);
        control = controlObject->AddComponent<CaelixControl::UICalendarControl>();
        control->date = clock;
        control->calendar = calendar;
        control->yearMonthArrows = arrows;
        controlObject->SetActive(true);
        // The first test reads the grid without stepping again, so this frame has to leave it
        // filled.
        host.Step();
    }
    UICalendarCell* Cell(int i) { return calendar->cellsDays[i].get(); }
    // The fixture's clock starts paused, so a test of the pause must first set both the play type
    // and keepSameDayTime; otherwise ExpectPaused would pass without any action having worked.
    void StartPlay()
    {
        clock->Play(3600.0f);
        clock->keepSameDayTime = true;
    }
    void ExpectPaused()
    {
        EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
        EXPECT_FALSE(clock->keepSameDayTime);
    }
    // Gives the index of the marked cell only when exactly one is marked. None or several give -2,
    // which matches no cell index, so a leftover mark fails the test too.
    int Selected()
    {
        int found = -1, count = 0;
        for (int i = 0; i < 42; ++i)
            if (Cell(i)->stats().sel.v()) {
                found = i;
                ++count;
            }
        return count == 1 ? found : -2;
    }

    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
    UICalendar* calendar = nullptr;
    CaelixControl::TechUI_ValueArrow* arrow = nullptr;
    CaelixControl::UIYearMonthValueArrows* arrows = nullptr;
    CaelixControl::UICalendarControl* control = nullptr;
};

TEST_F(UICalendarTest, February2021MondayFirstWithFadedNeighbours)
{
    const char* names[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(calendar->cellsDayNames[i]->T_DayName->text(), names[i]);
    for (int i = 0; i < 42; ++i) {
        SCOPED_TRACE(i);
        // February 2021 has 28 days and starts on a Monday: cells 0 to 27 are its days, and cells
        // 28 to 41 are 1 to 14 March.
        const bool fade = i >= 28;
        EXPECT_EQ(Cell(i)->type, fade ? UICalendarCell::Type::Fade : UICalendarCell::Type::Normal);
        EXPECT_EQ(Cell(i)->month, fade ? 3 : 2);
        EXPECT_EQ(Cell(i)->T_Day->text(), std::to_string(fade ? i - 27 : i + 1));
    }
    EXPECT_EQ(Selected(), 9);  // 10 February
    EXPECT_EQ(arrows->T_Month->text(), "february");
    EXPECT_EQ(arrows->T_Year->text(), "2021");
}

TEST_F(UICalendarTest, DayClicksKeepTheLocalTime)
{
    // From April's grid (starts on a Thursday), the faded leading day 31 March.
    clock->SetDateLocal(DateTime(2021, 4, 15, 21, 45, 30));
    ASSERT_EQ(Cell(0)->day, 29);
    ASSERT_EQ(Cell(2)->day, 31);
    ASSERT_EQ(Cell(2)->type, UICalendarCell::Type::Fade);
    // Three leading March cells put 1 April at index 3, so the 15th is at 3 + 14 = 17.
    EXPECT_EQ(Selected(), 17);
    StartPlay();
    Cell(2)->ClickTrigger();
    ExpectPaused();
    EXPECT_EQ(clock->DateLocal, DateTime(2021, 3, 31, 21, 45, 30));
    EXPECT_EQ(Cell(30)->day, 31);  // the grid now shows March, from a Monday
    EXPECT_EQ(Cell(30)->type, UICalendarCell::Type::Normal);
    EXPECT_EQ(Selected(), 30);

    // The marked day again: the same date, only the pause.
    StartPlay();
    Cell(30)->ClickTrigger();
    ExpectPaused();
    EXPECT_EQ(clock->DateLocal, DateTime(2021, 3, 31, 21, 45, 30));
}

TEST_F(UICalendarTest, MonthArrowsStepTheDateByAMonth)
{
    // Noon UTC is 04:00 local on the same day, so the month is the same in both. February has no
    // 31st, and the step lands on the 28th.
    clock->SetDate(DateTime(2021, 1, 31, 12, 0, 0, Plat::DateTimeKind::Utc));
    StartPlay();
    arrow->onRight();
    ExpectPaused();
    EXPECT_EQ(clock->Date, DateTime(2021, 2, 28, 12, 0, 0));
    EXPECT_EQ(arrows->T_Month->text(), "february");
    // The steps go on from the shortened date: 28 February, 28 January, 28 December. The original
    // 31st does not come back.
    arrow->onLeft();
    arrow->onLeft();
    EXPECT_EQ(clock->Date, DateTime(2020, 12, 28, 12, 0, 0));
    EXPECT_EQ(arrows->T_Year->text(), "2020");
    EXPECT_EQ(Cell(0)->day, 30);  // December 2020 starts on a Tuesday
    EXPECT_EQ(Cell(0)->month, 11);
}

}  // namespace
