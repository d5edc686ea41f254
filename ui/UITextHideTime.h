#pragma once
// Caelix::UI::UITextHideTime: texts that fade and slide away a set time
// after being shown. Show makes the block's object active and the tween
// head for shown; with autoHide it hides itself hideOnTime seconds (engine
// time) after the last Show. Each step applies the value to the texts'
// alpha (their full alphas times the value) and to the block's position
// (originalPosition + deltaPosition, turned by this rectangle's rotation,
// times 1 - value); at 0 with the target hidden the block's object is
// deactivated. Disabled, it jumps to hidden. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "ui/base/BoolValueTween.h"

#include <limits>
#include <vector>

namespace Plat {
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {

class UITextHideTime : public Plat::Behaviour {
public:
    BoolValueTween tween{false};
    std::vector<Plat::Ref<Plat::TextComponent>> hideTexts;
    std::vector<float> originalTextAlphas;
    Plat::Ref<Plat::RectTransform> hideTransform;
    Plat::Vector3 originalPosition;
    Plat::Vector3 deltaPosition;
    float lastPercent = std::numeric_limits<float>::quiet_NaN();
    float showTime = std::numeric_limits<float>::quiet_NaN();
    bool autoHide = true;
    float hideOnTime = 1.5f;

    void Show(bool withTween);
    void Hide(bool withTween);
    void Frame();

protected:
    void OnDisable() override { tween.GotoAndStop(false); }
    void LateUpdate() override { Frame(); }
};

}  // namespace Caelix::UI
