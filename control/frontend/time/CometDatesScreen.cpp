/*
 * Turns the selected comet into a list of dated buttons and a click on one into a jump of the
 * clock. A change of selection reaches OnBodyChange, which keeps the comet and its date list, then
 * rewrites the heading and refills the buttons from a pool. Each button formats its own date and
 * reports clicks through DateButtonAction to DateButtonClick. Subscriptions to selection and
 * language last from OnEnable to OnDisable, while click handlers last from Start to OnDestroy.
 */
#include "control/frontend/time/CometDatesScreen.h"

#include "control/frontend/time/TimePlayScreens.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/time/TimeZone.h"

namespace CaelixControl {

// ---- ControlUI_ScreenCometDatesButton ----

std::string ControlUI_ScreenCometDatesButton::DateText(Plat::DateTime utc, float offsetHours)
{
    Plat::DateTime local = utc;
    // If the shifted moment cannot be represented, the UTC date is shown. Otherwise the offset can
    // move the day, month and year: 31 December 1985 at 23:00 UTC with an offset of 2 reads as 1
    // January 1986.
    if (!utc.TryAddHours(offsetHours, local)) local = utc;
    // Month counts from 1 and the name table from 0, so February reads entry 1.
    return std::to_string(local.Day()) + " " + DateTimeTexts::MonthNames[static_cast<std::size_t>(local.Month() - 1)] +
           " " + std::to_string(local.Year());
}

void ControlUI_ScreenCometDatesButton::Start()
{
    TechUI_ButtonHover::Start();
    // Removing before adding keeps a single subscription even if Start runs more than once. A
    // double one would run the action twice per click.
    onClick -= {this, &ControlUI_ScreenCometDatesButton::OnClick};
    onClick += {this, &ControlUI_ScreenCometDatesButton::OnClick};
}

void ControlUI_ScreenCometDatesButton::OnDestroy()
{
    onClick -= {this, &ControlUI_ScreenCometDatesButton::OnClick};
    TechUI_ButtonHover::OnDestroy();
}

void ControlUI_ScreenCometDatesButton::OnEnable()
{
    TechUI_ButtonHover::OnEnable();
    auto& language = Plat::Localization::Instance().OnLocalizeEvent;
    const Plat::Event<>::Handler topic{this, &ControlUI_ScreenCometDatesButton::UpdateTextTopic};
    const Plat::Event<>::Handler text{this, &ControlUI_ScreenCometDatesButton::UpdateTextDate};
    language -= topic;
    language += topic;
    // The date listens to DateTimeTexts and not to the language event, because its month names
    // come from there.
    DateTimeTexts::RemoveOnUpdateLocalizationTexts(text);
    DateTimeTexts::AddOnUpdateLocalizationTexts(text);
    // Changes made while the button was disabled were not heard, so both texts are written again.
    UpdateTextTopic();
    UpdateTextDate();
}

void ControlUI_ScreenCometDatesButton::OnDisable()
{
    TechUI_ButtonHover::OnDisable();
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_ScreenCometDatesButton::UpdateTextTopic};
    DateTimeTexts::RemoveOnUpdateLocalizationTexts({this, &ControlUI_ScreenCometDatesButton::UpdateTextDate});
}

void ControlUI_ScreenCometDatesButton::SetCometDate(const CometDatesList::Date& d)
{
    // The same type, name and moment leave the texts alone. The clock is not compared, so a button
    // that only gets another clock has its date rewritten by OnEnable.
    if (date && date->type == d.type && date->name == d.name && date->utc.Ticks() == d.utc.Ticks()) return;
    date = d;
    UpdateTextTopic();
    UpdateTextDate();
}

void ControlUI_ScreenCometDatesButton::UpdateTextTopic()
{
    if (T_Topic && date) T_Topic->text(date->GetTypeNameLocalized());
}

void ControlUI_ScreenCometDatesButton::UpdateTextDate()
{
    if (!T_Date || !date) return;
    const DateControl* c = ClockOf(clock);
    float offset = 0.0f;
    // A manual offset applies to all dates alike. In the other case the device zone is asked for
    // its offset at the date itself, so a February date keeps winter time even when read in July.
    if (c && c->gmtType == DateControl::GMTType::Manual) offset = c->gmtManualOffset;
    else offset = static_cast<float>(Plat::TimeZone::Device().GetUtcOffset(date->utc).TotalHours());
    T_Date->text(DateText(date->utc, offset));
}

// ---- ControlUI_ScreenCometDates ----

SelControl* ControlUI_ScreenCometDates::Sel() const
{
    // An explicitly assigned control wins over the hub's. The result is null while there is
    // neither.
    if (sel) return sel.get();
    return Control::A ? Control::A->sel.get() : nullptr;
}

void ControlUI_ScreenCometDates::Start()
{
    // The handler below is added without a removal first, so this flag is what keeps a second
    // Start from doubling it.
    if (wired_) return;
    wired_ = true;
    if (ButtonClose)
        ButtonClose->onClick += Plat::Event<>::Handler(this, 1, [this] {
            // Looked up at the moment of the click, so the callback may be set after Start.
            if (onButtonClose) onButtonClose();
        });
}

