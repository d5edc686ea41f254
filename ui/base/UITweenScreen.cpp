/*
 * Runs a group of openers as one open or close movement and tracks it in tweenStatus_. TweenOpen
 * and TweenClose refresh the opener list, start the tweens and leave the status at Opening or
 * Closing; LateUpdate then polls until the openers have finished and settles it. TweenFinish skips
 * that wait, and the percent getters average the same list. finalStatus reduces the four states to
 * a direction, which makes a repeated open or close return early and lets a reversal through.
 */
#include "ui/base/UITweenScreen.h"

#include "platform/core/SceneObject.h"

namespace Caelix::UI {
namespace {

// An inactive child is skipped together with its whole subtree, while the starting object's own
// active flag is not checked.
void Collect(Plat::SceneObject& o, std::vector<Plat::Ref<UITweenOpener>>& out)
{
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* opener = dynamic_cast<UITweenOpener*>(o.GetComponentAt(i))) out.emplace_back(opener);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (c && c->activeSelf()) Collect(*c, out);
    }
}

}  // namespace

void UITweenScreen::CollectOpeners()
{
    // The optional stays empty until the first collection, a state the other methods test for;
    // later collections reuse the vector.
    if (!tweenOpeners) tweenOpeners.emplace();
    tweenOpeners->clear();
    Collect(sceneObject(), *tweenOpeners);
}

void UITweenScreen::InitTweenScreen()
{
    sceneObject().SetActive(false);
    tweenStatus_ = TweenStatus::Closed;
}

UITweenScreen::FinalStatus UITweenScreen::finalStatus() const
{
    return tweenStatus_ == TweenStatus::Opening || tweenStatus_ == TweenStatus::Opened ? FinalStatus::Opened
                                                                                       : FinalStatus::Closed;
}

void UITweenScreen::TweenOpen()
{
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    // Runs before CollectOpeners, so openers in pair objects below the screen are already active
    // when the search looks for them.
    for (const auto& o : pairObjectsActiveWithFinalStatus)
        if (o && !o->activeSelf()) o->SetActive(true);
    if (finalStatus() == FinalStatus::Opened) return;
    CollectOpeners();
    if (tweenOpeners->empty()) {
        tweenStatus_ = TweenStatus::Opened;
        return;
    }
    tweenStatus_ = TweenStatus::Opening;
    for (const auto& o : *tweenOpeners)
        if (o) o->ManualOpen(true);
}

void UITweenScreen::TweenClose()
{
    // A screen object that is already inactive counts as closed at once: the pair objects are
    // still switched off, but the check below returns before any opener starts.
    if (!sceneObject().activeSelf()) tweenStatus_ = TweenStatus::Closed;
    for (const auto& o : pairObjectsActiveWithFinalStatus)
        if (o && o->activeSelf()) o->SetActive(false);
    if (finalStatus() == FinalStatus::Closed) return;
    CollectOpeners();
    if (tweenOpeners->empty()) {
        tweenStatus_ = TweenStatus::Closed;
        sceneObject().SetActive(false);
        return;
    }
    tweenStatus_ = TweenStatus::Closing;
    for (const auto& o : *tweenOpeners)
        if (o) o->ManualClose(true);
}

void UITweenScreen::TweenFinish()
{
    if (tweenStatus_ == TweenStatus::Opened || tweenStatus_ == TweenStatus::Closed) return;
    const bool closing = finalStatus() == FinalStatus::Closed;
    if (closing) {
        tweenStatus_ = TweenStatus::Closed;
        sceneObject().SetActive(false);
    } else {
        tweenStatus_ = TweenStatus::Opened;
    }
    if (!tweenOpeners) return;
    for (const auto& o : *tweenOpeners) {
        if (!o) continue;
        if (closing)
            o->ManualClose(false);
        else
            o->ManualOpen(false);
    }
}

void UITweenScreen::UpdateTweenStatus()
{
    if (tweenStatus_ == TweenStatus::Opened || tweenStatus_ == TweenStatus::Closed) return;
    // The status starts as Opening, so this can run before any TweenOpen or TweenClose has filled
    // the list.
    if (!tweenOpeners) CollectOpeners();
    // An opener destroyed meanwhile has nothing left to wait for.
    for (const auto& o : *tweenOpeners)
        if (o && !o->Finished()) return;
    if (tweenStatus_ == TweenStatus::Closing) {
        sceneObject().SetActive(false);
        tweenStatus_ = TweenStatus::Closed;
    } else {
        tweenStatus_ = TweenStatus::Opened;
    }
}

float UITweenScreen::MeanOf(bool linear)
{
    if (tweenStatus_ == TweenStatus::Opened) return 1.0f;
    if (tweenStatus_ == TweenStatus::Closed) return 0.0f;
    if (!tweenOpeners || tweenOpeners->empty()) return 1.0f;
    // Destroyed openers count in neither the sum nor the divisor: values 0.2 and 0.6 beside a
    // destroyed one give 0.8 / 2 = 0.4. If none is left the result is 1.
    float sum = 0.0f;
    int count = 0;
    for (const auto& o : *tweenOpeners) {
        if (!o) continue;
        o->Frame();
        sum += linear ? o->tween.vLinear() : o->tween.v();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 1.0f;
}

float UITweenScreen::GetTweenOpenedPercent() { return MeanOf(false); }
float UITweenScreen::GetTweenOpenedPercentLinear() { return MeanOf(true); }

void UITweenScreen::LateUpdate() { UpdateTweenStatus(); }

}  // namespace Caelix::UI
