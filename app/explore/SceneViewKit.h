#pragma once
// Small layout helpers shared by the scene-view screen's parts: a column or
// row that stacks its active children, a button of fixed height in it, and
// showing or hiding an object only when its state differs (so that a pass
// that changes nothing marks nothing for layout). Main thread only.

#include <string>
#include <string_view>

namespace Plat {
class RectTransform;
class SceneObject;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
class UITweenOpener;
}  // namespace Caelix::UI

namespace Caelix::SKV3::UI::Screens::Components::SceneView::Kit {

// A rectangle filling `parent` whose active children stack top down
// (vertical) or left to right, `spacing` apart, inset by `padding`.
Plat::RectTransform* Stack(Plat::RectTransform& parent, std::string name, bool vertical, float spacing,
                           float padding = 0.0f);
// A button `height` tall (vertical stacks) or `width` wide (rows) in a stack.
Caelix::UI::UIButton* StackButton(Plat::RectTransform& stack, std::string name, std::string_view label, float extent,
                                  float textSize);
// A rectangle `extent` tall (or wide) in a stack, for a holder of buttons.
Plat::RectTransform* StackItem(Plat::RectTransform& stack, std::string name, float extent);

// An opener on the rectangle (with its opacity group) that slides it by
// `delta` as it closes, over the kit's panel time; starts open.
Caelix::UI::UITweenOpener* Opener(Plat::RectTransform* rect, float deltaX, float deltaY);

void Show(Plat::SceneObject* object, bool show);
void Show(Caelix::UI::UIButton* button, bool show);

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::Kit
