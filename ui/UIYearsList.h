#pragma once
// Caelix::UI::YearsList: five years centred on the clock's local year;
// tapping one pauses a running clock and moves it by that many years
// (29 February becomes 28 February in a common year). The cells are made
// once by the maker protoformCell (plain cells without it) and rewritten
// when the local year changes. Main thread only.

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

namespace Caelix::UI::YearsList {

class CellYear : public UIButton {
public:
    Plat::Ref<Plat::TextComponent> text;
    int year = 0;
    int deltaYears = 0;
    std::function<void(int)> actionDeltaYears;

    void Set(int y, int delta);
    void OnClick();

protected:
    void Awake() override;
};

class UIYearsList : public Plat::Behaviour {
public:
    using CellMaker = std::function<CellYear*(Plat::RectTransform& parent)>;

    Plat::Ref<Date> date;
    int year = 0;
    CellMaker protoformCell;
    std::vector<Plat::Ref<CellYear>> cells;
    bool inidDone = false;

    void Init();
    void InitAndUpdateCheck();
    void UpdateCells();
    void SetYearsDelta(int years);

protected:
    void LateUpdate() override { InitAndUpdateCheck(); }
};

}  // namespace Caelix::UI::YearsList
