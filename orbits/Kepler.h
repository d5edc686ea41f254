#pragma once

// Astronomical constants shared by the orbit kinds and the clock, in single
// precision. Day numbers count days from 1999-12-31 00:00 UTC (day 0).
class Kepler {
public:
    // Kilometres per astronomical unit (the nearest single is 149597872).
    static constexpr float AU = 149597870.0f;
    // Miles per astronomical unit.
    static constexpr float AUM = 92955810.0f;
    // Astronomical units per parsec.
    static constexpr float PC2AU = 206265.0f;
    // Light years per parsec.
    static constexpr float PC2LY = 3.261564f;
    // Days from 1970-01-01 to day 0.
    static constexpr float J2K_DAYS = 10956.0f;
    // The same in seconds and milliseconds.
    static constexpr float J2K_S = 946598400.0f;
    static constexpr float J2K_MS = 9.465984e11f;
    // Seconds and milliseconds per day.
    static constexpr float DAY_S = 86400.0f;
    static constexpr float DAY_MS = 8.64e7f;
    // Seconds and milliseconds per year of 365.25 days.
    static constexpr float YEAR_S = 3.15576e7f;
    static constexpr float YEAR_MS = 3.15576e10f;
};
