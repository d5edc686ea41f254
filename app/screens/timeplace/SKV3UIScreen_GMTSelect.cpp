/*
 * Builds the time-zone panel around a UIGMTTable, which gets the engine's clock, the automatic and
 * manual buttons, a parent for its cells and a maker for them. The screen does not handle the
 * choice itself: it closes when the table confirms or the close button is tapped, and otherwise
 * only follows the reading direction.
 */
#include "app/screens/timeplace/SKV3UIScreen_GMTSelect.h"

#include "app/screens/timeplace/PickerKit.h"
#include "engine/base/Date.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/UIGMTTable.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using Caelix::UI::UIButton;

void SKV3UIScreen_GMTSelect::Build()
{
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    // The screen covers the canvas; its panels place themselves in it.
    Kit::Place(root, Kit::Anchor::Fill, {0, 0}, {0, 0});
    const Plat::Localization& loc = Plat::Localization::Instance();

    Plat::RectTransform* panel = Kit::Panel(*root, "GMTPanel");
    Kit::Place(panel, Kit::Anchor::Center, {0, 0}, {760, 528});
    panel_ = panel;
    Plat::TextComponent* title =
        Kit::Localize(Kit::Label(*panel, "Title", loc.GetTranslation("ui/gmt/title"), Kit::Title), "ui/gmt/title");
    Kit::Place(title->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin},
               {500, Kit::Touch});
    UIButton* close = Kit::Button(*panel, "ButtonClose", "\u2715");
    Kit::Place(close->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopRight, {Kit::Step * 2, Kit::Step * 2},
               {Kit::Touch, Kit::Touch});
    buttonClose = close;

    auto* table = panel->sceneObject().AddComponent<Caelix::UI::GMTTable::UIGMTTable>();
    table->date = PickerKit::EngineDate(ui.get());
    // Two equal buttons share the inner width with one step between them; they are anchored to
    // opposite sides, so the gap comes out of this width alone.
    const float w = (760 - 2 * Kit::Margin - Kit::Step) * 0.5f;
    UIButton* autoButton =
        Kit::Localize(Kit::Button(*panel, "ButtonAuto", loc.GetTranslation("ui/gmt/auto")), "ui/gmt/auto");
    Kit::Place(autoButton->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopLeft,
               {Kit::Margin, Kit::Margin * 2 + Kit::Touch}, {w, Kit::Touch});
    PickerKit::SelectableLook(autoButton);
    UIButton* manual =
        Kit::Localize(Kit::Button(*panel, "ButtonManual", loc.GetTranslation("ui/gmt/manual")), "ui/gmt/manual");
    Kit::Place(manual->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopRight,
               {Kit::Margin, Kit::Margin * 2 + Kit::Touch}, {w, Kit::Touch});
    PickerKit::SelectableLook(manual);
    table->buttonAuto = autoButton;
    table->buttonManual = manual;

    Plat::RectTransform* cells = Kit::Rect(*panel, "Cells");
    // Starts below the title row and the button row, each a touch height plus a margin. The height
    // holds five rows, each counted with the step after it.
    Kit::Place(cells, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin * 3 + Kit::Touch * 2},
               {760 - 2 * Kit::Margin, 5 * (Kit::Touch + Kit::Step)});
    table->cellsParent = cells;
    // Runs when the table asks for a cell, so it captures nothing from Build. It only makes the
    // cell and hands over its label; it gives the cell no place of its own.
    table->protoformCell = [](Plat::RectTransform& parent) {
        Plat::TextComponent* label = nullptr;
        auto* cell = PickerKit::Cell<Caelix::UI::GMTTable::CellGMT>(parent, "CellGMT", label);
        cell->text = label;
        return cell;
    };
    gmtTable = table;
}

void SKV3UIScreen_GMTSelect::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    // The guard matters for onClick, where Add collects listeners and a second one would close
    // twice. onConfirm holds a single callback that assignment replaces.
    if (bound_) return;
    bound_ = true;
    if (UIButton* b = buttonClose.get()) b->onClick.Add([this] { ActionClose(); });
    if (Caelix::UI::GMTTable::UIGMTTable* t = gmtTable.get()) t->onConfirm = [this] { ActionClose(); };
}

void SKV3UIScreen_GMTSelect::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    Components::Options::Rows::MirrorOptions mirror;
    mirror.arrowGlyphs = true;
    // No part is listed to keep its order, unlike the clock column of the date-time screen, so the
    // whole panel is subject to the turn. direction_ is a member because its state has to last
    // from one frame to the next.
    Components::Options::Rows::FollowReadingDirection(panel_.get(), direction_, mirror);
}

}  // namespace Caelix::SKV3::UI::Screens
