#pragma once
// Caelix::UI::UIValueArrows: two arrow buttons that step a value: holding
// one steps at once, again after 0.5 s, then every autoTriggerSpeed seconds
// (0: once a press). The held arrow shows itself selected; pressing the
// other while one is held keeps the first. The buttons need enableDown;
// they are followed from the first frame (Start). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "ui/base/UIButton.h"

#include <string>

namespace Plat {
class TextComponent;
}

namespace Caelix::UI {

class UIValueArrows : public Plat::Behaviour {
public:
    static constexpr float timeToAutoTriggerStart = 0.5f;

    Plat::Ref<UIButton> buttonLeft;
    Plat::Ref<UIButton> buttonRight;
    // The button held now (reads null once that button is destroyed).
    Plat::Ref<UIButton> buttonDown;
    Plat::Ref<Plat::TextComponent> T_Value;
    Plat::Event<> onLeft;
    Plat::Event<> onRight;
    float autoTriggerSpeed = 0.075f;
    float triggerTimeLast = 0.0f;
    bool autoTriggerStarted = false;

    void OnButtonDownChange();
    void SetButtonDown(UIButton* b);
    void ActionTrigger();
    void SetText(const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // The buttons whose pressed state it listens to.
    Plat::Ref<UIButton> boundLeft_;
    Plat::Ref<UIButton> boundRight_;
};

}  // namespace Caelix::UI
