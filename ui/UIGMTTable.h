#pragma once
// Caelix::UI::GMTTable: how the clock turns universal time into local time:
// automatically from the device's time zone, or by a manual offset chosen
// from the 25 whole-hour cells -12 .. +12 (five rows: -12..-7, -6..-1, the
// zero cell across the whole middle row, +1..+6, +7..+12). A tap on the
// choice already in force confirms it through onConfirm (the owning
// screen closes). The cells are made once by the maker protoformCell
// (plain cells without it). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/base/UIButton.h"

#include <functional>
#include <vector>

namespace Plat {
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Date;
}

namespace Caelix::UI::GMTTable {

class CellGMT : public UIButton {
public:
    Plat::Ref<Plat::TextComponent> text;
    float gmt = 0.0f;
    std::function<void(float)> actionGMT;

    void Set(float offset);
    void OnClick();

protected:
    void Awake() override;
};

class UIGMTTable : public Plat::Behaviour {
public:
    using CellMaker = std::function<CellGMT*(Plat::RectTransform& parent)>;

    Plat::Ref<Date> date;
    float gmt = -99.0f;
    Plat::Ref<UIButton> buttonAuto;
    Plat::Ref<UIButton> buttonManual;
    Plat::Ref<Plat::RectTransform> cellsParent;
    CellMaker protoformCell;
    std::vector<Plat::Ref<CellGMT>> cells;
    std::function<void()> onConfirm;
    bool initDone = false;

    // Anchors the rectangle at row r, column k of R rows and K columns.
    static void ApplyAnchoredPosition(int r, int k, int rows, int columns, Plat::RectTransform* rect);

    void Init();
    void InitAndUpdateCheck();
    void ClickGMTAuto();
    void ClickGMTManual();
    void SetGMTManualOffset(float offset);

protected:
    void LateUpdate() override { InitAndUpdateCheck(); }

private:
    bool bound_ = false;
};

}  // namespace Caelix::UI::GMTTable
