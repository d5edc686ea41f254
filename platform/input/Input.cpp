/*
 * Collects the reports of an input source into one shared state and answers the scene's queries
 * from it. The InputEvents methods write that state, mostly while BeginFrame polls the source, and
 * the Input getters read it. BeginFrame first drops what belongs to the last frame, then polls,
 * then copies the tracked touches to the public list and last tells the scene about focus and
 * pause. Reports are checked before they touch the state; bad ones are logged and mostly dropped.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <bitset>
#include <string_view>
#include <cmath>
#include <vector>

namespace Plat {

namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

struct TrackedTouch {
    Touch touch;
    bool endPending = false;  // ended in the frame it began
    TouchPhase pendingPhase = TouchPhase::Ended;
    bool changedThisFrame = false;
};

// The member defaults double as the reset state, because Input::Reset assigns a fresh State. A new
// member needs a default that means "nothing reported yet".
struct State {
    InputSource* source = nullptr;
    std::bitset<kKeys> keysHeld, keysDown, keysUp, keysRepeat;
    std::string text;
    std::string composition;
    int compositionCursor = 0;
    bool textInput = false;
    bool buttonsHeld[Input::kMouseButtons] = {};
    bool buttonsDown[Input::kMouseButtons] = {};
    bool buttonsUp[Input::kMouseButtons] = {};
    Vector2 mousePosition;
    Vector2 scroll;
    std::vector<TrackedTouch> tracked;
    std::vector<Touch> touches;  // the public view of `tracked`
    std::vector<InputEvent> events;  // this frame's reports, in order
    bool focus = true;
    bool paused = false;
    // The values last broadcast to the scene. BeginFrame compares against them, so a focus lost
    // and regained within one poll sends nothing.
    bool focusReported = true;
    bool pauseReported = false;
    // End of the last finished tap, for tap series.
    bool haveLastTap = false;
    float lastTapTime = 0.0f;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
};

// The state is built on the first call, so code that runs during static initialization can use it
// without depending on the order of files.
State& S()
{
    static State state;
    return state;
}

// The key is used as a bitset index after this check, so it must also catch numbers cast to
// KeyCode that lie outside the enum.
bool ValidKey(KeyCode key)
{
    const int k = static_cast<int>(key);
    return k > 0 && k < static_cast<int>(KeyCode::Count);
}

// Well-formed UTF-8: no stray continuation, no overlong form, no
// surrogate, nothing above U+10FFFF, no truncated sequence.
bool ValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // Bytes 0x80..0xBF cannot start a character, and 0xF8 and above start none in UTF-8.
            return false;
        }
        // Checked before the continuation bytes are read. A lone 0xC3 at the end of a one-byte
        // text gives 0 + 1 >= 1 and is refused; 0xC3 0xA9 gives 1 >= 2 and goes on.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        // The smallest code point that needs this many extra bytes. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong; entry 0 is a filler, as ASCII has left the loop body
        // by now.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

// Lists a report with the pointer's state once it is applied.
InputEvent& Record(InputEvent::Kind kind)
{
    State& s = S();
    // The reference points into the events vector and holds until the next report is recorded, so
    // callers fill in their fields at once.
    InputEvent& e = s.events.emplace_back();
    e.kind = kind;
    e.position = s.mousePosition;
    // One bit per held button: 0 and 2 held give 1 + 4 = 5. Callers change the held flags before
    // recording, so a press includes its own bit and a release does not.
    for (int b = 0; b < Input::kMouseButtons; ++b)
        if (s.buttonsHeld[b]) e.buttons = static_cast<std::uint8_t>(e.buttons | 1u << b);
    return e;
}

// The pointer goes into the tracked vector, so adding or erasing a touch invalidates it.
TrackedTouch* FindTouch(int fingerId)
{
    for (TrackedTouch& t : S().tracked)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

// A touch waiting with endPending still has the phase Began and counts as live, which keeps it
// through the clean-up in BeginFrame.
bool Live(const TrackedTouch& t) { return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled; }

void ReleaseAll()
{
    State& s = S();
    // Taken before the loop clears the held bits, otherwise no key would get its Up edge.
    s.keysUp |= s.keysHeld;
    for (std::size_t k = 0; k < kKeys; ++k) {
        if (!s.keysHeld[k]) continue;
        s.keysHeld[k] = false;
        InputEvent& e = Record(InputEvent::Kind::Key);
        e.key = static_cast<KeyCode>(k);
    }
    for (int b = 0; b < Input::kMouseButtons; ++b) {
        if (!s.buttonsHeld[b]) continue;
        s.buttonsUp[b] = true;
        // Cleared one at a time before recording: with buttons 0 and 1 held, the first release
        // lists button 1 as still held and the second lists none.
        s.buttonsHeld[b] = false;
        InputEvent& e = Record(InputEvent::Kind::MouseButton);
        e.button = b;
    }
}

void FinishTap(const Touch& t)
{
    State& s = S();
    s.haveLastTap = true;
    s.lastTapTime = Time::unscaledTime();
    s.lastTapPosition = t.position;
    s.lastTapCount = t.tapCount;
}
}  // namespace

void InputEvents::Key(KeyCode key, bool pressed)
{
    if (!ValidKey(key)) {
        Log::Warning("[Input] Unknown key code {} ignored", static_cast<int>(key));
        return;
    }
    State& s = S();
    const std::size_t k = static_cast<std::size_t>(key);
    if (pressed) {
        // An edge needs a change of the held state, so the old value is tested before it is
        // overwritten. A second press of a held key sets no new Down edge but is still listed as
        // an event.
        if (!s.keysHeld[k]) s.keysDown[k] = true;
        s.keysHeld[k] = true;
    } else {
        if (s.keysHeld[k]) s.keysUp[k] = true;
        s.keysHeld[k] = false;
    }
    InputEvent& e = Record(InputEvent::Kind::Key);
    e.key = key;
    e.pressed = pressed;
}

void InputEvents::KeyRepeat(KeyCode key)
{
    if (!ValidKey(key)) {
        Log::Warning("[Input] Unknown key code {} ignored", static_cast<int>(key));
        return;
    }
    State& s = S();
    const std::size_t k = static_cast<std::size_t>(key);
    // A repeat can arrive for a key that focus loss has already released; it must not look like a
    // key in use.
    if (!s.keysHeld[k]) return;
    s.keysRepeat[k] = true;
    Record(InputEvent::Kind::KeyRepeat).key = key;
}

void InputEvents::Text(std::string_view utf8)
{
    if (!ValidUtf8(utf8)) {
        Log::Warning("[Input] Text input that is not UTF-8 dropped");
        return;
    }
    // Empty text passes the UTF-8 check, so it is stopped here to keep empty Text events out of
    // the list.
    if (utf8.empty()) return;
    State& s = S();
    InputEvent& e = Record(InputEvent::Kind::Text);
    // An offset is stored instead of a pointer because appending may move the string. "ab"
    // followed by "c" gives begin 0, length 2 and then begin 2, length 1.
    e.textBegin = static_cast<std::uint32_t>(s.text.size());
    e.textLength = static_cast<std::uint32_t>(utf8.size());
    s.text.append(utf8);
}

void InputEvents::Composition(std::string_view utf8, int cursor)
{
    if (!ValidUtf8(utf8)) {
        Log::Warning("[Input] Composition that is not UTF-8 dropped");
        return;
    }
    State& s = S();
    // Each report replaces the whole composition, and an empty one ends it.
    s.composition.assign(utf8);
    s.compositionCursor = std::clamp(cursor, 0, static_cast<int>(utf8.size()));
}

void InputEvents::MouseButton(int button, bool pressed)
{
    if (!ValidButton(button)) {
        Log::Warning("[Input] Mouse button {} ignored", button);
        return;
    }
    State& s = S();
    if (pressed) {
        if (!s.buttonsHeld[button]) s.buttonsDown[button] = true;
        s.buttonsHeld[button] = true;
    } else {
        if (s.buttonsHeld[button]) s.buttonsUp[button] = true;
        s.buttonsHeld[button] = false;
    }
    InputEvent& e = Record(InputEvent::Kind::MouseButton);
    e.button = button;
    e.pressed = pressed;
}

void InputEvents::MouseMove(const Vector2& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning("[Input] Non-finite mouse position ignored");
        return;
    }
    // Set before recording, since Record copies the position into the event.
    S().mousePosition = position;
    Record(InputEvent::Kind::MouseMove);
}

void InputEvents::Wheel(const Vector2& delta)
{
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        Log::Warning("[Input] Non-finite wheel delta ignored");
        return;
    }
    // The turns of a frame add up here, while each event keeps its own delta.
    S().scroll += delta;
    Record(InputEvent::Kind::Wheel).wheel = delta;
}

void InputEvents::TouchBegin(int fingerId, const Vector2& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning("[Input] Non-finite touch position ignored");
        return;
    }
    State& s = S();
    if (TrackedTouch* t = FindTouch(fingerId); t && Live(*t)) {
        Log::Warning("[Input] Touch {} began twice; taken as a move", fingerId);
        TouchMove(fingerId, position);
        return;
    } else if (t) {
        // Ended in the last frame and back already: a new touch with that id.
        s.tracked.erase(s.tracked.begin() + (t - s.tracked.data()));
    }
    if (s.tracked.size() >= Input::kMaxTouches) {
        Log::Warning("[Input] More than {} touches; touch {} ignored", Input::kMaxTouches, fingerId);
        return;
    }
    TrackedTouch t;
    t.touch.fingerId = fingerId;
    t.touch.position = position;
    t.touch.phase = TouchPhase::Began;
    // Both limits are inclusive and measured from the end of the previous tap. An end at 2.0 s and
    // a begin at 2.4 s within 40 pixels raise a count of 1 to 2; a begin at 2.6 s starts again at
    // 1.
    const bool series = s.haveLastTap && Time::unscaledTime() - s.lastTapTime <= Input::kTapSeriesSeconds &&
                        Vector2::Distance(s.lastTapPosition, position) <= Input::kTapSeriesPixels;
    t.touch.tapCount = series ? s.lastTapCount + 1 : 1;
    t.changedThisFrame = true;
    s.tracked.push_back(t);
}

void InputEvents::TouchMove(int fingerId, const Vector2& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning("[Input] Non-finite touch position ignored");
        return;
    }
    TrackedTouch* t = FindTouch(fingerId);
    if (!t || !Live(*t) || t->endPending) {
        Log::Warning("[Input] Move of unknown touch {} ignored", fingerId);
        return;
    }
    // The delta sums all moves of the frame and must be taken before the position changes: 10 to
    // 15 to 22 gives 5 + 7 = 12.
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    // Began outranks Moved, so a finger that lands and moves in one frame is still seen to begin.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    t->changedThisFrame = true;
}

// Shared by end and cancel. A null position leaves the touch where it last was.
static void EndTouch(int fingerId, TouchPhase phase, const Vector2* position)
{
    TrackedTouch* t = FindTouch(fingerId);
    if (!t || !Live(*t) || t->endPending) {
        Log::Warning("[Input] End of unknown touch {} ignored", fingerId);
        return;
    }
    if (position) {
        t->touch.deltaPosition += *position - t->touch.position;
        t->touch.position = *position;
    }
    // A touch shows one phase per frame, so one that began in this frame stays Began now and shows
    // its end in the next. Without the delay a quick tap would never be seen to begin.
    if (t->touch.phase == TouchPhase::Began) {
        t->endPending = true;
        t->pendingPhase = phase;
    } else {
        t->touch.phase = phase;
    }
    t->changedThisFrame = true;
    // A canceled touch does not count towards a tap series.
    if (phase == TouchPhase::Ended) FinishTap(t->touch);
}

void InputEvents::TouchEnd(int fingerId, const Vector2& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        // A bad position must not lose the end itself, or the finger would stay tracked.
        EndTouch(fingerId, TouchPhase::Ended, nullptr);
        return;
    }
    EndTouch(fingerId, TouchPhase::Ended, &position);
}

void InputEvents::TouchCancel(int fingerId) { EndTouch(fingerId, TouchPhase::Canceled, nullptr); }

void InputEvents::Focus(bool focused)
{
    State& s = S();
    // Just the change from focused to unfocused releases; a repeated loss does nothing.
    if (s.focus && !focused) ReleaseAll();
    s.focus = focused;
}

void InputEvents::Pause(bool paused) { S().paused = paused; }

// Held keys and touches carry over to the new source. The caller keeps the source alive until it
// is replaced, and can put back the returned one.
InputSource* Input::SetSource(InputSource* source)
{
    InputSource* old = S().source;
    S().source = source;
    return old;
}

InputSource* Input::source() { return S().source; }

// The order matters: edges are cleared and touches aged before the poll, so that new reports are
// not wiped, and the public touches are copied after it.
void Input::BeginFrame()
{
    State& s = S();
    s.keysDown.reset();
    s.keysUp.reset();
    s.keysRepeat.reset();
    s.text.clear();
    s.events.clear();
    for (int b = 0; b < kMouseButtons; ++b) s.buttonsDown[b] = s.buttonsUp[b] = false;
    s.scroll = Vector2::zero;

    // Touches that finished last frame are gone; the rest start stationary.
    std::erase_if(s.tracked, [](const TrackedTouch& t) { return !Live(t); });
    for (TrackedTouch& t : s.tracked) {
        t.changedThisFrame = false;
        t.touch.deltaPosition = Vector2::zero;
        // The delayed end comes out with a zero delta, and the touch is erased at the start of the
        // following frame.
        if (t.endPending) {
            t.touch.phase = t.pendingPhase;
            t.endPending = false;
            t.changedThisFrame = true;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }

    if (s.source) {
        InputEvents events;
        s.source->Poll(events);
    }

    // A span from touches() views this vector and is good until the next BeginFrame or Reset.
    s.touches.clear();
    for (const TrackedTouch& t : s.tracked) s.touches.push_back(t.touch);

    const bool focusChanged = s.focus != s.focusReported;
    const bool pauseChanged = s.paused != s.pauseReported;
    // Stored before the broadcasts, so handlers that query Input find the state settled. Pause is
    // sent ahead of focus when both changed.
    s.focusReported = s.focus;
    s.pauseReported = s.paused;
    if (pauseChanged) Scene::Current().SendApplicationPause(s.paused);
    if (focusChanged) Scene::Current().SendApplicationFocus(s.focus);
}

void Input::Reset()
{
    State& s = S();
    s = State{};
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
std::span<const Touch> Input::touches() { return S().touches; }

Touch Input::GetTouch(int index)
{
    const auto& t = S().touches;
    if (index < 0 || static_cast<std::size_t>(index) >= t.size()) {
        Log::Error("[Input] GetTouch({}) out of range 0..{}", index, static_cast<int>(t.size()) - 1);
        return Touch{};
    }
    return t[static_cast<std::size_t>(index)];
}

// Without a source there is no touch support, whereas mousePresent below then answers true.
bool Input::touchSupported() { return S().source && S().source->touchSupported(); }
Vector2 Input::mousePosition() { return S().mousePosition; }
bool Input::mousePresent() { return !S().source || S().source->mousePresent(); }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().buttonsHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().buttonsDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().buttonsUp[button]; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().keysHeld[static_cast<std::size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().keysDown[static_cast<std::size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().keysUp[static_cast<std::size_t>(key)]; }

bool Input::GetKeyDownOrRepeat(KeyCode key)
{
    if (!ValidKey(key)) return false;
    const std::size_t k = static_cast<std::size_t>(key);
    return S().keysDown[k] || S().keysRepeat[k];
}

const std::string& Input::inputString() { return S().text; }
const std::string& Input::compositionString() { return S().composition; }
int Input::compositionCursor() { return S().compositionCursor; }

void Input::SetTextInput(bool active, const Vector2& position, const Vector2& size)
{
    State& s = S();
    s.textInput = active;
    if (!active) {
        s.composition.clear();
        s.compositionCursor = 0;
    }
    // Passed on at each call, even when active has not changed, so the source also learns of a
    // moved field.
    if (s.source) s.source->SetTextInput(active, position, size);
}

bool Input::textInputActive() { return S().textInput; }

bool Input::anyKey()
{
    const State& s = S();
    return s.keysHeld.any() || s.buttonsHeld[0] || s.buttonsHeld[1] || s.buttonsHeld[2];
}

bool Input::anyKeyDown()
{
    const State& s = S();
    return s.keysDown.any() || s.buttonsDown[0] || s.buttonsDown[1] || s.buttonsDown[2];
}

std::span<const InputEvent> Input::events() { return S().events; }

// The view points into this frame's text, so both the event and the result are meant for the frame
// that reported them.
std::string_view Input::EventText(const InputEvent& event)
{
    const std::string& text = S().text;
    // The length is compared with what remains after textBegin, since the sum of the two 32-bit
    // values could wrap. With 5 bytes of text, begin 3 and length 2 fit exactly.
    if (event.kind != InputEvent::Kind::Text || event.textBegin > text.size() ||
        event.textLength > text.size() - event.textBegin)
        return {};
    return std::string_view(text).substr(event.textBegin, event.textLength);
}

bool Input::applicationHasFocus() { return S().focus; }
bool Input::applicationIsPaused() { return S().paused; }

}  // namespace Plat
