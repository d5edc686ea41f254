/*
 * Lets the user choose the offset that local times are shown in, and shows the one in force.
 * Clicks on a table cell or on the automatic and manual buttons go to the DateControl, whose
 * events come back to mark the matching cell and button and to rewrite the label. No click marks
 * anything directly, so the display follows changes from elsewhere too. CreateTable has to run
 * before OnEnable, which gives the cells their callbacks.
 */
#include "control/frontend/time/GMTScreens.h"

#include "control/frontend/TextDirection.h"

#include "control/frontend/time/TimePlayScreens.h"
#include "control/scene/DateControl.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

// ---- ControlUI_GMTTableCell ----

void ControlUI_GMTTableCell::Start()
{
    TechUI_ButtonHover::Start();
    // The removal first keeps one subscription if Start runs again.
    onClick -= {this, &ControlUI_GMTTableCell::OnClick};
    onClick += {this, &ControlUI_GMTTableCell::OnClick};
}

void ControlUI_GMTTableCell::OnDestroy()
{
    onClick -= {this, &ControlUI_GMTTableCell::OnClick};
    TechUI_ButtonHover::OnDestroy();
}

// ---- ControlUI_GMTTable ----

std::string ControlUI_GMTTable::RowName(int firstOffset, int count)
{
    std::string name = "GMTTable_Row_[" + std::to_string(firstOffset) + "]";
    // A row with several cells names both ends: first offset -12 with 6 cells gives
    // "GMTTable_Row_[-12]->[-7]". A row with one cell names just its own offset.
    if (count >= 2) name += "->[" + std::to_string(firstOffset + count - 1) + "]";
    return name;
}

std::string ControlUI_GMTTable::CellName(int offset) { return "GMTTable_Cell_[" + std::to_string(offset) + "]"; }

void ControlUI_GMTTable::Start()
{
    if (wired_) return;
    wired_ = true;
    // The two handlers share this owner under different numbers. Each looks up the clock when
    // clicked, so a clock assigned later is still found.
    if (buttonAuto)
        buttonAuto->onClick += Plat::Event<>::Handler(this, 1, [this] {
            if (DateControl* d = ClockOf(date)) d->SetGMTAuto();
        });
    if (buttonManual)
        buttonManual->onClick += Plat::Event<>::Handler(this, 2, [this] {
            if (DateControl* d = ClockOf(date)) d->SetGMTManual();
        });
}

void ControlUI_GMTTable::OnDestroy()
{
    if (buttonAuto) buttonAuto->onClick.RemoveOwner(this);
    if (buttonManual) buttonManual->onClick.RemoveOwner(this);
}

void ControlUI_GMTTable::OnEnable()
{
    // The callback is assigned and not added, so enabling the table again replaces it without
    // doubling. Cells created after this point get theirs at the next enable.
    for (const Plat::Ref<ControlUI_GMTTableCell>& c : cells)
        if (c) c->onCellClick = [this](ControlUI_GMTTableCell& cell) { OnCellClick(cell); };
    const Plat::Event<>::Handler dateH{this, &ControlUI_GMTTable::OnUpdateDate};
    const Plat::Event<>::Handler typeH{this, &ControlUI_GMTTable::OnUpdateGMTType};
    if (subscribed_) {
        subscribed_->OnUpdateDate -= dateH;
        subscribed_->OnUpdateGMTType -= typeH;
    }
    // Keeps the clock that was subscribed to, so OnDisable releases that same one even if ClockOf
    // later gives another.
    subscribed_ = Plat::Ref<DateControl>(ClockOf(date));
    if (DateControl* d = subscribed_.get()) {
        d->OnUpdateDate -= dateH;
        d->OnUpdateDate += dateH;
        d->OnUpdateGMTType -= typeH;
        d->OnUpdateGMTType += typeH;
    }
    OnUpdateDate();
    OnUpdateGMTType();
}

void ControlUI_GMTTable::OnDisable()
{
    if (DateControl* d = subscribed_.get()) {
        d->OnUpdateDate -= {this, &ControlUI_GMTTable::OnUpdateDate};
        d->OnUpdateGMTType -= {this, &ControlUI_GMTTable::OnUpdateGMTType};
    }
    subscribed_ = Plat::Ref<DateControl>();
}

void ControlUI_GMTTable::OnCellClick(ControlUI_GMTTableCell& cell)
{
    // Choosing a cell also leaves automatic mode, since the value is passed as a manual offset.
    if (DateControl* d = ClockOf(date)) d->SetGMTManual(cell.value);
}

void ControlUI_GMTTable::OnUpdateDate()
{
    const DateControl* d = ClockOf(date);
    if (!d) return;
    const float o = d->GetGMTOffset();
    // This runs on each date update, while the offset seldom changes, so the pass over the cells
    // is skipped when it is the same.
    if (o == gmtValue) return;
    gmtValue = o;
    for (const Plat::Ref<ControlUI_GMTTableCell>& c : cells)
        if (c) c->stats().sel.v(c->value == o);
}

void ControlUI_GMTTable::OnUpdateGMTType()
{
    const DateControl* d = ClockOf(date);
    if (!d) return;
    // Both marks come from the one gmtType field, so the two buttons cannot be selected together.
    if (buttonAuto) buttonAuto->stats().sel.v(d->gmtType == DateControl::GMTType::Auto);
    if (buttonManual) buttonManual->stats().sel.v(d->gmtType == DateControl::GMTType::Manual);
}

