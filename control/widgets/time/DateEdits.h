#pragma once
// What the Control front end's date widgets compute and do to the clock: the
// month grid of the calendar, the clock's hand angles and drag turns, and the
// edits (pick a day, step a month, pick a year, step by a span). Every edit
// first stops play: a playing or real-time clock is paused and the
// keep-same-day-time flag is cleared directly (no event). Relative steps go
// to the UTC date, absolute picks to the local date. Main thread only.

#include "platform/math/Vector2.h"
#include "platform/time/DateTime.h"

#include <array>

namespace CaelixControl {

class DateControl;

// One cell of a month grid: 6 weeks of 7 days, Monday first. The days of the
// shown month are Normal, the previous and next month's days that fill the
// first and last rows Fade.
struct CalendarCellDate {
    int year = -1;
    int month = -1;
    int day = -1;
    bool fade = false;
};
using CalendarGrid = std::array<CalendarCellDate, 42>;

// Weekday counted from Monday: Monday 0 ... Sunday 6.
int WeekdayFromMonday(Plat::DateTime date);
// Fills the grid of a month (years 1 to 9999); returns the number of leading
// days (0 to 6). Days before 1 January 1 or after 31 December 9999 stay -1.
int FillCalendarGrid(int year, int month, CalendarGrid& grid);

// The hands of the analogue clock at a local time: turns clockwise in
// degrees from 12 o'clock. The minute hand moves every second and the hour
// hand continuously.
struct ClockHandAngles {
    float second = 0.0f;
    float minute = 0.0f;
    float hour = 0.0f;
    bool afternoon = false;
};
ClockHandAngles ClockHands(Plat::DateTime local);
// The fraction of a clockwise turn (-0.5 .. 0.5) a pointer made about a
// centre going from `last` to `now`, all in screen pixels with y up. A move
// across the 9 o'clock direction never counts as a whole turn.
float ClockDragTurn(Plat::Vector2 centre, Plat::Vector2 last, Plat::Vector2 now);

// Pauses play and clears keep-same-day-time without its event.
void ClearDatePlay(DateControl& clock);
// A local day at the current local time of day (milliseconds 0).
void SetLocalDay(DateControl& clock, int year, int month, int day);
// The UTC date plus `months` calendar months, the day clamped to the
// target month's length.
void StepMonths(DateControl& clock, int months);
// A local year at the current local month, day and time; 29 February into a
// common year lands on 28 February. Nothing but the pause when the year is
// the current one or outside 1..9999.
void SetLocalYear(DateControl& clock, int year);
// The UTC date plus a number of hours (the clock's hour hand and hour
// arrows) or minutes (the minute hand and arrows).
void StepHours(DateControl& clock, double hours);
void StepMinutes(DateControl& clock, double minutes);

}  // namespace CaelixControl
