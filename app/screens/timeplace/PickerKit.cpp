/*
 * Builds the shared controls of the picker screens and gives access to the engine's date and
 * place. ButtonLook adds the hover look and then calls SelectableLook for the selection outline;
 * both describe their colours as StatObject entries on the button, which pair a scene object with
 * a base and a highlighted colour. Slider and Arrows assemble a control from child panels and
 * return its component, leaving the wiring of changes to the caller. SlideInFromBottom attaches an
 * opening tween to an existing panel.
 */
#include "app/screens/timeplace/PickerKit.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/UIValueArrows.h"
#include "ui/base/UITweenOpener.h"
#include "platform/text/TextComponent.h"

namespace Caelix::SKV3::UI::Screens::PickerKit {

namespace Kit = Caelix::UI::Kit;

// Each link from manager to engine to date may be missing; the result is then null, so callers
// must check it.
Date* EngineDate(const SKV3UIControl* manager)
{
    const SKV3Engine* e = manager ? manager->engine.get() : nullptr;
    return e ? e->date.get() : nullptr;
}

Geo* EngineGeo(const SKV3UIControl* manager)
{
    const SKV3Engine* e = manager ? manager->engine.get() : nullptr;
    return e ? e->geo.get() : nullptr;
}

// Adds four thin strips as the outline of the selected state. Call it once per button, and not
// after ButtonLook, which already calls it: a further call would add four more strips and entries.
void SelectableLook(Caelix::UI::UIButton* button)
{
    Plat::RectTransform* rt = button ? button->GetComponent<Plat::RectTransform>() : nullptr;
    if (!rt) return;
    // The selection is set by the screen's code; a tap does not toggle it.
    button->enableSel = true;
    button->selOnClick = false;
    button->selOnDown = false;
    constexpr float w = 2.0f;
    struct Edge {
        const char* name;
        Plat::Vector2 min, max, offMin, offMax;
    };
    // Each strip is anchored along one edge and grows inwards by w, so the outline stays within
    // the button: the right one reaches from 2 units inside the right edge to the edge itself.
    const Edge edges[] = {
        {"OutlineLeft", {0, 0}, {0, 1}, {0, 0}, {w, 0}},
        {"OutlineRight", {1, 0}, {1, 1}, {-w, 0}, {0, 0}},
        {"OutlineTop", {0, 1}, {1, 1}, {0, -w}, {0, 0}},
        {"OutlineBottom", {0, 0}, {1, 0}, {0, 0}, {0, w}},
    };
    // The accent colour with zero alpha: the unselected and selected colours of a strip differ in
    // opacity alone.
    const Plat::Color hidden{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.0f};
    for (const Edge& e : edges) {
        Plat::RectTransform* edge = Kit::Panel(*rt, e.name, hidden);
        edge->Set(e.min, e.max, e.offMin, e.offMax);
        Caelix::UI::UIButton::StatObject stat;
        stat.statObject = &edge->sceneObject();
        stat.statType = Caelix::UI::UIButton::StatType::SelOnly;
        stat.colorBase = hidden;
        stat.colorStat1 = Kit::Accent;
        button->statObjects.push_back(stat);
    }
}

void ButtonLook(Caelix::UI::UIButton* button)
{
    if (!button) return;
    // A panel on a panel: 8% lighter.
    const Plat::Color base = Kit::Lighter(Kit::PanelColor, 0.08f);
    // The image starts in the same colour as the entry's base, so the button looks alike before
    // and after a hover.
    if (Plat::Image* image = button->GetComponent<Plat::Image>()) image->color(base);
    Caelix::UI::UIButton::StatObject stat;
    stat.statObject = &button->sceneObject();
    stat.statType = Caelix::UI::UIButton::StatType::OverOnly;
    stat.colorBase = base;
    stat.colorStat1 = Kit::Lighter(base, 0.10f);
    button->statObjects.push_back(stat);
    SelectableLook(button);
}

// Makes a slider from 0 to 1 or, when centred, from -1 to 1 with a mark at the middle. The caller
// places the returned slider's rectangle.
Plat::Slider* Slider(Plat::RectTransform& parent, std::string name, bool centred)
{
    Plat::RectTransform* area = Kit::Rect(parent, std::move(name));
    Plat::Slider* slider = area->sceneObject().AddComponent<Plat::Slider>();
    // A transparent image over the whole area catches the pointer.
    area->sceneObject().AddComponent<Plat::Image>()->color({0, 0, 0, 0});
    Plat::RectTransform* track = Kit::Panel(*area, "Track", Kit::Lighter(Kit::PanelColor, 0.08f));
    track->Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -3.0f}, {0.0f, 3.0f});
    if (centred) {
        Plat::RectTransform* mark = Kit::Panel(*area, "CentreMark", Kit::TextColor(Kit::TextSecondary));
        mark->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-1.0f, -12.0f}, {1.0f, 12.0f});
    }
    Plat::RectTransform* handleArea = Kit::Rect(*area, "HandleArea");
    // The inset of 12 units on each side is half the handle's width of 24, which keeps the handle
    // inside the track at both ends. In an area 300 wide its centre can run from 12 to 288.
    handleArea->Set({0, 0}, {1, 1}, {12.0f, 0.0f}, {-12.0f, 0.0f});
    Plat::RectTransform* handle = Kit::Panel(*handleArea, "Handle", Kit::Accent);
    handle->Set({0, 0}, {0, 1}, {-12.0f, 8.0f}, {12.0f, -8.0f});
    slider->handleRect = handle;
    slider->minValue(centred ? -1.0f : 0.0f);
    slider->maxValue(1.0f);
    // Set after the range, and without a notification. Zero is the left end of a plain slider and
    // the middle of a centred one.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

