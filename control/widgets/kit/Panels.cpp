/*
 * Drives three kinds of panel motion from a single number or flag each. The opener turns
 * openPercent into position and alpha; the timed panel runs a status machine whose UpdateStatus
 * starts tweens, writes showPercent to the parts and switches the object on or off; the pop-up
 * watches the mouse button for a new press. Tweens call back into the same update methods as the
 * immediate changes, so both paths end in the same state.
 */
#include "control/widgets/kit/Panels.h"

#include "control/widgets/kit/KitColor.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "ui/base/InterfaceSounds.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

using Sounds = Caelix::UI::InterfaceSounds;

// ---- UI_TweenOpener ----

Plat::RectTransform* UI_TweenOpener::rect()
{
    if (!rectTransform) rectTransform = GetComponent<Plat::RectTransform>();
    return rectTransform.get();
}

void UI_TweenOpener::OnEnable()
{
    // The tweened opening waits for LateUpdate, where the trigger type is looked at.
    enablePending = true;
    // A panel that does not open by itself is shown open at once: its
    // disabling left it closed, and nothing else would ever open it.
    if (triggerType == TriggerType::None) Open(true, false);
    if (enableSound) Sounds::Play(Sounds::Sound::WindowOpen, Sounds::kPriorityWindowOpen + soundPriorityAdd, this);
}

void UI_TweenOpener::OnDisable()
{
    disableFrame = Plat::Time::frameCount();
    Open(false, false);
    if (enableSound) Sounds::Play(Sounds::Sound::WindowClose, Sounds::kPriorityWindowClose + soundPriorityAdd, this);
}

void UI_TweenOpener::LateUpdate()
{
    if (!enablePending) return;
    enablePending = false;
    if (triggerType != TriggerType::WhenEnabled && triggerType != TriggerType::WhenEnabledOnce) return;
    // A panel starts out with open set, and Open(true, true) returns early when open already
    // matches, so it is snapped closed first to give the tween a start at 0. After a disabling in
    // this same frame OnDisable has already done that.
    if (disableFrame != Plat::Time::frameCount()) Open(false, false);
    Open(true, true);
    if (triggerType == TriggerType::WhenEnabledOnce) triggerType = TriggerType::None;
}

void UI_TweenOpener::Open(bool o, bool tween)
{
    openTween.Kill(false);
    openTween = {};
    const float end = o ? 1.0f : 0.0f;
    if (tween) {
        if (o == open) return;
        open = o;
        openTween = Plat::Tween::Value(*this, openPercent, end, duration, [this](float p) {
            openPercent = p;
            UpdateOpenPercent();
        });
        openTween.SetEase(Plat::Ease::OutSine).SetDelay(delay);
        return;
    }
    // Comparing openPercent as well catches a tween cut short: open already has its final value
    // then, but the panel still stands part of the way.
    if (o != open || openPercent != end) {
        open = o;
        openPercent = end;
        UpdateOpenPercent();
    }
}

void UI_TweenOpener::Stop()
{
    openTween.Kill(false);
    openTween = {};
    openPercent = open ? 1.0f : 0.0f;
    UpdateOpenPercent();
}

void UI_TweenOpener::UpdateOpenPercent()
{
    const float p = openPercent;
    // The alpha runs ahead of the slide: at p = 0.5 it is 1 - 0.5 * 0.5 = 0.75 while the panel has
    // half its way left.
    if (auto* group = GetComponent<Plat::CanvasGroup>()) group->alpha(1.0f - (1.0f - p) * (1.0f - p));
    if (Plat::RectTransform* r = rect()) {
        // The offset is turned by the panel's own rotation. With deltaPosition (100, 0) and 90
        // degrees, d is about (0, 100), and at p = 0.25 the panel stands 75 units above
        // basePosition.
        const float a = r->localRotation() * Plat::Mathf::Deg2Rad;
        const Plat::Vector2 d{deltaPosition.x * std::cos(a) - deltaPosition.y * std::sin(a),
                              deltaPosition.x * std::sin(a) + deltaPosition.y * std::cos(a)};
        r->anchoredPosition(basePosition + d * (1.0f - p));
    }
}

// ---- TechUI_HideOnTime ----

void TechUI_HideOnTime::Init()
{
    // The parts' present colours and positions are recorded as the shown state, so this must run
    // before anything moves them. A second recording of half-hidden parts would make that their
    // shown state, hence the guard.
    if (initDone) return;
    HideColorStart.clear();
    HideColorFinish.clear();
    for (const auto& o : HideColorObjects) {
        const Plat::Color c = GetObjectColor(o.get());
        HideColorStart.push_back(c);
        HideColorFinish.push_back({c.r, c.g, c.b, 0.0f});
    }
    HidePositionStart.clear();
    // A null entry still gets a value, so both lists keep the same indexes.
    for (const auto& r : HidePositionObjects) HidePositionStart.push_back(r ? r->anchoredPosition() : Plat::Vector2{});
    initDone = true;
    UpdateShowPercent();
}

