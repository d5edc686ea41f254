#include "control/widgets/place/GeoTexts.h"

#include <cmath>
#include <cstdio>

namespace CaelixControl {

GeoDegreesMinutes SplitDegreesMinutes(float value)
{
    if (!std::isfinite(value)) return {};
    // Double precision, so that the float's own value is split (a float
    // product would round again before the minutes are).
    const double total = std::nearbyint(std::fabs(static_cast<double>(value)) * 60.0);
    const long long minutes = static_cast<long long>(total);
    return {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)};
}

std::string DegreesText(int degrees)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d<sup>O</sup>", degrees);
    return buf;
}

std::string MinutesText(int minutes)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d'", minutes);
    return buf;
}

std::string EscapeRichText(std::string_view plain)
{
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        out.push_back(c);
        if (c == '<') out += "\xE2\x80\x8B";  // U+200B ZERO WIDTH SPACE
    }
    return out;
}

}  // namespace CaelixControl
