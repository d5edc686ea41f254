#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_DateTime: the date-time screen. A
// centred panel: the year list and the month with its arrows over the
// month calendar on the left; on the right the analog clock with its
// draggable hands, the hour and minute with their arrows, AM/PM, the time
// zone (a button that opens the time-zone screen) and the real-time toggle;
// a close button in the corner. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/core/Ref.h"

namespace Caelix {
class Date;
}

namespace Caelix::UI {
class UIClock;
class UIDateTimeTexts;
class UIDateTimeValueArrows;
namespace Calendar {
class UICalendar;
}
namespace YearsList {
class UIYearsList;
}
}  // namespace Caelix::UI

namespace Caelix::SKV3::UI::Screens {

class SKV3UIScreen_DateTime : public SKV3UIScreen {
public:
    Plat::Ref<Date> date;
    Plat::Ref<Caelix::UI::UIButton> buttonClose;
    Plat::Ref<Caelix::UI::UIButton> buttonActualTime;
    Plat::Ref<Caelix::UI::UIButton> buttonGMT;
    Plat::Ref<Caelix::UI::Calendar::UICalendar> calendar;
    Plat::Ref<Caelix::UI::YearsList::UIYearsList> yearsList;
    Plat::Ref<Caelix::UI::UIClock> clock;
    Plat::Ref<Caelix::UI::UIDateTimeTexts> texts;
    Plat::Ref<Caelix::UI::UIDateTimeValueArrows> arrows;

    std::string GetScreenID() const override { return "DateTime"; }
    void Init(SKV3UIControl* manager) override;

    void ClickActualTime();
    void ClickGMT();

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
