#pragma once
// Caelix::SKV3::UI::Screens::Components::Options::Rows: the builders of the
// settings pages and lists: a row (a named holder with its label on the
// left and its controls on the right), choice buttons that show their
// selected state with the accent, a slider, and the stacking of the shown
// rows from the top of a container, so that hidden rows leave no gap. The
// pages re-stack only when a row was shown or hidden. Main thread only.

#include "platform/text/TextLayout.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
#include <string_view>

namespace Plat {
class RectTransform;
class SceneObject;
class Slider;
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI::Screens::Components::Options::Rows {

inline constexpr float RowHeight = 64.0f;
inline constexpr float ButtonWidth = 176.0f;
inline constexpr float Gap = 8.0f;

// A holder `height` tall, stretched across its parent, with a label taking
// the left part (`label` may be empty: none).
Plat::RectTransform* Row(Plat::RectTransform& parent, std::string name, std::string_view label,
                         float height = RowHeight);
// The row's label (null for none).
Plat::TextComponent* LabelOf(Plat::RectTransform* row);
// A container for rows (stacked by Stack).
Plat::RectTransform* Group(Plat::RectTransform& parent, std::string name);
// A button whose selected state is set by code (a click does not toggle
// it): the accent outline while selected, the over colour on its face.
Caelix::UI::UIButton* ChoiceButton(Plat::RectTransform& parent, std::string name, std::string_view label,
                                   float size = 22.0f);
// A list cell's choice button, filling the cell (which gets a rect when it
// has none) 4 px in; `onClick` runs on each click.
Caelix::UI::UIButton* CellButton(Plat::SceneObject& cell, std::function<void()> onClick);
// Places buttons from the right edge of the row leftwards (the first is
// rightmost), each `width` wide, vertically centred `y` up from the centre.
void PlaceRight(std::initializer_list<Caelix::UI::UIButton*> buttons, float width = ButtonWidth, float y = 0.0f);
// A horizontal slider `width` wide (0: filling the row's right part) with a
// track, an accent fill and a handle; range 0..1.
Plat::Slider* Slider(Plat::RectTransform& parent, std::string name, float width, float y = 0.0f);

// Sets a button's selected state (only when it differs).
void Select(Caelix::UI::UIButton* button, bool selected);
// Shows or hides an object; `changed` is set when its state changed.
void Show(Plat::SceneObject* object, bool shown, bool& changed);
void Show(Plat::RectTransform* rect, bool shown, bool& changed);
// Places the active children of `container` top to bottom, `gap` apart,
// each stretched across it with its own height; the container takes their
// height. Returns that height.
float Stack(Plat::RectTransform& container, float gap = Gap);
// Mirrors everything below `root` left to right: anchors, pivots and
// positions flip, and left-aligned texts become right-aligned (and back).
// What a slider places itself (its fill and handle) is left to the slider.
// Called once when a layout switches between the reading directions.
void Mirror(Plat::RectTransform& root);
// What a mirror leaves: `leave` objects stay as they are, with everything
// below them; `keepInside` objects are placed mirrored but what is below
// them keeps its own order (a clock face, hours before minutes); sliders
// under `keepSliders` run as before (media controls such as the time-play
// slider do not turn with the reading direction). With `arrowGlyphs` a
// text that is a lone back or forward arrow ("◀", "▶") turns to point the
// other way (not for play buttons).
struct MirrorOptions {
    std::vector<const Plat::SceneObject*> leave;
    std::vector<const Plat::SceneObject*> keepInside;
    bool keepSliders = false;
    bool arrowGlyphs = false;
};
void Mirror(Plat::RectTransform& root, const MirrorOptions& options);
// A layout's reading direction: mirrors `root` once whenever the current
// language reads the other way than the layout does now (`mirrored` holds
// that state, `language` the code it was checked for, so a step of an
// unchanged language costs one comparison). Returns true when it mirrored.
struct ReadingDirection {
    bool mirrored = false;
    std::string language;
};
bool FollowReadingDirection(Plat::RectTransform* root, ReadingDirection& state, const MirrorOptions& options = {});
// Whether the current language reads right to left.
bool RightToLeft();

}  // namespace Caelix::SKV3::UI::Screens::Components::Options::Rows
