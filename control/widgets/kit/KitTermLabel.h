#pragma once
// A text bound to a translation term: KitTermLabel shows `prefix` (an icon
// glyph such as "\u25B6 ", kept in every language) followed by the term's
// text in the current language. It writes the text when made, again when
// enabled and, while enabled, after every language change; a hidden screen
// catches up when it shows. A term no language has shows `fallback` (the
// built-in English word), so a button never goes blank. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <string>

namespace Plat {
class RectTransform;
}  // namespace Plat

namespace CaelixControl {

class KitTermLabel : public Plat::Behaviour {
public:
    std::string term;
    std::string prefix;
    std::string fallback;
    Plat::Ref<Plat::TextComponent> target;

    // What the text reads now: prefix + translation (or fallback).
    std::string Text() const;
    // Writes Text() into the target.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool following_ = false;
};

namespace KitTerm {

// Binds `text` to `term` (see KitTermLabel); returns `text`. Null passes
// through. Binding again replaces the term.
Plat::TextComponent* Bind(Plat::TextComponent* text, std::string term, std::string prefix = {}, std::string fallback = {});

// A Kit::Label showing `term` with `prefix`, following language changes.
Plat::TextComponent* Label(Plat::RectTransform& parent, std::string name, std::string term, std::string prefix = {},
                           float size = Caelix::UI::Kit::Body,
                           Plat::TextAlignment alignment = Plat::TextAlignment::Center,
                           float opacity = Caelix::UI::Kit::TextPrimary, std::string fallback = {});

}  // namespace KitTerm

}  // namespace CaelixControl
