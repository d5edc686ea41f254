#pragma once
// Caelix::UI::Calendar: the month calendar of the date-time screen. The
// month of the clock's local date as a 7 x 7 grid: a row of day names
// (Monday first) over 6 weeks of day cells, the neighbouring months' days
// filling the first and last rows (a month starting on a Monday shows the
// whole previous week first). Tapping a day pauses a running clock and
// moves it by the days between that cell and the current day (whole days:
// the keep-same-time-of-day mode stays as it is).
//
// The cells are made once by the makers protoformCellName and
// protoformCellDay (the screen gives its look; without them plain cells are
// made) and laid out again whenever the shown day or the language changed;
// the current day's selection is restored every frame. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "ui/base/UIButton.h"

#include <functional>
#include <string>
#include <vector>

namespace Plat {
class Image;
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Date;
}

namespace Caelix::UI::Calendar {

class CellDay : public UIButton {
public:
    struct Preset {
        Plat::Color fontColor = Plat::Color::white;
        Plat::Color backgroundColor = Plat::Color::black;
    };

    Plat::Ref<Plat::TextComponent> text;
    Plat::Ref<Plat::Image> background;
    int day = 0;
    int daysDelta = 0;
    std::function<void(int)> actionDaysDelta;

    void Set(int dayOfMonth, int delta, const Preset& preset);
    void OnClick();

protected:
    void Awake() override;
};

class CellName : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> text;
};

class UICalendar : public Plat::Behaviour {
public:
    using CellNameMaker = std::function<CellName*(Plat::RectTransform& parent)>;
    using CellDayMaker = std::function<CellDay*(Plat::RectTransform& parent)>;

    Plat::Ref<Date> date;
    std::string languageCode;
    int year = 0;
    int month = 0;
    CellDay::Preset presetCellDayActive;
    CellDay::Preset presetCellDayFade{Plat::Color{1.0f, 1.0f, 1.0f, 0.38f}, Plat::Color::black};
    CellNameMaker protoformCellName;
    CellDayMaker protoformCellDay;
    std::vector<Plat::Ref<CellName>> cellsNames;
    std::vector<Plat::Ref<CellDay>> cellsDays;
    bool initDone = false;

    // The leading cells of a month whose first day is `firstWeekday`
    // (0 Sunday .. 6 Saturday): 6 for a Sunday, 7 for a Monday, else the
    // weekday's number from Monday = 0.
    static int LeadingCells(int firstWeekday);

    void Init();
    void InitAndUpdateCheck();
    void UpdateLanguage();
    void UpdateCells();
    void SetDaysDelta(int days);

protected:
    void LateUpdate() override { InitAndUpdateCheck(); }

private:
    int shownDay_ = 0;
};

}  // namespace Caelix::UI::Calendar
