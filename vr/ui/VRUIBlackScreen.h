#pragma once
// Caelix::VR::UI::VRUIBlackScreen: the full-screen black of the stereo
// edition, through which every scene change passes. A small state machine
// on `tween`: ToBlack darkens at 1 / 0.35 per second and runs onFinishBlack
// at full black; ToTrans brightens at 1 / 0.6 per second while its
// validation passes (or has none) and darkens back towards black while it
// fails, running onFinishTrans at 0; ToBlackAndBackToTrans darkens to full
// black, waits there for the validation, runs its black action and goes on
// as ToTrans in the same frame (an action that starts another fade hands
// the rest over to it). A direct opacity call cancels a running fade
// without running its actions. Frame is run by the screen manager each
// frame. The opacity shows as the black image's alpha (its object active
// only above 0) and hides the lens flares under it. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Plat {
class FieldList;
class Image;
}  // namespace Plat

namespace Caelix::ViewAddons::LensFlares {
class LensFlaresAddon;
}

namespace Caelix::VR::UI {

class VRUIBlackScreen : public Plat::Behaviour {
public:
    using Action = std::function<void()>;
    using ValidateAction = std::function<bool()>;
    enum class Tween : int { None = 0, ToBlack = 1, ToTrans = 2, ToBlackAndBackToTrans = 3 };

    static constexpr float durationFromTransToBlack = 0.35f;
    static constexpr float durationFromBlackToTrans = 0.6f;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::Image> image;
    // The lens flares hidden under the black (set in the scene; may be none).
    Plat::Ref<ViewAddons::LensFlares::LensFlaresAddon> lensFlares;
    Tween tween = Tween::None;
    Action onFinishBlack;
    Action onFinishTrans;
    ValidateAction toTransValidate;
    // Seconds to wait before the fade proceeds.
    float tweenDelay = 0.0f;

    // 0 transparent .. 1 black; the setter clamps.
    float opacity() const { return opacity_; }
    void opacity(float value);

    void ClearTween();
    void SetBlack();
    void SetTrans();
    void SetBlackOpacity(float value);
    float GetBlackOpacity() const { return opacity_; }
    void AddBlackOpacity(float amount);
    void ReduceBlackOpacity(float amount);
    void TweenToBlack(Action onBlack);
    void TweenToTrans(Action onTrans, ValidateAction validate);
    void TweenToBlackAndBackToTrans(Action onBlack, ValidateAction validate, Action onTrans);
    // One step of the running fade (the frame clock's deltaTime).
    void Frame();

    static void Describe(Plat::FieldList& fields);

private:
    float opacity_ = 0.0f;
};

}  // namespace Caelix::VR::UI
