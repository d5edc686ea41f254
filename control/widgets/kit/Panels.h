#pragma once
// The motions of the Control front end's panels:
//   UI_TweenOpener     slides and fades its panel in from an offset after it
//                      is enabled (by trigger type) and snaps it closed when
//                      disabled; plays the window sounds.
//   TechUI_HideOnTime  a panel shown on request (its parts slide and fade
//                      in) that hides itself HideOnTime seconds after it was
//                      first seen fully shown.
//   UI_AutoHide        a pop-up that switches itself off when a press lands
//                      outside it and outside its ignored objects.
// Positions are the canvas rectangles' anchored positions (reference units);
// colours are those of KitColor.h. Tweens are out-sine and owned by the
// component. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace Plat {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace Plat

namespace CaelixControl {

class UI_TweenOpener : public Plat::Behaviour {
public:
    enum class TriggerType { None = 0, WhenEnabled = 1, WhenEnabledOnce = 2 };

    // Offset of the closed position from the open one, in the panel's own
    // rotated frame; basePosition is the open anchored position.
    Plat::Vector2 deltaPosition{0.0f, 0.0f};
    Plat::Vector2 basePosition{0.0f, 0.0f};
    TriggerType triggerType = TriggerType::None;
    bool enableSound = true;
    int soundPriorityAdd = 0;
    bool enablePending = false;
    // Frame number of the last disabling; -1 before any.
    std::int64_t disableFrame = -1;
    float duration = 1.0f;
    float delay = 0.0f;
    float openPercent = 1.0f;
    bool open = true;

    // Tweened: a full `duration` after `delay`, whatever the start.
    void Open(bool o, bool tween);
    void Stop();
    void UpdateOpenPercent();
    bool tweening() const { return openTween.isActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Plat::RectTransform* rect();
    Plat::TweenHandle openTween;
    Plat::Ref<Plat::RectTransform> rectTransform;
};

class TechUI_HideOnTime : public Plat::Behaviour {
public:
    enum class Status { Hide = 0, Show = 1, Tween2Hide = 2, Tween2Show = 3 };

    std::vector<Plat::Ref<Plat::RectTransform>> HidePositionObjects;
    std::vector<Plat::Ref<Plat::SceneObject>> HideColorObjects;
    Plat::Vector2 HideVector{0.0f, 0.0f};
    float HideOnTime = 0.0f;
    float DurationShow = 0.2f;
    float DurationHide = 0.2f;
    std::vector<Plat::Vector2> HidePositionStart;
    std::vector<Plat::Color> HideColorStart;
    std::vector<Plat::Color> HideColorFinish;
    Status status = Status::Hide;
    float showPercent = 0.0f;
    float showTime = -1.0f;
    bool autoHide = true;
    bool initDone = false;
    bool isActive = true;

    void Show(bool immediate);
    void Hide(bool immediate);
    void Recreate();
    void SetActive(bool a);
    void Init();
    void UpdateStatus();
    void UpdateShowPercent();
    void UpdateActive();
    void TweenComplete();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Plat::TweenHandle t;
};

class UI_AutoHide : public Plat::Behaviour {
public:
    bool isDown = false;
    std::vector<Plat::Ref<Plat::Transform>> IgnoreObjects;
    Plat::Event<> WhenEnabledChange;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace CaelixControl
