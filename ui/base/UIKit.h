#pragma once
// Caelix::UI::Kit: the builders every screen lays itself out with, so that
// all screens share one look: the canvas's reference units (1920 x 1080),
// the panel surface, the accent, the type sizes and the text opacities, and
// small functions that create a named rectangle, a panel, a label or a
// button below a parent. A screen's Build reads top to bottom like the
// screen:
//
//   using namespace Caelix::UI;
//   Plat::RectTransform* panel = Kit::Panel(root, "TimePanel");
//   Kit::Place(panel, Kit::Anchor::Bottom, {0, Kit::Margin}, {960, 160});
//   Kit::Label(*panel, "Title", "Time", Kit::Title);
//   UIButton* play = Kit::Button(*panel, "ButtonPlay", "\u25B6");
//
// Main thread only.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/text/TextLayout.h"

#include <string>
#include <string_view>

namespace Plat {
class SceneObject;
class RectTransform;
class Image;
class TextComponent;
class CanvasGroup;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::UI::Kit {

// Sizes in reference pixels.
inline constexpr float Margin = 24.0f;
inline constexpr float Step = 8.0f;
inline constexpr float Touch = 56.0f;
inline constexpr float IconSize = 32.0f;
inline constexpr float CornerRadius = 12.0f;
// Type sizes.
inline constexpr float Title = 34.0f;
inline constexpr float Heading = 26.0f;
inline constexpr float Body = 22.0f;
inline constexpr float Caption = 18.0f;
inline constexpr float Smallest = 16.0f;
// Text opacities on panels.
inline constexpr float TextPrimary = 0.92f;
inline constexpr float TextSecondary = 0.64f;
inline constexpr float TextDisabled = 0.38f;
// Motion where nothing else is given: seconds, out-sine.
inline constexpr float PanelSeconds = 0.25f;

// #0B1020 at 72%; a panel on a panel is 8% lighter.
inline constexpr Plat::Color PanelColor{11.0f / 255.0f, 16.0f / 255.0f, 32.0f / 255.0f, 0.72f};
// #4FA3FF.
inline constexpr Plat::Color Accent{79.0f / 255.0f, 163.0f / 255.0f, 1.0f, 1.0f};
// #FF6B5A: errors and destructive confirmations only.
inline constexpr Plat::Color Warning{1.0f, 107.0f / 255.0f, 90.0f / 255.0f, 1.0f};
// Text white at an opacity.
constexpr Plat::Color TextColor(float opacity = TextPrimary) { return {1.0f, 1.0f, 1.0f, opacity}; }
// `c` lightened towards white by `amount` (0..1), alpha kept.
Plat::Color Lighter(Plat::Color c, float amount);
// The button states where a widget gives none.
inline Plat::Color ButtonOver() { return Lighter(PanelColor, 0.10f); }
inline Plat::Color ButtonDown() { return {Accent.r, Accent.g, Accent.b, 0.6f}; }

// Where a placed rectangle hangs in its parent.
enum class Anchor { Fill, Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

// A child object with a rectangle filling its parent.
Plat::RectTransform* Rect(Plat::SceneObject& parent, std::string name);
Plat::RectTransform* Rect(Plat::RectTransform& parent, std::string name);
// Anchors and pivot at `anchor`, the rectangle `size` big, moved by `offset`
// inwards from that edge or corner (x from the left or right edge, y from
// the bottom or top). Fill ignores size and insets every edge by offset.x.
void Place(Plat::RectTransform* rect, Anchor anchor, Plat::Vector2 offset, Plat::Vector2 size);
// A panel: a rectangle with the panel surface (`color` to override).
Plat::RectTransform* Panel(Plat::SceneObject& parent, std::string name, Plat::Color color = PanelColor);
Plat::RectTransform* Panel(Plat::RectTransform& parent, std::string name, Plat::Color color = PanelColor);
// The image of a rectangle made by Panel (null for others).
Plat::Image* ImageOf(Plat::RectTransform* rect);
// A text filling a new child rectangle, white at `opacity`.
Plat::TextComponent* Label(Plat::RectTransform& parent, std::string name, std::string_view text,
                           float size = Body, Plat::TextAlignment alignment = Plat::TextAlignment::Left,
                           float opacity = TextPrimary);
// An article's column on `object` (its rectangle made when missing): the
// texts stacked top down at the column's full width, each as tall as its
// lines there, with the article spacing and padding (kept when the object
// has a layout already). Returns the column's rectangle.
Plat::RectTransform& ArticleColumn(Plat::SceneObject& object);
// A hidden, word-wrapping rich-text template of an article's heading or
// paragraph below the column.
Plat::TextComponent* ArticleTemplate(Plat::RectTransform& column, std::string name, float size, float opacity);
// A button: a panel-coloured rectangle at least one touch target big, its
// colour following the over state (and the down colour while pressed),
// with a centred label (empty text: none). Placed to fill until Place.
UIButton* Button(Plat::RectTransform& parent, std::string name, std::string_view label, float size = Body);
// The label a Kit button was made with (null for none).
Plat::TextComponent* LabelOf(UIButton* button);
// A canvas group on the rectangle's object (made when missing).
Plat::CanvasGroup* Group(Plat::RectTransform* rect);
// A transparent rectangle filling the parent that catches every tap
// (a screen's background closer).
UIButton* BackgroundCloser(Plat::RectTransform& parent, std::string name = "BackgroundCloser");

}  // namespace Caelix::UI::Kit
