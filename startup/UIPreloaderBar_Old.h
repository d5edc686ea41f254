#pragma once
// Caelix::PreloaderAddons::UIPreloaderBar_Old: the older start-up bar, two
// rectangles (filled left, empty right) and a percentage text. SetPercent
// eases percentTween toward the target (linear, tweenDuration) or jumps;
// with creeping enabled percentAutoIncrement grows on by itself up to 0.8
// and the larger of the two is shown. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Plat {
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::PreloaderAddons {

class UIPreloaderBar_Old : public Plat::Behaviour {
public:
    static constexpr float AutoIncrementLimit = 0.8f;

    Plat::Ref<Plat::RectTransform> rectLeft;
    Plat::Ref<Plat::RectTransform> rectRight;
    Plat::Ref<Plat::TextComponent> fieldPercent;
    float percentReal = 0.0f;
    float percentTween = 0.0f;
    float percentAutoIncrement = 0.0f;
    float tweenDuration = 1.0f;
    float autoIncrementPS = 0.05f;
    bool enableAutoIncement = false;
    bool pauseAutoIncement = false;
    Plat::TweenHandle tweener;

    void SetPercent(float percent, bool tween);
    // The value drawn.
    float shown() const;
    // Draws the rectangles and the text for the shown value.
    void Draw();

protected:
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace Caelix::PreloaderAddons
