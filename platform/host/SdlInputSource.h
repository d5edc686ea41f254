#pragma once
// Plat::SdlInputSource: the desktop window's input. Each Poll drains SDL's
// event queue in order (the mouse's presses, moves and releases spread over
// frames, one step a frame, see Poll) and reports keys, mouse buttons (left 0, right 1, middle 2),
// mouse moves, wheel turns, touches, focus changes, committed text and the
// input method's composition (SDL_TEXTINPUT, SDL_TEXTEDITING) and key
// auto-repeats to the input layer.
// Positions are converted from SDL's window units, origin top-left, to
// pixels with the origin bottom-left, y up: (x * sx, h - 1 - y * sy) with h
// the drawable height in pixels and sx, sy the pixel density. Touch
// positions (fractions of the window) are scaled the same way. Keys without
// a KeyCode are dropped.
//
// The host also learns of a quit request, a window close and of size
// changes here. Main
// thread only.

#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"

union SDL_Event;
struct SDL_Window;

namespace Plat {

class SdlInputSource final : public InputSource {
public:
    explicit SdlInputSource(SDL_Window* window) : window_(window) {}

    void Poll(InputEvents& events) override;
    bool touchSupported() const override;
    bool mousePresent() const override { return true; }
    // SDL's text entry on (with the candidate window's rectangle) or off.
    void SetTextInput(bool active, const Vector2& position, const Vector2& size) override;

    // Reports one SDL event (Poll calls it for each queued event).
    void Handle(const SDL_Event& event, InputEvents& events);

    // A quit signal came (not a window close).
    bool quitRequested() const { return quit_; }
    // True once after the window was asked to close (its close button, the
    // window manager).
    bool TakeCloseRequested();
    // True once after the window changed size.
    bool TakeResized();
    // True once after any event came (input, or a window event: shown,
    // exposed, resized, focus): the host draws such frames.
    bool TakeEventSeen();

    // The key of an SDL scancode; None when it has none.
    static KeyCode MapScancode(int scancode);

private:
    Vector2 ToPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool closeRequested_ = false;
    bool closeInPoll_ = false;
    bool resized_ = false;
    bool eventSeen_ = false;
};

}  // namespace Plat
