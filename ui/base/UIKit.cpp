/*
 * Builds interface objects in layers: Rect creates a child object stretched over its parent, Panel
 * adds an image to it, and Button and BackgroundCloser add a UIButton to a Panel. Label puts a
 * text on a fresh Rect, and ArticleTemplate starts from a Label. New rectangles fill their parent
 * until Place gives them an anchor and a size. Nothing is kept here between calls; LabelOf,
 * ImageOf and Group find their components again on the objects themselves.
 */
#include "ui/base/UIKit.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"

#include <algorithm>

namespace Caelix::UI::Kit {

// Moves each channel the share t of its remaining way to 1, so a channel of 0.2 with an amount of
// 0.1 becomes 0.2 + 0.8 * 0.1 = 0.28. The clamp keeps an amount outside 0..1 from overshooting
// white or darkening the colour.
Plat::Color Lighter(Plat::Color c, float amount)
{
    const float t = std::clamp(amount, 0.0f, 1.0f);
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

Plat::RectTransform* Rect(Plat::SceneObject& parent, std::string name)
{
    Plat::SceneObject* o = Plat::SceneObject::Create(std::move(name), &parent);
    Plat::RectTransform* rt = o->AddComponent<Plat::RectTransform>();
    rt->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return rt;
}

Plat::RectTransform* Rect(Plat::RectTransform& parent, std::string name)
{
    return Rect(parent.sceneObject(), std::move(name));
}

// A null rectangle is ignored. Every anchor but Fill uses the one point `a` for both anchors and
// the pivot; as the anchors then coincide, sizeDelta is the rectangle's actual size and does not
// grow with the parent.
void Place(Plat::RectTransform* rect, Anchor anchor, Plat::Vector2 offset, Plat::Vector2 size)
{
    if (!rect) return;
    if (anchor == Anchor::Fill) {
        // Only offset.x counts here: 24 pulls all four edges in by 24, which for the upper corner
        // means a negative offset.
        const float m = offset.x;
        rect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {m, m}, {-m, -m});
        return;
    }
    // Center has no case of its own and keeps this middle point through the default branch.
    Plat::Vector2 a{0.5f, 0.5f};
    switch (anchor) {
    case Anchor::Top: a = {0.5f, 1.0f}; break;
    case Anchor::Bottom: a = {0.5f, 0.0f}; break;
    case Anchor::Left: a = {0.0f, 0.5f}; break;
    case Anchor::Right: a = {1.0f, 0.5f}; break;
    case Anchor::TopLeft: a = {0.0f, 1.0f}; break;
    case Anchor::TopRight: a = {1.0f, 1.0f}; break;
    case Anchor::BottomLeft: a = {0.0f, 0.0f}; break;
    case Anchor::BottomRight: a = {1.0f, 0.0f}; break;
    default: break;
    }
    rect->anchorMin(a);
    rect->anchorMax(a);
    rect->pivot(a);
    rect->sizeDelta(size);
    // Inwards from the anchored edge: right and top edges count leftwards
    // and downwards.
    const float x = a.x > 0.75f ? -offset.x : offset.x;
    // 0.75 merely separates an anchor of 1 from 0.5 and 0. TopRight with an offset of {24, 8} ends
    // at (-24, -8), BottomLeft with the same offset at (24, 8); on a centred axis a positive
    // offset moves right or up.
    const float y = a.y > 0.75f ? -offset.y : offset.y;
    rect->anchoredPosition({x, y});
}

Plat::RectTransform* Panel(Plat::SceneObject& parent, std::string name, Plat::Color color)
{
    Plat::RectTransform* rt = Rect(parent, std::move(name));
    rt->sceneObject().AddComponent<Plat::Image>()->color(color);
    return rt;
}

Plat::RectTransform* Panel(Plat::RectTransform& parent, std::string name, Plat::Color color)
{
    return Panel(parent.sceneObject(), std::move(name), color);
}

Plat::Image* ImageOf(Plat::RectTransform* rect) { return rect ? rect->GetComponent<Plat::Image>() : nullptr; }

Plat::TextComponent* Label(Plat::RectTransform& parent, std::string name, std::string_view text, float size,
                           Plat::TextAlignment alignment, float opacity)
{
    Plat::RectTransform* rt = Rect(parent, std::move(name));
    Plat::TextComponent* t = rt->sceneObject().AddComponent<Plat::TextComponent>();
    t->fontSize(size);
    t->color(TextColor(opacity));
    t->alignment(alignment);
    // The text's pivot follows its alignment: 0 for left, 1 for right, and 0.5 for any other
    // value. Vertically it is always the middle.
    const float px = alignment == Plat::TextAlignment::Left ? 0.0f
                     : alignment == Plat::TextAlignment::Right ? 1.0f
                                                               : 0.5f;
    t->pivot({px, 0.5f});
    t->text(std::string(text));
    return t;
}

UIButton* Button(Plat::RectTransform& parent, std::string name, std::string_view label, float size)
{
    Plat::RectTransform* rt = Panel(parent, std::move(name));
    UIButton* b = rt->sceneObject().AddComponent<UIButton>();
    UIButton::StatObject stat;
    stat.statObject = &rt->sceneObject();
    stat.statType = UIButton::StatType::OverOnly;
    // The base colour has to match the one Panel has just given the image, since the button's
    // colouring starts from colorBase; a different value here would change the resting look.
    stat.colorBase = PanelColor;
    stat.colorStat1 = ButtonOver();
    b->statObjects.push_back(stat);
    if (!label.empty()) Label(*rt, "Label", label, size, Plat::TextAlignment::Center);
    return b;
}

// Depends on the child name "Label" that Button uses, so the two must change together. A button
// made with empty text has no such child and gives null, as does a null button.
Plat::TextComponent* LabelOf(UIButton* button)
{
    if (!button) return nullptr;
    Plat::SceneObject* label = button->sceneObject().Find("Label");
    return label ? label->GetComponent<Plat::TextComponent>() : nullptr;
}

Plat::CanvasGroup* Group(Plat::RectTransform* rect)
{
    if (!rect) return nullptr;
    Plat::CanvasGroup* g = rect->GetComponent<Plat::CanvasGroup>();
    return g ? g : rect->sceneObject().AddComponent<Plat::CanvasGroup>();
}

// The button gets no state objects and no over state, so its image stays at alpha 0 under the
// pointer. With clickType left at its default, onClick runs on a completed click, without sounds.
UIButton* BackgroundCloser(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rt = Panel(parent, std::move(name), Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    UIButton* b = rt->sceneObject().AddComponent<UIButton>();
    b->enableOver = false;
    b->enableAudio = false;
    return b;
}

Plat::RectTransform& ArticleColumn(Plat::SceneObject& object)
{
    Plat::RectTransform* rect = object.GetComponent<Plat::RectTransform>();
    if (!rect) rect = object.AddComponent<Plat::RectTransform>();
    // The check makes repeated calls harmless: an object that already has any layout group keeps
    // its settings, and no second group is added. Otherwise the spacing is 8 * 1.5 = 12 units.
    if (!object.GetComponent<Plat::LayoutGroup>()) {
        auto* layout = object.AddComponent<Plat::VerticalLayoutGroup>();
        layout->spacing(Step * 1.5f);
        layout->padding({Margin, Margin, Step * 2.0f, Margin});
        // The widths first, so that each text's height is that of its
        // lines at the width it is drawn at.
        layout->childControlWidth(true);
        layout->childForceExpandWidth(true);
        layout->childControlHeight(true);
        // Heights are not stretched, so spare room in a tall column stays empty rather than being
        // shared out among the texts.
        layout->childForceExpandHeight(false);
    }
    return *rect;
}

// Returned with empty text and its object inactive, so whatever is to be shown from it needs its
// own text and an active object.
Plat::TextComponent* ArticleTemplate(Plat::RectTransform& column, std::string name, float size, float opacity)
{
    Plat::TextComponent* t = Label(column, std::move(name), "", size, Plat::TextAlignment::Left, opacity);
    t->enableWordWrapping(true);
    t->richText(true);
    t->sceneObject().SetActive(false);
    return t;
}

}  // namespace Caelix::UI::Kit
