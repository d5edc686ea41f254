#include "startup/Lerp2Rotation.h"

#include <cmath>

namespace Caelix {

Plat::Quaternion Lerp2Rotation::CalcOnRatio(const Plat::Quaternion& r0, const Plat::Quaternion& r1, float ratio)
{
    // A ratio that is not a number keeps the last result.
    if (!std::isfinite(ratio)) return R;
    if (ratio <= 0.0f) {
        R = r0;
    } else if (ratio >= 1.0f) {
        R = r1;
    } else {
        if (Ratio) {
            // Carry the result along with the ends' movement since the last call.
            R = R *
                Plat::Quaternion::Slerp(Plat::Quaternion::Inverse(R0) * r0, Plat::Quaternion::Inverse(R1) * r1, ratio);
            const float p = *Ratio;
            if (ratio > p && p < 1.0f) {
                R = Plat::Quaternion::Slerp(R, r1, (ratio - p) / (1.0f - p));
            } else if (ratio < p && p > 0.0f) {
                R = Plat::Quaternion::Slerp(R, r0, (p - ratio) / p);
            }
        } else {
            R = Plat::Quaternion::Slerp(r0, r1, ratio);
        }
    }
    R0 = r0;
    R1 = r1;
    Ratio = ratio;
    return R;
}

}  // namespace Caelix
