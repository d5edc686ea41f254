/*
 * Serves the Messier grid to a recycled scroll list and keeps it in step with the selected object.
 * The scroll list asks for the row count, row height and cells, while LateUpdate does the rest
 * each frame: late pictures, a pending jump, the selection mark and the scroll buttons. Messier
 * numbers start at 1, and -1 stands for none. A tap travels from the button through ButtonAction
 * to the engine, and the selection is read from the view's pointer events.
 */
#include "app/explore/MessierSelectList.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/explore/MessierSelectListButton.h"
#include "app/explore/MessierSelectListRow.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "sky/DSO.h"
#include "ui/base/UIButton.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

View* MessierList::view() const { return engine ? engine->view.get() : nullptr; }

void MessierList::Init()
{
    // LateUpdate calls this every frame, so the flag lets the work happen once. The data source is
    // set before the reload, which needs it to get the rows.
    if (initDone) return;
    initDone = true;
    pictures_.Start(picturesPackage);
    if (Plat::RecycledScrollList* list = scrollList.get()) {
        list->dataSource = this;
        list->ReloadData();
    }
}

int MessierList::MessierIDOf(const Element::Target& target) const
{
    View* v = view();
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    if (!v || !e) return -1;
    DeepSpace::DSO* dso = e->dso();
    if (!dso) return -1;
    const auto& list = v->elementsAll.messier;
    // The match is by the deep-sky object's identity. An entry without a number of its own falls
    // back to its place: index 30 gives 31.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->dso() == dso)
            return list[i]->messierID > 0 ? list[i]->messierID : static_cast<int>(i) + 1;
    return -1;
}

void MessierList::SelectMessierFromTarget(const Element::Target* target)
{
    if (!target) return;
    const int id = MessierIDOf(*target);
    // A target that is no Messier object leaves an earlier request standing.
    if (id > 0) pendingJumpToMessierID = id;
}

int MessierList::GetSelectedMessierObjectID() const
{
    View* v = view();
    if (!v || !v->pointerEvents) return -1;
    return MessierIDOf(v->pointerEvents->GetElementSel());
}

void MessierList::ButtonAction(MessierListButton& button)
{
    View* v = view();
    if (!v || button.messierID < 1) return;
    const auto& list = v->elementsAll.messier;
    if (button.messierID > static_cast<int>(list.size())) return;
    DeepSpace::MessierObject* entry = list[static_cast<std::size_t>(button.messierID - 1)];
    DeepSpace::DSO* dso = entry ? entry->dso() : nullptr;
    if (!dso) return;
    // The engine's Info action: the object is selected and its explore menu
    // opens on it (the scene view becomes current).
    if (engine) engine->ActionElementTarget(dso->selfTarget(), SKV3Engine::TargetActionType::Info);
}

int MessierList::CellCount(Plat::RecycledScrollList&)
{
    View* v = view();
    const int n = v ? static_cast<int>(v->elementsAll.messier.size()) : 0;
    const int cols = std::max(1, colCount);
    // Rounds up so that a part-filled last row counts: 110 objects in 3 columns give 112 / 3 = 37
    // rows.
    return (n + cols - 1) / cols;
}

float MessierList::CellSize(Plat::RecycledScrollList&, int) { return rowHeight; }

Plat::RectTransform* MessierList::CellView(Plat::RecycledScrollList& list, int dataIndex)
{
    Plat::RectTransform* cell = list.DequeueCell();
    if (!cell) return nullptr;
    MessierListRow* row = cell->GetComponent<MessierListRow>();
    if (!row) row = cell->sceneObject().AddComponent<MessierListRow>();
    // The row is told its first number: data index 2 with 3 columns starts at 7.
    row->SetMessierCol0(
        dataIndex * colCount + 1, view(), colCount, [this](MessierListButton& b) { ButtonAction(b); }, &pictures_);
    // A recycled cell may still show the mark of an earlier selection.
    row->SetMessierIDSel(messierIDSel);
    return cell;
}

void MessierList::OnEnable()
{
    // A jump asked for before the list showed (the screen opened on an
    // object) stands; otherwise the list opens at the selection.
    if (pendingJumpToMessierID < 1) pendingJumpToMessierID = GetSelectedMessierObjectID();
}

void MessierList::LateUpdate()
{
    Init();
    Plat::RecycledScrollList* list = scrollList.get();
    // The pictures arrive later than the rows: the visible ones get theirs.
    if (pictures_.Poll() && list) {
        // Cells out of view need nothing now; CellView hands them the pictures when they come in.
        for (int r = 0; r < list->cellCount(); ++r)
            if (Plat::RectTransform* cell = list->VisibleCell(r))
                if (MessierListRow* row = cell->GetComponent<MessierListRow>())
                    for (auto& b : row->buttons)
                        if (b && b->image && b->messierID > 0) pictures_.Show(b->messierID, *b->image);
    }
    // Converts the number to its row: 31 in 3 columns is row index 10.
    if (pendingJumpToMessierID >= 1 && list)
        list->JumpToDataIndex((pendingJumpToMessierID - 1) / std::max(1, colCount), 0.5f, 0.5f, 0.0f);
    // Cleared after one try, or the list would be pulled back each frame.
    pendingJumpToMessierID = -1;
    const int sel = GetSelectedMessierObjectID();
    if (sel != messierIDSel) {
        messierIDSel = sel;
        if (list)
            for (int r = 0; r < list->cellCount(); ++r)
                if (Plat::RectTransform* cell = list->VisibleCell(r))
                    if (MessierListRow* row = cell->GetComponent<MessierListRow>()) row->SetMessierIDSel(sel);
    }
    if (list && list->scrollRect) {
        Plat::ScrollRect& scroll = *list->scrollRect;
        // Each frame a button is held adds to the velocity, so scrolling gathers speed; with both
        // held, down wins.
        if (scrollButtonDown && scrollButtonDown->down().v()) {
            scroll.velocity(scroll.velocity() + Plat::Vector2{0.0f, 1.0f} * ScrollButtonSpeed);
        } else if (scrollButtonUp && scrollButtonUp->down().v()) {
            scroll.velocity(scroll.velocity() + Plat::Vector2{0.0f, 1.0f} * -ScrollButtonSpeed);
        }
    }
}

void MessierList::OnDestroy() { pictures_.Release(); }

void MessierList::Describe(Plat::FieldList& f)
{
    // Only settings and links are listed; the pending jump, the selection and the init flag are
    // run-time state.
    f.Add("engine", &MessierList::engine);
    f.Add("scrollList", &MessierList::scrollList);
    f.Add("scrollButtonUp", &MessierList::scrollButtonUp);
    f.Add("scrollButtonDown", &MessierList::scrollButtonDown);
    f.Add("colCount", &MessierList::colCount);
    f.Add("rowHeight", &MessierList::rowHeight);
    f.Add("picturesPackage", &MessierList::picturesPackage);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
