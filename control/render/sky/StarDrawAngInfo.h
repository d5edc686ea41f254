#pragma once
// CaelixControl::StarDrawAngInfo: a star as the scene data's preparation
// draws it on the sky sphere: right ascension (hours), declination
// (degrees), visual magnitude, its brightness factor (StarInfo::CalcVMagP)
// and its point on the unit sphere of the star frame. Parsed from a "|"
// line of three fields: RA, DE, VMag.

#include <string_view>

#include "platform/math/Vector3.h"

namespace CaelixControl {

struct StarDrawAngInfo {
    float RA = 0.0f;
    float DE = 0.0f;
    float VMag = 0.0f;
    float VMagP = 0.0f;
    Plat::Vector3 Pos3D;

    // False (record unchanged) when the line has fewer than three fields or
    // one of them is not a finite number.
    static bool CreateFromLine(std::string_view line, StarDrawAngInfo& out);
};

}  // namespace CaelixControl
