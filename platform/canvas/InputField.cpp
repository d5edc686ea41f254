/*
 * Runs a text field: it edits the text from the frame's input events and draws caret, selection
 * and composition over a TextComponent. The text is edited as code points in chars_, which caret_
 * and anchor_ index; text_ is its UTF-8 copy and has to be rebuilt after an edit, which Changed
 * does before it notifies. Focus follows the EventSystem's selection, whose handlers switch text
 * entry on and off. Edits and caret moves just mark the field dirty, and Refresh later brings the
 * visible parts up to date.
 */
#include "platform/canvas/InputField.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/text/TextComponent.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Plat {

namespace {

// Covers line breaks and tabs too, so neither typing nor Set can put one into the text.
bool Control(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// Anchors and pivot sit at the middle of the left edge, so Refresh can give a part's position as a
// distance from the text's left edge and its size directly. The part stays inactive until Refresh
// shows it.
RectTransform* MakePart(SceneObject& parent, const char* name, Color color)
{
    SceneObject* o = SceneObject::Create(name, &parent);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->anchorMin({0.0f, 0.5f});
    rt->anchorMax({0.0f, 0.5f});
    rt->pivot({0.0f, 0.5f});
    Image* image = o->AddComponent<Image>();
    image->color(color);
    // Keeps the part from taking the pointer's hits away from what lies under it.
    image->raycastTarget(false);
    o->SetActive(false);
    return rt;
}

}  // namespace

bool InputField::isFocused() const { return EventSystem::selected() == &sceneObject() && isActiveAndEnabled(); }

void InputField::Select() { EventSystem::SetSelected(&sceneObject()); }

void InputField::Deselect()
{
    if (EventSystem::selected() == &sceneObject()) EventSystem::SetSelected(nullptr);
}

// Replaces the whole text. Control characters go before the limit is applied, so they use up none
// of it; the limit counts code points, and 0 or less means no limit.
void InputField::Set(const std::string& value, bool notify)
{
    std::u32string chars = Utf8::Decode(value);
    std::erase_if(chars, Control);
    if (characterLimit > 0 && chars.size() > static_cast<std::size_t>(characterLimit))
        chars.resize(static_cast<std::size_t>(characterLimit));
    // The same text leaves caret and selection where they are and notifies nobody.
    if (chars == chars_) return;
    chars_ = std::move(chars);
    ToUtf8();
    caret_ = anchor_ = static_cast<int>(chars_.size());
    dirty_ = true;
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ToUtf8() { text_ = Utf8::Encode(chars_); }

// Callers may pass a position one past either end, as the arrow keys do; it is clamped here.
// Without extendSelection the anchor follows the caret, which ends the selection.
void InputField::SetCaret(int position, bool extendSelection)
{
    const int n = static_cast<int>(chars_.size());
    caret_ = std::clamp(position, 0, n);
    if (!extendSelection) anchor_ = caret_;
    anchor_ = std::clamp(anchor_, 0, n);
    // Restarting the blink shows the caret right after a move.
    blinkStart_ = Time::unscaledTime();
    dirty_ = true;
}

void InputField::SelectAll()
{
    anchor_ = 0;
    caret_ = static_cast<int>(chars_.size());
    dirty_ = true;
}

// The composition is shown at the caret but is not part of the text: "abc" with the caret after
// "b" and "xy" being composed shows "abxyc", while text_ stays "abc".
std::string InputField::DisplayedText() const
{
    if (composition_.empty()) return text_;
    std::u32string shown = chars_;
    const std::u32string comp = Utf8::Decode(composition_);
    shown.insert(static_cast<std::size_t>(std::min(caret_, static_cast<int>(shown.size()))), comp);
    return Utf8::Encode(shown);
}

// Does nothing to the text when caret and anchor are equal. It leaves text_ as it was, so the
// caller has to see that Changed runs.
void InputField::EraseSelection()
{
    const int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    chars_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    caret_ = anchor_ = from;
}

void InputField::Insert(const std::u32string& typed)
{
    std::u32string clean;
    for (char32_t c : typed)
        if (!Control(c)) clean.push_back(c);
    // Input with nothing printable in it must not erase the selection.
    if (clean.empty()) return;
    // Erased before the room is measured, so a full field can be typed over: with a limit of 5 and
    // 2 of 5 characters selected, there is room for 2.
    EraseSelection();
    if (characterLimit > 0) {
        const std::size_t room =
            chars_.size() < static_cast<std::size_t>(characterLimit) ? characterLimit - chars_.size() : 0u;
        if (clean.size() > room) clean.resize(room);
        if (clean.empty()) return;
    }
    chars_.insert(static_cast<std::size_t>(caret_), clean);
    caret_ += static_cast<int>(clean.size());
    anchor_ = caret_;
}

void InputField::Changed()
{
    ToUtf8();
    dirty_ = true;
    blinkStart_ = Time::unscaledTime();
    onValueChanged.Invoke(text_);
}

void InputField::OnSelect()
{
    hasFocus_ = true;
    blinkStart_ = Time::unscaledTime();
    dirty_ = true;
    Vector2 position, size;
    if (auto* rt = sceneObject().GetComponent<RectTransform>()) {
        // Two opposite corners give the field's place and size, which go to Input along with the
        // start of text entry.
        std::array<Vector3, 4> corners;
        rt->GetWorldCorners(corners);
        position = {corners[0].x, corners[0].y};
        size = {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    Input::SetTextInput(true, position, size);
}

void InputField::OnDeselect()
{
    hasFocus_ = false;
    composition_.clear();
    compositionCursor_ = 0;
    anchor_ = caret_;
    dirty_ = true;
    Input::SetTextInput(false);
    // Called directly because a field that is being disabled may get no further Update to hide its
    // caret.
    Refresh();
}

// Tests hasFocus_ because isFocused() also requires an active, enabled component and may already
// be false here. OnDeselect then ends text entry.
void InputField::OnDisable()
{
    // A field that goes away with the focus gives it up, and text entry ends.
    if (hasFocus_) EventSystem::SetSelected(nullptr);
}

void InputField::OnPointerDown(PointerEventData& e)
{
    if (!interactable || !CanvasGroup::Interactable(sceneObject())) return;
    TextComponent* t = textComponent.get();
    auto* rt = t ? t->sceneObject().GetComponent<RectTransform>() : nullptr;
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(e.position, local)) return;
    // The character boundary nearest the pointer.
    const float x = local.x - rt->rect().x;
    const int n = static_cast<int>(chars_.size());
    int best = 0;
    float bestDist = INFINITY;
    // There is one more boundary than characters, hence i <= n. With boundaries at 0, 10 and 20
    // and the pointer at 14, the distances are 14, 4 and 6, so the caret goes to 1. On a tie the
    // earlier one stays.
    for (int i = 0; i <= n; ++i) {
        const float d = std::fabs(CharX(i) - x);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    SetCaret(best, Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
}

void InputField::Update()
{
    if (isFocused() && interactable && CanvasGroup::Interactable(sceneObject())) {
        // False means the focus is gone; the visible parts are then left to OnDeselect, which
        // refreshes them itself.
        if (!HandleKeys()) return;
    }
    Refresh();
}

// Applies the frame's events to the text and returns false once the field has lost the focus,
// leaving later events unread.
bool InputField::HandleKeys()
{
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    bool changed = false;
    // The frame's typing and editing keys in the order they came, so that
    // fast typing with corrections ("ab", Backspace, "c") or a key struck
    // twice in one slow frame edits as it was typed.
    const bool selectAll = ctrl && Input::GetKeyDown(KeyCode::A);
    for (const InputEvent& e : Input::events()) {
        if (e.kind == InputEvent::Kind::Text) {
            // Text arriving in the same frame as Ctrl+A is dropped, so that the letter does not
            // replace what the shortcut selects.
            if (selectAll) continue;
            // Insert may change nothing, for example at the limit or when typing "a" over a
            // selected "a", so the texts are compared to avoid a needless notification.
            const std::u32string before = chars_;
            Insert(Utf8::Decode(Input::EventText(e)));
            changed = changed || chars_ != before;
            continue;
        }
        const bool press = e.kind == InputEvent::Kind::Key && e.pressed;
        // Repeats of a held key pass as well; the cases that should act once per press test press
        // themselves.
        if (!press && e.kind != InputEvent::Kind::KeyRepeat) continue;
        switch (e.key) {
        case KeyCode::A:
            if (press && ctrl) SelectAll();
            break;
        case KeyCode::Backspace:
            if (HasSelection()) {
                EraseSelection();
                changed = true;
            } else if (caret_ > 0) {
                chars_.erase(static_cast<std::size_t>(caret_ - 1), 1);
                anchor_ = --caret_;
                changed = true;
            }
            break;
        case KeyCode::Delete:
            if (HasSelection()) {
                EraseSelection();
                changed = true;
            } else if (caret_ < static_cast<int>(chars_.size())) {
                chars_.erase(static_cast<std::size_t>(caret_), 1);
                changed = true;
            }
            break;
        case KeyCode::LeftArrow:
            // With a selection and no Shift, an arrow goes to the selection's edge instead of one
            // step: with caret 5 and anchor 2, Left gives 2 and Right gives 5.
            SetCaret(!shift && HasSelection() ? std::min(caret_, anchor_) : caret_ - 1, shift);
            break;
        case KeyCode::RightArrow:
            SetCaret(!shift && HasSelection() ? std::max(caret_, anchor_) : caret_ + 1, shift);
            break;
        case KeyCode::Home:
            if (press) SetCaret(0, shift);
            break;
        case KeyCode::End:
            if (press) SetCaret(static_cast<int>(chars_.size()), shift);
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (!press) break;
            // The submit handler gets text_, which is out of date until Changed has run. Clearing
            // the flag afterwards avoids a second notification for the same edit.
            if (changed) Changed();
            changed = false;
            onSubmit.Invoke(text_);
            break;
        case KeyCode::Escape:
            if (!press) break;
            if (changed) Changed();
            Deselect();
            return false;
        default: break;
        }
        // A submit handler may have taken the focus away.
        if (!isFocused()) {
            if (changed) Changed();
            return false;
        }
    }

    if (Input::compositionString() != composition_ || Input::compositionCursor() != compositionCursor_) {
        composition_ = Input::compositionString();
        compositionCursor_ = Input::compositionCursor();
        dirty_ = true;
    }
    // One notification covers all edits of the frame that were not already reported.
    if (changed) Changed();
    return true;
}

// Creates the parts that do not exist yet as children of the text's object. The colours are read
// at creation, so a later change does not reach existing parts.
void InputField::EnsureParts()
{
    TextComponent* t = textComponent.get();
    if (!t) return;
    SceneObject& host = t->sceneObject();
    if (!selectionRect_) selectionRect_ = MakePart(host, "Selection", selectionColor);
    if (!underlineRect_) underlineRect_ = MakePart(host, "CompositionUnderline", caretColor);
    if (!caretRect_) caretRect_ = MakePart(host, "Caret", caretColor);
}

// The x of the boundary before character index of the displayed text, measured from the text
// rectangle's left edge. A layout 80 wide in a rectangle 200 wide with pivot 0.5 starts at 100 -
// 40 = 60.
float InputField::CharX(int index)
{
    TextComponent* t = textComponent.get();
    if (!t) return 0.0f;
    const TextLayout& layout = t->layout();
    auto* rt = t->sceneObject().GetComponent<RectTransform>();
    const float width = rt ? rt->rect().width : 0.0f;
    // The layout box's left edge from the rectangle's left edge.
    const float left = t->pivot().x * width - t->pivot().x * layout.width;
    float x = 0.0f;
    bool found = false;
    for (const LayoutGlyph& g : layout.glyphs) {
        if (static_cast<int>(g.cluster) == index) {
            x = g.x;
            found = true;
            break;
        }
    }
    // No glyph starts at this index, as at the end of the text: the right edge of the furthest
    // glyph before it is used, or the first line's start when there is none.
    if (!found) {
        if (!layout.lines.empty()) x = layout.lines.front().x;
        for (const LayoutGlyph& g : layout.glyphs)
            if (static_cast<int>(g.cluster) < index) x = std::max(x, g.x + g.advance);
    }
    return left + x;
}

void InputField::Refresh()
{
    TextComponent* t = textComponent.get();
    const bool focused = isFocused();
    // The caret blinks while focused; each toggle is a drawn frame.
    const bool caretOn =
        focused && std::fmod(Time::unscaledTime() - blinkStart_, 2.0f * CaretBlinkSeconds) < CaretBlinkSeconds;
    // The caret is on for the first half of each blink period. Without a change or a toggle
    // nothing is touched, so an idle field requests no frames between toggles.
    if (!dirty_ && caretOn == caretShown_) return;
    dirty_ = false;
    caretShown_ = caretOn;
    Redraw::Request();
    if (!t) return;
    // Typed markup has to appear as the characters it is, or the glyphs would no longer match the
    // indices.
    t->richText(false);
    const std::string shown = DisplayedText();
    // Must come before the calls of CharX below, which measure the layout of this text.
    if (t->text() != shown) t->text(shown);
    if (TextComponent* p = placeholder.get()) {
        const bool empty = shown.empty();
        if (p->sceneObject().activeSelf() != empty) p->sceneObject().SetActive(empty);
    }
    EnsureParts();
    const float lineHeight = t->fontSize() * 1.2f;
    const int compLength = static_cast<int>(Utf8::Decode(composition_).size());
    // The caret sits inside the composition at its cursor.
    int caretShownAt = caret_;
    // The cursor is used as a byte offset into the UTF-8 composition and turned into a character
    // count: after a first character of 3 bytes, cursor 3 moves the caret by 1.
    if (compLength > 0)
        caretShownAt +=
            static_cast<int>(Utf8::Decode(composition_.substr(0, static_cast<std::size_t>(compositionCursor_))).size());
    if (RectTransform* c = caretRect_.get()) {
        c->sceneObject().SetActive(caretOn);
        if (caretOn) {
            c->anchoredPosition({CharX(caretShownAt), 0.0f});
            c->sizeDelta({CaretWidth, lineHeight});
        }
    }
    if (RectTransform* s = selectionRect_.get()) {
        // Hidden during a composition, whose inserted characters would shift the positions after
        // the caret.
        const bool on = focused && HasSelection() && compLength == 0;
        s->sceneObject().SetActive(on);
        if (on) {
            const float a = CharX(std::min(caret_, anchor_)), b = CharX(std::max(caret_, anchor_));
            s->anchoredPosition({a, 0.0f});
            s->sizeDelta({b - a, lineHeight});
        }
    }
    if (RectTransform* u = underlineRect_.get()) {
        const bool on = focused && compLength > 0;
        u->sceneObject().SetActive(on);
        if (on) {
            const float a = CharX(caret_), b = CharX(caret_ + compLength);
            // Half a line below the middle, which is the lower edge of the line.
            u->anchoredPosition({a, -lineHeight * 0.5f});
            u->sizeDelta({b - a, 2.0f});
        }
    }
}

void InputField::Describe(FieldList& f)
{
    f.Add("textComponent", &InputField::textComponent);
    f.Add("placeholder", &InputField::placeholder);
    f.Add("characterLimit", &InputField::characterLimit);
    f.Add("interactable", &InputField::interactable);
}

}  // namespace Plat
