// The date-time pickers on the engine clock: the calendar's 7 x 7 grid with
// Monday first and its taps, the year list, the clock's hands and drags,
// the value arrows and the date-time texts.

#include "engine/base/Date.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/time/TimeZone.h"
#include "testing/TestHost.h"
#include "ui/UICalendar.h"
#include "ui/UIClock.h"
#include "ui/UIDateTimeTexts.h"
#include "ui/UIDateTimeValueArrows.h"
#include "ui/UIGMTTable.h"
#include "ui/UIYearsList.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::UI::Tests {
namespace {

using Plat::DateTime;
using Plat::DateTimeKind;

// Fixture for the picker tests. It keeps one paused Date at offset 0, so local time equals UTC and
// the numbers passed to At are the ones the widgets show. A test hands this date to a widget,
// calls host.Step() so that the widget takes in the new state, and then reads its cells, texts or
// hands. After a tap or a drag the clock has changed at once, but the widget's own marks need
// another Step.
class Pickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the Date exists, so that the time zone of the machine running the tests can't
        // leak into the expected values.
        Plat::TimeZone::SetDeviceOverride(Plat::TimeZone::Utc());
        date = host.CreatePath("Date")->AddComponent<Date>();
        date->SetGMTManual(0.0f);
        // A running clock would move on during host.Step() and shift the minutes and seconds that
        // are compared exactly.
        date->Pause();
    }
    // The override is global and outlives the fixture. Clearing it here also covers the tests that
    // replace UTC with another offset.
    void TearDown() override { Plat::TimeZone::SetDeviceOverride(std::nullopt); }
    // The default hour is noon. The date carries the Utc kind, so it is not read as device time.
    void At(int y, int m, int d, int h = 12, int min = 0)
    {
        date->SetDate(DateTime(y, m, d, h, min, 0, DateTimeKind::Utc));
    }
    Plat::Testing::TestHost host;
    // Points into the host's scene. The tests don't delete it.
    Date* date = nullptr;
};

// The grid is 42 day cells, six weeks of seven, under a row of seven weekday names. Cell i shows
// day i - lead + 1 of the month, where lead is the number of cells given to the month before.
TEST_F(Pickers, CalendarLaysTheMonthOutMondayFirst)
{
    // The argument is the weekday of the 1st with Sunday as 0. A month that starts on Monday gets
    // 7 leading cells and not 0, so the grid still opens with days of the month before.
    EXPECT_EQ(Calendar::UICalendar::LeadingCells(1), 7) << "Monday";
    EXPECT_EQ(Calendar::UICalendar::LeadingCells(0), 6) << "Sunday";
    EXPECT_EQ(Calendar::UICalendar::LeadingCells(3), 2) << "Wednesday";

    auto* cal = host.CreatePath("Calendar")->AddComponent<Calendar::UICalendar>();
    cal->date = date;
    // February 2027 starts on a Monday and has 28 days: a week of January,
    // the month, a week of March.
    At(2027, 2, 10);
    host.Step();
    ASSERT_EQ(cal->cellsDays.size(), 42u);
    ASSERT_EQ(cal->cellsNames.size(), 7u);
    EXPECT_EQ(cal->cellsNames[0]->text->text(), UIDateTimeTexts::dayNamesShort[0]);
    // January has 31 days, so its last seven are the 25th to the 31st.
    EXPECT_EQ(cal->cellsDays[0]->day, 25);
    EXPECT_EQ(cal->cellsDays[6]->day, 31);
    // daysDelta counts whole days from the clock's current day: 31 January is 10 days before 10
    // February.
    EXPECT_EQ(cal->cellsDays[6]->daysDelta, -10);
    EXPECT_EQ(cal->cellsDays[7]->day, 1);
    EXPECT_EQ(cal->cellsDays[34]->day, 28);
    EXPECT_EQ(cal->cellsDays[35]->day, 1);
    // From 10 February to 1 March: 18 days to the 28th and one more.
    EXPECT_EQ(cal->cellsDays[35]->daysDelta, 19);
    // Seven leading cells put the 10th at index 7 + 10 - 1 = 16.
    EXPECT_TRUE(cal->cellsDays[16]->sel().v()) << "the 10th";
    EXPECT_EQ(cal->cellsDays[16]->sceneObject().name, "CellDay10");
    EXPECT_EQ(cal->cellsDays[16]->text->text(), "10");
    EXPECT_EQ(cal->month, 2);
    // June 2025 starts on a Sunday: 6 days of May first.
    At(2025, 6, 1);
    host.Step();
    // Six leading cells show 26 to 31 May, so 1 June lands at index 6, the Sunday column, and is
    // itself the current day with a delta of 0.
    EXPECT_EQ(cal->cellsDays[0]->day, 26);
    EXPECT_EQ(cal->cellsDays[6]->day, 1);
    EXPECT_EQ(cal->cellsDays[6]->daysDelta, 0);
}

