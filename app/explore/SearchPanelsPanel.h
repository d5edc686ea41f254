#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::Panel: one column
// of the browse columns: a recycled scroll list of one panel of the browse
// tree, buttons for interactive cells and headings for the rest. Rows share
// the column's height over at least as many slots as the column before it
// (so neighbouring rows line up while lists are short) and are never lower
// than cellHeightMin (a long list scrolls). The list is reloaded only when
// the panel, its generic parent, its root type or its need for a scroll bar
// changes; after a reload the first selected cell is brought to the middle
// once the list can scroll. Main thread only.
//
// The list's cell template holds two views, a CellButton and a CellText,
// each on a child of its own; a cell shows the one for its kind.

#include "app/explore/SearchDataCell.h"
#include "app/explore/SearchDataRoot.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class FieldList;
class RectTransform;
class Scrollbar;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

class Panel : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    static constexpr int cellsVCountMinDef = 6;

    Plat::Ref<Plat::RecycledScrollList> scrollList;
    float cellHeightMin = 50.0f;
    int cellsVCountMin = 0;
    int verticalPadding = 50;
    Plat::Ref<Plat::Scrollbar> scrollbar;
    bool scrollbarVisibile = false;
    bool updateContentPending = false;
    bool updateJumpToSel = false;
    Plat::Ref<Plat::RectTransform> parentRect;
    Data::Panel* data = nullptr;
    Data::Cell::Type genericType = Data::Cell::Type::None;
    Data::Root::Type rootType = Data::Root::Type::None;
    Element::TargetIncludingConstellation genericElementTarget;

    void SetData(Data::Panel* panel, int& sharedCount);
    int GetNumberOfCells() const;
    float GetCellViewSize(int index) const;
    Plat::RectTransform* GetCellView(int index);
    // The column step (after each frame's updates).
    void FinalizeData();

    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    float ColumnHeight() const;
    void ResetKey();
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
