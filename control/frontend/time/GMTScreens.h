#pragma once
// The choice of the UTC offset the Control front end shows local dates in:
// the date screen's time-zone button (its label "GMT: AUTO (+2)" or
// "GMT: MANUAL (-5)"), the table of the 25 whole-hour offsets -12 to +12
// with its automatic and manual buttons, and the screen that holds it.
// An offset with a part hour (+5:30, +5:45, -3:30) reads as hours and
// minutes on the button and selects no cell of the table. All state lives
// in the clock (DateControl, the hub's unless one is given). Main thread
// only.

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <array>
#include <functional>
#include <string>

namespace Plat {
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class DateControl;
class UI_Stats_Element;

class ControlUI_GMTTableCell : public TechUI_ButtonHover {
public:
    Plat::Ref<Plat::TextComponent> topic;
    float value = 0.0f;
    std::function<void(ControlUI_GMTTableCell&)> onCellClick;

    void SetValue(float v) { value = v; }
    void OnClick()
    {
        if (onCellClick) onCellClick(*this);
    }

protected:
    void Start() override;
    void OnDestroy() override;
};

class ControlUI_GMTTable : public Plat::Behaviour {
public:
    static constexpr int CellCount = 25;
    static constexpr int RowCount = 5;
    // Drawn for no offset yet: the first refresh always draws.
    static constexpr float NoOffset = -100.0f;

    Plat::Ref<UI_Stats_Element> buttonAuto, buttonManual;
    Plat::Ref<Plat::SceneObject> cellsParent;
    // Templates: a row object under a parent, a cell under its row.
    std::function<Plat::SceneObject*(Plat::SceneObject& parent)> protoformRow;
    std::function<ControlUI_GMTTableCell*(Plat::SceneObject& row)> protoformCell;
    std::array<Plat::Ref<Plat::SceneObject>, RowCount> rows;
    std::array<Plat::Ref<ControlUI_GMTTableCell>, CellCount> cells;
    float gmtValue = NoOffset;
    Plat::Ref<DateControl> date;

    void OnUpdateDate();
    void OnUpdateGMTType();
    void OnCellClick(ControlUI_GMTTableCell& cell);
    // Authoring: the five rows of cells for -12..-7, -6..-1, 0, 1..6, 7..12.
    void CreateTable();
    void ClearTable();
    Plat::SceneObject* CreateRowAndCells(int count, int firstIndex, int firstOffset);

    // "GMTTable_Row_[-12]->[-7]", "GMTTable_Row_[0]".
    static std::string RowName(int firstOffset, int count);
    static std::string CellName(int offset);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Plat::Ref<DateControl> subscribed_;
    bool wired_ = false;
};

class ControlUI_GMTButton : public TechUI_ButtonHover {
public:
    Plat::Ref<Plat::TextComponent> topic;
    Plat::Ref<DateControl> date;

    void OnUpdateDate();
    // "GMT: AUTO (+2)", "GMT: MANUAL (-5)", "GMT: AUTO (+5:30)".
    static std::string Label(bool automatic, float offset);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Plat::Ref<DateControl> subscribed_;
    std::string shown_;
};

class ControlUI_ScreenGMT : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> BackgroundClose;
    std::function<void()> onButtonClose;

    void OnCloseAction()
    {
        if (onButtonClose) onButtonClose();
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool wired_ = false;
};

}  // namespace CaelixControl
