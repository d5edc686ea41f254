/*
 * Shows the month of a clock's local date as a grid of day cells and turns clicks into edits of
 * that clock. Clicks travel up, from a cell's onCellClick through the calendar's onDateClick to
 * UICalendarControl, which calls the DateEdits functions. Dates travel down: on the clock's
 * OnUpdateDate event the control passes the first of the month and the actual day to the calendar,
 * and the month to the year and month display. The calendar and the control do not redraw on a
 * click; the view waits for the clock's event.
 */
#include "control/widgets/time/UICalendar.h"

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/widgets/kit/KitColor.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

#include <algorithm>
#include <cstdio>

namespace CaelixControl {

namespace {

// A set whose object list is empty takes the cell's own image when it holds
// exactly one colour; its start colours are read from its objects.
void PrepareSet(Plat::SceneObject* own, bool ownImage, const std::vector<Plat::Color>& colors,
                std::vector<Plat::Ref<Plat::SceneObject>>& objects, std::vector<Plat::Color>& starts)
{
    if (objects.empty() && ownImage && colors.size() == 1) objects.emplace_back(own);
    // Start colours already given are kept when their count matches the objects; otherwise they
    // are all read afresh, one for each object in the same order.
    if (starts.size() != objects.size()) {
        starts.clear();
        for (const auto& o : objects) starts.push_back(GetObjectColor(o.get()));
    }
}

std::string Padded(int value, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    return buf;
}

}  // namespace

// ---- UICalendarCell ----

void UICalendarCell::SetType(Type t)
{
    if (t == type) return;
    type = t;
    UpdateType();
}

void UICalendarCell::UpdateType()
{
    const bool fade = type == Type::Fade;
    HoverColor = fade ? FadeHoverColor : NormalHoverColor;
    HoverColorObjects = fade ? FadeHoverColorObjects : NormalHoverColorObjects;
    HoverColorStart = fade ? FadeHoverColorStart : NormalHoverColorStart;
    SelColor = fade ? FadeSelColor : NormalSelColor;
    SelColorObjects = fade ? FadeSelColorObjects : NormalSelColorObjects;
    SelColorStart = fade ? FadeSelColorStart : NormalSelColorStart;
    UpdateStats();
}

void UICalendarCell::SetDate(int d, int m, int y)
{
    day = d;
    month = m;
    year = y;
    // Grid cells outside the date range carry day -1 and show no number.
    if (T_Day) T_Day->text(d > 0 ? std::to_string(d) : std::string());
}

void UICalendarCell::Start()
{
    Plat::SceneObject* own = &sceneObject();
    const bool ownImage = own->GetComponent<Plat::Image>() != nullptr;
    // The four sets must be complete before UpdateType copies them into the active sets.
    // UpdateType is called directly, as SetType returns early when the type is unchanged.
    PrepareSet(own, ownImage, NormalHoverColor, NormalHoverColorObjects, NormalHoverColorStart);
    PrepareSet(own, ownImage, NormalSelColor, NormalSelColorObjects, NormalSelColorStart);
    PrepareSet(own, ownImage, FadeHoverColor, FadeHoverColorObjects, FadeHoverColorStart);
    PrepareSet(own, ownImage, FadeSelColor, FadeSelColorObjects, FadeSelColorStart);
    TechUI_ButtonHover::Start();
    UpdateType();
    onClick -= {this, &UICalendarCell::CellClick};
    onClick += {this, &UICalendarCell::CellClick};
}

// ---- UICalendarCellDayName ----

void UICalendarCellDayName::SetDay(int d)
{
    day = d;
    UpdateText();
}

void UICalendarCellDayName::UpdateText()
{
    if (T_DayName && day >= 0 && day < 7) T_DayName->text(DateTimeTexts::DayNamesShort[day]);
}

void UICalendarCellDayName::OnEnable()
{
    DateTimeTexts::RemoveOnUpdateLocalizationTexts({this, &UICalendarCellDayName::UpdateText});
    // Adding the handler loads the names on first use, so UpdateText comes after it.
    DateTimeTexts::AddOnUpdateLocalizationTexts({this, &UICalendarCellDayName::UpdateText});
    UpdateText();
}

void UICalendarCellDayName::OnDisable()
{
    DateTimeTexts::RemoveOnUpdateLocalizationTexts({this, &UICalendarCellDayName::UpdateText});
}

// ---- UICalendar ----

void UICalendar::Start()
{
    // Guards against subscribing to the cells twice, which would report one click twice.
    if (wired_) return;
    wired_ = true;
    for (const auto& c : cellsDays)
        if (c) c->onCellClick += {this, &UICalendar::CellClick};
}

void UICalendar::OnDestroy()
{
    for (const auto& c : cellsDays)
        if (c) c->onCellClick -= {this, &UICalendar::CellClick};
}

void UICalendar::SetDate(Plat::DateTime first, Plat::DateTime act)
{
    date = first;
    dateAct = act;
    // The order matters: a new month refills the cells and sets day to -1, so UpdateDay marks
    // again. Going from 15 March to 15 April would otherwise find day still at 15 and skip the
    // marking.
    UpdateYearAndMonth();
    UpdateDay();
}

void UICalendar::UpdateYearAndMonth()
{
    if (month == date.Month() && year == date.Year()) return;
    month = date.Month();
    year = date.Year();
    day = -1;
    FillCalendarGrid(year, month, grid_);
    // Fewer than 42 cells show only the start of the grid, and extra cells are left untouched.
    const std::size_t n = std::min(cellsDays.size(), grid_.size());
    for (std::size_t i = 0; i < n; ++i) {
        UICalendarCell* cell = cellsDays[i].get();
        if (!cell) continue;
        const CalendarCellDate& g = grid_[i];
        cell->SetType(g.fade ? UICalendarCell::Type::Fade : UICalendarCell::Type::Normal);
        cell->SetDate(g.day, g.month, g.year);
    }
}

void UICalendar::UpdateDay()
{
    // The day alone decides, as the grid refill clears it on a month change.
    if (day == dateAct.Day()) return;
    day = dateAct.Day();
    const int m = dateAct.Month(), y = dateAct.Year();
    // All three parts are compared because a day number can appear twice: the grid of March 2024
    // holds both 29 February and 29 March.
    for (const auto& c : cellsDays)
        if (c) c->stats().sel.v(c->day == day && c->month == m && c->year == y);
}

void UICalendar::CellClick(UICalendarCell* cell)
{
    // Cells past the ends of the date range hold no day.
    if (!cell || cell->day < 1) return;
    // A faded cell passes its own year and month, so clicking it asks for a day in the
    // neighbouring month.
    onDateClick(cell->year, cell->month, cell->day);
}

// ---- UIYearMonthValueArrows ----

void UIYearMonthValueArrows::SetDate(Plat::DateTime d)
{
    // shown_ makes the first call draw even if d falls in the month that date already holds. Later
    // calls within one month do nothing, so date may keep an older day.
    if (shown_ && d.Year() == date.Year() && d.Month() == date.Month()) return;
    shown_ = true;
    date = d;
    UpdateDate();
}

void UIYearMonthValueArrows::UpdateDate()
{
    if (T_Year) T_Year->text(Padded(date.Year(), 4));
    UpdateText();
}

void UIYearMonthValueArrows::UpdateText()
{
    // Only the month name depends on the language, so the language event calls this rather than
    // UpdateDate.
    if (T_Month) T_Month->text(DateTimeTexts::MonthNames[date.Month() - 1]);
}

void UIYearMonthValueArrows::OnEnable()
{
    DateTimeTexts::RemoveOnUpdateLocalizationTexts({this, &UIYearMonthValueArrows::UpdateText});
    DateTimeTexts::AddOnUpdateLocalizationTexts({this, &UIYearMonthValueArrows::UpdateText});
    UpdateText();
}

void UIYearMonthValueArrows::OnDisable()
{
    DateTimeTexts::RemoveOnUpdateLocalizationTexts({this, &UIYearMonthValueArrows::UpdateText});
}

// ---- UICalendarControl ----

DateControl* UICalendarControl::Clock() const
{
    if (date) return date.get();
    return Control::A ? Control::A->date.get() : nullptr;
}

void UICalendarControl::Start()
{
    if (wired_) return;
    wired_ = true;
    if (yearMonthArrows) {
        if (auto* arrow = yearMonthArrows->sceneObject().GetComponent<TechUI_ValueArrow>()) {
            arrow->onLeft += {this, &UICalendarControl::PreviousMonth};
            arrow->onRight += {this, &UICalendarControl::NextMonth};
        }
    }
    if (calendar) calendar->onDateClick += {this, &UICalendarControl::SetCalendarDay};
}

void UICalendarControl::OnDestroy()
{
    if (!wired_) return;
    if (yearMonthArrows) {
        if (auto* arrow = yearMonthArrows->sceneObject().GetComponent<TechUI_ValueArrow>()) {
            arrow->onLeft -= {this, &UICalendarControl::PreviousMonth};
            arrow->onRight -= {this, &UICalendarControl::NextMonth};
        }
    }
    if (calendar) calendar->onDateClick -= {this, &UICalendarControl::SetCalendarDay};
}

void UICalendarControl::OnEnable()
{
    DateControl* clock = Clock();
    if (clock) {
        clock->OnUpdateDate -= {this, &UICalendarControl::OnUpdateDate};
        clock->OnUpdateDate += {this, &UICalendarControl::OnUpdateDate};
    }
    // OnDisable must release the clock subscribed to here, even if Clock() would by then return
    // another.
    subscribed_ = Plat::Ref<DateControl>(clock);
    // Catches up with date changes made while this was disabled.
    OnUpdateDate();
}

void UICalendarControl::OnDisable()
{
    if (subscribed_) subscribed_->OnUpdateDate -= {this, &UICalendarControl::OnUpdateDate};
    subscribed_ = Plat::Ref<DateControl>();
}

void UICalendarControl::OnUpdateDate()
{
    const DateControl* clock = Clock();
    if (!clock) return;
    const Plat::DateTime l = clock->DateLocal;
    const Plat::DateTime first(l.Year(), l.Month(), 1);
    const Plat::DateTime act(l.Year(), l.Month(), l.Day());
    if (yearMonthArrows) yearMonthArrows->SetDate(first);
    if (calendar) calendar->SetDate(first, act);
}

void UICalendarControl::ClearDatePlay()
{
    // The qualified name is needed, as the member of the same name hides the free function.
    if (DateControl* clock = Clock()) CaelixControl::ClearDatePlay(*clock);
}

void UICalendarControl::SetCalendarDay(int y, int m, int d)
{
    if (DateControl* clock = Clock()) SetLocalDay(*clock, y, m, d);
}

void UICalendarControl::PreviousMonth()
{
    // The day is clamped to the target month, so two steps need not cancel out: 31 March 2024 goes
    // back to 29 February, and NextMonth then gives 29 March.
    if (DateControl* clock = Clock()) StepMonths(*clock, -1);
}

void UICalendarControl::NextMonth()
{
    if (DateControl* clock = Clock()) StepMonths(*clock, 1);
}

}  // namespace CaelixControl
