#pragma once
// The Control front end's comet-dates screen: one button per notable date
// of the selected comet (discovery, perihelia, closest approach to Earth,
// encounter with Mars, meteor shower). A click closes the screen, stops
// time, moves the clock to that moment and finds the comet in the view.
// The dates read in the front end's local offset (the manual offset, or the
// device zone's at that date), like every other local date on screen.
// Buttons are pooled and never destroyed. Main thread only.

#include "control/scene/CometDatesList.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Plat {
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class DateControl;
class SelControl;
class SolarBody;
class UI_Stats_Element;

class ControlUI_ScreenCometDatesButton : public TechUI_ButtonHover {
public:
    Plat::Ref<Plat::TextComponent> T_Topic, T_Date;
    std::optional<CometDatesList::Date> date;
    std::function<void(ControlUI_ScreenCometDatesButton&)> DateButtonAction;
    // The clock whose offset the date reads in; null: the hub's.
    Plat::Ref<DateControl> clock;

    void SetCometDate(const CometDatesList::Date& d);
    void UpdateTextTopic();
    void UpdateTextDate();
    void OnClick()
    {
        if (DateButtonAction) DateButtonAction(*this);
    }
    // "9 february 1986": the day, the month's name and the year of a UTC
    // moment seen at `offsetHours` east of UTC.
    static std::string DateText(Plat::DateTime utc, float offsetHours);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class ControlUI_ScreenCometDates : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> ButtonClose;
    std::function<void()> onButtonClose;
    Plat::Ref<Plat::TextComponent> T_BodyTopic;
    // Makes a new date button under the parent; null: none.
    std::function<ControlUI_ScreenCometDatesButton*(Plat::SceneObject& parent)> buttonProtoform;
    Plat::Ref<Plat::SceneObject> buttonsParent;
    std::vector<Plat::Ref<ControlUI_ScreenCometDatesButton>> buttons;
    std::vector<Plat::Ref<ControlUI_ScreenCometDatesButton>> buttonsPool;
    Plat::Ref<SolarBody> comet;
    Plat::Ref<CometDatesList> cometDates;
    Plat::Ref<DateControl> date;
    Plat::Ref<SelControl> sel;

    void OnBodyChange();
    void UpdateTopic();
    void UpdateButtons();
    void ButtonsClear();
    void AddButton(const CometDatesList::Date& d);
    void DateButtonClick(ControlUI_ScreenCometDatesButton& button);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SelControl* Sel() const;
    Plat::Ref<SelControl> subscribed_;
    bool wired_ = false;
};

}  // namespace CaelixControl
