#pragma once
// The reading direction of a Control screen: a screen's root with this
// component mirrors left to right whenever the current language reads the
// other way than the screen does now (Persian reads right to left): the
// root's own placement in its parent and everything below it flip (anchors,
// pivots and positions), horizontal rows run in the reverse order from the
// other side, left-aligned texts become right-aligned (and back), and the
// texts read in the language's direction. Copies of templates below the
// root are mirrored with them; a row, cell or text made by code after a
// mirror is brought into line with Adopt. The root's children stay where
// they are in a left-to-right language: the layout is what the code built.
// Main thread only.

#include "platform/core/Behaviour.h"

#include <string_view>

namespace Plat {
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

// Whether the current language reads right to left.
bool ReadsRightToLeft();

// Mirrors `object` in its parent (with `self`) and everything below it, once.
void MirrorLayout(Plat::SceneObject& object, bool self);

// Whether a text's first letter (rich-text tags skipped) is of a script
// written right to left; false for a text without letters.
bool FirstLetterRightToLeft(std::string_view text);

// A text's direction: right to left while the current language reads so
// and the text starts with a right-to-left letter (a term the language
// lacks shows the English text, which reads left to right), unless the
// text is a plain one (UIReadingPlain).
void FollowReadingDirection(Plat::TextComponent& text);

// FollowReadingDirection for every text at or below `object`.
void FollowReadingDirectionBelow(Plat::SceneObject& object);

// Puts `child` last in its row's reading order: the last sibling, or the
// first one while the screen it is on is mirrored (a mirrored row shows its
// children from the right).
void PlaceLastInReadingOrder(Plat::SceneObject& child);

// Marks a text as a plain one: numbers with their units, left to right in
// every language (their place still mirrors with the screen).
class UIReadingPlain : public Plat::Behaviour {};

class UIReadingDirection : public Plat::Behaviour {
public:
    // Whether the screen is laid out right to left now.
    bool mirrored = false;

    // Mirrors the screen once when the language's direction differs from it,
    // and sets every text's direction below it (again after the frame, once
    // the texts have taken the new language's words).
    void Apply();
    // Brings an object just made by code below a screen into line with it
    // (mirrored when the screen is, its texts in the language's direction).
    static void Adopt(Plat::SceneObject& made);
    // The nearest screen root at or above `object` (null: none).
    static UIReadingDirection* Of(Plat::SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool textsPending_ = false;
};

}  // namespace CaelixControl
