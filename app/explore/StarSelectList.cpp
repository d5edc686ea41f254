/*
 * Keeps a grid of star IDs and feeds it to a recycled scroll list as its data source. Init builds
 * the IDs once, and LateUpdate then compares the current selection with what is shown and changes
 * just what differs. Two lists hold the IDs: starIDsRow is what the cells show, starIDsMain is
 * what counts as listed, and the custom slot changes in the first alone. Jumps are noted in
 * pendingJumpToStarID and carried out in LateUpdate, when the rows exist.
 */
#include "app/explore/StarSelectList.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/StarSelectListButton.h"
#include "app/explore/StarSelectListRow.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIButton.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::StarSelectList {

View* StarList::view() const { return engine ? engine->view.get() : nullptr; }

// Runs its body once, so the stars group has to be there at the first call; without it the grid
// holds just the custom slot.
void StarList::Init()
{
    if (initDone) return;
    initDone = true;
    starIDsMain.clear();
    starIDsRow.clear();
    View* v = view();
    Stars::StarsGroup* group = v ? v->elementsAll.starsGroup : nullptr;
    const std::vector<int> none;
    const std::vector<int>& primary = group ? group->stars.data.primaryStarIDs : none;
    const int listed = std::min(static_cast<int>(primary.size()), MaxListedStars);
    // Keeps the modulo below from dividing by zero when colCount is 0.
    const int cols = std::max(1, colCount);
    // The listed stars, then the custom slot in a place of its own.
    for (int i = 0; i <= listed; ++i) {
        const int id = i < listed ? primary[static_cast<std::size_t>(i)] : -1;
        // The pass for i = 0 opens the first row, so back() is valid from then on. With 100 stars
        // in 3 columns there are 101 entries in 34 rows, the last holding star 99 and the custom
        // slot.
        if (i % cols == 0) starIDsRow.emplace_back();
        starIDsRow.back().starIDs.push_back(id);
        starIDsMain.push_back(id);
    }
    if (Plat::RecycledScrollList* list = scrollList.get()) {
        list->dataSource = this;
        list->ReloadData();
    }
}

// Relies on Init putting the custom slot last in the last row.
int StarList::customStarID() const
{
    return starIDsRow.empty() || starIDsRow.back().starIDs.empty() ? -1 : starIDsRow.back().starIDs.back();
}

// Asks the stars group first and tries the scene's Sun after that, climbing the target's parents.
// The step limit ends the climb even if the parent chain doesn't.
int StarList::StarIDOf(const Element::Target* target) const
{
    const int id = Stars::StarsGroup::FindStarIDFromTargetHierarchy(target, true);
    if (id >= 0) return id;
    // The scene's own Sun stands for star 0 of the group.
    View* v = view();
    Stars::StarsGroup* group = v ? v->elementsAll.starsGroup : nullptr;
    Element* sun = group ? group->sun.get() : nullptr;
    for (int step = 0; sun && target && target->IsNonEmpty() && step < Element::kMaxTreeDepth; ++step) {
        if (target->GetElementOrCreatedGroupKeyElement() == sun) return 0;
        target = target->GetParent();
    }
    return -1;
}

// A target that names no star leaves an earlier pending jump in place.
void StarList::SelectStarFromTarget(const Element::Target* target)
{
    const int id = StarIDOf(target);
    if (id >= 0) pendingJumpToStarID = id;
}

int StarList::GetSelectedStarID() const
{
    View* v = view();
    if (!v) return -1;
    if (v->pointerEvents) {
        const int id = StarIDOf(&v->pointerEvents->GetElementSel());
        if (id >= 0) return id;
    }
    // Star 0 is accepted above as an explicit selection but not here as a mere focus.
    const int focus = StarIDOf(&v->target().focus());
    return focus > 0 ? focus : -1;
}

// Ignores the empty custom slot, whose ID is -1. The target holds the group and the star's ID, the
// form StarIDOf resolves back to the same star.
void StarList::ButtonAction(StarListButton& button)
{
    View* v = view();
    if (!engine || !v || !v->elementsAll.starsGroup || button.starID < 0) return;
    const Element::Target star(v->elementsAll.starsGroup, button.starID);
    if (ViewPresets* presets = engine->viewPresets.get()) presets->SetPreset(ViewPresets::Type::PlanetOrbit, star);
    if (SKV3UIControl* ui = engine->ui.get()) ui->SetScreenBack();
}