namespace {
Plat::RectTransform* RectOfComponent(Plat::Component* c) { return c ? c->GetComponent<Plat::RectTransform>() : nullptr; }
}  // namespace

// An arrow pair around a value text: "<" value ">".
Caelix::UI::UIValueArrows* Arrows(Plat::RectTransform& parent, std::string name, float width,
                                  Plat::TextComponent*& value, float size)
{
    Plat::RectTransform* box = Kit::Rect(parent, std::move(name));
    Kit::Place(box, Kit::Anchor::TopLeft, {0, 0}, {width, Kit::Touch});
    auto* arrows = box->sceneObject().AddComponent<Caelix::UI::UIValueArrows>();
    Caelix::UI::UIButton* left = Kit::Button(*box, "ArrowLeft", "\u25C0", Kit::Caption);
    Kit::Place(RectOfComponent(left), Kit::Anchor::Left, {0, 0}, {Kit::Touch, Kit::Touch});
    Caelix::UI::UIButton* right = Kit::Button(*box, "ArrowRight", "\u25B6", Kit::Caption);
    Kit::Place(RectOfComponent(right), Kit::Anchor::Right, {0, 0}, {Kit::Touch, Kit::Touch});
    left->enableDown = right->enableDown = true;
    arrows->buttonLeft = left;
    arrows->buttonRight = right;
    // The label is handed back through the reference parameter, so the caller can write the value
    // text; it starts empty.
    value = Kit::Label(*box, "Value", "", size, Plat::TextAlignment::Center);
    // The text gets what the two arrows leave, so width must be more than twice Kit::Touch.
    Kit::Place(RectOfComponent(value), Kit::Anchor::Center, {0, 0}, {width - 2 * Kit::Touch, Kit::Touch});
    return arrows;
}

// Call it once per panel, as each call adds another opener.
void SlideInFromBottom(Plat::RectTransform* panel, float distance)
{
    if (!panel) return;
    auto* opener = panel->sceneObject().AddComponent<Caelix::UI::UITweenOpener>();
    opener->UpdateTweenTransforms();
    // The canvas's y axis points up, so the negative offset lies below the panel's place: a
    // distance of 400 gives -400.
    opener->deltaPosition = {0.0f, -distance, 0.0f};
    opener->tween.durationIn = Kit::PanelSeconds;
    opener->tween.durationOut = Kit::PanelSeconds;
    opener->tween.easeIn = ::EaseOne::Ease::OutSine;
    opener->tween.easeOut = ::EaseOne::Ease::OutSine;
}

}  // namespace Caelix::SKV3::UI::Screens::PickerKit
