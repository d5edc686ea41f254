/*
 * Binds each date widget to one DateControl, in both directions. On enable a widget resolves its
 * clock, subscribes to it and refreshes at once; later clock events push the local date into the
 * hands, cells and texts. Clicks, arrow steps and drags travel the other way as edits on the
 * clock, and the display then follows through the same events. Handlers on child controls are
 * attached in Start and removed in OnDestroy, so they outlast a disable, while clock handlers live
 * only between OnEnable and OnDisable.
 */
#include "control/widgets/time/UIClock.h"

#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/time/DateEdits.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/text/TextComponent.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace CaelixControl {

namespace {

// Resolves the clock on each call instead of caching it: the widget's own one if set, else the
// hub's. The result is null while there is no hub, so callers test it, and it may differ between
// two calls.
DateControl* HubClock(const Plat::Ref<DateControl>& own)
{
    if (own) return own.get();
    return Control::A ? Control::A->date.get() : nullptr;
}

// The width is a minimum and zeros fill the left: (7, 2) gives "07" and (987, 4) gives "0987",
// while a longer number is never cut to `digits`.
std::string Padded(int value, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    return buf;
}

// Turns a hand clockwise by `degrees` from its 12 o'clock pose: an interface
// rectangle in the canvas's plane, any other object about its z axis.
void Turn(const Plat::Ref<Plat::SceneObject>& object, float degrees)
{
    if (!object) return;
    // Both branches negate the angle because a positive turn runs anticlockwise: 90 is written as
    // -90 and points the hand at 3 o'clock. The rotation is set, not added, so repeated refreshes
    // don't accumulate.
    if (auto* rect = object->GetComponent<Plat::RectTransform>())
        rect->localRotation(-degrees);
    else
        object->transform().localRotation(Plat::Quaternion::Euler(0.0f, 0.0f, -degrees));
}

}  // namespace

// ---- UIClock ----

DateControl* UIClock::Clock() const { return HubClock(date); }

// wired_ keeps a second call from attaching the handlers twice, and tells OnDestroy whether there
// is anything to detach.
void UIClock::Start()
{
    if (wired_) return;
    wired_ = true;
    if (HandleMinute) HandleMinute->stats().down.change += {this, &UIClock::OnMinuteDown};
    if (HandleHour) HandleHour->stats().down.change += {this, &UIClock::OnHourDown};
}

void UIClock::OnDestroy()
{
    if (!wired_) return;
    if (HandleMinute) HandleMinute->stats().down.change -= {this, &UIClock::OnMinuteDown};
    if (HandleHour) HandleHour->stats().down.change -= {this, &UIClock::OnHourDown};
}

// Runs on the press as well as on the release, since it listens to changes of `down`; the current
// value tells which of the two happened.
void UIClock::OnMinuteDown()
{
    if (HandleMinute->stats().down.v())
        DragStart(HandleMinute.get());
    else
        DragStop();
}

void UIClock::OnHourDown()
{
    if (HandleHour->stats().down.v())
        DragStart(HandleHour.get());
    else
        DragStop();
}

void UIClock::OnEnable()
{
    DateControl* clock = Clock();
    if (clock) {
        // Removing before adding keeps a single subscription even if this handler is already
        // attached.
        clock->OnUpdateDate -= {this, &UIClock::OnUpdateDate};
        clock->OnUpdateDate += {this, &UIClock::OnUpdateDate};
    }
    // Remembers the clock actually subscribed to, because Clock() may resolve to another one by
    // the time OnDisable has to unsubscribe.
    subscribed_ = Plat::Ref<DateControl>(clock);
    // A language change redraws the clock too, since the AM/PM text comes from the localized
    // names.
    DateTimeTexts::RemoveOnUpdateLocalizationTexts({this, &UIClock::OnUpdateDate});
    DateTimeTexts::AddOnUpdateLocalizationTexts({this, &UIClock::OnUpdateDate});
    OnUpdateDate();
}

void UIClock::OnDisable()
{
    if (subscribed_) subscribed_->OnUpdateDate -= {this, &UIClock::OnUpdateDate};
    subscribed_ = Plat::Ref<DateControl>();
    DateTimeTexts::RemoveOnUpdateLocalizationTexts({this, &UIClock::OnUpdateDate});
}

void UIClock::OnUpdateDate()
{
    const DateControl* clock = Clock();
    if (!clock) return;
    // The angles are in degrees clockwise from 12: 15:30:45 gives 270 for the seconds, 184.5 for
    // the minute hand and 105.375 for the hour hand, with the afternoon flag picking the second
    // AM/PM name.
    const ClockHandAngles a = ClockHands(clock->DateLocal);
    Turn(SegmentSecond, a.second);
    Turn(ArrowMinute, a.minute);
    Turn(ArrowHour, a.hour);
    if (T_AmPm) T_AmPm->text(DateTimeTexts::AmPmNames[a.afternoon ? 1 : 0]);
}