// A tap adds the cell's daysDelta to the clock and leaves the time of day alone, also when the
// cell belongs to a neighbouring month.
TEST_F(Pickers, CalendarTapPausesAndMovesByWholeDays)
{
    auto* cal = host.CreatePath("Calendar")->AddComponent<Calendar::UICalendar>();
    cal->date = date;
    At(2027, 2, 10, 15, 30);
    // Takes the clock out of the pause made by SetUp, so that the Pause expected below must come
    // from the tap. The date is then set again to give the tap a known start.
    date->KeepActual();
    date->SetDate(DateTime(2027, 2, 10, 15, 30, 0, DateTimeKind::Utc));
    host.Step();
    // Three rows below the current day.
    Calendar::CellDay* cell = cal->cellsDays[16 + 21].get();
    // Index 37 lies 21 days after 10 February. That is 3 March, shown in the trailing part of
    // February's grid, and 15:30 is kept.
    cell->ClickTrigger();
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_EQ(date->date, DateTime(2027, 3, 3, 15, 30, 0, DateTimeKind::Utc));
    host.Step();
    // March 2027 starts on a Monday too, so its 3rd sits at 7 + 3 - 1 = 9, which is 16 + 21 - 28.
    EXPECT_TRUE(cal->cellsDays[16 + 21 - 28]->sel().v()) << "the grid shows March, the 3rd selected";
    const DateTime before = date->date;
    // The delta 0 belongs to the current day, so this taps the selected cell.
    for (auto& c : cal->cellsDays) {
        if (c->daysDelta == 0) c->ClickTrigger();
    }
    EXPECT_EQ(date->date, before) << "the current day changes nothing";
}

// Five cells show the clock's year in the middle with two years on either side, so for 2024 index
// 0 is 2022. A tap changes the year and keeps month and day where the target year has them.
TEST_F(Pickers, YearListCentresTheYearAndMovesWholeYears)
{
    auto* years = host.CreatePath("Years")->AddComponent<YearsList::UIYearsList>();
    years->date = date;
    At(2024, 2, 29);
    // Starts from a playing clock, so that the pause after the tap is a real change.
    date->Play(60.0f);
    host.Step();
    ASSERT_EQ(years->cells.size(), 5u);
    EXPECT_EQ(years->cells[2]->year, 2024);
    EXPECT_TRUE(years->cells[2]->sel().v());
    // The mspace tag gives the characters one fixed width, so the digits line up from cell to
    // cell.
    EXPECT_EQ(years->cells[0]->text->text(), "<mspace=1.5em>2022</mspace>");
    EXPECT_EQ(years->cells[0]->sceneObject().name, "CellYear2022");
    years->cells[0]->ClickTrigger();
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_EQ(date->date.Year(), 2022);
    EXPECT_EQ(date->date.Month(), 2);
    EXPECT_EQ(date->date.Day(), 28) << "29 February to 28 February";
    // The cells are filled again around the new year, so the tapped 2022 moves from index 0 to the
    // middle.
    host.Step();
    EXPECT_EQ(years->cells[2]->year, 2022);
}

// Month steps follow the calendar, not a fixed number of days, and the day is held to the length
// of the new month: 31 January goes to 28 February.
TEST_F(Pickers, ValueArrowsStepMinutesHoursAndCalendarMonths)
{
    auto* arrows = host.CreatePath("Arrows")->AddComponent<UIDateTimeValueArrows>();
    arrows->date = date;
    At(2027, 1, 31, 10, 0);
    date->KeepActual();
    // Switched on so that the test can see the arrow switch it off. A date picked by hand and this
    // mode don't stay active together.
    date->SetKeepSameDayTime(true);
    date->SetDate(DateTime(2027, 1, 31, 10, 0, 0, DateTimeKind::Utc));
    arrows->OnMonthRight();
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_FALSE(date->keepSameDayTime);
    EXPECT_EQ(date->date, DateTime(2027, 2, 28, 10, 0, 0, DateTimeKind::Utc));
    arrows->OnHourLeft();
    arrows->OnMinuteRight();
    // 10:00 less one hour and plus one minute is 9:01. The steps add up on the same clock, with no
    // Step in between.
    EXPECT_EQ(date->date, DateTime(2027, 2, 28, 9, 1, 0, DateTimeKind::Utc));
}