void ControlUI_GMTTable::ClearTable()
{
    // Cells go before the rows that contain them, and each reference is emptied so that a rebuild
    // that fails halfway leaves no stale entry.
    for (Plat::Ref<ControlUI_GMTTableCell>& c : cells) {
        if (c) Plat::Object::DestroyImmediate(&c->sceneObject());
        c = Plat::Ref<ControlUI_GMTTableCell>();
    }
    for (Plat::Ref<Plat::SceneObject>& r : rows) {
        if (r) Plat::Object::DestroyImmediate(r.get());
        r = Plat::Ref<Plat::SceneObject>();
    }
}

Plat::SceneObject* ControlUI_GMTTable::CreateRowAndCells(int count, int firstIndex, int firstOffset)
{
    // Without a parent or one of the two makers no row is made, and CreateTable stores null in its
    // place.
    if (!cellsParent || !protoformRow || !protoformCell) return nullptr;
    Plat::SceneObject* row = protoformRow(*cellsParent);
    if (!row) return nullptr;
    row->layer(cellsParent->layer());
    row->name = RowName(firstOffset, count);
    for (int i = 0; i < count; ++i) {
        ControlUI_GMTTableCell* cell = protoformCell(*row);
        // A cell that could not be made leaves its slot empty. The others keep their index and
        // offset, because both are computed from i.
        if (!cell) continue;
        cell->sceneObject().layer(cellsParent->layer());
        cell->sceneObject().name = CellName(firstOffset + i);
        cell->SetValue(static_cast<float>(firstOffset + i));
        if (firstIndex + i >= 0 && firstIndex + i < CellCount) cells[static_cast<std::size_t>(firstIndex + i)] = cell;
    }
    return row;
}

void ControlUI_GMTTable::CreateTable()
{
    ClearTable();
    struct Layout {
        int count, firstIndex, firstOffset;
    };
    // Each entry is count, first index and first offset, chosen so that index = offset + 12
    // throughout. The last row starts at index 19 with offset 7 and ends at index 24 with offset
    // 12, which makes 25 cells from -12 to 12.
    constexpr Layout layout[RowCount] = {{6, 0, -12}, {6, 6, -6}, {1, 12, 0}, {6, 13, 1}, {6, 19, 7}};
    for (int r = 0; r < RowCount; ++r)
        rows[static_cast<std::size_t>(r)] = CreateRowAndCells(layout[r].count, layout[r].firstIndex, layout[r].firstOffset);
    // Forgets the last marked offset. Otherwise OnUpdateDate would see no change and leave the new
    // cells unmarked.
    gmtValue = NoOffset;
}

// ---- ControlUI_GMTButton ----

std::string ControlUI_GMTButton::Label(bool automatic, float offset)
{
    // The kind in the current language; the English word when none has it.
    std::string kind;
    // A translation that exists but is empty counts as missing too, so the label always names the
    // kind.
    if (!Plat::Localization::Instance().TryGetTranslation(automatic ? "ui/dateTime/gmtAuto" : "ui/dateTime/gmtManual", kind) ||
        kind.empty())
        kind = automatic ? "AUTO" : "MANUAL";
    // After a right-to-left word the signed number would join that word's
    // run and read "(0+)": it stands in a left-to-right isolate.
    if (CurrentLanguageRightToLeft())
        return "GMT: " + kind + " (\u2066" + DateTimeTexts::GMTText(offset, false) + "\u2069)";
    return "GMT: " + kind + " (" + DateTimeTexts::GMTText(offset, false) + ")";
}

void ControlUI_GMTButton::OnEnable()
{
    TechUI_ButtonHover::OnEnable();
    const Plat::Event<>::Handler h{this, &ControlUI_GMTButton::OnUpdateDate};
    if (subscribed_) subscribed_->OnUpdateDate -= h;
    subscribed_ = Plat::Ref<DateControl>(ClockOf(date));
    if (DateControl* d = subscribed_.get()) {
        d->OnUpdateDate -= h;
        d->OnUpdateDate += h;
    }
    auto& language = Plat::Localization::Instance().OnLocalizeEvent;
    // The same handler serves the clock and the language, as the label contains both an offset and
    // a translated word.
    language -= h;
    language += h;
    OnUpdateDate();
}

void ControlUI_GMTButton::OnDisable()
{
    TechUI_ButtonHover::OnDisable();
    if (DateControl* d = subscribed_.get()) d->OnUpdateDate -= {this, &ControlUI_GMTButton::OnUpdateDate};
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_GMTButton::OnUpdateDate};
    subscribed_ = Plat::Ref<DateControl>();
}

void ControlUI_GMTButton::OnUpdateDate()
{
    const DateControl* d = ClockOf(date);
    if (!d || !topic) return;
    std::string text = Label(d->gmtType == DateControl::GMTType::Auto, d->GetGMTOffset());
    // Date updates can come often while the label stays the same. Comparing with the last written
    // text saves setting the text component again.
    if (text == shown_) return;
    shown_ = std::move(text);
    topic->text(shown_);
}

// ---- ControlUI_ScreenGMT ----

void ControlUI_ScreenGMT::Start()
{
    if (wired_) return;
    wired_ = true;
    // Adding this without a removal relies on the wired_ check above, and OnDestroy takes the
    // handler off again.
    if (BackgroundClose) BackgroundClose->onClick += {this, &ControlUI_ScreenGMT::OnCloseAction};
}

void ControlUI_ScreenGMT::OnDestroy()
{
    if (BackgroundClose) BackgroundClose->onClick -= {this, &ControlUI_ScreenGMT::OnCloseAction};
}

}  // namespace CaelixControl