void UIClock::DragStart(UI_Stats_Element* handle)
{
    if (DateControl* clock = Clock()) ClearDatePlay(*clock);
    // Must come before dragHandle is replaced, or the handle of an earlier drag would stay
    // selected.
    DragStop();
    pointerPositionLast = pointerPosition;
    // The press point becomes the reference, so the first movement is measured from there and
    // pressing alone turns nothing.
    pointerPosition = Plat::Input::mousePosition();
    dragHandle = handle;
    if (handle) handle->stats().sel.v(true);
}

void UIClock::DragStop()
{
    if (dragHandle) dragHandle->stats().sel.v(false);
    dragHandle = nullptr;
}

void UIClock::Update()
{
    if (dragHandle) UpdateDrag();
}

void UIClock::UpdateDrag()
{
    Plat::Vector2 centre{0.0f, 0.0f};
    CameraControl* cameras = Control::A ? Control::A->camera.get() : nullptr;
    const auto* rect = GetComponent<Plat::RectTransform>();
    if (rect && rect->canvas()) {
        // On an interface canvas: the centre of the clock's rectangle where
        // it is drawn, in screen pixels as the pointer.
        std::array<Plat::Vector3, 4> c;
        rect->GetWorldCorners(c);
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre even when the
        // rectangle is rotated: (100, 100) and (300, 300) give (200, 200).
        centre = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    } else if (cameras && cameras->Camera_UI) {
        const Plat::Vector3 s = cameras->Camera_UI->WorldToScreenPoint(transform().position());
        centre = {s.x, s.y};
    }
    UpdateDragAt(Plat::Input::mousePosition(), centre);
}

void UIClock::UpdateDragAt(Plat::Vector2 pointer, Plat::Vector2 centre)
{
    if (!dragHandle) return;
    const float dx = pointer.x - pointerPosition.x, dy = pointer.y - pointerPosition.y;
    // Movements under one pixel return before the reference point is updated, so a slow drag adds
    // up: at 0.4 pixels a frame, the third frame reaches 1.2 and is applied.
    if (std::sqrt(dx * dx + dy * dy) < 1.0f) return;
    pointerPositionLast = pointerPosition;
    pointerPosition = pointer;
    DateControl* clock = Clock();
    if (!clock) return;
    const double turn = ClockDragTurn(centre, pointerPositionLast, pointerPosition);
    // `turn` is the signed fraction of a full circle since the last applied position, clockwise
    // positive. A quarter turn of 0.25 adds 3 hours on the hour hand or 15 minutes on the minute
    // hand. Adding to the full date lets a drag carry over midnight.
    if (dragHandle == HandleHour.get())
        clock->SetDate(clock->Date.AddHours(turn * 12.0));
    else if (dragHandle == HandleMinute.get())
        clock->SetDate(clock->Date.AddMinutes(turn * 60.0));
}

// ---- UIYearListCell ----

void UIYearListCell::SetYear(int y)
{
    year = y;
    if (T_Year) T_Year->text(Padded(y, 4));
}

// The base Start runs first; then the plain click is forwarded as onCellClick with this cell, so
// that the list can read its year.
void UIYearListCell::Start()
{
    TechUI_ButtonHover::Start();
    onClick -= {this, &UIYearListCell::CellClick};
    onClick += {this, &UIYearListCell::CellClick};
}

// ---- UIYearList ----

DateControl* UIYearList::Clock() const { return HubClock(date); }

void UIYearList::Start()
{
    if (wired_) return;
    wired_ = true;
    for (const auto& c : cells)
        if (c) c->onCellClick += {this, &UIYearList::CellClick};
}

void UIYearList::OnDestroy()
{
    for (const auto& c : cells)
        if (c) c->onCellClick -= {this, &UIYearList::CellClick};
}

void UIYearList::OnEnable()
{
    DateControl* clock = Clock();
    if (clock) {
        clock->OnUpdateDate -= {this, &UIYearList::OnUpdateDate};
        clock->OnUpdateDate += {this, &UIYearList::OnUpdateDate};
    }
    subscribed_ = Plat::Ref<DateControl>(clock);
    OnUpdateDate();
}

void UIYearList::OnDisable()
{
    if (subscribed_) subscribed_->OnUpdateDate -= {this, &UIYearList::OnUpdateDate};
    subscribed_ = Plat::Ref<DateControl>();
}

void UIYearList::OnUpdateDate()
{
    const DateControl* clock = Clock();
    if (!clock || cells.empty()) return;
    const int y = clock->DateLocal.Year();
    const int n = static_cast<int>(cells.size());
    for (int i = 0; i < n; ++i) {
        UIYearListCell* cell = cells[i].get();
        if (!cell) continue;
        // The integer half puts the current year at index n / 2: five cells in 2024 show 2022 to
        // 2026, four show 2022 to 2025. A null cell leaves its year out without shifting the
        // others.
        cell->SetYear(y + i - n / 2);
        cell->stats().sel.v(cell->year == y);
    }
}

void UIYearList::ClearDatePlay()
{
    // The qualified name is needed: inside this class the member ClearDatePlay hides the free
    // function that takes a clock.
    if (DateControl* clock = Clock()) CaelixControl::ClearDatePlay(*clock);
}

