/*
 * Turns two shared values of VRUIButton, the button under the gaze and its dwell progress, into
 * the pointer's look each frame. LateUpdate eases circPercent towards ring or dot, then hands it
 * and the dwell to setters that redraw on a change. Init has to come before the first redraw,
 * since it reads the scales that the shape blends between.
 */
#include "vr/ui/VRPointerGraphics.h"

#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/base/UITweenOpener.h"
#include "vr/ui/VRUIButton.h"

#include <algorithm>

namespace Caelix::VR::UI {

// Takes effect once, from whichever of OnEnable and LateUpdate comes first: RedrawShape overwrites
// the scales read here, so a second reading would take a blended scale for the original.
void VRPointerGraphics::Init()
{
    if (initDone) return;
    initDone = true;
    if (Plat::Image* dot = imageDot.get()) imageScale_onDot = dot->transform().localScale();
    if (Plat::Transform* holder = imageCircHolder.get()) imageScale_onCirc = holder->localScale();
    tweenOpener = sceneObject().GetComponent<Caelix::UI::UITweenOpener>();
    Clear();
    RedrawShape();
    RedrawProgress();
}

// Writes the fields without drawing, so callers redraw after it; the setters would skip a value
// that is already equal.
void VRPointerGraphics::Clear()
{
    circPercent = 0.0f;
    circProgress = 0.0f;
}

void VRPointerGraphics::OnEnable()
{
    Init();
    Clear();
    RedrawShape();
    RedrawProgress();
}

void VRPointerGraphics::Show()
{
    if (Caelix::UI::UITweenOpener* o = tweenOpener.get()) o->ManualOpen(true);
}

void VRPointerGraphics::Hide()
{
    if (Caelix::UI::UITweenOpener* o = tweenOpener.get()) o->ManualClose(true);
}

void VRPointerGraphics::HideImmediate()
{
    if (Caelix::UI::UITweenOpener* o = tweenOpener.get()) o->ManualClose(false);
}

void VRPointerGraphics::SetCircPercent(float value)
{
    if (value == circPercent) return;
    circPercent = value;
    RedrawShape();
}

void VRPointerGraphics::SetCircProgress(float value)
{
    if (value == circProgress) return;
    circProgress = value;
    RedrawProgress();
}

void VRPointerGraphics::RedrawShape()
{
    // Dot and ring get the same scale, so the switch between them shows no jump: from 1 on the dot
    // to 2 on the ring, 0.5 gives 1.5.
    const Plat::Vector3 scale = imageScale_onDot + (imageScale_onCirc - imageScale_onDot) * circPercent;
    const bool ring = circPercent > 0.1f;
    if (Plat::Image* dot = imageDot.get()) {
        dot->transform().localScale(scale);
        if (dot->sceneObject().activeSelf() == ring) dot->sceneObject().SetActive(!ring);
    }
    if (Plat::Transform* holder = imageCircHolder.get()) {
        holder->localScale(scale);
        if (holder->sceneObject().activeSelf() != ring) holder->sceneObject().SetActive(ring);
    }
}

void VRPointerGraphics::RedrawProgress()
{
    if (imagesCircProgress.empty()) return;
    const float share = circProgress / static_cast<float>(imagesCircProgress.size());
    for (const Plat::Ref<Plat::Image>& i : imagesCircProgress) {
        if (i) i->fillAmount(share);
    }
}

void VRPointerGraphics::LateUpdate()
{
    Init();
    if (const Caelix::UI::UITweenOpener* o = tweenOpener.get();
        o && o->tween.v() == 0.0f && o->tween.vFinal() == 0.0f) {
        HideImmediate();
        return;
    }
    const bool over = VRUIButton::currentVRButton != nullptr;
    const EaseOne::Ease ease = over ? easeToCirc : easeFromCirc;
    const float duration = over ? durationToCirc : durationFromCirc;
    const EaseOne::Func f = EaseOne::GetFunc(ease);
    // circPercent is stored eased, so it is turned back to linear, stepped and eased again; a
    // reversal midway goes on from the present shape. A 0.025 s frame steps 0.1 of a 0.25 s
    // duration.
    const EaseOne::Func inv = EaseOne::GetFuncInv(ease);
    float x = inv ? inv(circPercent) : circPercent;
    const float step = duration > 0.0f ? Plat::Time::deltaTime() / duration : 1.0f;
    x = std::clamp(over ? x + step : x - step, 0.0f, 1.0f);
    SetCircPercent(f ? f(x) : x);
    SetCircProgress(over ? VRUIButton::interactGazePercent : 0.0f);
}

void VRPointerGraphics::OnDestroy()
{
    for (Plat::Texture2DRef& t : ownedTextures) {
        if (t) t->Destroy();
    }
    ownedTextures.clear();
}

}  // namespace Caelix::VR::UI
