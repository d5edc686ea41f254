#pragma once
// The sample plan of a body's orbit line: how many control points and orbit
// samples a line has by orbit kind and quality (32 for evenly spaced orbits,
// 48 for comets, scaled by quality, never by orbit size), the sample dates
// of the comet kinds (crowded around perihelion), the interval that holds a
// date, and the evenly spaced samples cached by grid index so that a date
// step computes only the grid steps it moved. Nothing here allocates once
// the arrays have their sizes.

#include <cmath>
#include <span>
#include <vector>

#include "platform/math/Vector3.h"

namespace CaelixControl::OrbitalLinePoints {

enum class Type : int { EllipticLinear = 0, EllipticExponentialFromPerihelion = 1, ParabolicExponentialFromPerihelion = 2 };
enum class Quality : int { none = 0, low = 1, med = 2, high = 3 };

// 32 for evenly spaced orbits, 48 for both comet kinds.
int BaseCount(Type type);
// The base count times 1 (low), 1.5 (med), 2 (high); 0 for none.
int PointsCount(Type type, Quality quality);
// Orbit samples: points − 2 for the elliptic kinds, points − 1 for the
// parabolic one (0 for none).
int SegmentsCount(Type type, Quality quality);
// The count for the kind times 1 (low), 1.5 on mobile or 2 otherwise (med),
// 2 on mobile or 3 otherwise (high), 0 for none.
int GetPointsCount(Type type, Quality quality, bool mobile);
// Render quality levels 0–1 low, 2–3 med, 4 and above high.
Quality QualityFromLevel(int level);
// Evenly in time for non-comets; comets around perihelion when they have a
// period above 0, else along their parabolic path.
Type TypeFor(bool isComet, float orbitalPeriodYears);

// Sample dates of an elliptic comet orbit around its perihelion, over half a
// period each side (`dates` holds an even count N = 2h): sample h at the
// perihelion, sample h − 1 − i at perihelion − H·((i + 1)/h)³ and sample
// h + 1 + i at perihelion + H·((i + 1)/h)³.
void EllipticExponentialDates(float perihelion, float halfPeriodDays, std::span<float> dates);
// Sample dates of a parabolic path over its available range (`dates` holds
// 2h + 1): sample h at tp, the others crowded towards it by the cube rule.
void ParabolicExponentialDates(float tp, float availableMin, float availableMax, std::span<float> dates);
// −1 before the first sample, the last index after the last one, else the
// first k with dates[k] ≤ day ≤ dates[k + 1].
int IntervalOf(std::span<const float> dates, float day);

// Evenly spaced samples anchored at day number 0, newest first: sample k at
// (b − k)·s with s = period / N and b = floor(day / s). A date step that
// moves the grid by k steps computes only k samples.
class LinearSamples {
public:
    std::vector<Plat::Vector3> positions;
    std::vector<float> days;
    // Grid index of sample 0; none while nothing is sampled.
    bool hasZero = false;
    long long zero = 0;

    // Forgets the samples (the next update computes all).
    void Reset() { hasZero = false; }

    // Brings the samples to `dayNumber`; `position(day)` gives the orbit
    // position at a day. Returns how many samples were computed.
    template <class PositionAt>
    int Update(double dayNumber, float periodDays, int count, PositionAt&& position)
    {
        if (count <= 0 || !(periodDays > 0.0f)) return 0;
        if (static_cast<int>(positions.size()) != count) {
            positions.resize(static_cast<std::size_t>(count));
            days.resize(static_cast<std::size_t>(count));
            hasZero = false;
        }
        const float step = periodDays / static_cast<float>(count);
        const long long b = static_cast<long long>(std::floor(static_cast<float>(dayNumber) / step));
        const long long shift = hasZero ? b - zero : count;
        hasZero = true;
        zero = b;
        if (shift == 0) return 0;
        int from = 0;
        int to = count;  // computed range [from, to)
        if (shift >= count || shift <= -count) {
            // all recomputed
        } else if (shift > 0) {
            const int k = static_cast<int>(shift);
            for (int i = count - 1; i >= k; --i) {
                positions[static_cast<std::size_t>(i)] = positions[static_cast<std::size_t>(i - k)];
                days[static_cast<std::size_t>(i)] = days[static_cast<std::size_t>(i - k)];
            }
            to = k;
        } else {
            const int k = static_cast<int>(-shift);
            for (int i = 0; i + k < count; ++i) {
                positions[static_cast<std::size_t>(i)] = positions[static_cast<std::size_t>(i + k)];
                days[static_cast<std::size_t>(i)] = days[static_cast<std::size_t>(i + k)];
            }
            from = count - k;
        }
        for (int i = from; i < to; ++i) {
            const float day = static_cast<float>(b - i) * step;
            days[static_cast<std::size_t>(i)] = day;
            positions[static_cast<std::size_t>(i)] = position(static_cast<double>(day));
        }
        return to - from;
    }
};

}  // namespace CaelixControl::OrbitalLinePoints