void ControlUI_ScreenCometDates::OnDestroy()
{
    if (ButtonClose) ButtonClose->onClick.RemoveOwner(this);
}

void ControlUI_ScreenCometDates::OnEnable()
{
    const Plat::Event<>::Handler body{this, &ControlUI_ScreenCometDates::OnBodyChange};
    const Plat::Event<>::Handler topic{this, &ControlUI_ScreenCometDates::UpdateTopic};
    // Sel() may return another control than at the last enable, so the old one is released before
    // it is replaced.
    if (subscribed_) subscribed_->selBody.change -= body;
    subscribed_ = Plat::Ref<SelControl>(Sel());
    if (SelControl* s = subscribed_.get()) {
        s->selBody.change -= body;
        s->selBody.change += body;
    }
    auto& language = Plat::Localization::Instance().OnLocalizeEvent;
    language -= topic;
    language += topic;
    OnBodyChange();
}

void ControlUI_ScreenCometDates::OnDisable()
{
    // Unsubscribes from the control remembered in OnEnable, since Sel() could meanwhile give a
    // different one.
    if (SelControl* s = subscribed_.get()) s->selBody.change -= {this, &ControlUI_ScreenCometDates::OnBodyChange};
    subscribed_ = Plat::Ref<SelControl>();
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_ScreenCometDates::UpdateTopic};
}

void ControlUI_ScreenCometDates::OnBodyChange()
{
    const SelControl* s = Sel();
    if (!s) return;
    SolarBody* b = s->selBody.v().get();
    // Selecting a planet or nothing at all keeps the last comet, its heading and its buttons on
    // the screen.
    if (!b || b->type != SolarBody::Type::Comet) return;
    comet = b;
    // A comet without this component leaves cometDates null, and UpdateButtons then only clears
    // the list.
    cometDates = b->sceneObject().GetComponent<CometDatesList>();
    UpdateTopic();
    UpdateButtons();
}

void ControlUI_ScreenCometDates::UpdateTopic()
{
    SolarBody* c = comet.get();
    if (!T_BodyTopic || !c) return;
    // The comet's name as its label has it, never its object name.
    const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
    T_BodyTopic->text(root ? root->GetBodyTopic(c) : c->sceneObject().name);
}

void ControlUI_ScreenCometDates::UpdateButtons()
{
    // Clearing comes first so that the old buttons can be reused at once. Going from five dates to
    // three puts five in the pool and takes three out, leaving at least two hidden.
    ButtonsClear();
    if (const CometDatesList* list = cometDates.get())
        for (const CometDatesList::Date& d : list->dates) AddButton(d);
}

void ControlUI_ScreenCometDates::ButtonsClear()
{
    for (const Plat::Ref<ControlUI_ScreenCometDatesButton>& b : buttons) {
        if (!b) continue;
        b->sceneObject().SetActive(false);
        b->sceneObject().name = "ButtonEmpty";
        buttonsPool.push_back(b);
    }
    buttons.clear();
}

void ControlUI_ScreenCometDates::AddButton(const CometDatesList::Date& d)
{
    ControlUI_ScreenCometDatesButton* b = nullptr;
    // A pooled reference may have lost its object. Such entries are dropped until a living button
    // turns up or the pool is empty.
    while (!b && !buttonsPool.empty()) {
        b = buttonsPool.front().get();
        buttonsPool.erase(buttonsPool.begin());
    }
    if (!b) {
        if (!buttonProtoform || !buttonsParent) return;
        b = buttonProtoform(*buttonsParent);
        if (!b) return;
        // Set once at creation and kept through the pool, so reused buttons need no new action.
        b->DateButtonAction = [this](ControlUI_ScreenCometDatesButton& button) { DateButtonClick(button); };
    }
    // The clock must be in place before SetCometDate, which reads the offset from it to write the
    // text.
    b->clock = date;
    buttons.emplace_back(b);
    b->sceneObject().name = "Button_" + d.name;
    b->SetCometDate(d);
    // A reused button still has its old place among its siblings. Moving each one to the end in
    // turn makes the order on screen follow the list.
    b->sceneObject().SetAsLastSibling();
    b->sceneObject().SetActive(true);
}

void ControlUI_ScreenCometDates::DateButtonClick(ControlUI_ScreenCometDatesButton& button)
{
    if (onButtonClose) onButtonClose();
    if (DateControl* d = ClockOf(date)) {
        // The clock is stopped before it is moved, so it rests on the chosen moment and does not
        // run on from it.
        if (d->playType != DateControl::PlayType::Pause) d->SetPlayType(DateControl::PlayType::Pause);
        if (button.date) d->SetDate(button.date->utc);
    }
    // Searches for the comet whose dates are shown, which need not be the present selection.
    if (SelControl* s = Sel()) s->FindObject(comet.get());
}

}  // namespace CaelixControl
