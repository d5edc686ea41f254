/*
 * Turns presses on two arrow widgets into left and right step events. A press enters DownStart,
 * which records the held arrow and listens for its release; Update repeats the step during the
 * hold, and Up makes the last step and ends it. `buttonDown` is the state they share, null when
 * nothing is held, and DownStop is what undoes a hold's subscription and selection.
 */
#include "control/widgets/kit/TechUI_ValueArrow.h"

#include "platform/core/Time.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

void TechUI_ValueArrow::Start()
{
    // Remembers which widgets were subscribed. OnDestroy compares these pointers with the live
    // Refs and never dereferences them, so a destroyed or replaced arrow is left alone.
    boundLeft_ = ButtonLeft.get();
    boundRight_ = ButtonRight.get();
    if (boundLeft_) boundLeft_->stats().down.change += {this, &TechUI_ValueArrow::OnLeftDown};
    if (boundRight_) boundRight_->stats().down.change += {this, &TechUI_ValueArrow::OnRightDown};
}

void TechUI_ValueArrow::OnDestroy()
{
    DownStop();
    if (UI_Stats_Element* l = ButtonLeft.get(); l && l == boundLeft_)
        l->stats().down.change -= {this, &TechUI_ValueArrow::OnLeftDown};
    if (UI_Stats_Element* r = ButtonRight.get(); r && r == boundRight_)
        r->stats().down.change -= {this, &TechUI_ValueArrow::OnRightDown};
}

void TechUI_ValueArrow::OnLeftDown()
{
    // `down` changes on release too; only the press may start a hold.
    if (UI_Stats_Element* l = ButtonLeft.get(); l && l->stats().down.v()) DownStart(l);
}

void TechUI_ValueArrow::OnRightDown()
{
    if (UI_Stats_Element* r = ButtonRight.get(); r && r->stats().down.v()) DownStart(r);
}

void TechUI_ValueArrow::SetText(const std::string& text)
{
    if (Plat::TextComponent* t = T_Value.get()) t->text(text);
}

void TechUI_ValueArrow::DownStart(UI_Stats_Element* arrow)
{
    DownStop();
    lastTime = Plat::Time::time();
    autoIncrementStarted = false;
    buttonDown = arrow;
    if (!arrow) return;
    arrow->stats().sel.v(true);
    // Added while `down` fires for the press: it runs from the next change,
    // the release.
    arrow->stats().down.change += {this, &TechUI_ValueArrow::Up};
}

void TechUI_ValueArrow::Up()
{
    // The step comes first because DownStop clears `buttonDown`, which tells TriggerDownButton the
    // side.
    TriggerDownButton();
    DownStop();
}

void TechUI_ValueArrow::DownStop()
{
    // The held arrow may be gone: its Ref tells.
    UI_Stats_Element* held = buttonDown;
    // Cleared before `sel` is written below, so a handler that calls back into DownStop finds no
    // hold and returns.
    buttonDown = nullptr;
    if (!held) return;
    if (held == ButtonLeft.get() || held == ButtonRight.get()) {
        held->stats().down.change -= {this, &TechUI_ValueArrow::Up};
        held->stats().sel.v(false);
    }
}

void TechUI_ValueArrow::TriggerDownButton()
{
    if (!buttonDown) return;
    if (buttonDown == ButtonLeft.get()) {
        onLeft();
    } else if (buttonDown == ButtonRight.get()) {
        onRight();
    }
}

void TechUI_ValueArrow::Update()
{
    if (buttonDown && autoIncrementSpeed > 0.0f) UpdateButtonDown();
}

void TechUI_ValueArrow::UpdateButtonDown()
{
    const float now = Plat::Time::time();
    if (!autoIncrementStarted) {
        if (now >= lastTime + timeToAutoIncrementStart) {
            lastTime = now;
            autoIncrementStarted = true;
            TriggerDownButton();
        }
    } else if (now >= lastTime + autoIncrementSpeed) {
        // Counting restarts from this frame, not from the due time: at an interval of 0.2, a step
        // made at 0.73 puts the next at 0.93, and a long frame yields one step without catching
        // up.
        lastTime = now;
        TriggerDownButton();
    }
}

}  // namespace CaelixControl
