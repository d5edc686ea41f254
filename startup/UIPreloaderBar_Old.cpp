/*
 * Keeps a tweened value and a creeping value side by side and draws the larger one when creeping
 * is enabled. SetPercent changes only the values; LateUpdate advances the creep and then draws, so
 * a change becomes visible at the next late update or direct Draw call.
 */
#include "startup/UIPreloaderBar_Old.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/text/TextComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Caelix::PreloaderAddons {

void UIPreloaderBar_Old::SetPercent(float percent, bool tween)
{
    if (std::isnan(percent) || percent == percentReal) return;
    percentReal = percent;
    tweener.Kill(false);
    tweener = {};
    if (!tween) {
        percentTween = percent;
        // The creeping value jumps too, otherwise it would win in shown(): crept to 0.5, a jump to
        // 0.2 would still show 0.5.
        percentAutoIncrement = percent;
        return;
    }
    if (enableAutoIncement && percentReal < percentAutoIncrement) return;
    tweener = Plat::Tween::Value(*this, percentTween, percentReal, tweenDuration, [this](float v) { percentTween = v; });
    tweener.SetEase(Plat::Ease::Linear).OnComplete([this] { tweener = {}; });
}

float UIPreloaderBar_Old::shown() const
{
    return enableAutoIncement ? std::max(percentTween, percentAutoIncrement) : percentTween;
}

void UIPreloaderBar_Old::Draw()
{
    const float v = std::clamp(shown(), 0.0f, 1.0f);
    if (Plat::RectTransform* left = rectLeft.get()) {
        const float yMin = left->anchorMin().y;
        const float yMax = left->anchorMax().y;
        left->anchorMin({0.0f, yMin});
        left->anchorMax({v, yMax});
        // The right rectangle starts where the left one ends and copies its vertical anchors: at
        // 0.4 they span 0 to 0.4 and 0.4 to 1. Without a left rectangle the right one is not
        // touched.
        if (Plat::RectTransform* right = rectRight.get()) {
            right->anchorMin({v, yMin});
            right->anchorMax({1.0f, yMax});
        }
    }
    if (Plat::TextComponent* t = fieldPercent.get())
        t->text(std::to_string(static_cast<int>(std::floor(v * 100.0f))) + "%");
}

void UIPreloaderBar_Old::LateUpdate()
{
    if (percentReal == percentTween && tweener.isActive()) {
        tweener.Kill(false);
        tweener = {};
    }
    if (enableAutoIncement && !tweener.isActive() && autoIncrementPS > 0.0f && !pauseAutoIncement &&
        percentAutoIncrement < AutoIncrementLimit)
        percentAutoIncrement += Plat::Time::deltaTime() * autoIncrementPS;
    Draw();
}

void UIPreloaderBar_Old::OnDestroy()
{
    // The tween's callback writes through this, so it must stop before the component is gone.
    tweener.Kill(false);
    tweener = {};
}

}  // namespace Caelix::PreloaderAddons
