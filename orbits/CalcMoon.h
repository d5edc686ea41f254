#pragma once

#include "orbits/CalcElliptic.h"

namespace Caelix {

// The calculation kind scenes attach to the Moon: it behaves exactly as the
// elliptic kind and exists so that the scene can name it.
class CalcMoon : public CalcElliptic {};

}  // namespace Caelix
