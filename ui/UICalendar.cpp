/*
 * Builds a month grid once and refills it when the clock's local day or the language changes. Each
 * frame InitAndUpdateCheck refreshes the shared language tables, makes the cells if needed and
 * calls UpdateCells, which gives each day cell its number and its distance in days from the
 * current day. A tapped cell reports that distance through actionDaysDelta to SetDaysDelta, which
 * moves the clock; the grid follows on a later UpdateCells.
 */
#include "ui/UICalendar.h"

#include "engine/base/Date.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/format/Format.h"
#include "platform/text/TextComponent.h"
#include "ui/UIDateTimeTexts.h"

namespace Caelix::UI::Calendar {

namespace {

// Anchors of the cell at row r, column k of a 7 x 7 grid.
void PlaceInGrid(Plat::RectTransform* rt, int r, int k)
{
    if (!rt) return;
    // Anchors grow upwards while rows count downwards, hence the 1 minus. Row 0, column 0 spans x
    // from 0 to 1/7 and y from 6/7 to 1.
    rt->Set({k / 7.0f, 1.0f - (r + 1) / 7.0f}, {(k + 1) / 7.0f, 1.0f - r / 7.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

Plat::RectTransform* NewCellRect(Plat::RectTransform& parent, const char* name)
{
    Plat::SceneObject* o = Plat::SceneObject::Create(name, &parent.sceneObject());
    return o->AddComponent<Plat::RectTransform>();
}

Plat::TextComponent* NewCellText(Plat::RectTransform& cell)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("Text", &cell.sceneObject());
    o->AddComponent<Plat::RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = o->AddComponent<Plat::TextComponent>();
    t->alignment(Plat::TextAlignment::Center);
    return t;
}

}  // namespace

void CellDay::Awake()
{
    UIButton::Awake();
    onClick.Add([this] { OnClick(); });
}

void CellDay::Set(int dayOfMonth, int delta, const Preset& preset)
{
    day = dayOfMonth;
    daysDelta = delta;
    if (Plat::TextComponent* t = text.get()) {
        t->text(Plat::Format::Int(dayOfMonth));
        t->color(preset.fontColor);
    }
    if (Plat::Image* b = background.get()) {
        b->color(preset.backgroundColor);
        // The background's state colours start from its new colour.
        for (StatObject& s : statObjects) {
            if (s.statObject.get() == &b->sceneObject()) s.ResetBaseColor();
        }
    }
    sel().v(delta == 0);
    sceneObject().name = "CellDay" + Plat::Format::Int(dayOfMonth);
}

void CellDay::OnClick()
{
    if (actionDaysDelta) actionDaysDelta(daysDelta);
}

int UICalendar::LeadingCells(int firstWeekday)
{
    // A Monday gives 7 rather than 0, so at least one day of the previous month is always shown.
    // With at most 7 leading cells and 31 days, 38 of the 42 cells are used, which leaves room for
    // the next month too.
    if (firstWeekday == 0) return 6;
    if (firstWeekday == 1) return 7;
    return firstWeekday - 1;
}

void UICalendar::Init()
{
    if (initDone) return;
    initDone = true;
    Plat::RectTransform* own = GetComponent<Plat::RectTransform>();
    if (!own) own = sceneObject().AddComponent<Plat::RectTransform>();
    for (int k = 0; k < 7; ++k) {
        // A maker that is unset or returns null leads to a plain cell, so the grid always gets its
        // full number of cells.
        CellName* c = protoformCellName ? protoformCellName(*own) : nullptr;
        if (!c) {
            Plat::RectTransform* rt = NewCellRect(*own, "CellName");
            c = rt->sceneObject().AddComponent<CellName>();
            c->text = NewCellText(*rt);
        }
        PlaceInGrid(c->GetComponent<Plat::RectTransform>(), 0, k);
        cellsNames.emplace_back(c);
    }
    for (int i = 0; i < 42; ++i) {
        CellDay* c = protoformCellDay ? protoformCellDay(*own) : nullptr;
        if (!c) {
            Plat::RectTransform* rt = NewCellRect(*own, "CellDay");
            rt->sceneObject().AddComponent<Plat::Image>();
            c = rt->sceneObject().AddComponent<CellDay>();
            c->background = rt->GetComponent<Plat::Image>();
            c->text = NewCellText(*rt);
        }
        c->actionDaysDelta = [this](int days) { SetDaysDelta(days); };
        // Row 0 holds the names, so days start at row 1: cell 13 lands in row 2, column 6.
        PlaceInGrid(c->GetComponent<Plat::RectTransform>(), 1 + i / 7, i % 7);
        cellsDays.emplace_back(c);
    }
    UpdateLanguage();
}

void UICalendar::InitAndUpdateCheck()
{
    // The shared tables must be current before Init and the comparison below read their language
    // code and day names.
    UIDateTimeTexts::UpdateLanguage();
    Init();
    if (languageCode != UIDateTimeTexts::languageCode) UpdateLanguage();
    UpdateCells();
}

void UICalendar::UpdateLanguage()
{
    languageCode = UIDateTimeTexts::languageCode;
    for (std::size_t k = 0; k < cellsNames.size() && k < 7; ++k) {
        if (CellName* c = cellsNames[k].get(); c && c->text) c->text->text(UIDateTimeTexts::dayNamesShort[k]);
    }
    // Month and day start at 1, so no real date has the stamp 0 and the next UpdateCells must lay
    // out all cells again.
    shownDay_ = 0;
}

void UICalendar::UpdateCells()
{
    const Date* d = date.get();
    if (!d) return;
    const Plat::DateTime local = d->dateLocal;
    const int y = local.Year(), m = local.Month(), today = local.Day();
    // Months stay below 13 and days below 32, so each date gets its own number: 15 March 2024
    // gives (2024 * 13 + 3) * 32 + 15 = 842095.
    const int stamp = (y * 13 + m) * 32 + today;
    if (stamp != shownDay_) {
        shownDay_ = stamp;
        year = y;
        month = m;
        const int n = Plat::DateTime::DaysInMonth(y, m);
        // January takes December's 31 directly, as there is no month 0 to ask for.
        const int p = m == 1 ? 31 : Plat::DateTime::DaysInMonth(y, m - 1);
        const int g = LeadingCells(static_cast<int>(Plat::DateTime(y, m, 1).DayOfWeek()));
        for (int i = 0; i < static_cast<int>(cellsDays.size()); ++i) {
            CellDay* c = cellsDays[i].get();
            if (!c) continue;
            if (i < g) {
                // On 15 March 2024, g is 4 (the 1st is a Friday) and p is 29. Cell 0 is then 26
                // February, with a delta of 26 - 29 - 15 = -18.
                const int dayOfMonth = p - g + 1 + i;
                c->Set(dayOfMonth, dayOfMonth - p - today, presetCellDayFade);
            } else if (i < g + n) {
                c->Set(i - g + 1, i - g + 1 - today, presetCellDayActive);
            } else {
                // In the same month n is 31, so cell 35 is 1 April, with a delta of 31 - 15 + 1 =
                // 17.
                const int dayOfMonth = i - g - n + 1;
                c->Set(dayOfMonth, n - today + dayOfMonth, presetCellDayFade);
            }
        }
        return;
    }
    // A tap clears a cell's selection; the current day keeps its own.
    for (auto& r : cellsDays) {
        if (CellDay* c = r.get()) c->sel().v(c->daysDelta == 0);
    }
}

void UICalendar::SetDaysDelta(int days)
{
    // A tap on the current day returns before the pause, so it leaves a running clock running.
    if (days == 0) return;
    Date* d = date.get();
    if (!d) return;
    if (d->playType != Date::PlayType::Pause) d->Pause();
    d->SetDate(d->date.AddDays(static_cast<double>(days)));
}

}  // namespace Caelix::UI::Calendar
