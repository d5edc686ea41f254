#pragma once

#include "orbits/CalcElliptic.h"

namespace Caelix {

// The calculation kind scenes attach to Mars: it behaves exactly as the
// elliptic kind and exists so that the scene can name it.
class CalcMars : public CalcElliptic {};

}  // namespace Caelix
