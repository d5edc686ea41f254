/*
 * Feeds one panel of the browse tree to a recycled scroll list. SetData decides whether the
 * column's content changed and, if so, only marks it for reloading; FinalizeData, run from
 * LateUpdate, does the reload, switches the scroll bar and centres the selection. During use the
 * list calls back through CellCount, CellSize and CellView, which read the current panel's cells
 * directly. The key fields remember what a reused panel last showed, and cellsVCountMin holds the
 * slot count that ties row heights to the column before.
 */
#include "app/explore/SearchPanelsPanel.h"

#include "app/explore/SearchDataPanelGenericCells.h"
#include "app/explore/SearchPanelsCellButton.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

// The key is what SetData compares when it gets the same panel again. Once cleared, it matches no
// root or parent whose type is other than None, so such a panel is reloaded on the next call.
void Panel::ResetKey()
{
    genericType = Data::Cell::Type::None;
    genericElementTarget.ClearElement();
    rootType = Data::Root::Type::None;
}

void Panel::SetData(Data::Panel* panel, int& sharedCount)
{
    bool changed = true;
    if (panel && panel == data) {
        // The same pointer does not prove the same content, since a generic panel can be refilled
        // for another parent. Its parent's type and target are compared instead, and a panel
        // without a parent counts as changed.
        if (auto* generic = dynamic_cast<Data::PanelGenericCells*>(panel)) {
            const Data::Cell* p = generic->parent;
            const Data::Cell::Type type = p ? p->type : Data::Cell::Type::None;
            changed = !(p && type == genericType && p->elementTarget == genericElementTarget);
            genericType = type;
            if (p) {
                // A copy is kept, because the parent cell itself may hold another target by the
                // next call.
                genericElementTarget.CopyFrom(&p->elementTarget);
            } else {
                genericElementTarget.ClearElement();
            }
            rootType = Data::Root::Type::None;
        } else if (auto* root = dynamic_cast<Data::Root*>(panel)) {
            changed = root->type != rootType;
            rootType = root->type;
            genericType = Data::Cell::Type::None;
            genericElementTarget.ClearElement();
        } else {
            changed = false;
            ResetKey();
        }
    } else if (!panel && !data) {
        changed = false;
        ResetKey();
    } else {
        ResetKey();
    }
    if (!changed) {
        // The column keeps its slots and passes its own count on, so the next column still lines
        // up with it.
        sharedCount = cellsVCountMin;
        return;
    }
    // With 6 as the floor, a panel of 4 cells gets 6 slots and one of 9 gets 9. A generic panel's
    // cellsMax can raise this beyond the cells it holds now.
    sharedCount = std::max(sharedCount, cellsVCountMinDef);
    if (panel) {
        sharedCount = std::max(sharedCount, static_cast<int>(panel->cells.size()));
        if (auto* generic = dynamic_cast<Data::PanelGenericCells*>(panel))
            sharedCount = std::max(sharedCount, generic->cellsMax);
    }
    sceneObject().name = "SearchPanel";
    data = panel;
    // The reload is left to FinalizeData, so several calls in one frame cost one reload.
    updateContentPending = true;
    cellsVCountMin = sharedCount;
}

int Panel::GetNumberOfCells() const { return data ? static_cast<int>(data->cells.size()) : 0; }

// The height is that of the parent's rectangle. It is 0 until FinalizeData has found it, and rows
// then take cellHeightMin.
float Panel::ColumnHeight() const { return parentRect ? parentRect->rect().height : 0.0f; }

float Panel::GetCellViewSize(int) const
{
    const int slots = std::max(cellsVCountMin, GetNumberOfCells());
    if (slots <= 0) return cellHeightMin;
    // Padding is taken off both ends. In a column 700 high with padding 50, 600 is left: 6 slots
    // give rows of 100, while 20 slots would give 30 and are raised to cellHeightMin, 50 by
    // default.
    const float room = ColumnHeight() - 2.0f * static_cast<float>(verticalPadding);
    return std::max(cellHeightMin, room / static_cast<float>(slots));
}

