/*
 * Builds and arranges option rows from code. Row and Group make the containers, the button and
 * slider functions fill them, Show switches parts on and off, and Stack then sets the visible
 * children below one another and gives the container their total height. Stack nested containers
 * from the inside out, since it takes each child's height as it stands. Mirror turns a finished
 * tree around for right-to-left languages.
 */
#include "app/SKV3UIScreen_OptionsRows.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "platform/services/Localization.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::Options::Rows {

namespace Kit = Caelix::UI::Kit;

Plat::RectTransform* Row(Plat::RectTransform& parent, std::string name, std::string_view label, float height)
{
    Plat::RectTransform* row = Kit::Rect(parent, std::move(name));
    // Spans the parent's width and hangs from its top edge; every row starts at the top until
    // Stack moves it down.
    row->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -height}, {0.0f, 0.0f}, {0.5f, 1.0f});
    if (!label.empty()) {
        // The name matters: LabelOf finds the text by it, and Stack leaves a child of this name
        // where it is.
        Plat::TextComponent* t = Kit::Label(*row, "Label", label, Kit::Body);
        auto* rt = t->sceneObject().GetComponent<Plat::RectTransform>();
        // The left 45 %, at the controls' line (the top 64 of a taller row).
        rt->Set({0.0f, 1.0f}, {0.45f, 1.0f}, {Kit::Margin, -RowHeight}, {0.0f, 0.0f});
    }
    return row;
}

// Callers have to expect null, since Row makes no label for an empty text.
Plat::TextComponent* LabelOf(Plat::RectTransform* row)
{
    if (!row) return nullptr;
    Plat::SceneObject* o = row->sceneObject().Find("Label");
    return o ? o->GetComponent<Plat::TextComponent>() : nullptr;
}

// Starts with no height; running Stack on the group gives it the height of its children.
Plat::RectTransform* Group(Plat::RectTransform& parent, std::string name)
{
    return Row(parent, std::move(name), {}, 0);
}

Caelix::UI::UIButton* ChoiceButton(Plat::RectTransform& parent, std::string name, std::string_view label, float size)
{
    // The outline: the button's own image, clear until selected; the face
    // inset 2 px over it takes the over colour.
    Plat::RectTransform* rt = Kit::Panel(parent, std::move(name), Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto* b = rt->sceneObject().AddComponent<Caelix::UI::UIButton>();
    b->enableSel = true;
    // With both off, a tap does not mark the button by itself; the mark is set from outside
    // through Select.
    b->selOnClick = false;
    b->selOnDown = false;
    Plat::RectTransform* face = Kit::Panel(*rt, "Face", Kit::Lighter(Kit::PanelColor, 0.08f));
    Kit::Place(face, Kit::Anchor::Fill, {2.0f, 2.0f}, {});
    Caelix::UI::UIButton::StatObject outline;
    outline.statObject = &rt->sceneObject();
    outline.statType = Caelix::UI::UIButton::StatType::SelOnly;
    // The accent with no opacity instead of a clear black, so the two states differ in opacity
    // alone.
    outline.colorBase = Plat::Color{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.0f};
    outline.colorStat1 = Kit::Accent;
    b->statObjects.push_back(outline);
    Caelix::UI::UIButton::StatObject over;
    over.statObject = &face->sceneObject();
    over.statType = Caelix::UI::UIButton::StatType::OverOnly;
    // Must match the colour the face was built with above, or the face would change shade once the
    // button first applies its state.
    over.colorBase = Kit::Lighter(Kit::PanelColor, 0.08f);
    over.colorStat1 = Kit::Lighter(Kit::PanelColor, 0.18f);
    b->statObjects.push_back(over);
    if (!label.empty()) Kit::Label(*rt, "Label", label, size, Plat::TextAlignment::Center);
    return b;
}

// The first button stands at the right edge and each further one to its left, so the list reads
// from right to left. With a width of 100, the second starts 100 plus Gap further in. A null entry
// takes no space. At y = 0 the buttons are centred on the first line of the row; a negative y
// lowers them.
void PlaceRight(std::initializer_list<Caelix::UI::UIButton*> buttons, float width, float y)
{
    float x = Kit::Margin;
    for (Caelix::UI::UIButton* b : buttons) {
        if (!b) continue;
        auto* rt = b->sceneObject().GetComponent<Plat::RectTransform>();
        rt->anchorMin({1.0f, 1.0f});
        rt->anchorMax({1.0f, 1.0f});
        rt->pivot({1.0f, 0.5f});
        rt->sizeDelta({width, Kit::Touch});
        rt->anchoredPosition({-x, -RowHeight * 0.5f + y});
        x += width + Gap;
    }
}

Plat::Slider* Slider(Plat::RectTransform& parent, std::string name, float width, float y)
{
    Plat::RectTransform* rt = Kit::Rect(parent, std::move(name));
    if (width > 0.0f) {
        rt->anchorMin({1.0f, 1.0f});
        rt->anchorMax({1.0f, 1.0f});
        rt->pivot({1.0f, 0.5f});
        rt->sizeDelta({width, Kit::Touch});
        rt->anchoredPosition({-Kit::Margin, -RowHeight * 0.5f + y});
    } else {
        // Without a width the slider begins where the label's 45 % ends and stretches to the right
        // margin, keeping the same centre line and touch height as the fixed form.
        rt->Set({0.45f, 1.0f}, {1.0f, 1.0f}, {0.0f, -RowHeight * 0.5f + y - Kit::Touch * 0.5f},
                {-Kit::Margin, -RowHeight * 0.5f + y + Kit::Touch * 0.5f});
    }
    // The whole row height catches the pointer; the track is drawn thin.
    rt->sceneObject().AddComponent<Plat::Image>()->color(Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto* slider = rt->sceneObject().AddComponent<Plat::Slider>();
    Plat::RectTransform* track = Kit::Panel(*rt, "Track", Kit::Lighter(Kit::PanelColor, 0.16f));
    track->Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -3.0f}, {0.0f, 3.0f});
    Plat::RectTransform* fillArea = Kit::Rect(*rt, "FillArea");
    fillArea->Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -3.0f}, {0.0f, 3.0f});
    Plat::RectTransform* fill = Kit::Panel(*fillArea, "Fill", Kit::Accent);
    Plat::RectTransform* handleArea = Kit::Rect(*rt, "HandleArea");
    // A 24 px band: the handle spans it and is as wide as it is tall.
    handleArea->Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -12.0f}, {0.0f, 12.0f});
    Plat::RectTransform* handle = Kit::Panel(*handleArea, "Handle", Kit::TextColor());
    handle->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {-12.0f, 0.0f}, {12.0f, 0.0f});
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The fill and handle are assigned only after the component was added, so they are placed
    // here; until then they stand where they were built, with the handle at the left end.
    slider->UpdateVisuals();
    return slider;
}

