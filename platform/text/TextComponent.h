#pragma once
// Plat::TextComponent: a text on a scene object: the string, its display
// settings, its layout and the quads that draw it with the shared glyph
// atlas (TextContext). It renders nothing itself: the graphics layer (canvas
// or world space) takes quads() and the atlas pages.
//
// Quads are in pixels (y up) relative to the pivot: a point of the layout
// box given as fractions of its width and height from its bottom-left
// corner ((0.5, 0.5) the centre, (0.5, 0) the middle of the bottom edge).
// Layout, preferred size and quads are computed on first use after a change
// and kept until the next change. With rich text on, the tags of RichText.h
// style the text. With rightToLeft on, the paragraph reads right to left and
// (with isolateNumbers) numbers are wrapped in bidi isolates first, so they
// keep their own order.
//
// Every text component announces itself class-wide: onCreated fires at the
// end of Awake, onDestroyed at the end of OnDestroy, with the component (its
// right-to-left kind included; see IsRightToLeftKind). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/FieldList.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Plat {

class ComponentRegistry;

// Bold and italic, combinable.
enum class FontStyles : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Every display property of a text except the text itself and its
// direction, so that one text can take another's look in one assignment.
struct TextDisplaySettings {
    float fontSize = 36.0f;
    Color color = Color::white;
    FontStyles fontStyle = FontStyles::Normal;
    TextAlignment alignment = TextAlignment::Left;
    bool richText = true;
    bool enableWordWrapping = true;
    // Wrap width in pixels when word wrapping is on; 0: no limit.
    float wrapWidth = 0.0f;
    float lineSpacing = 0.0f;
    float characterSpacing = 0.0f;
    Vector2 pivot{0.5f, 0.5f};

    friend bool operator==(const TextDisplaySettings&, const TextDisplaySettings&) = default;
};

class TextComponent : public Behaviour {
public:
    // Class-wide notifications (see above).
    static inline Event<TextComponent*> onCreated;
    static inline Event<TextComponent*> onDestroyed;

    const std::string& text() const { return text_; }
    void text(const std::string& value);

    float fontSize() const { return display_.fontSize; }
    // A value that is not a positive finite number is logged and ignored.
    void fontSize(float value);
    Color color() const { return display_.color; }
    void color(Color value);
    // The colour's alpha.
    float alpha() const { return display_.color.a; }
    void alpha(float value);
    FontStyles fontStyle() const { return display_.fontStyle; }
    void fontStyle(FontStyles value);
    TextAlignment alignment() const { return display_.alignment; }
    void alignment(TextAlignment value);
    bool richText() const { return display_.richText; }
    void richText(bool value);
    bool enableWordWrapping() const { return display_.enableWordWrapping; }
    void enableWordWrapping(bool value);
    float wrapWidth() const { return display_.wrapWidth; }
    void wrapWidth(float value);
    float lineSpacing() const { return display_.lineSpacing; }
    void lineSpacing(float value);
    float characterSpacing() const { return display_.characterSpacing; }
    void characterSpacing(float value);
    Vector2 pivot() const { return display_.pivot; }
    void pivot(Vector2 value);

    const TextDisplaySettings& settings() const { return display_; }
    void settings(const TextDisplaySettings& value);

    bool rightToLeft() const { return rightToLeft_; }
    void rightToLeft(bool value);
    // Wrap numbers in bidi isolates when right to left (default on).
    bool isolateNumbers() const { return isolateNumbers_; }
    void isolateNumbers(bool value);

    // The right-to-left kind (RightToLeftTextComponent) answers true.
    virtual bool IsRightToLeftKind() const { return false; }

    // Width of the text on one line with no wrapping, and height of the
    // layout with the current wrapping, pixels.
    float preferredWidth();
    float preferredHeight();

    // The text that is laid out: the text, numbers isolated when right to left.
    const std::string& displayedText();
    const TextLayout& layout();
    // Quads relative to the pivot (see above), with the shared atlas.
    const std::vector<TextQuad>& quads();
    // Pixels one layout unit covers where the text is drawn (set by its
    // canvas from its scale factor); glyphs are rasterised at that many
    // pixels, so the text is sharp at any scale. Kept in steps of 1/64;
    // not a positive finite number reads as 1. A change rebuilds the quads.
    float rasterScale() const { return rasterScale_; }
    void rasterScale(float value);
    // Changes whenever the layout or the quads were rebuilt.
    std::uint64_t layoutVersion() const { return layoutVersion_; }

    // Marks the layout out of date (done by every setter).
    void SetDirty() { dirty_ = true; }

    static void Describe(FieldList& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
    TextLayoutSettings LayoutSettings() const;

    std::string text_;
    TextDisplaySettings display_;
    bool rightToLeft_ = false;
    bool isolateNumbers_ = true;

    bool dirty_ = true;
    bool quadsDirty_ = true;
    std::uint64_t contextGeneration_ = 0;
    std::uint64_t atlasGeneration_ = 0;
    std::uint64_t layoutVersion_ = 0;
    float rasterScale_ = 1.0f;
    std::string displayed_;
    TextLayout layout_;
    float preferredWidth_ = 0.0f;
    std::vector<TextQuad> quads_;
};

}  // namespace Plat
