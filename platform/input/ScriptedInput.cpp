/*
 * Turns chained test calls into queued events and plays them back, one frame per poll. The
 * queueing calls pack their arguments into an Event and append it through Queue; Poll takes the
 * oldest frame off the queue and unpacks each Event into the matching report. Both sides share
 * writingNew_, which says whether the next event joins the last queued frame or opens another.
 */
#include "platform/input/ScriptedInput.h"

namespace Plat {

ScriptedInput& ScriptedInput::Queue(const Event& e)
{
    // The empty check also covers Clear(), which drops the frames but leaves writingNew_ as it
    // was; back() needs a frame to exist.
    if (writingNew_ || frames_.empty()) {
        frames_.emplace_back();
        writingNew_ = false;
    }
    frames_.back().push_back(e);
    return *this;
}

ScriptedInput& ScriptedInput::NextFrame()
{
    // Press, NextFrame, NextFrame, Release gives three frames: the press, an empty one, the
    // release.
    if (writingNew_) frames_.emplace_back();  // the frame being written stays empty
    writingNew_ = true;
    return *this;
}

// Codes are not checked here, so a test can also send bad keys, buttons or fingers and see how the
// input layer takes them.
ScriptedInput& ScriptedInput::Press(KeyCode key) { return Queue({Kind::Key, static_cast<int>(key), {}, true}); }
ScriptedInput& ScriptedInput::Release(KeyCode key) { return Queue({Kind::Key, static_cast<int>(key), {}, false}); }
ScriptedInput& ScriptedInput::PressMouse(int button) { return Queue({Kind::Button, button, {}, true}); }
ScriptedInput& ScriptedInput::ReleaseMouse(int button) { return Queue({Kind::Button, button, {}, false}); }
ScriptedInput& ScriptedInput::MoveMouse(const Vector2& position) { return Queue({Kind::Move, 0, position, false}); }
ScriptedInput& ScriptedInput::Wheel(const Vector2& delta) { return Queue({Kind::Wheel, 0, delta, false}); }
ScriptedInput& ScriptedInput::TouchBegin(int fingerId, const Vector2& position)
{
    return Queue({Kind::TouchBegin, fingerId, position, false});
}
ScriptedInput& ScriptedInput::TouchMove(int fingerId, const Vector2& position)
{
    return Queue({Kind::TouchMove, fingerId, position, false});
}
ScriptedInput& ScriptedInput::TouchEnd(int fingerId, const Vector2& position)
{
    return Queue({Kind::TouchEnd, fingerId, position, false});
}
ScriptedInput& ScriptedInput::TouchCancel(int fingerId) { return Queue({Kind::TouchCancel, fingerId, {}, false}); }
ScriptedInput& ScriptedInput::Focus(bool focused) { return Queue({Kind::Focus, 0, {}, focused}); }
ScriptedInput& ScriptedInput::Pause(bool paused) { return Queue({Kind::Pause, 0, {}, paused}); }
ScriptedInput& ScriptedInput::Repeat(KeyCode key) { return Queue({Kind::Repeat, static_cast<int>(key), {}, false}); }
ScriptedInput& ScriptedInput::Text(std::string_view utf8)
{
    return Queue({Kind::Text, 0, {}, false, std::string(utf8)});
}
ScriptedInput& ScriptedInput::Composition(std::string_view utf8, int cursor)
{
    return Queue({Kind::Composition, cursor, {}, false, std::string(utf8)});
}

// The first character joins the frame being written; the closing NextFrame puts whatever is queued
// later after the last character.
ScriptedInput& ScriptedInput::Type(std::string_view utf8)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Takes one byte plus the UTF-8 continuation bytes (10xxxxxx) behind it: "aé" is three
        // bytes and splits into pieces of 1 and 2.
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        Text(utf8.substr(i, n));
        NextFrame();
        i += n;
    }
    return *this;
}

void ScriptedInput::Poll(InputEvents& events)
{
    if (frames_.empty()) return;
    // The frame being written is delivered too; later events open a new one.
    if (frames_.size() == 1) writingNew_ = true;
    // Moved out and popped before the reports go out, so the loop does not depend on the queue.
    const std::vector<Event> frame = std::move(frames_.front());
    frames_.pop_front();
    for (const Event& e : frame) {
        switch (e.kind) {
        case Kind::Key: events.Key(static_cast<KeyCode>(e.code), e.flag); break;
        case Kind::Button: events.MouseButton(e.code, e.flag); break;
        case Kind::Move: events.MouseMove(e.position); break;
        case Kind::Wheel: events.Wheel(e.position); break;
        case Kind::TouchBegin: events.TouchBegin(e.code, e.position); break;
        case Kind::TouchMove: events.TouchMove(e.code, e.position); break;
        case Kind::TouchEnd: events.TouchEnd(e.code, e.position); break;
        case Kind::TouchCancel: events.TouchCancel(e.code); break;
        case Kind::Focus: events.Focus(e.flag); break;
        case Kind::Pause: events.Pause(e.flag); break;
        case Kind::Repeat: events.KeyRepeat(static_cast<KeyCode>(e.code)); break;
        case Kind::Text: events.Text(e.text); break;
        case Kind::Composition: events.Composition(e.text, e.code); break;
        }
    }
}

}  // namespace Plat
