#pragma once

namespace Plat::Sgp4 {

// A UTC calendar date and time of day (proleptic Gregorian calendar).
// second is in [0, 60); a leap second is not represented.
struct UtcTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    double second = 0.0;

    // The Julian date of this time (days; no bounds check of the fields).
    double ToJulianDate() const;

    // Sets out from a Julian date. Returns false and leaves out untouched
    // when jd is NaN, infinite or outside years -1000000..1000000.
    static bool FromJulianDate(double jd, UtcTime& out);

    // Days from 1970-01-01 to the given civil date (negative before).
    static long long DaysFromCivil(long long year, int month, int day);
};

}  // namespace Plat::Sgp4
