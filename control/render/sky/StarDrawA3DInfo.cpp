/*
 * Parses a five-field line and derives brightness and position, filling a local record first so
 * that a failed line never reaches the caller's.
 */
#include "control/render/sky/StarDrawA3DInfo.h"

#include "control/render/sky/StarDrawFields.h"
#include "control/render/sky/StarsList.h"

namespace CaelixControl {

bool StarDrawA3DInfo::CreateFromLine(std::string_view line, StarDrawA3DInfo& out)
{
    float f[5];
    if (!StarDrawFields::ReadFloats(line, f, 5)) return false;
    StarDrawA3DInfo s;
    s.RA = f[0];
    s.DE = f[1];
    s.Dist = f[2];
    s.VMag = f[3];
    s.AMag = f[4];
    s.VMagP = StarInfo::CalcVMagP(s.VMag);
    s.AMagP = StarInfo::CalcVMagP(s.AMag);
    s.Pos3D = StarInfo::CalcPos3D(s.RA, s.DE, s.Dist);
    // Keeps the direction alone, with the distance divided out.
    s.Pos3DN = s.Pos3D.normalized();
    out = s;
    return true;
}

}  // namespace CaelixControl