int StarList::CellCount(Plat::RecycledScrollList&) { return static_cast<int>(starIDsRow.size()); }

float StarList::CellSize(Plat::RecycledScrollList&, int) { return rowHeight; }

// A dequeued cell may still show another row, so its stars and its selection mark are both set
// again.
Plat::RectTransform* StarList::CellView(Plat::RecycledScrollList& list, int dataIndex)
{
    Plat::RectTransform* cell = list.DequeueCell();
    if (!cell) return nullptr;
    StarListRow* row = cell->GetComponent<StarListRow>();
    if (!row) row = cell->sceneObject().AddComponent<StarListRow>();
    if (dataIndex >= 0 && dataIndex < static_cast<int>(starIDsRow.size())) {
        // The handler captures this list, so it must outlive the clicks of its cells' buttons.
        row->SetStarIDs(
            view(), colCount, [this](StarListButton& b) { ButtonAction(b); },
            starIDsRow[static_cast<std::size_t>(dataIndex)].starIDs);
    }
    row->SetStarIDSel(starIDSel);
    return cell;
}

void StarList::OnEnable()
{
    // A jump already asked for through SelectStarFromTarget takes precedence over the current
    // selection.
    if (pendingJumpToStarID < 0) pendingJumpToStarID = GetSelectedStarID();
}

void StarList::LateUpdate()
{
    Init();
    Plat::RecycledScrollList* list = scrollList.get();
    const int sel = GetSelectedStarID();
    // With nothing selected, -1 matches the slot's entry in starIDsMain and the slot ends up
    // empty. That entry has to stay -1: with the custom star stored there, the star would count as
    // listed and be cleared from its slot a frame later.
    const bool listed = std::find(starIDsMain.begin(), starIDsMain.end(), sel) != starIDsMain.end();
    const int custom = listed ? -1 : sel;
    if (!starIDsRow.empty() && !starIDsRow.back().starIDs.empty() && custom != customStarID()) {
        starIDsRow.back().starIDs.back() = custom;
        if (list) {
            // The position is put back after the reload so that a new custom star doesn't move the
            // list under the user.
            const float at = list->ScrollPosition();
            list->ReloadData();
            list->ScrollPosition(at);
        }
    }
    // Comes after the slot update, so an unlisted star that was just selected is found in the last
    // row. The request is dropped even when no row holds the star.
    if (pendingJumpToStarID >= 0) {
        for (std::size_t r = 0; r < starIDsRow.size(); ++r) {
            const auto& ids = starIDsRow[r].starIDs;
            if (std::find(ids.begin(), ids.end(), pendingJumpToStarID) == ids.end()) continue;
            if (list) list->JumpToDataIndex(static_cast<int>(r), 0.5f, 0.5f, 0.0f);
            break;
        }
        pendingJumpToStarID = -1;
    }
    // Updates the cells on view; the others get the mark from CellView when they appear.
    if (sel != starIDSel) {
        starIDSel = sel;
        if (list)
            for (int r = 0; r < static_cast<int>(starIDsRow.size()); ++r)
                if (Plat::RectTransform* cell = list->VisibleCell(r))
                    if (StarListRow* row = cell->GetComponent<StarListRow>()) row->SetStarIDSel(sel);
    }
    if (list && list->scrollRect) {
        Plat::ScrollRect& scroll = *list->scrollRect;
        // Adds 50 to the vertical velocity per call while the button is held, so the list speeds
        // up. With both buttons held, down wins.
        if (scrollButtonDown && scrollButtonDown->down().v()) {
            scroll.velocity(scroll.velocity() + Plat::Vector2{0.0f, 1.0f} * ScrollButtonSpeed);
        } else if (scrollButtonUp && scrollButtonUp->down().v()) {
            scroll.velocity(scroll.velocity() + Plat::Vector2{0.0f, 1.0f} * -ScrollButtonSpeed);
        }
    }
}

void StarList::Describe(Plat::FieldList& f)
{
    f.Add("engine", &StarList::engine);
    f.Add("scrollList", &StarList::scrollList);
    f.Add("scrollButtonUp", &StarList::scrollButtonUp);
    f.Add("scrollButtonDown", &StarList::scrollButtonDown);
    f.Add("colCount", &StarList::colCount);
    f.Add("rowHeight", &StarList::rowHeight);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::StarSelectList
