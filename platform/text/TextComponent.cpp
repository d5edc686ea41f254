/*
 * Setters store a value and mark either the layout or just the quads out of date; the work waits
 * until a getter asks for a result. Refresh then lays the text out again if a mark is set or the
 * shared context has been remade, and quads() builds on that layout, also when the atlas
 * generation has moved. The two marks form a chain: a new layout sets quadsDirty_, while new quads
 * leave the layout alone.
 */
#include "platform/text/TextComponent.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/math/Color32.h"
#include "platform/text/BidiIsolate.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextContext.h"

#include <cmath>

namespace Plat {

namespace {
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

void TextComponent::text(const std::string& value)
{
    // Assigning the same string every frame costs a comparison and no new layout.
    if (value == text_) return;
    text_ = value;
    dirty_ = true;
}

void TextComponent::fontSize(float value)
{
    // Zero and negative sizes are refused like NaN and infinity, so the stored size stays
    // positive.
    if (!Finite(value) || !(value > 0.0f)) {
        Log::Warning("Text font size must be a positive number [{}]: kept {}", value, display_.fontSize);
        return;
    }
    if (value == display_.fontSize) return;
    display_.fontSize = value;
    dirty_ = true;
}

void TextComponent::color(Color value)
{
    if (value.r == display_.color.r && value.g == display_.color.g && value.b == display_.color.b &&
        value.a == display_.color.a)
        return;
    display_.color = value;
    // The shaper copies the colour into each glyph of the layout, so a pure colour change needs a
    // new layout and not just new quads.
    dirty_ = true;
}

void TextComponent::alpha(float value)
{
    Color c = display_.color;
    c.a = value;
    // Going through color() shares its equality test and its dirty mark.
    color(c);
}

// Setter for fields that accept any value of their type: compare, store, mark the layout.
#define CAELIX_TEXT_SETTER(name, type, field) \
    void TextComponent::name(type value)      \
    {                                         \
        if (display_.field == value) return;  \
        display_.field = value;               \
        dirty_ = true;                        \
    }
CAELIX_TEXT_SETTER(fontStyle, FontStyles, fontStyle)
CAELIX_TEXT_SETTER(alignment, TextAlignment, alignment)
CAELIX_TEXT_SETTER(richText, bool, richText)
CAELIX_TEXT_SETTER(enableWordWrapping, bool, enableWordWrapping)
#undef CAELIX_TEXT_SETTER

void TextComponent::wrapWidth(float value)
{
    // Clamped before the comparison, so -5 or NaN becomes 0 and causes no new layout when the
    // width is 0 already.
    if (!Finite(value) || value < 0.0f) value = 0.0f;
    if (value == display_.wrapWidth) return;
    display_.wrapWidth = value;
    dirty_ = true;
}

void TextComponent::lineSpacing(float value)
{
    if (!Finite(value)) value = 0.0f;
    if (value == display_.lineSpacing) return;
    display_.lineSpacing = value;
    dirty_ = true;
}

void TextComponent::characterSpacing(float value)
{
    if (!Finite(value)) value = 0.0f;
    if (value == display_.characterSpacing) return;
    display_.characterSpacing = value;
    dirty_ = true;
}

void TextComponent::pivot(Vector2 value)
{
    // There is no neutral pivot to fall back to, so a bad value leaves the current one.
    if (!Finite(value.x) || !Finite(value.y)) return;
    if (value.x == display_.pivot.x && value.y == display_.pivot.y) return;
    display_.pivot = value;
    // The pivot only shifts finished quads, so the layout stays valid.
    quadsDirty_ = true;
}

void TextComponent::settings(const TextDisplaySettings& value)
{
    // Saved because the whole struct is overwritten next: a bad size or pivot falls back to the
    // old one, a bad wrap width or spacing to 0.
    const Vector2 oldPivot = display_.pivot;
    const float oldSize = display_.fontSize;
    display_ = value;
    if (!Finite(display_.fontSize) || !(display_.fontSize > 0.0f)) display_.fontSize = oldSize;
    if (!Finite(display_.pivot.x) || !Finite(display_.pivot.y)) display_.pivot = oldPivot;
    if (!Finite(display_.wrapWidth) || display_.wrapWidth < 0.0f) display_.wrapWidth = 0.0f;
    if (!Finite(display_.lineSpacing)) display_.lineSpacing = 0.0f;
    if (!Finite(display_.characterSpacing)) display_.characterSpacing = 0.0f;
    // Set without comparing, so even identical settings cause a new layout; this also covers a
    // changed pivot, as a new layout marks the quads.
    dirty_ = true;
}

void TextComponent::rightToLeft(bool value)
{
    if (value == rightToLeft_) return;
    rightToLeft_ = value;
    dirty_ = true;
}

void TextComponent::isolateNumbers(bool value)
{
    if (value == isolateNumbers_) return;
    isolateNumbers_ = value;
    dirty_ = true;
}

TextLayoutSettings TextComponent::LayoutSettings() const
{
    TextLayoutSettings s;
    s.fontSize = display_.fontSize;
    s.color = Color32(display_.color);
    // The style is a bit set: 1 is bold, 2 is italic, and BoldItalic (3) sets both.
    s.bold = (static_cast<int>(display_.fontStyle) & 1) != 0;
    s.italic = (static_cast<int>(display_.fontStyle) & 2) != 0;
    s.alignment = display_.alignment;
    s.richText = display_.richText;
    s.rightToLeft = rightToLeft_;
    // Turning wrapping off keeps the stored width for later and passes 0, which the shaper takes
    // as no limit.
    s.maxWidth = display_.enableWordWrapping ? display_.wrapWidth : 0.0f;
    s.lineSpacing = display_.lineSpacing;
    s.characterSpacing = display_.characterSpacing;
    return s;
}

void TextComponent::Refresh()
{
    const std::uint64_t generation = TextContext::sharedGeneration();
    if (!dirty_ && generation == contextGeneration_) return;
    TextContext& context = TextContext::Shared();
    // Records which context this layout belongs to, so a later remake shows up as a mismatch even
    // when no setter ran.
    contextGeneration_ = TextContext::sharedGeneration();
    // text_ itself is left as given, so text() does not show the isolates.
    displayed_ = (rightToLeft_ && isolateNumbers_) ? BidiIsolate::WrapNumbers(text_, display_.richText) : text_;
    const TextLayoutSettings s = LayoutSettings();
    context.shaper().Layout(displayed_, s, layout_);
    // Without wrapping the widest line is the answer already; with wrapping the text is laid out a
    // second time without a limit.
    preferredWidth_ = (s.maxWidth > 0.0f) ? context.shaper().MeasureWidth(displayed_, s) : layout_.contentWidth;
    dirty_ = false;
    quadsDirty_ = true;
    // Raised here and again in quads(), so one change can add two: compare versions for equality,
    // not by distance.
    ++layoutVersion_;
}

const std::string& TextComponent::displayedText()
{
    Refresh();
    return displayed_;
}

const TextLayout& TextComponent::layout()
{
    Refresh();
    return layout_;
}

float TextComponent::preferredWidth()
{
    Refresh();
    return preferredWidth_;
}

float TextComponent::preferredHeight()
{
    Refresh();
    return layout_.height;
}

void TextComponent::rasterScale(float value)
{
    // Rounded to the nearest 1/64: 1.3 * 64 = 83.2 gives 83 / 64 = 1.296875. Small changes of
    // scale thus often keep the quads.
    float v = Finite(value) && value > 0.0f ? std::round(value * 64.0f) / 64.0f : 1.0f;
    // A tiny scale such as 0.001 rounds to 0 above and is lifted to the smallest step.
    if (!(v > 0.0f)) v = 1.0f / 64.0f;
    if (v == rasterScale_) return;
    rasterScale_ = v;
    quadsDirty_ = true;
}

const std::vector<TextQuad>& TextComponent::quads()
{
    // Must come first, since it may replace layout_ and set quadsDirty_. After a context remake
    // that mark forces new quads even if the new atlas shows the same generation number.
    Refresh();
    GlyphAtlas& atlas = TextContext::Shared().atlas();
    if (!quadsDirty_ && atlas.generation() == atlasGeneration_) return quads_;
    quads_.clear();
    // Moves the box from its top-left origin to the pivot: a 200 by 50 layout with pivot (0.5,
    // 0.5) gets (-100, 25), so it spans 25 down to -25.
    const Vector2 offset{-display_.pivot.x * layout_.width, layout_.height - display_.pivot.y * layout_.height};
    // A page emptied while this text's glyphs are placed holds none of the
    // glyphs placed before (they were used in this frame), so the quads
    // stay good under the new generation.
    atlas.BuildQuads(layout_, quads_, offset, rasterScale_);
    // Read after BuildQuads because placing glyphs can change the generation; the earlier value
    // would force a rebuild on the next call.
    atlasGeneration_ = atlas.generation();
    quadsDirty_ = false;
    ++layoutVersion_;
    return quads_;
}

void TextComponent::Awake() { onCreated(this); }

void TextComponent::OnDestroy() { onDestroyed(this); }

void TextComponent::Describe(FieldList& f)
{
    using T = TextComponent;
    // The casts pick the setter among the overloads that share a name with the getter.
    f.Property("text", &T::text, static_cast<void (T::*)(const std::string&)>(&T::text));
    f.Property("fontSize", &T::fontSize, static_cast<void (T::*)(float)>(&T::fontSize));
    f.Property("color", &T::color, static_cast<void (T::*)(Color)>(&T::color));
    f.Property("fontStyle", &T::fontStyle, static_cast<void (T::*)(FontStyles)>(&T::fontStyle));
    f.Property("alignment", &T::alignment, static_cast<void (T::*)(TextAlignment)>(&T::alignment));
    f.Property("richText", &T::richText, static_cast<void (T::*)(bool)>(&T::richText));
    f.Property("enableWordWrapping", &T::enableWordWrapping, static_cast<void (T::*)(bool)>(&T::enableWordWrapping));
    f.Property("wrapWidth", &T::wrapWidth, static_cast<void (T::*)(float)>(&T::wrapWidth));
    f.Property("lineSpacing", &T::lineSpacing, static_cast<void (T::*)(float)>(&T::lineSpacing));
    f.Property("characterSpacing", &T::characterSpacing, static_cast<void (T::*)(float)>(&T::characterSpacing));
    f.Property("pivot", &T::pivot, static_cast<void (T::*)(Vector2)>(&T::pivot));
    f.Property("rightToLeft", &T::rightToLeft, static_cast<void (T::*)(bool)>(&T::rightToLeft));
    f.Property("isolateNumbers", &T::isolateNumbers, static_cast<void (T::*)(bool)>(&T::isolateNumbers));
}

}  // namespace Plat
