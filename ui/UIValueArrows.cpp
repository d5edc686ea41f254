/*
 * Raises onLeft or onRight while an arrow button is held. A change of either button's pressed
 * state picks the held button, SetButtonDown makes the first step, and LateUpdate repeats it,
 * counting from the time of the last step.
 */
#include "ui/UIValueArrows.h"

#include "platform/core/Time.h"
#include "platform/text/TextComponent.h"

namespace Caelix::UI {

void UIValueArrows::Start()
{
    // These copies let OnDestroy unsubscribe from the same buttons even if buttonLeft or
    // buttonRight is assigned anew later.
    boundLeft_ = buttonLeft;
    boundRight_ = buttonRight;
    if (boundLeft_) boundLeft_->down().onChange += {this, &UIValueArrows::OnButtonDownChange};
    if (boundRight_) boundRight_->down().onChange += {this, &UIValueArrows::OnButtonDownChange};
}

void UIValueArrows::OnDestroy()
{
    // The buttons may be gone before the arrows: only live ones are left.
    if (UIButton* l = boundLeft_.get()) l->down().onChange -= {this, &UIValueArrows::OnButtonDownChange};
    if (UIButton* r = boundRight_.get()) r->down().onChange -= {this, &UIValueArrows::OnButtonDownChange};
}

void UIValueArrows::OnButtonDownChange()
{
    UIButton* l = buttonLeft.get();
    UIButton* r = buttonRight.get();
    UIButton* held = nullptr;
    if (l && l->down().v())
        held = l;
    else if (r && r->down().v())
        held = r;
    SetButtonDown(held);
}

void UIValueArrows::SetButtonDown(UIButton* b)
{
    // Without this return, a change on the other button could make the held one step again and
    // restart its wait.
    if (b == buttonDown.get()) return;
    if (UIButton* held = buttonDown.get()) held->sel().v(false);
    autoTriggerStarted = false;
    buttonDown = b;
    if (b) {
        b->sel().v(true);
        ActionTrigger();
    }
}

void UIValueArrows::ActionTrigger()
{
    triggerTimeLast = Plat::Time::time();
    UIButton* held = buttonDown.get();
    if (!held) return;
    if (held == buttonLeft.get())
        onLeft();
    else if (held == buttonRight.get())
        onRight();
}

void UIValueArrows::SetText(const std::string& text)
{
    if (Plat::TextComponent* t = T_Value.get()) t->text(text);
}

void UIValueArrows::LateUpdate()
{
    if (!buttonDown || !(autoTriggerSpeed > 0.0f)) return;
    const float now = Plat::Time::time();
    // With the defaults and a press at time 10, the second step comes in the first frame at or
    // after 10.5, and later ones at least 0.075 apart. There is at most one step a frame, so long
    // frames slow the repeat and missed steps are not made up.
    if (!autoTriggerStarted) {
        if (now >= triggerTimeLast + timeToAutoTriggerStart) {
            autoTriggerStarted = true;
            ActionTrigger();
        }
    } else if (now >= triggerTimeLast + autoTriggerSpeed) {
        ActionTrigger();
    }
}

}  // namespace Caelix::UI
