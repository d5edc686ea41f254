#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_GMTSelect: the time-zone screen: the
// automatic and manual buttons over the table of whole-hour offsets
// (UIGMTTable). Confirming the choice in force goes one screen back, to the
// date-time screen. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/core/Ref.h"

namespace Caelix::UI::GMTTable {
class UIGMTTable;
}

namespace Caelix::SKV3::UI::Screens {

class SKV3UIScreen_GMTSelect : public SKV3UIScreen {
public:
    Plat::Ref<Caelix::UI::GMTTable::UIGMTTable> gmtTable;
    Plat::Ref<Caelix::UI::UIButton> buttonClose;

    std::string GetScreenID() const override { return "GMTSelect"; }
    void Init(SKV3UIControl* manager) override;

protected:
    void Build() override;
    void LateUpdate() override;

private:
    // The panel, mirrored while the language reads right to left.
    Plat::Ref<Plat::RectTransform> panel_;
    Components::Options::Rows::ReadingDirection direction_;
    bool bound_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens
