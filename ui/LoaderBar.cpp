/*
 * Keeps a target (percentFinal), an eased value running toward it (percentTween) and a separate
 * creep (percentAutoIncrement); the bar shows the sum of the last two, clamped to 0..1. SetPercent
 * starts a tween whose steps come back through UpdateTweener, or jumps at once. Both ways end in
 * UpdatePercent, which LateUpdate repeats until updateCount runs out.
 */
#include "ui/LoaderBar.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/text/TextComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The part's opacity from its shape: fades as it gets narrower than high.
void FadeBySquare(Plat::SceneObject* part)
{
    if (!part) return;
    auto* group = part->GetComponent<Plat::CanvasGroup>();
    auto* rt = part->GetComponent<Plat::RectTransform>();
    if (!group || !rt) return;
    const Plat::CanvasRect& r = rt->rect();
    // A part 10 wide and 40 high gets alpha 0.25; a zero height gives 0 and avoids the division.
    group->alpha(r.height > 0.0f ? std::clamp(r.width / r.height, 0.0f, 1.0f) : 0.0f);
}

void FlexibleWidth(Plat::SceneObject* part, float w)
{
    if (!part) return;
    if (auto* e = part->GetComponent<Plat::LayoutElement>()) e->flexibleWidth(w);
}

}  // namespace

void LoaderBar::KillTweener()
{
    tweener.Kill(false);
    tweener = {};
}

void LoaderBar::UpdateTweener(float v)
{
    percentTween = v;
    UpdatePercent(true);
}

void LoaderBar::SetPercent(float percent, bool tween)
{
    // NaN equals nothing, so it would pass both comparisons below.
    if (std::isnan(percent)) return;
    // Repeating the current target leaves a running tween alone instead of restarting its easing.
    if (tween && percent == percentFinal) return;
    percentFinal = percent;
    KillTweener();
    if (tween) {
        tweener =
            Plat::Tween::Value(*this, percentTween, percentFinal, duration, [this](float v) { UpdateTweener(v); });
        tweener.SetEase(Plat::Ease::OutSine).OnComplete([this] { tweener = {}; });
        return;
    }
    if (percentFinal != percentTween) {
        percentTween = percentFinal;
        UpdatePercent(true);
    }
}

void LoaderBar::UpdatePercent(bool resetCount)
{
    // The count drops at the end of this same call, so four more refreshes follow from LateUpdate.
    if (resetCount) updateCount = 5;
    if (percentTween == percentFinal && tweener.isActive()) KillTweener();
    const float p = std::clamp(percentTween + percentAutoIncrement, 0.0f, 1.0f);
    FlexibleWidth(part0Done.get(), p);
    FlexibleWidth(part2Pending.get(), 1.0f - p);
    if (Plat::TextComponent* t = topicPercent.get())
        t->text(percentTween == 1.0f ? std::string("100%") : std::to_string(static_cast<int>(p * 100.0f)) + "%");
    FadeBySquare(part0Done.get());
    FadeBySquare(part2Pending.get());
    --updateCount;
}

void LoaderBar::LateUpdate()
{
    if (enableAutoIncrement && autoIncrementPS > 0.0f && !tweener.isActive()) {
        const float candidate = percentAutoIncrement + Plat::Time::deltaTime() * autoIncrementPS;
        // With percentTween at 0.5 the creep stays below 0.3; a step that would reach the limit is
        // dropped whole.
        if (percentTween + candidate < 0.8f) {
            percentAutoIncrement = candidate;
            UpdatePercent(true);
        }
    }
    // One refresh a frame for five frames after a change, so the layout catches up.
    if (updateCount > 0) UpdatePercent(false);
}
