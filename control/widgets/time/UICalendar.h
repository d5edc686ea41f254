#pragma once
// The month calendar of the Control date screen: a row of seven weekday
// names and 6 x 7 day cells, weeks starting on Monday. The shown month's
// days are Normal, the neighbours' days that fill the first and last rows
// Fade; the current local day is selected. A click on any cell (faded ones
// included) moves the local date to that day at the same local time of day;
// the year-month arrows step the UTC date by one calendar month. Every
// action pauses play first.
//
// The rows and the 49 cells are authored with the scene (rows, cellsDayNames,
// cellsDays filled); the running widget only refills them. The grid refills
// only when the shown month changes and the mark moves only when the marked
// day changes, so a playing date costs nothing between days.
// Main thread only.

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/time/DateEdits.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"

#include <vector>

namespace Plat {
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class DateControl;

class UICalendarCell : public TechUI_ButtonHover {
public:
    enum class Type : int { Normal = 0, Fade = 1 };

    std::vector<Plat::Color> NormalHoverColor;
    std::vector<Plat::Ref<Plat::SceneObject>> NormalHoverColorObjects;
    std::vector<Plat::Color> NormalHoverColorStart;
    std::vector<Plat::Color> NormalSelColor;
    std::vector<Plat::Ref<Plat::SceneObject>> NormalSelColorObjects;
    std::vector<Plat::Color> NormalSelColorStart;
    std::vector<Plat::Color> FadeHoverColor;
    std::vector<Plat::Ref<Plat::SceneObject>> FadeHoverColorObjects;
    std::vector<Plat::Color> FadeHoverColorStart;
    std::vector<Plat::Color> FadeSelColor;
    std::vector<Plat::Ref<Plat::SceneObject>> FadeSelColorObjects;
    std::vector<Plat::Color> FadeSelColorStart;
    Type type = Type::Normal;
    Plat::Ref<Plat::TextComponent> T_Day;
    Plat::Event<UICalendarCell*> onCellClick;
    int day = -1;
    int month = -1;
    int year = -1;

    UICalendarCell() { tween = true; }

    void SetType(Type t);
    void UpdateType();
    void SetDate(int d, int m, int y);
    void CellClick() { onCellClick(this); }

protected:
    void Start() override;
};

class UICalendarCellDayName : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> T_DayName;
    int day = 0;

    void SetDay(int d);
    void UpdateText();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class UICalendar : public Plat::Behaviour {
public:
    std::vector<Plat::Ref<Plat::SceneObject>> rows;
    std::vector<Plat::Ref<UICalendarCellDayName>> cellsDayNames;
    std::vector<Plat::Ref<UICalendarCell>> cellsDays;
    Plat::DateTime date;
    Plat::DateTime dateAct;
    int year = -1;
    int month = -1;
    int day = -1;
    Plat::Event<int, int, int> onDateClick;

    void SetDate(Plat::DateTime first, Plat::DateTime act);
    void UpdateYearAndMonth();
    void UpdateDay();
    void CellClick(UICalendarCell* cell);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    CalendarGrid grid_{};
    bool wired_ = false;
};

// The year and month shown between the calendar's month arrows.
class UIYearMonthValueArrows : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> T_Month;
    Plat::Ref<Plat::TextComponent> T_Year;
    Plat::DateTime date;

    void SetDate(Plat::DateTime d);
    void UpdateDate();
    void UpdateText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool shown_ = false;
};

// Binds the calendar and its year-month arrows to the Control clock.
class UICalendarControl : public Plat::Behaviour {
public:
    Plat::Ref<UIYearMonthValueArrows> yearMonthArrows;
    Plat::Ref<UICalendar> calendar;
    // The clock edited; null: the hub's.
    Plat::Ref<DateControl> date;

    void OnUpdateDate();
    void ClearDatePlay();
    void SetCalendarDay(int y, int m, int d);
    void PreviousMonth();
    void NextMonth();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    DateControl* Clock() const;
    Plat::Ref<DateControl> subscribed_;
    bool wired_ = false;
};

}  // namespace CaelixControl
