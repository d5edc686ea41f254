#pragma once
// Caelix::UI::UITweenOpener: opens and closes its own rectangle by one eased
// 0..1 value (0 closed, 1 open): slides it by deltaPosition (units, or
// shares of its size with Percent) and turns it toward deltaRotation as it
// closes, and fades its opacity group with the linear value. The group is
// interactable from 0.99 open and blocks the pointer exactly while the
// target is open, so a closing panel lets touches through at once.
//
// It needs a RectTransform and a CanvasGroup on its object. It steps itself
// after each frame's updates (autoUpdate); Frame() steps at most once a
// frame, so a screen may call it first. Enabling with triggerType
// WhenEnabled restarts the opening from 0 (WhenEnabledOnce: the first time
// only), unless the object was disabled in the same frame. The open sound
// plays as the value leaves 0, the close sound as it leaves 1 (and on a
// disable while fully open). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "ui/base/BoolValueTween.h"

namespace Plat {
class CanvasGroup;
class FieldList;
class RectTransform;
}  // namespace Plat

namespace Caelix::UI {

class UITweenOpener : public Plat::Behaviour {
public:
    enum class TriggerType { Manual = 0, WhenEnabled = 1, WhenEnabledOnce = 2 };
    enum class DeltaPositionType { Units = 0, Percent = 1 };

    BoolValueTween tween{false};
    TriggerType triggerType = TriggerType::Manual;
    bool enableDeltaPosition = true;
    bool enableDeltaRotation = false;
    bool autoUpdate = true;
    DeltaPositionType deltaPositionType = DeltaPositionType::Units;
    Plat::Vector3 originalPosition;
    Plat::Vector3 deltaPosition;
    Plat::Quaternion originalRotation = Plat::Quaternion::identity;
    Plat::Quaternion deltaRotation = Plat::Quaternion::identity;
    bool tweenOpacity = true;
    bool enableAudio = true;
    bool enableAudioOpen = true;
    bool enableAudioClose = true;
    int soundPriorityAdd = 0;
    bool enablePending = false;
    float disableFrame = -1.0f;
    float lastFrame = -1.0f;
    float lastOpenedPercent = 0.0f;

    void ManualOpen(bool withTween);
    void ManualClose(bool withTween);
    void SwitchOpen(bool withTween);
    void Frame();
    bool Finished() const { return tween.Finished(); }
    void Finish() { tween.Stop(true); }
    void UpdateTweenTransforms();
    void PlayAudio(bool open);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace Caelix::UI
