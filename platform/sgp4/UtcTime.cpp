/*
 * Converts between calendar time and Julian dates by way of whole days from 1970-01-01. Both
 * directions count years from 1 March, which puts the leap day at the end of the year, and group
 * them into 400-year eras of 146097 days.
 */
#include "platform/sgp4/UtcTime.h"

#include <cmath>

namespace Plat::Sgp4 {

namespace {
constexpr double julianDateOfUnixEpoch = 2440587.5;
}

long long UtcTime::DaysFromCivil(long long year, int month, int day)
{
    // Days before March 1 of year 0 are counted in 400-year eras.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero; the offset makes it round down, so year -1 falls in era -1
    // as year 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
    // The first term is the days before the month: for May, (153 * 2 + 2) / 5 = 61, March plus
    // April.
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

double UtcTime::ToJulianDate() const
{
    const double days = static_cast<double>(DaysFromCivil(year, month, day));
    return days + julianDateOfUnixEpoch +
           ((static_cast<double>(hour) * 60.0 + static_cast<double>(minute)) * 60.0 + second) / 86400.0;
}

bool UtcTime::FromJulianDate(double jd, UtcTime& out)
{
    // The bound also keeps the casts to long long and int below within range.
    if (!std::isfinite(jd) || std::fabs(jd) > 366.0e6) {
        return false;
    }
    const double shifted = jd - julianDateOfUnixEpoch;
    double whole = std::floor(shifted);
    double seconds = (shifted - whole) * 86400.0;
    // Keep rounding from producing 86400 s in the day.
    if (seconds >= 86400.0) {
        seconds = 0.0;
        whole += 1.0;
    }
    long long z = static_cast<long long>(whole) + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    // Takes out the leap days so that the last day of a leap year does not spill into the next.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);

    const int hour = static_cast<int>(seconds / 3600.0);
    seconds -= hour * 3600.0;
    const int minute = static_cast<int>(seconds / 60.0);
    seconds -= minute * 60.0;

    out.year = static_cast<int>(y);
    out.month = m;
    out.day = d;
    out.hour = hour < 0 ? 0 : (hour > 23 ? 23 : hour);
    out.minute = minute < 0 ? 0 : (minute > 59 ? 59 : minute);
    out.second = seconds < 0.0 ? 0.0 : seconds;
    return true;
}

}  // namespace Plat::Sgp4