// First the static helpers, then a widget with one text per part. The two dates are chosen so that
// the local time falls in the hour after noon and in the hour after midnight, where a 12-hour
// clock must write 12 and not 0.
TEST_F(Pickers, TextsWriteTheDateHoursAndOffsets)
{
    struct Gmt {
        float hours;
        bool lz;
        const char* text;
    };
    // The flag pads the hours to two digits and keeps the sign in front. Minutes appear only for a
    // part-hour offset, as in +5:30.
    for (const Gmt g : {Gmt{0.0f, false, "+0"}, Gmt{0.0f, true, "+00"}, Gmt{2.0f, false, "+2"},
                        Gmt{-5.0f, true, "-05"}, Gmt{5.5f, false, "+5:30"}, Gmt{-3.5f, false, "-3:30"}})
        EXPECT_EQ(UIDateTimeTexts::GMTText(g.hours, g.lz), g.text) << g.hours;
    EXPECT_EQ(UIDateTimeTexts::Hour12(0), 12);
    EXPECT_EQ(UIDateTimeTexts::Hour12(12), 12);
    EXPECT_EQ(UIDateTimeTexts::Hour12(13), 1);

    Plat::SceneObject* o = host.CreatePath("Texts");
    auto* texts = o->AddComponent<UIDateTimeTexts>();
    // Creates a child object under Texts with a text component for the widget to write into.
    const auto text = [&](const char* name) {
        return host.CreatePath(std::string("Texts/") + name)->AddComponent<Plat::TextComponent>();
    };
    Plat::TextComponent *y = text("Y"), *mo = text("M"), *d = text("D"), *h = text("H"), *mi = text("Mi"),
                        *ap = text("AP"), *gmt = text("G");
    texts->date = date;
    texts->T_Year = {y};
    texts->T_Month = {mo};
    texts->T_Day = {d};
    texts->T_Hour = {h};
    texts->T_Minute = {mi};
    texts->T_AmPm = {ap};
    texts->T_GMT = {gmt};
    texts->hourType12 = true;
    // Leading zeros: with dayLZ the 7th is written "07".
    texts->hourLZ = texts->minuteLZ = texts->dayLZ = true;
    texts->gmtIncludingType = true;
    // With +5:30 the two UTC times below become 12:30 on the 7th and 00:30 on the 8th.
    date->SetGMTManual(5.5f);
    date->SetDate(DateTime(2027, 3, 7, 7, 0, 0, DateTimeKind::Utc));  // 12:30 local
    host.Step();
    EXPECT_EQ(y->text(), "2027");
    EXPECT_EQ(mo->text(), "MAR");
    EXPECT_EQ(d->text(), "07");
    EXPECT_EQ(h->text(), "12") << "12:30 shows 12";
    EXPECT_EQ(mi->text(), "30");
    // Entry 1 of apNames is the half of the day from noon on, entry 0 the half from midnight.
    EXPECT_EQ(ap->text(), UIDateTimeTexts::apNames[1]);
    EXPECT_EQ(gmt->text(), "GMT: MANUAL (+5:30)") << "the clock's own offset in manual mode";
    date->SetDate(DateTime(2027, 3, 7, 19, 0, 0, DateTimeKind::Utc));  // 00:30 local, next day
    host.Step();
    EXPECT_EQ(h->text(), "12") << "00:30 shows 12";
    EXPECT_EQ(ap->text(), UIDateTimeTexts::apNames[0]);
    // 19:00 UTC plus 5:30 passes midnight, so the day must come from local time and not from UTC.
    EXPECT_EQ(d->text(), "08");
}

