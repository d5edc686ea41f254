#pragma once
// Caelix::UI::TermText: keeps a text showing the translation of a term
// ("ui/bottomBar/search") in the current language. Made through
// Kit::Localize, it sets the text at once and again after every language
// change (the localisation service's change event); a term that no language
// has leaves the text it was made with (the built-in English word), so a
// label never goes blank. Main thread only.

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
    Plat::Ref<Plat::TextComponent> target;

    // Sets the target's text to the term's translation.
    void Apply();
    // Starts following language changes (once).
    void Follow();

protected:
    void OnDestroy() override;

private:
    bool following_ = false;
};

namespace Kit {

// Makes `text` show `term` in the current language from now on (see
// TermText); returns `text`. Null passes through.
Plat::TextComponent* Localize(Plat::TextComponent* text, std::string term);
// The same for the label of a Kit button; returns the button.
UIButton* Localize(UIButton* button, std::string term);

}  // namespace Kit

}  // namespace Caelix::UI
