#pragma once
// Plat::Input: the input of the current frame (touches, mouse, wheel,
// keyboard, application focus and pause), read by scene code anywhere.
//
// The host calls Input::BeginFrame() once at the start of every frame, before
// the scene's updates; it polls the current source (SetSource) and settles
// the frame's state. "Down" and "Up" queries are true for exactly the frame
// in which the press or release was reported; a press and release reported
// in one frame give both Down and Up in that frame and no hold. Held state
// lasts until the release. Without a source the state stays as it is, minus
// the one-frame edges.
//
// Focus and pause: the source reports changes; BeginFrame applies them and,
// when a value changed, broadcasts it to the current scene
// (Scene::SendApplicationFocus / SendApplicationPause), after updating the
// state. Losing focus releases every held key and button (their Up edges are
// reported in that frame), since their releases go elsewhere.
//
// Text: the source reports committed text (each frame's text is collected
// into inputString, in order) and the input method's composition (held
// until it changes or ends). Auto-repeats of a held key set
// GetKeyDownOrRepeat for that frame. A text field asks for text entry with
// SetTextInput while it has the focus.
//
// Order: events() lists the frame's key, text, mouse button, move and wheel
// reports in the order they came, each with the mouse position and buttons
// once applied (InputEvent). The summary queries above keep one answer per
// frame; a reader that must see every press, release and key of a slow
// frame where it happened walks events() instead.
//
// At most kMaxTouches fingers are tracked; further ones are logged and
// ignored. Main thread only.

#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Plat {

class Input {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr std::size_t kMaxTouches = 16;
    // A tap continues a series when it begins within this time (seconds of
    // unscaled time) and distance (pixels) of the end of the previous tap.
    static constexpr float kTapSeriesSeconds = 0.5f;
    static constexpr float kTapSeriesPixels = 40.0f;

    // The source polled by BeginFrame (not owned; null for none). Returns the
    // previous one.
    static InputSource* SetSource(InputSource* source);
    static InputSource* source();

    // Start of a frame (see above).
    static void BeginFrame();
    // Back to nothing pressed, no touches, focus on, not paused, no source.
    static void Reset();

    // Touches.
    static int touchCount();
    static std::span<const Touch> touches();
    // The touch at an index 0 .. touchCount() - 1; another index is logged
    // and gives a default touch (fingerId -1, phase Canceled).
    static Touch GetTouch(int index);
    static bool touchSupported();

    // Mouse.
    static Vector2 mousePosition();
    static bool mousePresent();
    // Button 0..2; another button reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel turn reported in this frame (see InputEvents::Wheel).
    static Vector2 mouseScrollDelta();

    // Keyboard. None and Count read false.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / pressed in this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Keys pressed in this frame or repeating while held (editing keys).
    static bool GetKeyDownOrRepeat(KeyCode key);

    // Text typed in this frame, in order (UTF-8; empty when none).
    static const std::string& inputString();
    // The input method's composition in progress and its cursor (bytes).
    static const std::string& compositionString();
    static int compositionCursor();
    // Asks the source for text entry (a focused text field) or ends it;
    // the rectangle is the field's on screen (pixels, origin bottom-left).
    // Ending it drops the composition.
    static void SetTextInput(bool active, const Vector2& position = {}, const Vector2& size = {});
    static bool textInputActive();

    // This frame's key, text and mouse reports in order (see InputEvent).
    static std::span<const InputEvent> events();
    // A Text event's text (empty for another kind).
    static std::string_view EventText(const InputEvent& event);

    // Application state.
    static bool applicationHasFocus();
    static bool applicationIsPaused();

private:
    friend class InputEvents;
};

}  // namespace Plat