void Select(Caelix::UI::UIButton* button, bool selected)
{
    if (button && button->sel().v() != selected) button->sel().v(selected);
}

// The flag is only ever raised, so one variable, false at first, can collect several calls and
// tell whether the rows need stacking again. It goes by the object's own state, not by whether its
// parents are shown.
void Show(Plat::SceneObject* object, bool shown, bool& changed)
{
    if (!object || object->activeSelf() == shown) return;
    object->SetActive(shown);
    changed = true;
}

void Show(Plat::RectTransform* rect, bool shown, bool& changed)
{
    if (rect) Show(&rect->sceneObject(), shown, changed);
}

// Two visible children of height 64 with a gap of 8 land at 0 and -72, and the result is 136.
// Hidden children take neither height nor gap; with none visible the container's height becomes 0.
float Stack(Plat::RectTransform& container, float gap)
{
    Plat::SceneObject& o = container.sceneObject();
    float y = 0.0f;
    bool any = false;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (!c || !c->activeSelf()) continue;
        auto* rt = c->GetComponent<Plat::RectTransform>();
        if (!rt || c->name == "Label") continue;
        // This is the height only while the child's lower and upper anchors coincide, as Row sets
        // them; a vertically stretched child does not belong in a stacked container.
        const float h = rt->sizeDelta().y;
        if (any) y += gap;
        rt->anchorMin({0.0f, 1.0f});
        rt->anchorMax({1.0f, 1.0f});
        rt->pivot({0.5f, 1.0f});
        rt->anchoredPosition({0.0f, -y});
        rt->sizeDelta({0.0f, h});
        y += h;
        any = true;
    }
    container.sizeDelta({container.sizeDelta().x, y});
    return y;
}

namespace {

void MirrorBelow(Plat::SceneObject& o)
{
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (!c) continue;
        if (auto* rt = c->GetComponent<Plat::RectTransform>()) {
            // All values are read before the first write, because the two anchors trade places: a
            // label from 0 to 0.45 comes to lie from 0.55 to 1, and its offset changes sign.
            const Plat::Vector2 lo = rt->anchorMin(), hi = rt->anchorMax(), p = rt->pivot();
            const Plat::Vector2 at = rt->anchoredPosition();
            rt->anchorMin({1.0f - hi.x, lo.y});
            rt->anchorMax({1.0f - lo.x, hi.y});
            rt->pivot({1.0f - p.x, p.y});
            rt->anchoredPosition({-at.x, at.y});
        }
        if (auto* t = c->GetComponent<Plat::TextComponent>()) {
            if (t->alignment() == Plat::TextAlignment::Left)
                t->alignment(Plat::TextAlignment::Right);
            else if (t->alignment() == Plat::TextAlignment::Right)
                t->alignment(Plat::TextAlignment::Left);
            t->pivot({1.0f - t->pivot().x, t->pivot().y});
        }
        // A slider places its own fill and handle: it runs the other way.
        if (auto* slider = c->GetComponent<Plat::Slider>()) {
            if (slider->direction() == Plat::Slider::Direction::LeftToRight)
                slider->direction(Plat::Slider::Direction::RightToLeft);
            else if (slider->direction() == Plat::Slider::Direction::RightToLeft)
                slider->direction(Plat::Slider::Direction::LeftToRight);
        } else {
            MirrorBelow(*c);
        }
    }
}

}  // namespace

// The root itself keeps its place; only what lies below it is turned. A second run turns it back,
// so run it once per built tree, after the controls are placed, since PlaceRight and Slider always
// start from the right. Stack may still follow: the horizontal values it sets are symmetric.
void Mirror(Plat::RectTransform& root) { MirrorBelow(root.sceneObject()); }

// Asks for the current language at each call; a tree built earlier does not follow a change of
// language by itself.
bool RightToLeft()
{
    return Caelix::BidixSwitcher::IsRightToLeftLanguage(Plat::Localization::Instance().CurrentLanguageCode());
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Options::Rows
