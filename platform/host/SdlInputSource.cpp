#include "platform/host/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string_view>
#include <cstdint>

namespace Plat {

namespace {

struct KeyPair {
    SDL_Scancode scancode;
    KeyCode key;
};

constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_LGUI, KeyCode::LeftCommand},
    {SDL_SCANCODE_RGUI, KeyCode::RightCommand},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::Print},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause},
};

KeyCode Offset(KeyCode first, int offset) { return static_cast<KeyCode>(static_cast<int>(first) + offset); }

int ButtonIndex(std::uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// SDL finger ids are 64-bit; the input layer wants small ints.
int FingerId(SDL_FingerID id) { return static_cast<int>(static_cast<std::uint64_t>(id) & 0x7fffffffu); }

}  // namespace

KeyCode SdlInputSource::MapScancode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return Offset(KeyCode::Keypad1, scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return KeyCode::Keypad0;
    for (const KeyPair& k : kKeys)
        if (k.scancode == scancode) return k.key;
    return KeyCode::None;
}

Vector2 SdlInputSource::ToPixels(float x, float y) const
{
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &pw, &ph);
    }
    const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(ph) - 1.0f - y * sy};
}

void SdlInputSource::SetTextInput(bool active, const Vector2& position, const Vector2& size)
{
    if (!active) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    // The candidate window goes below the field: SDL's rectangle is in
    // window units from the top-left.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &pw, &ph);
    }
    const float sx = pw > 0 ? static_cast<float>(ww) / static_cast<float>(pw) : 1.0f;
    const float sy = ph > 0 ? static_cast<float>(wh) / static_cast<float>(ph) : 1.0f;
    SDL_Rect rect;
    rect.x = static_cast<int>(position.x * sx);
    rect.y = static_cast<int>((static_cast<float>(ph) - position.y - size.y) * sy);
    rect.w = static_cast<int>(size.x * sx);
    rect.h = static_cast<int>(size.y * sy);
    SDL_SetTextInputRect(&rect);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

bool SdlInputSource::touchSupported() const { return SDL_GetNumTouchDevices() > 0; }

bool SdlInputSource::TakeResized()
{
    const bool r = resized_;
    resized_ = false;
    return r;
}

bool SdlInputSource::TakeCloseRequested()
{
    const bool c = closeRequested_;
    closeRequested_ = false;
    return c;
}

bool SdlInputSource::TakeEventSeen()
{
    const bool seen = eventSeen_;
    eventSeen_ = false;
    return seen;
}

void SdlInputSource::Poll(InputEvents& events)
{
    SDL_PumpEvents();
    closeInPoll_ = false;
    SDL_Event e;
    // Every report goes to the input layer in order with its own position
    // (Input::events()), which the canvas walks. For the readers that look at
    // the frame's state alone (a view turned by a drag, a press on the
    // scene), the mouse's steps are spread over frames: a press comes with
    // the moves that led to it and ends the frame's poll; a release waits
    // for the frame after the moves it follows, so those moves are seen
    // with the button held; a second press or release waits for the next
    // frame. What waits stays in SDL's queue, in order.
    bool edge = false;
    bool moved = false;
    // Bounded so that a flood of events cannot hold a frame forever.
    for (int i = 0; i < 4096; ++i) {
        if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) break;
        if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which != SDL_TOUCH_MOUSEID &&
            ButtonIndex(e.button.button) >= 0) {
            if (edge || (moved && e.type == SDL_MOUSEBUTTONUP)) break;
            edge = true;
        } else if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) {
            if (edge) break;
            moved = true;
        }
        if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) break;
        Handle(e, events);
    }
}

void SdlInputSource::Handle(const SDL_Event& e, InputEvents& events)
{
    eventSeen_ = true;
    switch (e.type) {
    // A window close is offered to the application (which may ask first);
    // the quit SDL sends right after closing its last window belongs to
    // that close. A quit alone (a signal) ends the run.
    case SDL_QUIT:
        if (!closeInPoll_) quit_ = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode key = MapScancode(e.key.keysym.scancode);
        if (key == KeyCode::None) break;
        if (e.key.repeat) {
            if (e.type == SDL_KEYDOWN) events.KeyRepeat(key);
            break;
        }
        events.Key(key, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT: events.Text(e.text.text); break;
    case SDL_TEXTEDITING: {
        // SDL counts the cursor in characters; the input layer in bytes.
        const std::string_view text(e.edit.text);
        std::size_t bytes = 0;
        for (int chars = 0; bytes < text.size() && chars < e.edit.start; ++chars) {
            ++bytes;
            while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
        }
        events.Composition(text, static_cast<int>(bytes));
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        events.MouseMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int button = ButtonIndex(e.button.button);
        if (button < 0) break;
        events.MouseMove(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        events.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL: {
        float x = e.wheel.preciseX;
        float y = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            x = -x;
            y = -y;
        }
        if (std::isfinite(x) && std::isfinite(y)) events.Wheel({x, y});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww = 1, wh = 1;
        if (window_) SDL_GetWindowSize(window_, &ww, &wh);
        const Vector2 p = ToPixels(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        const int id = FingerId(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
            events.TouchBegin(id, p);
        else if (e.type == SDL_FINGERMOTION)
            events.TouchMove(id, p);
        else
            events.TouchEnd(id, p);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.Focus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: events.Focus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: events.Pause(true); break;
        case SDL_WINDOWEVENT_RESTORED: events.Pause(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = true; break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            closeInPoll_ = true;
            break;
        default: break;
        }
        break;
    default: break;
    }
}

}  // namespace Plat
