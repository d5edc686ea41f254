#pragma once
// LoaderBar: a loading bar of three parts in a row (done, the active
// marker, pending) and a percentage text. SetPercent moves it, eased
// (out-sine over `duration`) or at once; with enableAutoIncrement it creeps
// on by itself (autoIncrementPS a second) while no tween runs, never to 0.8
// or beyond. The done and pending parts' flexible widths are the shown share
// and the rest; each fades as it shrinks below a square. The layout is
// refreshed for five frames after each change. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Plat {
class SceneObject;
class TextComponent;
}  // namespace Plat

class LoaderBar : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> part0Done;
    Plat::Ref<Plat::SceneObject> part1Act;
    Plat::Ref<Plat::SceneObject> part2Pending;
    Plat::Ref<Plat::TextComponent> topicPercent;
    float percentFinal = 0.0f;
    float percentTween = 0.0f;
    bool enableAutoIncrement = false;
    float percentAutoIncrement = 0.0f;
    float duration = 1.0f;
    float autoIncrementPS = 0.1f;
    Plat::TweenHandle tweener;
    int updateCount = 0;

    void SetPercent(float percent, bool tween);
    void UpdatePercent(bool resetCount);
    void KillTweener();
    void UpdateTweener(float v);

protected:
    void LateUpdate() override;
    void OnDestroy() override { KillTweener(); }
};
