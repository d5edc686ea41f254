#pragma once
// Caelix::UI::UIDateTimeValueArrows: three arrow pairs that step the clock
// by one minute, one hour or one calendar month (the day cut to the target
// month's length: 31 January + 1 month = 28 or 29 February). Each step
// pauses a running clock and switches keep-same-time-of-day off. The pairs
// are bound on the first frame (Start); each is optional. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"

namespace Caelix {
class Date;
}

namespace Caelix::UI {

class UIValueArrows;

class UIDateTimeValueArrows : public Plat::Behaviour {
public:
    Plat::Ref<Date> date;
    Plat::Ref<UIValueArrows> arrowMinute;
    Plat::Ref<UIValueArrows> arrowHour;
    Plat::Ref<UIValueArrows> arrowMonth;

    void OnMinuteLeft();
    void OnMinuteRight();
    void OnHourLeft();
    void OnHourRight();
    void OnMonthLeft();
    void OnMonthRight();
    void SetDate(Plat::DateTime value);
    // Binds the arrows (once; also run by Start).
    void Bind();

protected:
    void Start() override { Bind(); }

private:
    bool bound_ = false;
};

}  // namespace Caelix::UI
