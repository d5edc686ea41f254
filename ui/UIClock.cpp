/*
 * Shows the clock's local time with rotating hands and an AM/PM text, and lets the user turn the
 * minute and hour hands to change it. A press on a handle reaches DragStart through the button's
 * down state, and a release reaches DragStop. In between, Frame feeds the pointer to DragTo, which
 * converts it to dial coordinates, measures the turn since the last position and shifts the date.
 * Frame then sets the hands from the local date.
 */
#include "ui/UIClock.h"

#include "engine/base/Date.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/text/TextComponent.h"
#include "ui/UIDateTimeTexts.h"
#include "ui/base/UIButton.h"

#include <cmath>

namespace Caelix::UI {

namespace {
// Where the pointer that drags a hand is: the first finger while one touches
// the screen, else the mouse.
Plat::Vector2 PointerOnScreen()
{
    if (Plat::Input::touchCount() > 0) return Plat::Input::GetTouch(0).position;
    return Plat::Input::mousePosition();
}
}  // namespace

float UIClock::TurnsBetween(Plat::Vector2 last, Plat::Vector2 now)
{
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    const double a = std::atan2(static_cast<double>(last.y), static_cast<double>(last.x)) * toDegrees;
    const double b = std::atan2(static_cast<double>(now.y), static_cast<double>(now.x)) * toDegrees;
    // Angles from atan2 grow counter-clockwise, so dividing by -360 gives clockwise turns. The
    // wrap below picks the shorter way across the jump at 180 degrees: from 170 to -170 gives
    // 0.944, which becomes -0.056, a small counter-clockwise turn.
    double f = (b - a) / -360.0;
    if (f > 0.5) f -= 1.0;
    if (f < -0.5) f += 1.0;
    return static_cast<float>(f);
}

void UIClock::Start()
{
    if (UIButton* b = handleMinute.get()) {
        b->enableDown = true;
        // Removing before adding keeps a single subscription even if Start runs again.
        b->down().onChange -= {this, &UIClock::OnHandleDragMinute};
        b->down().onChange += {this, &UIClock::OnHandleDragMinute};
        boundMinute_ = b;
    }
    if (UIButton* b = handleHour.get()) {
        b->enableDown = true;
        b->down().onChange -= {this, &UIClock::OnHandleDragHour};
        b->down().onChange += {this, &UIClock::OnHandleDragHour};
        boundHour_ = b;
    }
}

void UIClock::OnDestroy()
{
    // Only the button that Start subscribed to is released; a handle exchanged since then was
    // never bound here.
    if (UIButton* b = handleMinute.get(); b && b == boundMinute_)
        b->down().onChange -= {this, &UIClock::OnHandleDragMinute};
    if (UIButton* b = handleHour.get(); b && b == boundHour_) b->down().onChange -= {this, &UIClock::OnHandleDragHour};
    boundMinute_ = nullptr;
    boundHour_ = nullptr;
}

void UIClock::OnHandleDragMinute()
{
    UIButton* b = handleMinute.get();
    if (!b) return;
    if (b->down().v())
        DragStart(b);
    else if (dragHandle == b)
        DragStop();
}

void UIClock::OnHandleDragHour()
{
    UIButton* b = handleHour.get();
    if (!b) return;
    if (b->down().v())
        DragStart(b);
    else if (dragHandle == b)
        DragStop();
}

void UIClock::DragStart(UIButton* handle)
{
    if (Date* d = date.get()) {
        // The clock is paused so that it does not run on under the hand, and the same-time-of-day
        // mode ends because the drag changes the time of day.
        if (d->playType != Date::PlayType::Pause) d->Pause();
        if (d->keepSameDayTime) d->SetKeepSameDayTime(false);
    }
    DragStop();
    pointerPositionLast = pointerPosition;
    // Starting from the present pointer makes the first DragTo measure from the press, not from
    // where an earlier drag ended.
    pointerPosition = PointerOnScreen();
    dragHandle = handle;
    if (handle) handle->sel().v(true);
}

void UIClock::DragStop()
{
    if (dragHandle) dragHandle->sel().v(false);
    dragHandle = nullptr;
}

bool UIClock::LocalPoint(Plat::Vector2 screen, Plat::Vector2& local)
{
    const Plat::RectTransform* rt = GetComponent<Plat::RectTransform>();
    if (rt && rt->ScreenPointToLocal(screen, local)) {
        // About the dial's centre, whatever the pivot.
        local = local - rt->rect().center();
        return true;
    }
    // A drag can fail here repeatedly, so the flag limits the error to one log entry per clock.
    if (!cameraErrorLogged_) {
        Plat::Log::Error("UIClock needs to be inside canvas with known worldCamera");
        cameraErrorLogged_ = true;
    }
    return false;
}

void UIClock::DragTo(Plat::Vector2 screen)
{
    if (!dragHandle) return;
    // Moves under one pixel leave pointerPosition as it is, so slow movement adds up until it
    // counts instead of being lost.
    if ((screen - pointerPosition).magnitude() < 1.0f) return;
    pointerPositionLast = pointerPosition;
    pointerPosition = screen;
    Plat::Vector2 a, b;
    // Without a canvas the drag does nothing.
    if (!LocalPoint(pointerPositionLast, a) || !LocalPoint(pointerPosition, b)) return;
    const float f = TurnsBetween(a, b);
    Date* d = date.get();
    if (!d || f == 0.0f) return;
    // One turn is 12 hours on the hour hand and 60 minutes on the minute hand, so a quarter turn
    // clockwise (f = 0.25) adds 3 hours or 15 minutes.
    if (dragHandle == handleHour.get())
        d->SetDate(d->date.AddHours(static_cast<double>(f) * 12.0));
    else
        d->SetDate(d->date.AddMinutes(static_cast<double>(f) * 60.0));
}

void UIClock::Frame()
{
    if (dragHandle) DragTo(PointerOnScreen());
    const Date* d = date.get();
    if (!d) return;
    UIDateTimeTexts::UpdateLanguage();
    const Plat::DateTime local = d->dateLocal;
    const long long second = local.Ticks() / Plat::TimeSpan::TicksPerSecond;
    // The hands move in whole seconds, so frames within the same second skip the rotations.
    if (second != shownSecond_) {
        shownSecond_ = second;
        const double s = local.Second(), m = local.Minute(), h = local.Hour();
        // Clockwise on screen: negative counter-clockwise degrees.
        if (Plat::RectTransform* r = segmentSecond.get()) r->localRotation(static_cast<float>(-360.0 * s / 60.0));
        // Seconds carry into the minute hand: 15 min 30 s is 15.5 of 60, or -93 degrees.
        if (Plat::RectTransform* r = arrowMinute.get())
            r->localRotation(static_cast<float>(-360.0 * std::fmod(s / 60.0 + m, 60.0) / 60.0));
        // The remainder by 12 fits the 24-hour value to the dial: 15:30 becomes 3.5 of 12, or -105
        // degrees.
        if (Plat::RectTransform* r = arrowHour.get())
            r->localRotation(static_cast<float>(-360.0 * std::fmod((s / 60.0 + m) / 60.0 + h, 12.0) / 12.0));
    }
    const bool pm = local.Hour() > 11;
    // The shown text is compared as well, so a change of language rewrites it even when the half
    // of the day stays the same.
    if (Plat::TextComponent* t = T_AmPm.get(); t && (!amPmShown_ || pm != pm_ || t->text() != UIDateTimeTexts::apNames[pm])) {
        t->text(UIDateTimeTexts::apNames[pm ? 1 : 0]);
        pm_ = pm;
        amPmShown_ = true;
    }
}

}  // namespace Caelix::UI
