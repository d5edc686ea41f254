#pragma once
// Plat::DisplayModes: the display's screen modes and the choice between a
// resizable window and full screen at one of them. The window host lists
// the modes of the window's display and applies a request at the start of
// its next frame (SDL display modes); offscreen runs and tests have a fixed
// list, and there a request is taken at once (the frames keep their size).
// Requests are logged. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace Plat {

class DisplayModes {
public:
    struct Mode {
        int width = 0;
        int height = 0;
        // Hertz; 0 when the display does not say.
        int refreshRate = 0;
        bool operator==(const Mode&) const = default;
    };

    // The modes as the display lists them: largest first, one size at
    // several refresh rates listed once per rate.
    static const std::vector<Mode>& Modes();
    // The list offscreen runs and tests use.
    static const std::vector<Mode>& FixedModes();
    // Set by the window host; an empty list falls back to the fixed one.
    static void SetModes(std::vector<Mode> modes);

    // The output as it is now: full screen or a window, and its size in
    // screen units (the mode's size while full screen).
    static bool fullScreen() { return fullScreen_; }
    static int width() { return width_; }
    static int height() { return height_; }
    // Reported by the window host when the window changes.
    static void SetCurrent(int width, int height, bool fullScreen);

    // Asks for `width` x `height`, full screen or windowed. A size below 1
    // pixel is logged and refused (false). With a handler installed (the
    // window host) the handler takes the request; without one the request
    // is taken as the current state at once.
    static bool Request(int width, int height, bool fullScreen);
    // The window host's handler; empty when none.
    static std::function<void(int width, int height, bool fullScreen)>& Handler();
    // Counts requests taken; readers compare it with the value they saw.
    static unsigned requests() { return requests_; }

    // The fixed list, a 1280 x 720 window, no handler.
    static void Reset();

private:
    static inline bool fullScreen_ = false;
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline unsigned requests_ = 0;
};

}  // namespace Plat
