/*
 * Turns arrow clicks into date steps: Bind connects each pair to its two handlers, a handler reads
 * the clock's current date and adds its step, and SetDate applies the result.
 */
#include "ui/UIDateTimeValueArrows.h"

#include "engine/base/Date.h"
#include "ui/UIValueArrows.h"

namespace Caelix::UI {

void UIDateTimeValueArrows::Bind()
{
    if (bound_) return;
    // Set even if some arrows are absent, so an arrow assigned after the first call is not bound.
    bound_ = true;
    const auto bind = [this](UIValueArrows* a, void (UIDateTimeValueArrows::*left)(),
                             void (UIDateTimeValueArrows::*right)()) {
        if (!a) return;
        // Removing the handler before adding it keeps a click from stepping twice if it was
        // already attached.
        a->onLeft -= {this, left};
        a->onLeft += {this, left};
        a->onRight -= {this, right};
        a->onRight += {this, right};
    };
    bind(arrowMinute.get(), &UIDateTimeValueArrows::OnMinuteLeft, &UIDateTimeValueArrows::OnMinuteRight);
    bind(arrowHour.get(), &UIDateTimeValueArrows::OnHourLeft, &UIDateTimeValueArrows::OnHourRight);
    bind(arrowMonth.get(), &UIDateTimeValueArrows::OnMonthLeft, &UIDateTimeValueArrows::OnMonthRight);
}

void UIDateTimeValueArrows::OnMinuteLeft()
{
    // The step starts from the date at the moment of the click, so repeated clicks add up. Without
    // a date object the click does nothing.
    if (const Date* d = date.get()) SetDate(d->date.AddMinutes(-1.0));
}
void UIDateTimeValueArrows::OnMinuteRight()
{
    if (const Date* d = date.get()) SetDate(d->date.AddMinutes(1.0));
}
void UIDateTimeValueArrows::OnHourLeft()
{
    if (const Date* d = date.get()) SetDate(d->date.AddHours(-1.0));
}
void UIDateTimeValueArrows::OnHourRight()
{
    if (const Date* d = date.get()) SetDate(d->date.AddHours(1.0));
}
void UIDateTimeValueArrows::OnMonthLeft()
{
    if (const Date* d = date.get()) SetDate(d->date.AddMonths(-1));
}
void UIDateTimeValueArrows::OnMonthRight()
{
    if (const Date* d = date.get()) SetDate(d->date.AddMonths(1));
}

// Pausing and releasing the time of day come first, so the value is set on a clock that is already
// paused.
void UIDateTimeValueArrows::SetDate(Plat::DateTime value)
{
    Date* d = date.get();
    if (!d) return;
    if (d->playType != Date::PlayType::Pause) d->Pause();
    if (d->keepSameDayTime) d->SetKeepSameDayTime(false);
    d->SetDate(value);
}

}  // namespace Caelix::UI
