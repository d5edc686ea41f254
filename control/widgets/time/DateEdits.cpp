/*
 * Works out what the date widgets draw and turns their input into changes of a DateControl. The
 * grid, hand and drag functions work only on their arguments. The edit functions share one order:
 * ClearDatePlay first, then read the clock, then set the new date. A picked day, month step or
 * year that gives no valid date therefore still leaves the clock paused.
 */
#include "control/widgets/time/DateEdits.h"

#include "control/scene/DateControl.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

int WeekdayFromMonday(Plat::DateTime date)
{
    // DayOfWeek counts from Sunday, so adding 6 modulo 7 moves Sunday from 0 to 6 and Monday from
    // 1 to 0.
    return (static_cast<int>(date.DayOfWeek()) + 6) % 7;
}

int FillCalendarGrid(int year, int month, CalendarGrid& grid)
{
    for (auto& cell : grid) cell = CalendarCellDate{};
    const int n = Plat::DateTime::DaysInMonth(year, month);
    if (n == 0) return 0;
    const int lead = WeekdayFromMonday(Plat::DateTime(year, month, 1));
    const int prevYear = month == 1 ? year - 1 : year, prevMonth = month == 1 ? 12 : month - 1;
    const int nextYear = month == 12 ? year + 1 : year, nextMonth = month == 12 ? 1 : month + 1;
    const int pn = Plat::DateTime::DaysInMonth(prevYear, prevMonth);
    // For March 2024, which starts on a Friday, lead is 4 and pn is 29, so cells 0 to 3 take 26 to
    // 29 February, cells 4 to 34 take March and cells 35 to 41 take 1 to 7 April.
    for (int i = 0; i < lead; ++i)
        if (pn > 0) grid[i] = {prevYear, prevMonth, pn - lead + 1 + i, true};
    for (int d = 1; d <= n; ++d) grid[lead + d - 1] = {year, month, d, false};
    const bool nextValid = Plat::DateTime::DaysInMonth(nextYear, nextMonth) > 0;
    for (int i = lead + n, d = 1; i < 42; ++i, ++d)
        if (nextValid) grid[i] = {nextYear, nextMonth, d, true};
    return lead;
}

ClockHandAngles ClockHands(Plat::DateTime local)
{
    const double s = local.Second(), m = local.Minute(), h = local.Hour();
    const double secondPos = std::fmod(s, 60.0);
    const double minutePos = std::fmod(s / 60.0 + m, 60.0);
    // At 15:30:00 this is fmod(0.5 + 15, 12) = 3.5, so the hour hand stands at 105 degrees.
    const double hourPos = std::fmod((s / 60.0 + m) / 60.0 + h, 12.0);
    ClockHandAngles a;
    a.second = static_cast<float>(secondPos / 60.0 * 360.0);
    a.minute = static_cast<float>(minutePos / 60.0 * 360.0);
    a.hour = static_cast<float>(hourPos / 12.0 * 360.0);
    a.afternoon = local.Hour() > 11;
    return a;
}

float ClockDragTurn(Plat::Vector2 centre, Plat::Vector2 last, Plat::Vector2 now)
{
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    const double a0 = std::atan2(static_cast<double>(last.y - centre.y), static_cast<double>(last.x - centre.x)) * kDeg;
    const double a1 = std::atan2(static_cast<double>(now.y - centre.y), static_cast<double>(now.x - centre.x)) * kDeg;
    // atan2 grows anticlockwise with y up, so the negative divisor makes clockwise positive. From
    // 170 to -170 degrees the raw result is 0.944; subtracting 1 gives -0.056, the short
    // anticlockwise move.
    double turn = (a1 - a0) / -360.0;
    if (turn < -0.5) turn += 1.0;
    if (turn > 0.5) turn -= 1.0;
    return static_cast<float>(turn);
}

void ClearDatePlay(DateControl& clock)
{
    if (clock.playType != DateControl::PlayType::Pause) clock.SetPlayType(DateControl::PlayType::Pause);
    clock.keepSameDayTime = false;
}

void SetLocalDay(DateControl& clock, int year, int month, int day)
{
    ClearDatePlay(clock);
    const Plat::DateTime l = clock.DateLocal;
    const auto picked = Plat::DateTime::TryCreate(year, month, day, l.Hour(), l.Minute(), l.Second());
    if (picked) clock.SetDateLocal(*picked);
}

void StepMonths(DateControl& clock, int months)
{
    ClearDatePlay(clock);
    Plat::DateTime stepped;
    if (clock.Date.TryAddMonths(months, stepped)) clock.SetDate(stepped);
}

void SetLocalYear(DateControl& clock, int year)
{
    ClearDatePlay(clock);
    const Plat::DateTime l = clock.DateLocal;
    if (year == l.Year() || Plat::DateTime::DaysInMonth(year, l.Month()) == 0) return;
    const int day = std::min(l.Day(), Plat::DateTime::DaysInMonth(year, l.Month()));
    clock.SetDateLocal(Plat::DateTime(year, l.Month(), day, l.Hour(), l.Minute(), l.Second()));
}

void StepHours(DateControl& clock, double hours)
{
    ClearDatePlay(clock);
    clock.SetDate(clock.Date.AddHours(hours));
}

void StepMinutes(DateControl& clock, double minutes)
{
    ClearDatePlay(clock);
    clock.SetDate(clock.Date.AddMinutes(minutes));
}

}  // namespace CaelixControl
