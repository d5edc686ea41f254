#pragma once
// The reading direction of the Control front end's own texts: a line that
// shows a localisation term's translation reads right to left while the
// current language does (Persian, Hebrew); plain texts (numbers, distances,
// names from data) and every line in other languages read left to right.

namespace Plat {
class TextComponent;
}

namespace CaelixControl {

// Whether the current language reads right to left.
bool CurrentLanguageRightToLeft();

// Sets the text's direction for a line that shows a term (`fromTerm`) or a
// plain text.
void ApplyTextDirection(Plat::TextComponent& text, bool fromTerm);

}  // namespace CaelixControl
