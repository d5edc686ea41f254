#pragma once

#include <string>
#include <vector>

#include "orbits/Calc.h"

namespace Caelix {

// A spacecraft placed from a table of dated positions: `jds` (engine day
// numbers, ascending) and `vectors` (positions relative to the parent body in
// calcMetrics, already in engine axes), interpolated linearly between rows
// and, when enableFutureJD, extrapolated along the last segment. No date
// before `launchDateJD` is allowed (none at all while it is NaN).
// calcMetricsMultiply is not applied. A table with unequal or missing columns
// is logged at start; positions then use the rows both columns have, and an
// empty table leaves the position as it was.
class CalcEphemeris : public Calc {
public:
    std::vector<double> jds;
    std::vector<Plat::Vector3> vectors;
    MDist furthestDist;
    std::string parentBodyID;
    bool enableFutureJD = true;
    double launchDateJD = std::numeric_limits<double>::quiet_NaN();

    CalcEphemeris* ephemeris() override { return this; }

    void CalcJDPosition(double dayNumber, MSpace& result) override;
    using Calc::CalcJDPosition;
    bool IsJDAllowed(double dayNumber) override;
    void ValidateCalc() override;
    const char* FindBadField() const override;
    void CopyFrom(Calc& other) override;
    void Clear() override;

    // The rows around t: key1 = -1 when t lies on row key0 or beyond an end;
    // otherwise D[key0] < t < D[key1]. Both -1 for an empty table or NaN.
    void FindJDKeys(double dayNumber, int& key0, int& key1) const;
    static void FindJDKeys(const double* dayNumbers, int count, double dayNumber, int& key0, int& key1);
    static void FindJDKeys(const std::vector<double>& dayNumbers, double dayNumber, int& key0, int& key1)
    {
        FindJDKeys(dayNumbers.data(), static_cast<int>(dayNumbers.size()), dayNumber, key0, key1);
    }

private:
    int RowCount() const;
};

}  // namespace Caelix
