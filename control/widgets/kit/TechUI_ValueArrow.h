#pragma once
// TechUI_ValueArrow: a left and a right arrow with a value text between them.
// A press on an arrow shows it selected and steps once on its release; held,
// it also steps after timeToAutoIncrementStart seconds and then every
// autoIncrementSpeed seconds (at most one step a frame; 0 or less: no
// repeat). With the defaults a hold of 1.0 s steps at 0.5, 0.7 and 0.9 s and
// on release: four steps. A press on the other arrow while one is held
// switches to it without a step for the first. Frame time (scaled) is the
// clock. Main thread only.

#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class TextComponent;
}

namespace CaelixControl {

class TechUI_ValueArrow : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> ButtonLeft;
    Plat::Ref<UI_Stats_Element> ButtonRight;
    Plat::Event<> onLeft;
    Plat::Event<> onRight;
    Plat::Ref<Plat::TextComponent> T_Value;
    float autoIncrementSpeed = 0.2f;
    float timeToAutoIncrementStart = 0.5f;
    UI_Stats_Element* buttonDown = nullptr;
    float lastTime = -1.0f;
    bool autoIncrementStarted = false;

    void SetText(const std::string& text);
    void DownStart(UI_Stats_Element* arrow);
    void DownStop();
    void Up();
    void TriggerDownButton();
    void UpdateButtonDown();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLeftDown();
    void OnRightDown();
    UI_Stats_Element* boundLeft_ = nullptr;
    UI_Stats_Element* boundRight_ = nullptr;
};

}  // namespace CaelixControl
