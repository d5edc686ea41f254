#pragma once
// The search screens' shared pieces of the one look: a pressable row (a
// panel-coloured rectangle tinted on hover, the accent while selected).

#include "platform/math/Color.h"

namespace Plat {
class RectTransform;
}

namespace CaelixControl {

class TechUI_ButtonHover;

// Makes `rect` a button: its own image tinted on hover and selection.
TechUI_ButtonHover* MakeRowButton(Plat::RectTransform& rect);

}  // namespace CaelixControl
