/*
 * Turns one tween value into a panel's position, rotation, opacity and pointer handling. Enabling
 * only leaves a request; Frame picks it up, steps the tween and, if the value has changed, updates
 * the transforms and chooses the sound. ManualOpen and ManualClose either start the tween and
 * leave the rest to later frames, or jump to the end and run Frame at once. lastOpenedPercent
 * holds the value last applied, and both the change test and the sounds depend on it.
 */
#include "ui/base/UITweenOpener.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "ui/base/InterfaceSounds.h"

namespace Caelix::UI {

// Applies the tween's starting value straight away, so a closed panel does not first appear at its
// open place.
void UITweenOpener::Awake() { UpdateTweenTransforms(); }

// Only a flag is set, because the decision is left to Frame; this lets ManualOpen cancel the
// request when it has activated the object itself and wants no tween.
void UITweenOpener::OnEnable() { enablePending = true; }

void UITweenOpener::OnDisable()
{
    disableFrame = static_cast<float>(Plat::Time::frameCount());
    if (lastOpenedPercent == 1.0f) PlayAudio(false);
}

void UITweenOpener::LateUpdate()
{
    if (autoUpdate) Frame();
}

void UITweenOpener::Frame()
{
    const float frame = static_cast<float>(Plat::Time::frameCount());
    if (lastFrame == frame) return;
    lastFrame = frame;
    if (enablePending) {
        enablePending = false;
        if (triggerType == TriggerType::WhenEnabled || triggerType == TriggerType::WhenEnabledOnce) {
            // An object disabled and enabled again within one frame, and stepped in that frame,
            // keeps its current value and just continues towards open. Otherwise the opening
            // starts over from 0.
            if (disableFrame != frame) {
                lastOpenedPercent = 0.0f;
                tween.GotoAndStop(false);
            }
            tween.Play(true);
            // The trigger type itself is overwritten, so later enables do nothing until it is set
            // again.
            if (triggerType == TriggerType::WhenEnabledOnce) triggerType = TriggerType::Manual;
        }
    }
    tween.Frame();
    const float v = tween.v();
    if (v == lastOpenedPercent) return;
    UpdateTweenTransforms();
    // Judged by the previous value, so lastOpenedPercent may only be updated afterwards. A jump
    // from 0 to 1 plays just the open sound, and turning round halfway plays none.
    if (lastOpenedPercent == 0.0f)
        PlayAudio(true);
    else if (lastOpenedPercent == 1.0f)
        PlayAudio(false);
    lastOpenedPercent = v;
}

void UITweenOpener::UpdateTweenTransforms()
{
    const float v = tween.v();
    if (auto* group = GetComponent<Plat::CanvasGroup>()) {
        if (tweenOpacity) group->alpha(tween.vLinear());
        // These two are set even when tweenOpacity is off; that switch only spares the group's
        // alpha.
        group->interactable(v >= 0.99f);
        group->blocksRaycasts(tween.vBool());
    }
    auto* rt = GetComponent<Plat::RectTransform>();
    if (!rt) return;
    // The weight 1 - v gives originalRotation when open and deltaRotation when closed.
    if (enableDeltaRotation)
        rt->localRotation3D(Plat::Quaternion::SlerpUnclamped(originalRotation, deltaRotation, 1.0f - v));
    // The offset turns with the rectangle's local turn (as set just now).
    const Plat::Quaternion rotation = rt->localRotation3D();
    if (!enableDeltaPosition) return;
    Plat::Vector3 offset;
    if (deltaPositionType == DeltaPositionType::Units) {
        offset = deltaPosition;
    } else if (deltaPositionType == DeltaPositionType::Percent) {
        // Made before the canvas laid it out: lay out now, so that a closed
        // rectangle starts off its place from the first frame.
        if (rt->rect().empty()) Plat::Canvas::ForceUpdateCanvases();
        const Plat::CanvasRect& r = rt->rect();
        // With a width of 400 and deltaPosition.x of -1 the full offset is -400; at v = 0.25 three
        // quarters of it remain, so the rectangle stands 300 left of originalPosition if it is not
        // turned. The z part is not used in this mode.
        offset = {deltaPosition.x * r.width, deltaPosition.y * r.height, 0.0f};
    } else {
        return;
    }
    offset = rotation * offset;
    // The position is overwritten on every update, so originalPosition must hold the open place; a
    // position set directly on the rectangle is lost.
    const Plat::Vector3 p = originalPosition + offset * (1.0f - v);
    rt->anchoredPosition3D(p);
}

void UITweenOpener::ManualOpen(bool withTween)
{
    bool activated = false;
    if (!sceneObject().activeSelf()) {
        sceneObject().SetActive(true);
        activated = true;
    }
    if (withTween) {
        // A panel already on its way open is left alone rather than restarted.
        if (!tween.vBool()) tween.Play(true);
        return;
    }
    // Activating the object may have left an enable request, which would make the Frame call below
    // restart the opening from 0 instead of showing it open.
    if (activated) enablePending = false;
    if (tween.Finished() && tween.vBool()) return;
    tween.GotoAndStop(true);
    // Clears the once-a-frame guard, so that Frame applies the jump now even if it has already run
    // in this frame.
    lastFrame = -1.0f;
    Frame();
}

// Closing does not deactivate the object. As with opening, a call that matches the present target
// changes nothing when tweening.
void UITweenOpener::ManualClose(bool withTween)
{
    if (withTween) {
        if (tween.vBool()) tween.Play(false);
        return;
    }
    if (tween.Finished() && !tween.vBool()) return;
    tween.GotoAndStop(false);
    lastFrame = -1.0f;
    Frame();
}

void UITweenOpener::SwitchOpen(bool withTween)
{
    // Goes by the target, not the value: a panel still half open but closing is opened again.
    if (tween.vBool())
        ManualClose(withTween);
    else
        ManualOpen(withTween);
}

void UITweenOpener::PlayAudio(bool open)
{
    if (!enableAudio) return;
    if (open && enableAudioOpen)
        InterfaceSounds::Play(InterfaceSounds::Sound::WindowOpen,
                              InterfaceSounds::kPriorityWindowOpen + soundPriorityAdd, this);
    else if (!open && enableAudioClose)
        InterfaceSounds::Play(InterfaceSounds::Sound::WindowClose,
                              InterfaceSounds::kPriorityWindowClose + soundPriorityAdd, this);
}

void UITweenOpener::Describe(Plat::FieldList& f)
{
    // The tween and the running state, such as lastFrame and enablePending, are not listed here.
    f.Enum("triggerType", &UITweenOpener::triggerType,
           {{"Manual", UITweenOpener::TriggerType::Manual},
            {"WhenEnabled", UITweenOpener::TriggerType::WhenEnabled},
            {"WhenEnabledOnce", UITweenOpener::TriggerType::WhenEnabledOnce}});
    f.Add("enableDeltaPosition", &UITweenOpener::enableDeltaPosition);
    f.Add("enableDeltaRotation", &UITweenOpener::enableDeltaRotation);
    f.Add("autoUpdate", &UITweenOpener::autoUpdate);
    f.Enum(
        "deltaPositionType", &UITweenOpener::deltaPositionType,
        {{"Units", UITweenOpener::DeltaPositionType::Units}, {"Percent", UITweenOpener::DeltaPositionType::Percent}});
    f.Add("originalPosition", &UITweenOpener::originalPosition);
    f.Add("deltaPosition", &UITweenOpener::deltaPosition);
    f.Add("originalRotation", &UITweenOpener::originalRotation);
    f.Add("deltaRotation", &UITweenOpener::deltaRotation);
    f.Add("tweenOpacity", &UITweenOpener::tweenOpacity);
    f.Add("enableAudio", &UITweenOpener::enableAudio);
    f.Add("enableAudioOpen", &UITweenOpener::enableAudioOpen);
    f.Add("enableAudioClose", &UITweenOpener::enableAudioClose);
    f.Add("soundPriorityAdd", &UITweenOpener::soundPriorityAdd);
}

}  // namespace Caelix::UI
