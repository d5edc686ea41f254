/*
 * Builds the rows, buttons and sliders of settings pages, stacks the visible rows and mirrors
 * finished layouts for the other reading direction. A page creates its controls under a Row, sets
 * visibility with Show, and calls Stack when the changed flag came back true. Controls are laid
 * out for left to right; Mirror then flips the finished tree in place. FollowReadingDirection
 * decides when that is due, using a state the caller keeps for each layout. The child name "Label"
 * is shared knowledge: Row and the buttons create it, LabelOf finds it and Stack skips it.
 */
#include "app/shell/SKV3UIScreen_OptionsRows.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "platform/services/Localization.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITweenOpener.h"

#include <algorithm>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::Options::Rows {

namespace Kit = Caelix::UI::Kit;

Plat::RectTransform* Row(Plat::RectTransform& parent, std::string name, std::string_view label, float height)
{
    Plat::RectTransform* row = Kit::Rect(parent, std::move(name));
    // Both vertical anchors lie on the parent's top edge, so the size delta's y is the row's real
    // height, which Stack reads. A height of 64 spans -64 to 0.
    row->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -height}, {0.0f, 0.0f}, {0.5f, 1.0f});
    if (!label.empty()) {
        Plat::TextComponent* t = Kit::Label(*row, "Label", label, Kit::Body);
        auto* rt = t->sceneObject().GetComponent<Plat::RectTransform>();
        // The left 45 %, at the controls' line (the top 64 of a taller row).
        rt->Set({0.0f, 1.0f}, {0.45f, 1.0f}, {Kit::Margin, -RowHeight}, {0.0f, 0.0f});
    }
    return row;
}

Plat::TextComponent* LabelOf(Plat::RectTransform* row)
{
    if (!row) return nullptr;
    Plat::SceneObject* o = row->sceneObject().Find("Label");
    return o ? o->GetComponent<Plat::TextComponent>() : nullptr;
}

Plat::RectTransform* Group(Plat::RectTransform& parent, std::string name)
{
    // Starts with zero height; Stack gives the group its height once it holds rows.
    return Row(parent, std::move(name), {}, 0);
}

