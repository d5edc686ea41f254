/*
 * Works out how densely an orbit line is sampled and at which dates. Kind and quality pick a
 * count, the two date functions fill a span that the caller has already sized, and IntervalOf then
 * finds a day in those ascending dates. The functions keep no state between calls.
 */
#include "control/scene/OrbitalLinePoints.h"

namespace CaelixControl::OrbitalLinePoints {

int BaseCount(Type type) { return type == Type::EllipticLinear ? 32 : 48; }

int PointsCount(Type type, Quality quality)
{
    const int base = BaseCount(type);
    switch (quality) {
    case Quality::none: return 0;
    case Quality::low: return base;
    case Quality::med: return base * 3 / 2;
    case Quality::high: return base * 2;
    }
    return 0;
}

int SegmentsCount(Type type, Quality quality)
{
    const int points = PointsCount(type, quality);
    if (points == 0) return 0;
    // At low quality a comet has 48 points, which gives 46 elliptic samples (h = 23) or 47
    // parabolic ones (2·23 + 1): the even and odd counts that the date functions expect.
    return type == Type::ParabolicExponentialFromPerihelion ? points - 1 : points - 2;
}

int GetPointsCount(Type type, Quality quality, bool mobile)
{
    const int base = BaseCount(type);
    switch (quality) {
    case Quality::none: return 0;
    case Quality::low: return base;
    case Quality::med: return mobile ? base * 3 / 2 : base * 2;
    case Quality::high: return mobile ? base * 2 : base * 3;
    }
    return 0;
}

Quality QualityFromLevel(int level)
{
    if (level <= 1) return Quality::low;
    if (level <= 3) return Quality::med;
    return Quality::high;
}

Type TypeFor(bool isComet, float orbitalPeriodYears)
{
    if (!isComet) return Type::EllipticLinear;
    return orbitalPeriodYears > 0.0f ? Type::EllipticExponentialFromPerihelion
                                     : Type::ParabolicExponentialFromPerihelion;
}

void EllipticExponentialDates(float perihelion, float halfPeriodDays, std::span<float> dates)
{
    const int n = static_cast<int>(dates.size());
    const int h = n / 2;
    if (h == 0) return;
    dates[static_cast<std::size_t>(h)] = perihelion;
    for (int i = 0; i < h; ++i) {
        const float f = static_cast<float>(i + 1) / static_cast<float>(h);
        const float u = f * f * f;
        dates[static_cast<std::size_t>(h - 1 - i)] = perihelion - halfPeriodDays * u;
        // The later side has one sample fewer. With four dates and H = 80, h is 2 and the offsets
        // are −80, −10, 0 and +10; +80 is left out because it is the same orbit point as −80, one
        // period later.
        if (i + 1 < h && h + 1 + i < n) dates[static_cast<std::size_t>(h + 1 + i)] = perihelion + halfPeriodDays * u;
    }
}

void ParabolicExponentialDates(float tp, float availableMin, float availableMax, std::span<float> dates)
{
    const int n = static_cast<int>(dates.size());
    const int h = (n - 1) / 2;
    if (n == 0) return;
    dates[static_cast<std::size_t>(h)] = tp;
    for (int i = 0; i < h; ++i) {
        const float f = static_cast<float>(i + 1) / static_cast<float>(h);
        const float u = f * f * f;
        // Each side is scaled by its own length, so tp need not lie in the middle of the range and
        // the outermost samples still land on its two ends.
        dates[static_cast<std::size_t>(h - 1 - i)] = tp - (tp - availableMin) * u;
        if (h + 1 + i < n) dates[static_cast<std::size_t>(h + 1 + i)] = tp + (availableMax - tp) * u;
    }
}

int IntervalOf(std::span<const float> dates, float day)
{
    const int n = static_cast<int>(dates.size());
    if (n == 0 || day < dates[0]) return -1;
    if (day > dates[static_cast<std::size_t>(n - 1)]) return n - 1;
    for (int k = 0; k + 1 < n; ++k) {
        // Both ends count, so a day exactly on an inner sample gives the earlier interval.
        if (dates[static_cast<std::size_t>(k)] <= day && day <= dates[static_cast<std::size_t>(k + 1)]) return k;
    }
    return n - 1;
}

}  // namespace CaelixControl::OrbitalLinePoints