Plat::RectTransform* Panel::GetCellView(int index)
{
    Plat::RecycledScrollList* list = scrollList.get();
    // Checked before dequeuing, so a bad index takes no cell from the list.
    if (!list || !data || index < 0 || index >= GetNumberOfCells()) return nullptr;
    Plat::RectTransform* view = list->DequeueCell();
    if (!view) return nullptr;
    Data::Cell* cell = data->cells[static_cast<std::size_t>(index)];
    // The two views of the template, by kind (their objects are named
    // after what they show).
    CellButton* button = nullptr;
    CellText* title = nullptr;
    Plat::SceneObject& o = view->sceneObject();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* child = o.GetChild(i);
        if (!child) continue;
        // CellButton is itself a CellText, so it must be tested first or it could be taken for the
        // heading.
        if (auto* b = child->GetComponent<CellButton>()) {
            button = b;
        } else if (auto* t = child->GetComponent<CellText>()) {
            title = t;
        }
    }
    // Both views are switched each time, because a recycled cell may last have shown the other
    // kind. This comes before Set, as disabling a view renames its object.
    if (button) button->sceneObject().SetActive(cell->interactive);
    if (title) title->sceneObject().SetActive(!cell->interactive);
    CellText* shown = cell->interactive ? static_cast<CellText*>(button) : title;
    if (shown) shown->Set(cell);
    return view;
}

int Panel::CellCount(Plat::RecycledScrollList&) { return GetNumberOfCells(); }
float Panel::CellSize(Plat::RecycledScrollList&, int dataIndex) { return GetCellViewSize(dataIndex); }
Plat::RectTransform* Panel::CellView(Plat::RecycledScrollList&, int dataIndex) { return GetCellView(dataIndex); }

void Panel::LateUpdate() { FinalizeData(); }

void Panel::FinalizeData()
{
    Plat::RecycledScrollList* list = scrollList.get();
    if (!list) return;
    if (!parentRect) {
        if (Plat::SceneObject* p = sceneObject().parent()) parentRect = p->GetComponent<Plat::RectTransform>();
    }
    // The bar may be inactive, so the lookup includes inactive objects.
    if (!scrollbar) scrollbar = GetComponentInChildren<Plat::Scrollbar>(true);
    const bool overflow = ColumnHeight() < cellHeightMin * static_cast<float>(GetNumberOfCells());
    if (overflow != scrollbarVisibile) {
        scrollbarVisibile = overflow;
        Plat::Scrollbar* bar = scrollbar.get();
        if (bar) bar->sceneObject().SetActive(overflow);
        // The right padding: the rows end where the bar begins.
        Plat::ScrollRect* scroll = list->scrollRect ? list->scrollRect.get() : list->GetComponent<Plat::ScrollRect>();
        // A viewport that is the scroll view's own rectangle is left alone, since narrowing it
        // would narrow the column itself.
        if (Plat::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
            viewport && viewport != scroll->GetComponent<Plat::RectTransform>()) {
            const Plat::RectTransform* barRect = bar ? bar->GetComponent<Plat::RectTransform>() : nullptr;
            // A bar along one edge has its width in its size (its rectangle
            // is laid out only once shown).
            float width = 0.0f;
            if (overflow && barRect)
                width =
                    barRect->anchorMin().x == barRect->anchorMax().x ? barRect->sizeDelta().x : barRect->rect().width;
            // Without overflow the width is 0, which gives the rows the full width back.
            viewport->offsetMax({-width, viewport->offsetMax().y});
        }
        updateContentPending = true;
    } else if (!updateContentPending) {
        // A jump still waiting for the list to become scrollable keeps the step going without a
        // reload.
        if (!updateJumpToSel) return;
    }
    if (updateContentPending) {
        updateContentPending = false;
        // Padding and source are set before ReloadData, so the reload works with the current ones.
        list->paddingStart = static_cast<float>(verticalPadding);
        list->paddingEnd = static_cast<float>(verticalPadding);
        list->dataSource = this;
        list->ReloadData(0.0f);
        updateJumpToSel = true;
    }
    // The first selected cell to the middle, once the list can scroll.
    if (updateJumpToSel && list->ContentLength() > list->ViewLength()) {
        // Cleared before the search, so a panel with no selected cell is not searched again each
        // frame. While the content fits the view the flag stays set and the test is repeated.
        updateJumpToSel = false;
        if (!data) return;
        for (std::size_t i = 0; i < data->cells.size(); ++i) {
            if (data->cells[i]->selected) {
                list->JumpToDataIndex(static_cast<int>(i), 0.5f, 0.5f);
                break;
            }
        }
    }
}

// The key, the pending flags and parentRect are left out, as they are worked out while the column
// runs.
void Panel::Describe(Plat::FieldList& f)
{
    f.Add("scrollList", &Panel::scrollList);
    f.Add("cellHeightMin", &Panel::cellHeightMin);
    f.Add("verticalPadding", &Panel::verticalPadding);
    f.Add("scrollbar", &Panel::scrollbar);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
