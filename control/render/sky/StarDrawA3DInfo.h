#pragma once
// CaelixControl::StarDrawA3DInfo: a star as the scene data's preparation
// draws it in 3D: equatorial right ascension (hours), declination
// (degrees), distance (parsecs), visual and absolute magnitude, their
// brightness factors (StarInfo::CalcVMagP) and the star-frame position.
// Parsed from a "|" line of five fields: RA, DE, Dist, VMag, AMag.

#include <string_view>

#include "platform/math/Vector3.h"

namespace CaelixControl {

struct StarDrawA3DInfo {
    float RA = 0.0f;
    float DE = 0.0f;
    float Dist = 0.0f;
    float VMag = 0.0f;
    float VMagP = 0.0f;
    float AMag = 0.0f;
    float AMagP = 0.0f;
    Plat::Vector3 Pos3D;
    Plat::Vector3 Pos3DN;

    // False (record unchanged) when the line has fewer than five fields or
    // one of them is not a finite number.
    static bool CreateFromLine(std::string_view line, StarDrawA3DInfo& out);
};

}  // namespace CaelixControl
