#pragma once
// Lerp2Rotation: a rotation between two moving ends that moves on from
// wherever it stood as the ratio changes, instead of jumping to the blend of
// the new ends. Ratio 0 gives the first end, 1 the second; in between the
// last result is first carried along with the ends' own movement, then moved
// towards the end the ratio moved to by the share of the remaining way the
// ratio covered. Main thread only.

#include "platform/math/Quaternion.h"

#include <optional>

namespace Caelix {

class Lerp2Rotation {
public:
    Plat::Quaternion R0 = Plat::Quaternion::identity;
    Plat::Quaternion R1 = Plat::Quaternion::identity;
    Plat::Quaternion R = Plat::Quaternion::identity;
    // The ratio of the previous call; empty before the first.
    std::optional<float> Ratio;

    Plat::Quaternion CalcOnRatio(const Plat::Quaternion& r0, const Plat::Quaternion& r1, float ratio);
};

}  // namespace Caelix
