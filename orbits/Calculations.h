#pragma once

#include <limits>

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"

namespace Caelix {

class Calc;

// Searches on an orbit: the perihelion nearest a date and the mean distance
// from the parent. A NaN day number means the component's last `jd`, and day
// 0 when that is NaN too. The four scratch positions are shared by both
// searches: main thread only.
class Calculations {
public:
    static MSpace pos_act;
    static MSpace pos_prev;
    static MSpace pos_next;
    static MSpace pos_new;

    // Day number of a perihelion found by stepping from the date in tenths of
    // the period, halving the step past each minimum. Near-parabolic kinds
    // return their perihelion day. NaN (with a logged error) for other kinds
    // and for a period that is not positive.
    static double CalculateNearestPerihelion(Calc& calc, double dayNumber = std::numeric_limits<double>::quiet_NaN(),
                                             int precisionLoops = 20, bool breakOnJDMin = true);

    // Mean of the distance at the date and half a period later, without the
    // component's position hooks. Leaves `distance` unchanged on error.
    static void CalculateMeanOrbitalDistance(Calc& calc, MDist& distance,
                                             double dayNumber = std::numeric_limits<double>::quiet_NaN());

private:
    static double StartDay(const Calc& calc, double dayNumber);
};

}  // namespace Caelix
