/*
 * Moves a displayed value toward a target and writes it into the horizontal anchors of one
 * rectangle. SetPercent jumps or starts a tween, and LateUpdate creeps the display on while no
 * tween is active.
 */
#include "startup/UIPreloaderBar.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Caelix::PreloaderAddons {

void UIPreloaderBar::SetPercent(float value, bool tween)
{
    // NaN differs even from itself, so it would pass the equality test and stay as the target. A
    // repeated target leaves a running tween alone.
    if (std::isnan(value) || value == percent) return;
    percent = value;
    DestroyTweener();
    if (!tween) {
        percentDisplay = percent;
        UpdateProgress();
        return;
    }
    // With creeping on the display never runs backwards.
    if (enableAutoIncement && percent <= percentDisplay) return;
    tweener = Plat::Tween::Value(*this, percentDisplay, percent, tweenDuration, [this](float v) {
        percentDisplay = v;
        UpdateProgress();
    });
    tweener.SetEase(Plat::Ease::Linear).OnComplete([this] { tweener = {}; });
}

void UIPreloaderBar::UpdateProgress()
{
    Plat::RectTransform* rect = progressRect.get();
    if (!rect) return;
    const float shown = std::clamp(percentDisplay, 0.0f, 1.0f);
    rect->anchorMin({0.0f, rect->anchorMin().y});
    rect->anchorMax({shown, rect->anchorMax().y});
}

void UIPreloaderBar::DestroyTweener()
{
    tweener.Kill(false);
    tweener = {};
}

void UIPreloaderBar::LateUpdate()
{
    if (percent == percentDisplay && tweener.isActive()) DestroyTweener();
    if (!enableAutoIncement || tweener.isActive() || autoIncrementPS <= 0.0f || pauseAutoIncement ||
        percentDisplay >= AutoIncrementLimit)
        return;
    // At the default 0.05 a second, creeping from 0 to the 0.8 limit takes 16 seconds.
    percentDisplay += Plat::Time::deltaTime() * autoIncrementPS;
    UpdateProgress();
}

}  // namespace Caelix::PreloaderAddons
