#pragma once
// Caelix::UI::UIClock: an analog clock whose second, minute and hour hands
// follow the clock's local time, with grips on the minute and hour hands
// that can be dragged around the dial to move the time: a full clockwise
// turn of the minute grip is an hour forward, of the hour grip twelve
// hours. The angle of the pointer about the dial's centre is read with
// atan2 and each step's change is wrapped into half a turn either way, so
// crossing the left of the centre is a small move. A drag pauses a running
// clock and switches keep-same-time-of-day off. The AM/PM text shows the
// class-wide words of UIDateTimeTexts. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Plat {
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Date;
}

namespace Caelix::UI {

class UIButton;

class UIClock : public Plat::Behaviour {
public:
    Plat::Ref<Date> date;
    Plat::Ref<Plat::RectTransform> segmentSecond;
    Plat::Ref<Plat::RectTransform> arrowMinute;
    Plat::Ref<Plat::RectTransform> arrowHour;
    Plat::Ref<UIButton> handleMinute;
    Plat::Ref<UIButton> handleHour;
    UIButton* dragHandle = nullptr;
    Plat::Ref<Plat::TextComponent> T_AmPm;
    Plat::Vector2 pointerPosition;
    Plat::Vector2 pointerPositionLast;

    // The turns of a step from `last` to `now` about the centre (local
    // points around it), clockwise positive, within -0.5..0.5.
    static float TurnsBetween(Plat::Vector2 last, Plat::Vector2 now);

    void OnHandleDragMinute();
    void OnHandleDragHour();
    void DragStart(UIButton* handle);
    void DragStop();
    // A drag step to a pointer at `screen` (pixels, bottom-left origin).
    void DragTo(Plat::Vector2 screen);

    void Frame();

protected:
    void Start() override;
    void LateUpdate() override { Frame(); }
    void OnDestroy() override;

private:
    bool LocalPoint(Plat::Vector2 screen, Plat::Vector2& local);
    UIButton* boundMinute_ = nullptr;
    UIButton* boundHour_ = nullptr;
    long long shownSecond_ = -1;
    bool pm_ = false;
    bool amPmShown_ = false;
    bool cameraErrorLogged_ = false;
};

}  // namespace Caelix::UI
