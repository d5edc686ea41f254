/*
 * Parses a three-field line through ReadFloats and derives brightness and direction.
 */
#include "control/render/sky/StarDrawAngInfo.h"

#include "control/render/sky/StarDrawFields.h"
#include "control/render/sky/StarsList.h"

namespace CaelixControl {

bool StarDrawAngInfo::CreateFromLine(std::string_view line, StarDrawAngInfo& out)
{
    float f[3];
    if (!StarDrawFields::ReadFloats(line, f, 3)) return false;
    StarDrawAngInfo s;
    s.RA = f[0];
    s.DE = f[1];
    s.VMag = f[2];
    s.VMagP = StarInfo::CalcVMagP(s.VMag);
    // A distance of 1 puts the star on the unit sphere.
    s.Pos3D = StarInfo::CalcPos3D(s.RA, s.DE, 1.0f);
    out = s;
    return true;
}

}  // namespace CaelixControl