// The month in capitals is the language's own capitals where the terms
// carry them (German "MÄRZ", not "MäRZ"), and ASCII capitals otherwise.
TEST_F(Pickers, MonthCapitalsFollowTheLanguage)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    Plat::Localization::Source terms;
    terms.name = "test";
    terms.languages.push_back({"English", "en", {{"basics/monthn/array2", "March"}}});
    terms.languages.push_back(
        {"German", "de", {{"basics/monthn/array2", "März"}, {"basics/monthn/upper/array2", "MÄRZ"}}});
    // This language has no upper entry, so it shows the fallback: ASCII letters are raised and the
    // ä stays as it is.
    terms.languages.push_back({"Test", "xx", {{"basics/monthn/array2", "märz"}}});
    loc.AddSource(std::move(terms));
    auto* texts = host.CreatePath("Texts")->AddComponent<UIDateTimeTexts>();
    auto* month = host.CreatePath("Texts/M")->AddComponent<Plat::TextComponent>();
    texts->date = date;
    texts->T_Month = {month};
    At(2027, 3, 7);
    // Short names are cut to three characters, not three bytes. In UTF-8 the Ä takes two bytes, so
    // a cut by bytes would leave "MÄ" without the R.
    const struct {
        const char* language;
        bool shortName;
        const char* shown;
    } cases[] = {{"German", false, "MÄRZ"}, {"German", true, "MÄR"}, {"English", false, "MARCH"},
                 {"Test", true, "MäR"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(loc.CurrentLanguage(c.language));
        texts->monthShort = c.shortName;
        // The first two cases share a language and differ only in monthShort, so the remembered
        // code is emptied before each Step.
        texts->_languageCode.clear();
        host.Step();
        EXPECT_EQ(month->text(), c.shown) << c.language;
    }
    // The terms and the static languageCode outlive this test, so both are emptied for the tests
    // that follow.
    loc.Clear();
    UIDateTimeTexts::languageCode.clear();
}

