/*
 * Turns a day number into a heliocentric position by evaluating a fixed trigonometric series and
 * writing the direction and scaled distance into the caller's MSpace. No state is kept between
 * calls, and the override hook runs last.
 */
#include "orbits/CalcPluto.h"

#include "engine/base/Deg.h"

namespace Caelix {

void CalcPluto::Series(float d, float& lambda, float& beta, float& dist)
{
    // The angles grow linearly with the day and are not reduced to one turn. At d = 0, P is 238.95
    // and Q is 50.03 - 238.95 = -188.92 degrees.
    const float P = 238.95f + 0.003968789f * d;
    const float S = 50.03f + 0.033459652f * d;
    const float Q = S - P;
    const float s1 = Deg::sin(P), c1 = Deg::cos(P);
    const float s2 = Deg::sin(2 * P), c2 = Deg::cos(2 * P);
    const float s3 = Deg::sin(3 * P), c3 = Deg::cos(3 * P);
    const float s4 = Deg::sin(4 * P), c4 = Deg::cos(4 * P);
    const float s5 = Deg::sin(5 * P), c5 = Deg::cos(5 * P);
    const float s6 = Deg::sin(6 * P), c6 = Deg::cos(6 * P);
    const float sQ = Deg::sin(Q), cQ = Deg::cos(Q);

    lambda = 238.9508f + 0.00400703f * d - 19.799f * s1 + 19.848f * c1 + 0.897f * s2 - 4.956f * c2 + 0.61f * s3 +
             1.211f * c3 - 0.341f * s4 - 0.19f * c4 + 0.128f * s5 - 0.034f * c5 - 0.038f * s6 + 0.031f * c6 +
             0.02f * sQ - 0.01f * cQ;
    beta = -3.9082f - 5.453f * s1 - 14.975f * c1 + 3.527f * s2 + 1.673f * c2 - 1.051f * s3 + 0.328f * c3 + 0.179f * s4 -
           0.292f * c4 + 0.019f * s5 + 0.1f * c5 - 0.031f * s6 - 0.026f * c6 + 0.011f * cQ;
    dist = 40.72f + 6.68f * s1 + 6.9f * c1 - 1.18f * s2 - 0.03f * c2 + 0.15f * s3 - 0.14f * c3;
}

void CalcPluto::CalcJDPosition(double dayNumber, MSpace& result)
{
    float lambda = 0, beta = 0, dist = 0;
    Series(static_cast<float>(dayNumber), lambda, beta, dist);
    // Latitude goes before longitude, and 90 degrees come off the longitude, so 238.95 is stored
    // as 148.95.
    result.SetLatLonMetrics(calcMetrics, beta, lambda - 90.0f, dist * calcMetricsMultiply);
    (void)result.vector();
    RunOverrideHook(dayNumber, result);
}

}  // namespace Caelix
