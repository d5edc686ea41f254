#pragma once
// Caelix::PreloaderAddons::UIPreloaderBar: the start-up scene's progress
// bar. SetPercent eases the shown value toward a target (linear, over
// tweenDuration) or jumps to it; while nothing reports progress the shown
// value creeps on by itself (autoIncrementPS a second, never past 0.8), so
// the start never looks frozen, and with creeping on the bar never runs
// backwards. The filled rectangle spans horizontally from 0 to the shown
// value. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Plat {
class RectTransform;
}

namespace Caelix::PreloaderAddons {

class UIPreloaderBar : public Plat::Behaviour {
public:
    // Where creeping stops.
    static constexpr float AutoIncrementLimit = 0.8f;

    Plat::Ref<Plat::RectTransform> progressRect;
    float percent = 0.0f;
    float percentDisplay = 0.0f;
    float tweenDuration = 1.0f;
    float autoIncrementPS = 0.05f;
    bool enableAutoIncement = false;
    bool pauseAutoIncement = false;
    Plat::TweenHandle tweener;

    void SetPercent(float percent, bool tween);
    void UpdateProgress();
    void DestroyTweener();

protected:
    void LateUpdate() override;
};

}  // namespace Caelix::PreloaderAddons
