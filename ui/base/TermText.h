#pragma once
// Caelix::UI::TermText: keeps a text showing the translation of a term
// ("ui/sceneView/search") in the current language. Made through
// Kit::Localize, it sets the text at once, again whenever it is enabled and,
// while enabled, after every language change (it follows the localisation
// service's change event only while enabled, so that a component the scene
// never woke leaves no handler behind); a term that no language has leaves
// the text it was made with (the built-in English word), so a label never
// goes blank. A text some other code has written since (a label that also
// shows states of its own) is left to that code. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {

class UIButton;

class TermText : public Plat::Behaviour {
public:
    std::string term;
    // The text shown when no language has the term.
    std::string fallback;
    // Shown before the term's text in every language (an icon glyph such as
    // "\u25B6 "); empty for none.
    std::string prefix;
    Plat::Ref<Plat::TextComponent> target;

    // Sets the target's text to the term's translation, unless other code
    // has written the text since this did.
    void Apply();
    // Takes the text over as it is now (Apply writes it from then on).
    void Claim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool following_ = false;
    std::string applied_;
};

namespace Kit {

// Makes `text` show `term` in the current language from now on (see
// TermText); returns `text`. Null passes through.
Plat::TextComponent* Localize(Plat::TextComponent* text, std::string term);
// The same with `prefix` shown before the term's text in every language;
// the text it was made with is the built-in word without the prefix.
Plat::TextComponent* Localize(Plat::TextComponent* text, std::string term, std::string prefix);
// The same for the label of a Kit button; returns the button.
UIButton* Localize(UIButton* button, std::string term);

}  // namespace Kit

}  // namespace Caelix::UI