void TechUI_HideOnTime::UpdateShowPercent()
{
    if (!initDone) return;
    // h is the hidden share: showPercent 0.25 gives 0.75, so a HideVector of (0, -40) shifts a
    // part by (0, -30) and leaves a quarter of its alpha.
    const float h = 1.0f - showPercent;
    for (std::size_t i = 0; i < HidePositionObjects.size() && i < HidePositionStart.size(); ++i)
        if (Plat::RectTransform* r = HidePositionObjects[i].get())
            r->anchoredPosition(HidePositionStart[i] + HideVector * h);
    for (std::size_t i = 0; i < HideColorObjects.size() && i < HideColorStart.size(); ++i)
        SetObjectColor(HideColorObjects[i].get(), LerpColor(HideColorStart[i], HideColorFinish[i], h));
}

void TechUI_HideOnTime::UpdateStatus()
{
    // The old tween goes first, so that two never write showPercent at once.
    t.Kill(false);
    t = {};
    // Starts from the present showPercent, so turning round half-way does not jump, though it
    // takes the full duration.
    auto tweenTo = [this](float to, float seconds) {
        t = Plat::Tween::Value(*this, showPercent, to, seconds, [this](float p) {
            showPercent = p;
            UpdateShowPercent();
        });
        t.SetEase(Plat::Ease::OutSine).OnComplete([this] { TweenComplete(); });
    };
    switch (status) {
    case Status::Hide:
        showPercent = 0.0f;
        UpdateShowPercent();
        break;
    case Status::Show:
        showPercent = 1.0f;
        UpdateShowPercent();
        break;
    case Status::Tween2Hide: tweenTo(0.0f, DurationHide); break;
    case Status::Tween2Show: tweenTo(1.0f, DurationShow); break;
    }
    UpdateActive();
}

// Turns a moving status into its resting one. UpdateStatus then writes the exact end value and,
// for Hide, switches the object off, which is why the object stays active during the fade.
void TechUI_HideOnTime::TweenComplete()
{
    if (status == Status::Tween2Hide) {
        status = Status::Hide;
    } else if (status == Status::Tween2Show) {
        status = Status::Show;
    }
    UpdateStatus();
}

void TechUI_HideOnTime::UpdateActive() { sceneObject().SetActive(isActive && status != Status::Hide); }

void TechUI_HideOnTime::Show(bool immediate)
{
    // Restarts the countdown even for a panel already shown: with HideOnTime 3, a call at second
    // 12 keeps it up until about 15.
    showTime = -1.0f;
    if (immediate) {
        if (status != Status::Show) {
            status = Status::Show;
            UpdateStatus();
        }
    } else if (status != Status::Show && status != Status::Tween2Show) {
        status = Status::Tween2Show;
        UpdateStatus();
    }
}

void TechUI_HideOnTime::Hide(bool immediate)
{
    if (immediate) {
        if (status != Status::Hide) {
            status = Status::Hide;
            UpdateStatus();
        }
    } else if (status != Status::Hide && status != Status::Tween2Hide) {
        status = Status::Tween2Hide;
        UpdateStatus();
    }
}

void TechUI_HideOnTime::LateUpdate()
{
    // Until this has run UpdateShowPercent does nothing; Init then applies whatever showPercent
    // has become.
    Init();
    if (autoHide && status == Status::Show) {
        const float now = Plat::Time::time();
        // -1 means that no countdown is running.
        if (showTime == -1.0f) showTime = now;
        if (now > showTime + HideOnTime) {
            status = Status::Tween2Hide;
            UpdateStatus();
        }
    } else {
        showTime = -1.0f;
    }
}

// Applies the current status again, so an object enabled from elsewhere while its status is Hide
// is switched off again.
void TechUI_HideOnTime::OnEnable() { UpdateStatus(); }

void TechUI_HideOnTime::Recreate()
{
    showTime = -1.0f;
    // The parts are first brought back to their old shown state, because Init records them where
    // they stand. Recording them hidden would shift the shown position by HideVector.
    if (status != Status::Show) {
        status = Status::Show;
        UpdateStatus();
    }
    initDone = false;
    Init();
    status = Status::Hide;
    UpdateStatus();
}

void TechUI_HideOnTime::SetActive(bool a)
{
    if (a == isActive) return;
    isActive = a;
    UpdateActive();
}

// ---- UI_AutoHide ----

void UI_AutoHide::OnEnable()
{
    isDown = false;
    WhenEnabledChange();
}

// The same event is raised for enabling and disabling, so a handler has to find out for itself
// which it was.
void UI_AutoHide::OnDisable() { WhenEnabledChange(); }

void UI_AutoHide::Update()
{
    const bool d = Plat::Input::GetMouseButton(0);
    // Only the change from up to down counts; a held button does not cast again.
    if (d && !isDown && sceneObject().activeInHierarchy()) {
        static std::vector<Plat::CanvasHit> hits;
        hits.clear();
        Plat::EventSystem::RaycastAll(Plat::Input::mousePosition(), hits);
        // Only the first hit is considered. A press that hits nothing leaves h null, so it lies
        // under no root and closes the pop-up.
        const Plat::SceneObject* h = hits.empty() ? nullptr : hits.front().object;
        auto under = [h](const Plat::SceneObject* root) {
            for (const Plat::SceneObject* o = h; o; o = o->parent())
                if (o == root) return true;
            return false;
        };
        for (const auto& ignored : IgnoreObjects) {
            if (ignored && under(&ignored->sceneObject())) {
                isDown = d;
                return;
            }
        }
        if (!under(&sceneObject())) {
            isDown = d;
            sceneObject().SetActive(false);
            return;
        }
    }
    isDown = d;
}

}  // namespace CaelixControl
