/*
 * Finds its button on first use from Start, Set or UpdateData, hooks the click handler to it once,
 * and mirrors the cell's selected flag on it. The per-frame update inherited from CellText reaches
 * the override here, so a changed flag shows without a new Set. A click goes to the panel that
 * owns the cell.
 */
#include "app/explore/SearchPanelsCellButton.h"

#include "app/explore/SearchDataCell.h"
#include "app/explore/SearchDataPanel.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

Caelix::UI::UIButton* CellButton::Button()
{
    if (!button) button = sceneObject().GetComponent<Caelix::UI::UIButton>();
    Caelix::UI::UIButton* b = button.get();
    // bound_ stays set once the handler is added, since a second Add would run OnClick twice for
    // one click.
    if (b && !bound_) {
        bound_ = true;
        b->onClick.Add([this] { OnClick(); });
        // The view's colours: selected on the open path, else hovered.
        if (b->statObjects.empty()) {
            Caelix::UI::UIButton::StatObject stat;
            stat.statObject = &sceneObject();
            stat.statType = Caelix::UI::UIButton::StatType::SelThenOver;
            stat.colorBase = Caelix::UI::Kit::PanelColor;
            stat.colorStat1 = Caelix::UI::Kit::ButtonDown();
            stat.colorStat2 = Caelix::UI::Kit::ButtonOver();
            b->statObjects.push_back(stat);
        }
    }
    return b;
}

void CellButton::Start() { Button(); }

void CellButton::Set(Data::Cell* cell)
{
    if (Caelix::UI::UIButton* b = Button()) {
        b->over().v(false);
        b->down().v(false);
    }
    data = cell;
    UpdateData();
}

void CellButton::UpdateData()
{
    // This runs after each frame's updates, so the button's state objects are refreshed only when
    // the flag differs.
    if (Caelix::UI::UIButton* b = Button(); b && data && b->sel().v() != data->selected) {
        b->sel().v(data->selected);
        b->UpdateStatObjects();
    }
    CellText::UpdateData();
}

void CellButton::OnClick()
{
    // A view with no cell, or a cell with no parent panel, ignores the click.
    if (data && data->parent) data->parent->PopAction(*data);
}

void CellButton::Describe(Plat::FieldList& f)
{
    CellText::Describe(f);
    f.Add("button", &CellButton::button);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
