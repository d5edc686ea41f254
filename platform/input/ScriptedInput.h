#pragma once
// Plat::ScriptedInput: an input source that plays back events queued by a
// test, frame by frame. Events are queued into the frame being written;
// NextFrame() starts writing the frame after it. Each poll (one per
// Input::BeginFrame) delivers the oldest queued frame, in the order its events
// were queued, and removes it; when nothing is queued a poll delivers nothing,
// so held keys, buttons and touches simply stay held.
//
//   Plat::ScriptedInput script;
//   Plat::Input::SetSource(&script);
//   script.MoveMouse({100, 200}).PressMouse(0);
//   script.NextFrame().ReleaseMouse(0);
//   Plat::Input::BeginFrame();   // press: GetMouseButtonDown(0)
//   Plat::Input::BeginFrame();   // release: GetMouseButtonUp(0)
//
// Main thread only.

#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Plat {

class ScriptedInput final : public InputSource {
public:
    ScriptedInput() = default;

    ScriptedInput& Press(KeyCode key);
    ScriptedInput& Release(KeyCode key);
    ScriptedInput& PressMouse(int button);
    ScriptedInput& ReleaseMouse(int button);
    ScriptedInput& MoveMouse(const Vector2& position);
    ScriptedInput& Wheel(const Vector2& delta);
    ScriptedInput& Wheel(float forward) { return Wheel(Vector2{0.0f, forward}); }
    ScriptedInput& TouchBegin(int fingerId, const Vector2& position);
    ScriptedInput& TouchMove(int fingerId, const Vector2& position);
    ScriptedInput& TouchEnd(int fingerId, const Vector2& position);
    ScriptedInput& TouchCancel(int fingerId);
    ScriptedInput& Focus(bool focused);
    ScriptedInput& Pause(bool paused);
    ScriptedInput& Repeat(KeyCode key);
    // Committed text, and the input method's composition (cursor in bytes).
    ScriptedInput& Text(std::string_view utf8);
    ScriptedInput& Composition(std::string_view utf8, int cursor);
    // Text typed as keys would type it: each character its own frame,
    // committed as text (no key events).
    ScriptedInput& Type(std::string_view utf8);

    // Following events go into the next frame; call it several times to
    // leave empty frames in between.
    ScriptedInput& NextFrame();

    // Frames queued and not yet polled (the frame being written counts once
    // it has an event or a NextFrame follows it).
    std::size_t pendingFrames() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

    bool touchSupported() const override { return touchSupported_; }
    bool mousePresent() const override { return mousePresent_; }
    void SetTextInput(bool active, const Vector2& position, const Vector2& size) override
    {
        (void)position;
        (void)size;
        textInputActive_ = active;
    }
    // The last text-entry request of the input layer.
    bool textInputActive() const { return textInputActive_; }
    void SetTouchSupported(bool value) { touchSupported_ = value; }
    void SetMousePresent(bool value) { mousePresent_ = value; }

    void Poll(InputEvents& events) override;

private:
    enum class Kind {
        Key,
        Button,
        Move,
        Wheel,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Focus,
        Pause,
        Repeat,
        Text,
        Composition
    };
    struct Event {
        Event(Kind k, int c, Vector2 p, bool f, std::string t = {})
            : kind(k), code(c), position(p), flag(f), text(std::move(t))
        {
        }
        Kind kind;
        int code = 0;
        Vector2 position;
        bool flag = false;
        std::string text;
    };
    ScriptedInput& Queue(const Event& e);

    std::deque<std::vector<Event>> frames_;
    bool writingNew_ = true;  // the next event opens a new frame
    bool touchSupported_ = true;
    bool mousePresent_ = true;
    bool textInputActive_ = false;
};

}  // namespace Plat
