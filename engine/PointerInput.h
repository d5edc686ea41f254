#pragma once
// Caelix::PointerInput: the raw pointer input of one frame as the view reads
// it: mouse position and primary button, wheel, and up to kMaxTouches touches.
// Positions are pixels, origin bottom-left, y up. The source fills a
// snapshot once per view update; tests install their own source.

#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

#include <array>

namespace Caelix {

struct PointerInput {
    static constexpr int kMaxTouches = 10;

    Plat::Vector2 mousePosition;
    // The primary button is held / went down in this frame (a press and its
    // release within one frame read as held in that frame, up in the next).
    bool mouseHeld = false;
    bool mouseDownThisFrame = false;
    // Wheel movement of this frame; y > 0 is a turn forward.
    Plat::Vector2 wheel;
    int touchCount = 0;
    std::array<Plat::Touch, kMaxTouches> touches{};

    using Source = void (*)(PointerInput& out);
    // A replacement source (tests); null reads the platform input.
    static Source& source();
    // Fills `out` from the source (cleared first).
    static void Read(PointerInput& out);
};

}  // namespace Caelix
