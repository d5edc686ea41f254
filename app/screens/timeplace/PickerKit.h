#pragma once
// Small builders shared by the time, location and body-dates screens: the
// engine's clock and observer location reached through the screen manager,
// the selected look of a kit button (the accent outline, 2 px), a slider
// (track, centre mark, handle) and the slide-in of a panel from the bottom
// edge. Main thread only.

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <string>

namespace Plat {
class RectTransform;
class Slider;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Date;
class Geo;
}  // namespace Caelix

namespace Caelix::UI {
class UIValueArrows;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::PickerKit {

// The running engine's clock and location through the manager (null when
// either is missing).
Date* EngineDate(const SKV3UIControl* manager);
Geo* EngineGeo(const SKV3UIControl* manager);
// Adds the accent outline that shows while the button is selected.
void SelectableLook(Caelix::UI::UIButton* button);
// Gives a kit look to a button made without the kit: the panel colour
// following the over state, and the selected outline.
void ButtonLook(Caelix::UI::UIButton* button);

// A cell button of type T (a UIButton) on a new panel below `parent`, with
// the kit's look, a centred label returned in `label` and the selected
// outline; placed to fill until the caller places it.
template <class T>
T* Cell(Plat::RectTransform& parent, std::string name, Plat::TextComponent*& label, float size = Caelix::UI::Kit::Body)
{
    Plat::RectTransform* rt = Caelix::UI::Kit::Panel(parent, std::move(name));
    T* cell = rt->sceneObject().template AddComponent<T>();
    ButtonLook(cell);
    label = Caelix::UI::Kit::Label(*rt, "Label", "", size, Plat::TextAlignment::Center);
    return cell;
}

// An arrow pair around a value text ("<" value ">"), `width` wide and a
// touch target high, below `parent` (placed top-left until the caller
// places it); the value text is returned in `value`.
Caelix::UI::UIValueArrows* Arrows(Plat::RectTransform& parent, std::string name, float width,
                                  Plat::TextComponent*& value, float size = Caelix::UI::Kit::Heading);

// A slider filling a new child of `parent` (placed by the caller), from -1
// to +1 with a mark at its centre when `centred`, else 0..1.
Plat::Slider* Slider(Plat::RectTransform& parent, std::string name, bool centred);
// An opener on `panel` that slides it `distance` reference pixels in from
// below when the screen opens.
void SlideInFromBottom(Plat::RectTransform* panel, float distance);

}  // namespace Caelix::SKV3::UI::Screens::PickerKit