void UIYearList::CellClick(UIYearListCell* cell)
{
    DateControl* clock = Clock();
    if (!clock || !cell) return;
    // The cell's year is passed on unchecked; near the end of the range a cell can show 10000, and
    // SetLocalYear leaves the date alone for such a year.
    SetLocalYear(*clock, cell->year);
}

// ---- UIHourMinValueArrows ----

DateControl* UIHourMinValueArrows::Clock() const { return HubClock(date); }

void UIHourMinValueArrows::Start()
{
    if (wired_) return;
    wired_ = true;
    if (arrowHour) {
        arrowHour->onLeft += {this, &UIHourMinValueArrows::HourLeft};
        arrowHour->onRight += {this, &UIHourMinValueArrows::HourRight};
    }
    if (arrowMinute) {
        arrowMinute->onLeft += {this, &UIHourMinValueArrows::MinuteLeft};
        arrowMinute->onRight += {this, &UIHourMinValueArrows::MinuteRight};
    }
}

void UIHourMinValueArrows::OnDestroy()
{
    if (!wired_) return;
    if (arrowHour) {
        arrowHour->onLeft -= {this, &UIHourMinValueArrows::HourLeft};
        arrowHour->onRight -= {this, &UIHourMinValueArrows::HourRight};
    }
    if (arrowMinute) {
        arrowMinute->onLeft -= {this, &UIHourMinValueArrows::MinuteLeft};
        arrowMinute->onRight -= {this, &UIHourMinValueArrows::MinuteRight};
    }
}

void UIHourMinValueArrows::HourLeft()
{
    if (DateControl* c = Clock()) StepHours(*c, -1.0);
}
void UIHourMinValueArrows::HourRight()
{
    if (DateControl* c = Clock()) StepHours(*c, 1.0);
}
void UIHourMinValueArrows::MinuteLeft()
{
    if (DateControl* c = Clock()) StepMinutes(*c, -1.0);
}
void UIHourMinValueArrows::MinuteRight()
{
    if (DateControl* c = Clock()) StepMinutes(*c, 1.0);
}

void UIHourMinValueArrows::OnEnable()
{
    DateControl* clock = Clock();
    if (clock) {
        clock->OnUpdateDate -= {this, &UIHourMinValueArrows::UpdateDate};
        clock->OnUpdateDate += {this, &UIHourMinValueArrows::UpdateDate};
    }
    subscribed_ = Plat::Ref<DateControl>(clock);
    UpdateDate();
}

void UIHourMinValueArrows::OnDisable()
{
    if (subscribed_) subscribed_->OnUpdateDate -= {this, &UIHourMinValueArrows::UpdateDate};
    subscribed_ = Plat::Ref<DateControl>();
}

void UIHourMinValueArrows::UpdateDate()
{
    const DateControl* clock = Clock();
    if (!clock) return;
    if (arrowHour) arrowHour->SetText(Padded(clock->DateLocal.Hour(), 2));
    if (arrowMinute) arrowMinute->SetText(Padded(clock->DateLocal.Minute(), 2));
}

// ---- UIActualTimeButton ----

DateControl* UIActualTimeButton::Clock() const { return HubClock(date); }

void UIActualTimeButton::Start()
{
    TechUI_ButtonHover::Start();
    onClick -= {this, &UIActualTimeButton::SetActualTime};
    onClick += {this, &UIActualTimeButton::SetActualTime};
}

void UIActualTimeButton::SetActualTime()
{
    DateControl* clock = Clock();
    if (!clock) return;
    // Both Pause and Play switch to Actual; only Actual goes back to Pause. The selected mark
    // isn't touched here but in UpdateUpdatePlayType, which also covers changes made elsewhere.
    clock->SetPlayType(clock->playType == DateControl::PlayType::Actual ? DateControl::PlayType::Pause
                                                                        : DateControl::PlayType::Actual);
}

void UIActualTimeButton::UpdateUpdatePlayType()
{
    const DateControl* clock = Clock();
    if (clock) stats().sel.v(clock->playType == DateControl::PlayType::Actual);
}

void UIActualTimeButton::OnEnable()
{
    // The hover button has its own enable and disable work, so both overrides call the base before
    // handling the clock.
    TechUI_ButtonHover::OnEnable();
    DateControl* clock = Clock();
    if (clock) {
        clock->OnUpdatePlayType -= {this, &UIActualTimeButton::UpdateUpdatePlayType};
        clock->OnUpdatePlayType += {this, &UIActualTimeButton::UpdateUpdatePlayType};
    }
    subscribed_ = Plat::Ref<DateControl>(clock);
    UpdateUpdatePlayType();
}

void UIActualTimeButton::OnDisable()
{
    TechUI_ButtonHover::OnDisable();
    if (subscribed_) subscribed_->OnUpdatePlayType -= {this, &UIActualTimeButton::UpdateUpdatePlayType};
    subscribed_ = Plat::Ref<DateControl>();
}

}  // namespace CaelixControl
