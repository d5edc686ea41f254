#pragma once
// Plat::RightToLeftTextComponent: the right-to-left kind of text component,
// used as a companion that shows another text's content right to left. It
// lays out like TextComponent with rightToLeft on (the paragraph reads right
// to left, numbers keep their order in bidi isolates) and keeps the last
// source text handed to it, so its owner can tell when to rebuild.

#include "platform/text/TextComponent.h"

#include <string>

namespace Plat {

class RightToLeftTextComponent : public TextComponent {
public:
    RightToLeftTextComponent();

    bool IsRightToLeftKind() const override { return true; }

    // The last source text handed over (kept by the owner).
    std::string archivedText;

    // Keep numbers in reading order (the same as isolateNumbers).
    bool preserveNumbers() const { return isolateNumbers(); }
    void preserveNumbers(bool value) { isolateNumbers(value); }

    // Makes sure every character of the text has its glyph in the atlas.
    void RefreshCharacterSupport();
    // Lays the text out again now.
    void RefreshDisplayedText();

    static void Describe(FieldList& f);
};

}  // namespace Plat
