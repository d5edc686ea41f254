#pragma once
// The other date widgets of the Control date screen, each bound to the
// Control clock (the hub's, or `date` when set):
//   UIClock        an analogue clock of the local time (second segment,
//                  minute and hour hands, AM/PM text); dragging the minute
//                  hand turns the time by an hour a turn, the hour hand by
//                  12 hours a turn.
//   UIYearList     a row of years centred on the local year; a click moves
//                  the local date to that year (29 February into a common
//                  year lands on 28 February).
//   UIHourMinValueArrows  hour and minute step arrows on the UTC date,
//                  showing the local hour and minute.
//   UIActualTimeButton  switches between following the real time and pause.
// Every edit pauses play first. Main thread only.

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace Plat {
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class DateControl;
class TechUI_ValueArrow;

class UIClock : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> SegmentSecond;
    Plat::Ref<Plat::SceneObject> ArrowMinute;
    Plat::Ref<Plat::SceneObject> ArrowHour;
    Plat::Ref<UI_Stats_Element> HandleMinute;
    Plat::Ref<UI_Stats_Element> HandleHour;
    Plat::Ref<Plat::TextComponent> T_AmPm;
    Plat::Vector2 pointerPosition;
    Plat::Vector2 pointerPositionLast;
    UI_Stats_Element* dragHandle = nullptr;
    Plat::Ref<DateControl> date;

    void OnUpdateDate();
    void DragStart(UI_Stats_Element* handle);
    void DragStop();
    // One frame of a drag: the pointer and the clock's centre on the screen.
    void UpdateDrag();
    void UpdateDragAt(Plat::Vector2 pointer, Plat::Vector2 centre);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    DateControl* Clock() const;
    void OnMinuteDown();
    void OnHourDown();
    Plat::Ref<DateControl> subscribed_;
    bool wired_ = false;
};

class UIYearListCell : public TechUI_ButtonHover {
public:
    Plat::Ref<Plat::TextComponent> T_Year;
    int year = 0;
    Plat::Event<UIYearListCell*> onCellClick;

    void SetYear(int y);
    void CellClick() { onCellClick(this); }

protected:
    void Start() override;
};

class UIYearList : public Plat::Behaviour {
public:
    std::vector<Plat::Ref<UIYearListCell>> cells;
    int cellCount = 5;
    Plat::Ref<DateControl> date;

    void OnUpdateDate();
    void CellClick(UIYearListCell* cell);
    void ClearDatePlay();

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

class UIHourMinValueArrows : public Plat::Behaviour {
public:
    Plat::Ref<TechUI_ValueArrow> arrowHour;
    Plat::Ref<TechUI_ValueArrow> arrowMinute;
    Plat::Ref<DateControl> date;

    void UpdateDate();
    void HourLeft();
    void HourRight();
    void MinuteLeft();
    void MinuteRight();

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

class UIActualTimeButton : public TechUI_ButtonHover {
public:
    Plat::Ref<DateControl> date;

    UIActualTimeButton() { tween = true; }
    void SetActualTime();
    void UpdateUpdatePlayType();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    DateControl* Clock() const;
    Plat::Ref<DateControl> subscribed_;
};

}  // namespace CaelixControl
