#pragma once
// Plat::Touch: one finger on the screen in the current frame. Positions are
// pixels, origin bottom-left, y up; deltaPosition is the movement since the
// previous frame.
//
// Phases over a touch's life: Began in its first frame; then Moved in frames
// where it moved and Stationary where it did not; finally Ended (lifted) or
// Canceled (taken away by the system), after which it is gone in the next
// frame. A touch that begins and ends within one frame shows Began in that
// frame and Ended in the next.

#include "platform/math/Vector2.h"

namespace Plat {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
    // Taps in a quick series at about the same place: 1 for a lone tap.
    int tapCount = 0;
};

}  // namespace Plat
