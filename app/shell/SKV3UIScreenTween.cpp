/*
 * Drives a screen's opening and closing through the tween openers found below it. TweenOpen and
 * TweenClose set the final status at once, switch the paired objects, collect the openers and
 * start them; LateUpdate then waits until they have finished and settles the tween status. A
 * closing screen therefore stays active until its last opener is done, and only then is its object
 * deactivated. TweenFinish takes the short way to the same end state.
 */
#include "app/shell/SKV3UIScreenTween.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UITweenOpener.h"

namespace Caelix::SKV3::UI::Screens {

namespace {

// Walks depth first, an object's own components before its children. An inactive child is skipped
// with its whole subtree, so openers on hidden panels are neither started nor waited for. The
// starting object itself is not tested for being active.
void Collect(Plat::SceneObject& o, std::vector<Caelix::UI::UITweenOpener*>& out)
{
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* opener = dynamic_cast<Caelix::UI::UITweenOpener*>(o.GetComponentAt(i))) out.push_back(opener);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (c && c->activeSelf()) Collect(*c, out);
    }
}

}  // namespace

void SKV3UIScreenTween::CollectOpeners()
{
    // The list holds plain pointers that it does not own; it is rebuilt on each open and close, as
    // children may have been shown, hidden or removed since.
    if (!tweenOpeners) tweenOpeners.emplace();
    tweenOpeners->clear();
    Collect(sceneObject(), *tweenOpeners);
}

void SKV3UIScreenTween::InitScreenTween()
{
    sceneObject().SetActive(false);
    _tweenStatus = TweenStatus::Closed;
    _finalStatus = FinalStatus::Closed;
}

void SKV3UIScreenTween::TweenOpen()
{
    // Comes before the status check, so an object that was deactivated from elsewhere while its
    // final status stayed Opened is shown again.
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    if (_finalStatus == FinalStatus::Opened) return;
    _finalStatus = FinalStatus::Opened;
    UpdatePairedObjects();
    CollectOpeners();
    if (tweenOpeners->empty()) {
        _tweenStatus = TweenStatus::Opened;
        return;
    }
    _tweenStatus = TweenStatus::Opening;
    for (Caelix::UI::UITweenOpener* o : *tweenOpeners) o->ManualOpen(true);
}

void SKV3UIScreenTween::TweenClose()
{
    if (!sceneObject().activeSelf()) {
        _tweenStatus = TweenStatus::Closed;
        _finalStatus = FinalStatus::Closed;
        return;
    }
    // A second close while Closing must not restart the openers. A close during Opening passes,
    // since the final status is then still Opened, and turns the movement round.
    if (_finalStatus == FinalStatus::Closed) return;
    _finalStatus = FinalStatus::Closed;
    // Here as on opening: a screen that closes at once is inactive before
    // its after-frame step could switch its paired objects off.
    UpdatePairedObjects();
    CollectOpeners();
    if (tweenOpeners->empty()) {
        _tweenStatus = TweenStatus::Closed;
        sceneObject().SetActive(false);
        return;
    }
    _tweenStatus = TweenStatus::Closing;
    for (Caelix::UI::UITweenOpener* o : *tweenOpeners) o->ManualClose(true);
}

void SKV3UIScreenTween::TweenFinish()
{
    // At rest there is nothing to jump to; the final status decides the end for a screen in
    // motion.
    if (_tweenStatus == TweenStatus::Opened || _tweenStatus == TweenStatus::Closed) return;
    const bool open = _finalStatus == FinalStatus::Opened;
    _tweenStatus = open ? TweenStatus::Opened : TweenStatus::Closed;
    if (!open) sceneObject().SetActive(false);
    if (!tweenOpeners) return;
    for (Caelix::UI::UITweenOpener* o : *tweenOpeners) {
        if (open) {
            o->ManualOpen(false);
        } else {
            o->ManualClose(false);
        }
    }
}

void SKV3UIScreenTween::LateUpdate()
{
    UpdateTweenStatus();
    UpdatePairedObjects();
}

void SKV3UIScreenTween::UpdateTweenStatus()
{
    if (_tweenStatus != TweenStatus::Opening && _tweenStatus != TweenStatus::Closing) return;
    // A new component starts as Opening without a list, so one that is active without
    // InitScreenTween or TweenOpen gets its openers here and settles as Opened once they finish.
    if (!tweenOpeners || tweenOpeners->empty()) CollectOpeners();
    for (Caelix::UI::UITweenOpener* o : *tweenOpeners)
        if (!o->Finished()) return;
    if (_tweenStatus == TweenStatus::Closing) {
        sceneObject().SetActive(false);
        _tweenStatus = TweenStatus::Closed;
    } else {
        _tweenStatus = TweenStatus::Opened;
    }
}

void SKV3UIScreenTween::UpdatePairedObjects()
{
    const bool on = finalStatus() == FinalStatus::Opened;
    // Writes only on a difference, as this runs every frame; references that no longer resolve are
    // skipped.
    for (const Plat::Ref<Plat::SceneObject>& r : pairObjectsActiveWithFinalStatus)
        if (Plat::SceneObject* o = r.get(); o && o->activeSelf() != on) o->SetActive(on);
}

float SKV3UIScreenTween::GetTweenOpenedPercent()
{
    if (_tweenStatus == TweenStatus::Opened) return 1.0f;
    if (_tweenStatus == TweenStatus::Closed) return 0.0f;
    if (!tweenOpeners || tweenOpeners->empty()) return 1.0f;
    float sum = 0.0f;
    for (Caelix::UI::UITweenOpener* o : *tweenOpeners) {
        o->Frame();
        sum += o->tween.v();
    }
    // Two openers at 0.25 and 0.75 give 0.5. The empty list has returned above, so the divisor is
    // at least 1.
    return sum / static_cast<float>(tweenOpeners->size());
}

void SKV3UIScreenTween::Describe(Plat::FieldList& f)
{
    f.Add("pairObjectsActiveWithFinalStatus", &SKV3UIScreenTween::pairObjectsActiveWithFinalStatus);
}

}  // namespace Caelix::SKV3::UI::Screens
