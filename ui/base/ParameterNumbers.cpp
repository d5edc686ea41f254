/*
 * Turns floating-point figures into display text. Convert sets the sign aside, picks a rounding
 * step from the size of the magnitude, and hands the rounded figure to Plain, or to Grouped from
 * 1000 up, before putting the sign back in front. No state is kept between calls.
 */
#include "ui/base/ParameterNumbers.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace Caelix::UI {

namespace {

// Halves to the even neighbour (the default rounding mode).
float R(float x) { return std::nearbyint(x); }
double R(double x) { return std::nearbyint(x); }

// m below `below` (and not below the previous band's limit).
struct SmallBand {
    double below;
    const char* fixed;
    float multiplier;
};
// m below `below` (and not below the previous band's limit).
constexpr std::array<SmallBand, 12> kSmallBands{{
    {1e-12, "0.000000000000", 1e13f},
    {1e-11, "0.00000000000", 1e12f},
    {1e-10, "0.0000000000", 1e11f},
    {1e-9, "0.000000000", 1e10f},
    {1e-8, "0.00000000", 1e9f},
    {1e-7, "0.0000000", 1e8f},
    {1e-6, "0.000000", 1e7f},
    {1e-5, "0.00000", 1e6f},
    {1e-4, "0.0000", 1e5f},
    {1e-3, "0.000", 1e4f},
    {1e-2, "0.00", 1000.0f},
    {1e-1, "0.0", 100.0f},
}};

}  // namespace

std::string ParameterNumbers::Plain(double v)
{
    if (v == 0.0) return "0";  // also -0
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

std::string ParameterNumbers::Grouped(double v)
{
    // The largest finite double has 309 digits before the point, so the buffer holds every finite
    // value.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(R(v)));
    const std::string d = digits;
    std::string out;
    // The rounded value decides the sign, which keeps -0.4 from becoming "-0".
    if (R(v) < 0.0) out += '-';
    const std::size_t n = d.size();
    for (std::size_t i = 0; i < n; ++i) {
        // n - i digits are still to come: 1234567 gets gaps at i = 1 and i = 4, giving "1 234
        // 567".
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += d[i];
    }
    return out;
}

std::string ParameterNumbers::Convert(float v, bool abs, bool forcesig)
{
    // Zero leaves before the sign is chosen, so it gets no plus even with forcesig.
    if (v == 0.0f) return "0";
    const float m = std::fabs(v);
    const float w = abs ? m : v;
    const char* sign = w < 0.0f ? "-" : forcesig ? "+" : "";
    const double md = static_cast<double>(m);
    for (const SmallBand& band : kSmallBands) {
        // The first band that fits wins, so the table must stay in ascending order. 0.034 passes
        // the 1e-1 band, 3.4 rounds to 3, and "0.0" + "3" gives "0.03".
        if (md < band.below) return sign + (band.fixed + Plain(R(m * band.multiplier)));
    }
    std::string number;
    // Dividing, rounding and multiplying back blanks the lower digits: 1234567 becomes 1234.567,
    // then 1235, then "1 235 000".
    if (md < 2.0)
        number = Plain(R(m * 100.0f) / 100.0f);
    else if (md < 20.0)
        number = Plain(R(m * 10.0f) / 10.0f);
    else if (md < 1000.0)
        number = Plain(R(m));
    else if (md < 200000.0)
        number = Grouped(R(m));
    else if (md < 200000000.0)
        number = Grouped(static_cast<double>(R(m / 1000.0f) * 1000.0f));
    else
        number = Grouped(static_cast<double>(R(m / 1000000.0f)) * 1000000.0);
    return sign + number;
}

}  // namespace Caelix::UI
