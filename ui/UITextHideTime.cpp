/*
 * Drives a tween between hidden (0) and shown (1) and lets Frame turn its value into alpha,
 * position and the block's active state. Show and Hide steer the tween and the timer; alpha and
 * position follow in the next Frame.
 */
#include "ui/UITextHideTime.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/text/TextComponent.h"

#include <cmath>

namespace Caelix::UI {

void UITextHideTime::Show(bool withTween)
{
    if (Plat::RectTransform* rt = hideTransform.get()) rt->sceneObject().SetActive(true);
    showTime = Plat::Time::time();
    if (withTween)
        tween.Play(true);
    else
        tween.GotoAndStop(true);
}

void UITextHideTime::Hide(bool withTween)
{
    if (withTween)
        tween.Play(false);
    else
        tween.GotoAndStop(false);
    // NaN means that no hide is pending; otherwise Frame would call Hide again on each step.
    showTime = std::numeric_limits<float>::quiet_NaN();
}

void UITextHideTime::Frame()
{
    tween.Frame();
    const float v = tween.v();
    if (!(v == lastPercent)) {
        for (std::size_t i = 0; i < hideTexts.size(); ++i) {
            Plat::TextComponent* t = hideTexts[i].get();
            if (!t) continue;
            Plat::Color c = t->color();
            // A full alpha of 0.8 at v = 0.5 gives 0.4; a text without a stored alpha counts as 1.
            c.a = (i < originalTextAlphas.size() ? originalTextAlphas[i] : 1.0f) * v;
            t->color(c);
        }
        if (Plat::RectTransform* rt = hideTransform.get()) {
            const auto* own = GetComponent<Plat::RectTransform>();
            const Plat::Quaternion turn = own ? own->localRotation3D() : Plat::Quaternion::identity;
            const Plat::Vector3 p = originalPosition + (turn * deltaPosition) * (1.0f - v);
            rt->anchoredPosition({p.x, p.y});
            // v can also be 0 just after Show, so the target is tested too, or the block would be
            // switched off again at once.
            if (v == 0.0f && !tween.vBool()) rt->sceneObject().SetActive(false);
        }
        lastPercent = v;
    }
    if (autoHide && !std::isnan(showTime) && Plat::Time::time() > showTime + hideOnTime) Hide(true);
}

}  // namespace Caelix::UI