Caelix::UI::UIButton* ChoiceButton(Plat::RectTransform& parent, std::string name, std::string_view label, float size)
{
    // The outline: the button's own image, clear until selected; the face
    // inset 2 px over it takes the over colour.
    Plat::RectTransform* rt = Kit::Panel(parent, std::move(name), Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto* b = rt->sceneObject().AddComponent<Caelix::UI::UIButton>();
    // Selection is switched on but detached from clicks and presses, so the page decides which
    // choice is lit, through Select.
    b->enableSel = true;
    b->selOnClick = false;
    b->selOnDown = false;
    Plat::RectTransform* face = Kit::Panel(*rt, "Face", Kit::Lighter(Kit::PanelColor, 0.08f));
    Kit::Place(face, Kit::Anchor::Fill, {2.0f, 2.0f}, {});
    Caelix::UI::UIButton::StatObject outline;
    outline.statObject = &rt->sceneObject();
    outline.statType = Caelix::UI::UIButton::StatType::SelOnly;
    // The accent's own red, green and blue with zero alpha: only the opacity differs between the
    // two states, so a blend passes through no other hue.
    outline.colorBase = Plat::Color{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.0f};
    outline.colorStat1 = Kit::Accent;
    b->statObjects.push_back(outline);
    Caelix::UI::UIButton::StatObject over;
    over.statObject = &face->sceneObject();
    over.statType = Caelix::UI::UIButton::StatType::OverOnly;
    over.colorBase = Kit::Lighter(Kit::PanelColor, 0.08f);
    over.colorStat1 = Kit::Lighter(Kit::PanelColor, 0.18f);
    b->statObjects.push_back(over);
    if (!label.empty()) Kit::Label(*rt, "Label", label, size, Plat::TextAlignment::Center);
    return b;
}

Caelix::UI::UIButton* CellButton(Plat::SceneObject& cell, std::function<void()> onClick)
{
    auto* rt = cell.GetComponent<Plat::RectTransform>();
    if (!rt) rt = cell.AddComponent<Plat::RectTransform>();
    // The label is a space because ChoiceButton creates no text for an empty one; this way the
    // cell has a "Label" text that can be filled later.
    Caelix::UI::UIButton* b = ChoiceButton(*rt, "Button", " ", Kit::Heading);
    Kit::Place(b->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Fill, {4.0f, 4.0f}, {});
    b->onClick.Add(std::move(onClick));
    return b;
}

void PlaceRight(std::initializer_list<Caelix::UI::UIButton*> buttons, float width, float y)
{
    float x = Kit::Margin;
    for (Caelix::UI::UIButton* b : buttons) {
        // A null button takes no slot, so the next one moves up to the right and no hole is left.
        if (!b) continue;
        auto* rt = b->sceneObject().GetComponent<Plat::RectTransform>();
        rt->anchorMin({1.0f, 1.0f});
        rt->anchorMax({1.0f, 1.0f});
        rt->pivot({1.0f, 0.5f});
        rt->sizeDelta({width, Kit::Touch});
        // Measured from the row's top edge: with y = 0 the centre is 32 below it, in line with the
        // label even in a taller row.
        rt->anchoredPosition({-x, -RowHeight * 0.5f + y});
        // With the default width of 176 and a gap of 8, the buttons' right edges lie at Margin,
        // Margin + 184 and Margin + 368 from the row's right edge.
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
        // Begins at 45 % of the width, where Row's label ends, and spans half of Kit::Touch above
        // and below the control line.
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
    // Comes after both rectangles are assigned, so that fill and handle are placed by the slider
    // before its first use.
    slider->UpdateVisuals();
    return slider;
}

void Select(Caelix::UI::UIButton* button, bool selected)
{
    // Writes only on a difference, so a page can call this every step without setting the
    // selection again.
    if (button && button->sel().v() != selected) button->sel().v(selected);
}

void Show(Plat::SceneObject* object, bool shown, bool& changed)
{
    if (!object || object->activeSelf() == shown) return;
    object->SetActive(shown);
    // Only ever set, never cleared here: one flag can run through many Show calls and tell at the
    // end whether to stack again. The caller starts it as false.
    changed = true;
}

void Show(Plat::RectTransform* rect, bool shown, bool& changed)
{
    if (rect) Show(&rect->sceneObject(), shown, changed);
}

// Reads the heights the children have now, so nested groups must be stacked before the container
// that holds them. Rows of 64, 64 and 40 with a gap of 8 land at 0, 72 and 144 below the top and
// return 184; with no active rows the result is 0.
float Stack(Plat::RectTransform& container, float gap)
{
    Plat::SceneObject& o = container.sceneObject();
    float y = 0.0f;
    bool any = false;
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (!c || !c->activeSelf()) continue;
        auto* rt = c->GetComponent<Plat::RectTransform>();
        // A group's own caption is not a row and keeps its place.
        if (!rt || c->name == "Label") continue;
        const float h = rt->sizeDelta().y;
        // The gap goes before each row but the first, so none is left after the last.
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

bool Listed(const std::vector<const Plat::SceneObject*>& list, const Plat::SceneObject* o)
{
    return std::find(list.begin(), list.end(), o) != list.end();
}

// Flips what lies below an object, not the object's own rectangle, though a horizontal layout
// group on it is reversed. Running it twice with the same options restores the layout, which lets
// one mirrored flag describe the whole tree.
void MirrorBelow(Plat::SceneObject& o, const MirrorOptions& options, bool keepSliders)
{
    // A row or column of a layout group runs the other way: its children
    // in the reverse order, its block at the other side.
    if (auto* group = o.GetComponent<Plat::HorizontalLayoutGroup>()) {
        const int a = static_cast<int>(group->childAlignment());
        // Relies on the anchor values running left, centre, right in threes: a % 3 is the column,
        // replaced by 2 minus itself. Thus 3 becomes 5, 4 stays 4, and the vertical part is kept.
        group->childAlignment(static_cast<Plat::TextAnchor>(a - a % 3 + (2 - a % 3)));
        Plat::LayoutPadding pad = group->padding();
        std::swap(pad.left, pad.right);
        group->padding(pad);
        const std::size_t n = o.childCount();
        std::vector<Plat::SceneObject*> children;
        // The children are noted first, because each SetSiblingIndex below shifts the indices of
        // the others. A, B, C becomes B, C, A, then C, B, A.
        for (std::size_t i = 0; i < n; ++i) children.push_back(o.GetChild(i));
        for (std::size_t i = 0; i < n; ++i)
            if (children[i]) children[i]->SetSiblingIndex(static_cast<int>(n - 1 - i));
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (!c || Listed(options.leave, c)) continue;
        if (auto* rt = c->GetComponent<Plat::RectTransform>()) {
            // All values are read before the first write, as the new left anchor comes from the
            // old right one.
            const Plat::Vector2 lo = rt->anchorMin(), hi = rt->anchorMax(), p = rt->pivot();
            const Plat::Vector2 at = rt->anchoredPosition();
            // A label anchored from 0 to 0.45 moves to 0.55 to 1. A button at the right edge with
            // pivot 1 and x = -Margin ends at the left edge with pivot 0 and x = Margin. The size
            // delta needs no change, since a width has no side.
            rt->anchorMin({1.0f - hi.x, lo.y});
            rt->anchorMax({1.0f - lo.x, hi.y});
            rt->pivot({1.0f - p.x, p.y});
            rt->anchoredPosition({-at.x, at.y});
        }
        // A panel that slides in does so from the mirrored side.
        if (auto* opener = c->GetComponent<Caelix::UI::UITweenOpener>()) {
            // The opener's stored positions must turn along with the rectangle, or its next
            // movement would lead back to the old side.
            opener->originalPosition.x = -opener->originalPosition.x;
            opener->deltaPosition.x = -opener->deltaPosition.x;
        }
        if (auto* t = c->GetComponent<Plat::TextComponent>()) {
            // Centred and other alignments fall through unchanged.
            if (t->alignment() == Plat::TextAlignment::Left)
                t->alignment(Plat::TextAlignment::Right);
            else if (t->alignment() == Plat::TextAlignment::Right)
                t->alignment(Plat::TextAlignment::Left);
            t->pivot({1.0f - t->pivot().x, t->pivot().y});
            if (options.arrowGlyphs) {
                if (t->text() == "\u25C0")
                    t->text("\u25B6");
                else if (t->text() == "\u25B6")
                    t->text("\u25C0");
            }
        }
        // Tested only after the object itself was placed, which is what sets keepInside apart from
        // leave.
        if (Listed(options.keepInside, c)) continue;
        // A slider places its own fill and handle: it runs the other way
        // (unless it is one that keeps its direction).
        if (auto* slider = c->GetComponent<Plat::Slider>()) {
            // The slider's rectangle has already moved to the other side; just its direction and
            // its children stay.
            if (keepSliders) continue;
            if (slider->direction() == Plat::Slider::Direction::LeftToRight)
                slider->direction(Plat::Slider::Direction::RightToLeft);
            else if (slider->direction() == Plat::Slider::Direction::RightToLeft)
                slider->direction(Plat::Slider::Direction::LeftToRight);
        } else {
            // Not reached for a slider: turning its fill and handle here as well as its direction
            // would mirror them twice.
            MirrorBelow(*c, options, keepSliders);
        }
    }
}

}  // namespace

void Mirror(Plat::RectTransform& root) { MirrorBelow(root.sceneObject(), MirrorOptions{}, false); }

void Mirror(Plat::RectTransform& root, const MirrorOptions& options)
{
    MirrorBelow(root.sceneObject(), options, options.keepSliders);
}

bool FollowReadingDirection(Plat::RectTransform* root, ReadingDirection& state, const MirrorOptions& options)
{
    // The state stays untouched without a root, so the language is still seen as new once there is
    // one.
    if (!root) return false;
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    if (code == state.language) return false;
    state.language = code;
    // True also means mirrored here: going from a left-to-right to a right-to-left language
    // compares true with false and mirrors, a second right-to-left language compares equal and
    // returns false, and the way back mirrors again.
    if (Caelix::BidixSwitcher::IsRightToLeftLanguage(code) == state.mirrored) return false;
    state.mirrored = !state.mirrored;
    Mirror(*root, options);
    return true;
}

bool RightToLeft()
{
    // Asks the language directly, whatever any layout's ReadingDirection currently holds.
    return Caelix::BidixSwitcher::IsRightToLeftLanguage(Plat::Localization::Instance().CurrentLanguageCode());
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Options::Rows
