/*
 * Places a body by looking up the day number in a table of dated positions. A binary search finds
 * the enclosing rows, and the position is blended between them, held at the first or last row, or
 * carried on past the end. The search and the blend rely on ascending dates, which ValidateCalc
 * only logs when broken. Index limits come from RowCount, so columns of unequal length are read
 * only as far as both reach.
 */
#include "orbits/CalcEphemeris.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace Caelix {

int CalcEphemeris::RowCount() const
{
    const std::size_t n = std::min(jds.size(), vectors.size());
    return static_cast<int>(std::min<std::size_t>(n, 0x7fffffff));
}

void CalcEphemeris::FindJDKeys(const double* D, int n, double t, int& key0, int& key1)
{
    key0 = -1;
    key1 = -1;
    if (D == nullptr || n <= 0 || std::isnan(t)) {
        return;
    }
    if (t <= D[0]) {
        key0 = 0;
        return;
    }
    if (t >= D[n - 1]) {
        key0 = n - 1;
        return;
    }
    key0 = 0;
    key1 = n - 1;
    // Keeps D[key0] < t <= D[key1] while halving the gap. For dates 10, 20, 30 and t = 25, the
    // middle row 1 becomes key0 and the result is rows 1 and 2. For t = 20 it becomes key1, and
    // the exact match below reduces the result to row 1 alone.
    while (key1 - key0 > 1) {
        const int m = (key0 + key1) / 2;
        if (t <= D[m]) {
            key1 = m;
        } else {
            key0 = m;
        }
    }
    if (t == D[key0]) {
        key1 = -1;
    } else if (t == D[key1]) {
        key0 = key1;
        key1 = -1;
    }
}

void CalcEphemeris::FindJDKeys(double dayNumber, int& key0, int& key1) const
{
    FindJDKeys(jds.data(), RowCount(), dayNumber, key0, key1);
}

void CalcEphemeris::CalcJDPosition(double t, MSpace& result)
{
    const int n = RowCount();
    if (n == 0 || std::isnan(t)) {
        return;
    }
    Plat::Vector3 v;
    if (t < jds[0]) {
        v = vectors[0];
    } else {
        int key0 = -1, key1 = -1;
        FindJDKeys(t, key0, key1);
        if (key1 == -1) {
            v = vectors[static_cast<std::size_t>(key0)];
            const double span = n >= 2 ? jds[n - 1] - jds[n - 2] : 0.0;
            // The span test keeps the last position when there is one row or the last two dates
            // are equal, avoiding a division by zero. With last dates 10 and 20, t = 25 gives s =
            // 1.5, so half of the last step is added to the last row.
            if (enableFutureJD && key0 == n - 1 && span > 0.0) {
                const float s = static_cast<float>((t - jds[n - 2]) / span);
                v = vectors[n - 1] + (vectors[n - 1] - vectors[n - 2]) * (s - 1.0f);
            }
        } else {
            // The search returns two rows only when t lies strictly between their dates, so the
            // divisor is above zero. Subtracting in double keeps the time of day that a float day
            // number would round.
            const double fraction = (t - jds[key0]) / (jds[key1] - jds[key0]);
            const float f = std::clamp(static_cast<float>(fraction), 0.0f, 1.0f);
            v = Plat::Vector3::LerpUnclamped(vectors[key0], vectors[key1], f);
        }
    }
    result.SetVectorMetrics(calcMetrics, v.x, v.y, v.z);
    RunOverrideHook(t, result);
}

bool CalcEphemeris::IsJDAllowed(double dayNumber)
{
    // Written as a negation so that a NaN day number is refused as well as a NaN launch date.
    if (!(launchDateJD <= dayNumber)) {
        return false;
    }
    if (enableFutureJD) {
        return true;
    }
    const int n = RowCount();
    return n > 0 && dayNumber <= jds[n - 1];
}

void CalcEphemeris::ValidateCalc()
{
    if (jds.size() < 2) {
        Plat::Log::Error("CalcEphemeris is missing jds");
    }
    if (vectors.size() < 2) {
        Plat::Log::Error("CalcEphemeris is missing vectors");
    }
    if (jds.size() != vectors.size()) {
        Plat::Log::Error("CalcEphemeris has different length of jds and vectors");
    }
    if (!std::is_sorted(jds.begin(), jds.end())) {
        Plat::Log::Error("CalcEphemeris jds are not ascending [" + LogName() + "]");
    }
}

void CalcEphemeris::CopyFrom(Calc& other)
{
    Calc::CopyFrom(other);
    CalcEphemeris* s = other.ephemeris();
    if (s == nullptr || s == this) {
        return;
    }
    jds.assign(s->jds.begin(), s->jds.end());
    vectors.assign(s->vectors.begin(), s->vectors.end());
    furthestDist.CopyFrom(s->furthestDist);
    parentBodyID = s->parentBodyID;
    enableFutureJD = s->enableFutureJD;
    launchDateJD = s->launchDateJD;
}

void CalcEphemeris::Clear()
{
    Calc::Clear();
    jds.clear();
    vectors.clear();
    furthestDist.Clear();
    enableFutureJD = true;
    launchDateJD = std::numeric_limits<double>::quiet_NaN();
    parentBodyID.clear();
}

}  // namespace Caelix
