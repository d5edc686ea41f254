#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_TimePlay: the time-play screen. A
// panel at the bottom with the play, pause, real-time and
// same-time-of-day buttons beside the play-speed slider (TimePlaySlider),
// the play-speed caption above them (TimePlayTexts in a UITextHideTime:
// shown while the clock plays, hiding itself a while after it stops), and a
// close button. The buttons show the clock's mode as their selection. The
// slider's range follows the view preset: the night-sky curve under the
// night sky, the default one elsewhere. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "engine/base/Date.h"
#include "platform/core/Ref.h"

namespace Caelix::UI {
class TimePlaySlider;
class TimePlayTexts;
class UITextHideTime;
}  // namespace Caelix::UI

namespace Plat {
class Slider;
}

namespace Caelix::SKV3::UI::Screens {

class SKV3UIScreen_TimePlay : public SKV3UIScreen {
public:
    Plat::Ref<Date> date;
    Plat::Ref<Caelix::UI::UIButton> buttonPlay;
    Plat::Ref<Caelix::UI::UIButton> buttonPause;
    Plat::Ref<Caelix::UI::UIButton> buttonActual;
    Plat::Ref<Caelix::UI::UIButton> buttonSameDateTime;
    Plat::Ref<Caelix::UI::UIButton> buttonClose;
    Plat::Ref<Caelix::UI::TimePlaySlider> timePlaySlider;
    Plat::Ref<Caelix::UI::UITextHideTime> playSpeedTopics;
    Plat::Ref<Caelix::UI::TimePlayTexts> playSpeedTexts;
    Date::PlayType playType = Date::PlayType::Pause;
    bool enablePending = false;

    std::string GetScreenID() const override { return "TimePlay"; }

    void ClickPlay();
    void ClickPause();
    void ClickActual();
    void ClickSameDayTime();
    void ClickClose() { ActionClose(); }
    // The base set-up; then the view presets get this screen's slider when
    // the scene gave them none, its curve that of the current preset.
    void Init(SKV3UIControl* manager) override;

protected:
    void Build() override;
    void OnEnable() override { enablePending = true; }
    void LateUpdate() override;

private:
    // The panel, mirrored while the language reads right to left.
    Plat::Ref<Plat::RectTransform> panel_;
    Components::Options::Rows::ReadingDirection direction_;
    void Bind();
    bool bound_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens
