/*
 * Holds one opacity and moves it by direct calls or by a timed fade. The Tween calls only record
 * the kind of fade and its actions; Frame then does the moving, through the same opacity setter
 * that the direct calls use. Starting a fade replaces the one before it, whose actions are
 * dropped, not run. The opacity itself carries over, so a new fade begins from whatever is on
 * screen.
 */
#include "vr/ui/VRUIBlackScreen.h"

#include "platform/canvas/Image.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "view_addons/overlays/LensFlares.h"

#include <algorithm>
#include <cmath>

namespace Caelix::VR::UI {

void VRUIBlackScreen::opacity(float value)
{
    // A NaN would pass through clamp, so a value that is not finite leaves the old opacity
    // standing.
    if (!std::isfinite(value)) return;
    opacity_ = std::clamp(value, 0.0f, 1.0f);
    if (Plat::Image* i = image.get()) {
        Plat::Color c = i->color();
        c.a = opacity_;
        i->color(c);
        const bool show = opacity_ > 0.0f;
        if (i->sceneObject().activeSelf() != show) i->sceneObject().SetActive(show);
    }
    if (ViewAddons::LensFlares::LensFlaresAddon* f = lensFlares.get()) f->flareOpacity = 1.0f - opacity_;
}

void VRUIBlackScreen::ClearTween()
{
    tween = Tween::None;
    onFinishBlack = nullptr;
    onFinishTrans = nullptr;
    toTransValidate = nullptr;
    tweenDelay = 0.0f;
}

void VRUIBlackScreen::SetBlack() { SetBlackOpacity(1.0f); }
void VRUIBlackScreen::SetTrans() { SetBlackOpacity(0.0f); }

void VRUIBlackScreen::SetBlackOpacity(float value)
{
    ClearTween();
    opacity(value);
}

void VRUIBlackScreen::AddBlackOpacity(float amount)
{
    // The early return comes before ClearTween: adding black to a full black leaves a running fade
    // and its actions alone.
    if (amount == 0.0f || (amount > 0.0f && opacity_ >= 1.0f)) return;
    ClearTween();
    opacity(opacity_ + amount);
}

void VRUIBlackScreen::ReduceBlackOpacity(float amount)
{
    if (amount == 0.0f || (amount > 0.0f && opacity_ <= 0.0f)) return;
    ClearTween();
    opacity(opacity_ - amount);
}

// From an opacity of 0.4 the fade takes 0.6 * 0.35 = 0.21 s. Starting a fade sets tweenDelay to 0,
// so a delay has to be set after the call.
void VRUIBlackScreen::TweenToBlack(Action onBlack)
{
    tween = Tween::ToBlack;
    onFinishBlack = std::move(onBlack);
    onFinishTrans = nullptr;
    toTransValidate = nullptr;
    tweenDelay = 0.0f;
}

void VRUIBlackScreen::TweenToTrans(Action onTrans, ValidateAction validate)
{
    ClearTween();
    tween = Tween::ToTrans;
    onFinishTrans = std::move(onTrans);
    toTransValidate = std::move(validate);
}

void VRUIBlackScreen::TweenToBlackAndBackToTrans(Action onBlack, ValidateAction validate, Action onTrans)
{
    tween = Tween::ToBlackAndBackToTrans;
    onFinishBlack = std::move(onBlack);
    toTransValidate = std::move(validate);
    onFinishTrans = std::move(onTrans);
    tweenDelay = 0.0f;
}

void VRUIBlackScreen::Frame()
{
    const float dt = Plat::Time::deltaTime();
    // Each pass either stops for this frame or, after the black action of a
    // black-and-back fade, goes on with what the fade has become; a bound
    // keeps actions that keep restarting fades from holding the frame.
    for (int pass = 0; pass < 8 && tween != Tween::None; ++pass) {
        if (tweenDelay > 0.0f) {
            // The frame in which the delay runs out is used up by it; the fade moves from the next
            // frame on.
            tweenDelay = std::max(0.0f, tweenDelay - dt);
            return;
        }
        switch (tween) {
        case Tween::ToBlack:
            opacity(opacity_ + dt / durationFromTransToBlack);
            if (opacity_ >= 1.0f) {
                // Copied out and cleared before it runs: ClearTween empties the stored action, and
                // clearing afterwards would wipe a fade that the action starts.
                const Action done = onFinishBlack;
                ClearTween();
                if (done) done();
            }
            return;
        case Tween::ToTrans:
            if (toTransValidate && !toTransValidate()) {
                opacity(opacity_ + dt / durationFromTransToBlack);
            } else {
                opacity(opacity_ - dt / durationFromBlackToTrans);
            }
            if (opacity_ <= 0.0f) {
                const Action done = onFinishTrans;
                ClearTween();
                if (done) done();
            }
            return;
        case Tween::ToBlackAndBackToTrans: {
            if (opacity_ < 1.0f) {
                opacity(opacity_ + dt / durationFromTransToBlack);
                return;
            }
            // Reached at full black, in a later frame than the one that got there. A failing
            // validation holds the black and is asked again next frame.
            if (toTransValidate && !toTransValidate()) return;
            const Action black = onFinishBlack;
            onFinishBlack = nullptr;
            // Set before the action runs, so that a fade the action starts replaces this one. The
            // validation and onFinishTrans stay in place for the way back.
            tween = Tween::ToTrans;
            if (black) black();
            break;
        }
        case Tween::None: return;
        }
    }
}

void VRUIBlackScreen::Describe(Plat::FieldList& f)
{
    f.Add("image", &VRUIBlackScreen::image);
    f.Add("lensFlares", &VRUIBlackScreen::lensFlares);
}

}  // namespace Caelix::VR::UI
