/*
 * Builds canvas rectangles whose children are laid out as a column or a row, and fills them with
 * items of a fixed size. The direction is stored only as the kind of layout group on the stack,
 * which the item and button builders read back, so their parent has to come from the stack
 * builder. The rest attaches a sliding opener to a placed rectangle and switches objects on or
 * off.
 */
#include "app/explore/SceneViewKit.h"

#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITweenOpener.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView::Kit {

Plat::RectTransform* Stack(Plat::RectTransform& parent, std::string name, bool vertical, float spacing, float padding)
{
    Plat::RectTransform* rt = Caelix::UI::Kit::Rect(parent, std::move(name));
    Plat::HorizontalOrVerticalLayoutGroup* g = nullptr;
    if (vertical)
        g = rt->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    else
        g = rt->sceneObject().AddComponent<Plat::HorizontalLayoutGroup>();
    g->spacing(spacing);
    // Children stretch only across the stack: a column's fill its width, a row's its height. Along
    // the stack they keep the extent of their layout element, which the group applies because it
    // controls both sizes.
    g->childForceExpandWidth(vertical);
    g->childForceExpandHeight(!vertical);
    g->childControlWidth(true);
    g->childControlHeight(true);
    Plat::LayoutPadding p;
    p.left = p.right = p.top = p.bottom = padding;
    g->padding(p);
    return rt;
}

Plat::RectTransform* StackItem(Plat::RectTransform& stack, std::string name, float extent)
{
    Plat::RectTransform* rt = Caelix::UI::Kit::Rect(stack, std::move(name));
    auto* le = rt->sceneObject().AddComponent<Plat::LayoutElement>();
    // A parent without a vertical group is taken as a row, so the extent then sets the width.
    const bool vertical = stack.GetComponent<Plat::VerticalLayoutGroup>() != nullptr;
    if (vertical) {
        // Minimum and preferred size are equal, which fixes the extent: 48 gives an item 48 tall
        // in a column.
        le->minHeight(extent);
        le->preferredHeight(extent);
    } else {
        le->minWidth(extent);
        le->preferredWidth(extent);
    }
    return rt;
}

Caelix::UI::UIButton* StackButton(Plat::RectTransform& stack, std::string name, std::string_view label, float extent,
                                  float textSize)
{
    Caelix::UI::UIButton* b = Caelix::UI::Kit::Button(stack, std::move(name), label, textSize);
    auto* le = b->sceneObject().AddComponent<Plat::LayoutElement>();
    const bool vertical = stack.GetComponent<Plat::VerticalLayoutGroup>() != nullptr;
    if (vertical) {
        le->minHeight(extent);
        le->preferredHeight(extent);
    } else {
        le->minWidth(extent);
        le->preferredWidth(extent);
    }
    return b;
}

// The rectangle must be in its final place before this call, since its position becomes the open
// one. Null gives null.
Caelix::UI::UITweenOpener* Opener(Plat::RectTransform* rect, float deltaX, float deltaY)
{
    if (!rect) return nullptr;
    Caelix::UI::Kit::Group(rect);
    // Read before the opener's first placement moves the rectangle.
    const Plat::Vector2 at = rect->anchoredPosition();
    auto* o = rect->sceneObject().AddComponent<Caelix::UI::UITweenOpener>();
    o->originalPosition = {at.x, at.y, 0.0f};
    o->deltaPosition = {deltaX, deltaY, 0.0f};
    o->tween.durationIn = Caelix::UI::Kit::PanelSeconds;
    o->tween.durationOut = Caelix::UI::Kit::PanelSeconds;
    o->tween.easeIn = ::EaseOne::Ease::OutSine;
    o->tween.easeOut = ::EaseOne::Ease::OutSine;
    o->ManualOpen(false);
    return o;
}

void Show(Plat::SceneObject* object, bool show)
{
    if (object && object->activeSelf() != show) object->SetActive(show);
}

void Show(Caelix::UI::UIButton* button, bool show)
{
    if (button) Show(&button->sceneObject(), show);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::Kit
