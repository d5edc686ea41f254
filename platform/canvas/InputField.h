#pragma once
// Plat::InputField: a one-line text entry on the canvas. It shows its text
// in `textComponent` (rich text off, so typed tags show as written) and a
// placeholder while the text is empty; while it has the focus it shows a
// blinking caret, the selected range and the input method's composition
// in progress (inline at the caret, underlined), and it reads the frame's
// typed text and editing keys from Plat::Input in the order they came
// (Input::events()), so a slow frame edits as the user typed.
//
// Focus: the field is focused while it is the event system's selected
// object (a press on it selects it, a press elsewhere deselects it, or
// Select / Deselect from code). Focus asks the input layer for text entry
// with the field's screen rectangle (the candidate window goes beside it)
// and ends it on losing focus; a field switched off gives its focus up.
//
// Editing: typed text replaces the selection and goes in at the caret
// (control characters dropped, at most characterLimit characters when
// that is above 0); Backspace and Delete remove the selection or one
// character (auto-repeat counts); Left and Right move the caret, Home and
// End jump, with Shift held they extend the selection; Ctrl+A selects
// everything; Return (or keypad Enter) fires onSubmit with the text;
// Escape ends the focus. A press places the caret at the character
// nearest the pointer. Positions are counted in characters (code points).
//
// onValueChanged fires with the new text after every change by the user
// and by text(value); SetTextWithoutNotify changes it silently. The
// caret, selection and underline rectangles are made below the text's
// object on first use. Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <string>

namespace Plat {

class FieldList;
class Image;
class RectTransform;
class TextComponent;

class InputField : public Behaviour, public ISelectHandler, public IDeselectHandler, public IPointerDownHandler {
public:
    static constexpr float CaretBlinkSeconds = 0.53f;
    static constexpr float CaretWidth = 2.0f;

    Ref<TextComponent> textComponent;
    Ref<TextComponent> placeholder;
    // Characters at most; 0: no limit.
    int characterLimit = 0;
    bool interactable = true;
    Color caretColor = Color::white;
    Color selectionColor{0.31f, 0.64f, 1.0f, 0.45f};

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void text(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }

    bool isFocused() const;
    void Select();
    void Deselect();

    // Caret and selection anchor, in characters; the selection is the range
    // between them.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void SetCaret(int position, bool extendSelection = false);
    void SelectAll();
    // The composition shown at the caret (empty: none).
    const std::string& composition() const { return composition_; }
    // The text as shown: the composition inserted at the caret.
    std::string DisplayedText() const;

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEventData& e) override;

    static void Describe(FieldList& fields);

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Set(const std::string& value, bool notify);
    // The frame's typing and editing keys; false when the field lost the focus.
    bool HandleKeys();
    void Insert(const std::u32string& typed);
    void EraseSelection();
    bool HasSelection() const { return caret_ != anchor_; }
    void Changed();
    void Refresh();
    void EnsureParts();
    // The x (text rectangle's local space) before character `index` of the shown text.
    float CharX(int index);
    void ToUtf8();

    std::string text_;
    std::u32string chars_;
    std::string composition_;
    int compositionCursor_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    float blinkStart_ = 0.0f;
    bool caretShown_ = false;
    bool dirty_ = true;
    // Between OnSelect and OnDeselect.
    bool hasFocus_ = false;
    Ref<RectTransform> caretRect_;
    Ref<RectTransform> selectionRect_;
    Ref<RectTransform> underlineRect_;
};

}  // namespace Plat