// TurnsBetween gives the signed part of a full turn between two directions from the centre,
// clockwise positive. A drag on the minute hand turns that into time, one full turn being 60
// minutes.
TEST_F(Pickers, ClockHandsFollowTheTimeAndDragsWrapAcrossTheLeft)
{
    // Clockwise quarter turn from 12 to 3: +0.25.
    EXPECT_NEAR(UIClock::TurnsBetween({0, 1}, {1, 0}), 0.25f, 1e-6f);
    // Across the left of the centre, where the angle jumps from +180 to
    // -180: a small clockwise step stays small.
    EXPECT_NEAR(UIClock::TurnsBetween({-1.0f, -0.05f}, {-1.0f, 0.05f}), 0.0159f, 1e-3f);
    // The same step the other way. Both are 2 * atan(0.05), about 0.1 radian, or 0.0159 of a turn.
    EXPECT_NEAR(UIClock::TurnsBetween({-1.0f, 0.05f}, {-1.0f, -0.05f}), -0.0159f, 1e-3f);

    // The 200-pixel dial sits in the middle of a 400-pixel screen, so its centre is (200, 200),
    // with 12 at (200, 300), 3 at (300, 200) and 6 at (200, 100).
    Plat::Screen::SetResolution(400, 400);
    Plat::SceneObject* canvas = host.CreatePath("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    Plat::SceneObject* dial = Plat::SceneObject::Create("Dial", canvas);
    dial->AddComponent<Plat::RectTransform>()->sizeDelta({200, 200});
    auto* clock = dial->AddComponent<UIClock>();
    const auto hand = [&](const char* name) {
        return Plat::SceneObject::Create(name, dial)->AddComponent<Plat::RectTransform>();
    };
    clock->arrowHour = hand("Hour");
    clock->arrowMinute = hand("Minute");
    clock->segmentSecond = hand("Second");
    auto* grip = Plat::SceneObject::Create("Grip", dial)->AddComponent<UIButton>();
    clock->handleMinute = grip;
    clock->date = date;
    date->KeepActual();
    date->SetKeepSameDayTime(true);
    date->SetDate(DateTime(2027, 3, 7, 15, 30, 15, DateTimeKind::Utc));
    host.Step();
    // The drags below use screen positions, so the layout must be settled first.
    Plat::Canvas::ForceUpdateCanvases();
    // Clockwise is negative. The seconds move the minute hand too: 30 min 15 s is 30.25 minutes,
    // or -181.5 degrees.
    EXPECT_NEAR(clock->arrowMinute->localRotation(), -360.0f * 30.25f / 60.0f, 1e-3f);
    // 15:30:15 is 3.504 hours past 12, or -105.125 degrees.
    EXPECT_NEAR(clock->arrowHour->localRotation(), -360.0f * (3.0f + 30.25f / 60.0f) / 12.0f, 1e-3f);
    EXPECT_NEAR(clock->segmentSecond->localRotation(), -90.0f, 1e-3f);

    // A press on the minute grip at 12, a drag half a turn clockwise
    // through 3 to 6: thirty minutes forward.
    clock->pointerPosition = {200, 300};
    clock->DragStart(grip);
    clock->pointerPosition = {200, 300};
    // Taking hold of the grip pauses the clock, before the pointer has moved.
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_FALSE(date->keepSameDayTime);
    EXPECT_TRUE(grip->sel().v());
    const DateTime before = date->date;
    clock->DragTo({200.5f, 300});  // under a pixel: nothing
    EXPECT_EQ(date->date, before);
    // Two quarter turns and not one jump: from 12 straight to 6 is half a turn, which could be
    // read in either direction.
    clock->DragTo({300, 200});
    clock->DragTo({200, 100});
    EXPECT_EQ((date->date - before).TotalMinutes(), 30.0);
    clock->DragStop();
    EXPECT_FALSE(grip->sel().v());

    // A finger drags the hand as the mouse does: a quarter turn from 12 to
    // 3 is fifteen minutes, with the mouse resting elsewhere.
    host.input().MoveMouse({10, 10});
    host.input().TouchBegin(1, {200, 300});
    host.Step();
    clock->DragStart(grip);
    const DateTime fingerStart = date->date;
    // (270, 270) is halfway between 12 and 3, an eighth of a turn or 7.5 minutes. The second move
    // adds the other 7.5.
    host.input().TouchMove(1, {270, 270});
    host.Step();
    host.input().TouchMove(1, {300, 200});
    host.Step();
    EXPECT_NEAR((date->date - fingerStart).TotalMinutes(), 15.0, 1e-6);
    clock->DragStop();
    host.input().TouchEnd(1, {300, 200});
    host.Step();
    // The resolution is global, so it is put back for later tests.
    Plat::Screen::Reset();
}

// The 25 cells run from -12 to +12, so the index is the offset plus 12. A choice that is already
// in force calls onConfirm, while a new one just changes the clock.
TEST_F(Pickers, TimeZoneTableMarksTheOffsetAndConfirmsARepeatedChoice)
{
    // The device is at +2, which the automatic mode picks up, so cell 14 is marked.
    Plat::TimeZone::SetDeviceOverride(Plat::TimeZone::FixedOffset(Plat::TimeSpan::FromHours(2.0)));
    date->SetGMTAuto();
    Plat::SceneObject* o = host.CreatePath("Table");
    o->AddComponent<Plat::RectTransform>();
    auto* table = o->AddComponent<GMTTable::UIGMTTable>();
    table->buttonAuto = host.CreatePath("Table/Auto")->AddComponent<UIButton>();
    table->buttonManual = host.CreatePath("Table/Manual")->AddComponent<UIButton>();
    table->date = date;
    int confirms = 0;
    table->onConfirm = [&] { ++confirms; };
    host.Step();
    ASSERT_EQ(table->cells.size(), 25u);
    EXPECT_EQ(table->cells[0]->sceneObject().name, "CellGMT-12");
    EXPECT_EQ(table->cells[12]->sceneObject().name, "CellGMT+0");
    EXPECT_EQ(table->cells[24]->text->text(), "+12");
    // The zero cell spans the middle row.
    Plat::RectTransform* zero = table->cells[12]->GetComponent<Plat::RectTransform>();
    EXPECT_EQ(zero->anchorMin(), (Plat::Vector2{0.0f, 0.4f}));
    EXPECT_EQ(zero->anchorMax(), (Plat::Vector2{1.0f, 0.6f}));
    EXPECT_TRUE(table->cells[14]->sel().v()) << "+2";
    EXPECT_TRUE(table->buttonAuto->sel().v());
    // Automatic is already in use, so this tap counts as a confirmation.
    table->buttonAuto->ClickTrigger();
    EXPECT_EQ(confirms, 1);

    // Changes the offset from +2 to +5 and the mode to manual without confirming. The second tap
    // below raises the count from 1 to 2.
    table->cells[17]->ClickTrigger();  // +5
    EXPECT_EQ(date->gmtType, Date::GMTType::Manual);
    EXPECT_EQ(date->GetGMTOffset(), 5.0f);
    host.Step();
    EXPECT_TRUE(table->cells[17]->sel().v());
    EXPECT_FALSE(table->cells[14]->sel().v());
    EXPECT_TRUE(table->buttonManual->sel().v());
    table->cells[17]->ClickTrigger();
    EXPECT_EQ(confirms, 2);

    // Manual from automatic keeps a part-hour offset; no cell matches it.
    Plat::TimeZone::SetDeviceOverride(Plat::TimeZone::FixedOffset(Plat::TimeSpan::FromHours(5.5)));
    // Chosen again after the device offset changed, so that the manual mode starts from 5.5 and
    // not from the +5 picked above.
    date->SetGMTAuto();
    table->buttonManual->ClickTrigger();
    EXPECT_EQ(date->GetGMTOffset(), 5.5f);
    host.Step();
    for (auto& c : table->cells) EXPECT_FALSE(c->sel().v()) << c->gmt;
}

}  // namespace
}  // namespace Caelix::UI::Tests
