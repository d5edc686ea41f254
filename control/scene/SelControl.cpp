/*
 * Carries each write to a source holder through to the hub's listeners. Subscribe ties the six
 * sources to UpdateOver and UpdateSel, which copy them into the mirrors and raise the immediate
 * events inside that same write. AnnounceLate later compares the mirrors with the late copies,
 * while CheckPointer reads the hover mirrors to tell whether a press landed on empty sky. The
 * sources are reached through replaceable pointers, so handlers have to come off the old holders
 * before a pointer is changed.
 */
#include "control/scene/SelControl.h"

#include "control/scene/CameraControl.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioSFX.h"

namespace CaelixControl {

SelControl::~SelControl() { Subscribe(false); }

std::function<bool(const Plat::Vector2&)>& SelControl::OverInterfaceTest()
{
    // One function-local instance is shared by all hubs and returned by reference, so assigning to
    // it replaces the test for every hub.
    static std::function<bool(const Plat::Vector2&)> test = [](const Plat::Vector2& p) {
        return CameraControl::ScreenOverUI(p);
    };
    return test;
}

void SelControl::Awake() { Subscribe(true); }

void SelControl::OnDestroy() { Subscribe(false); }

void SelControl::Subscribe(bool on)
{
    // The handlers are removed first even when switching on, so a repeated Subscribe(true) still
    // leaves one registration per source and one run per change.
    const Plat::Event<>::Handler over{this, &SelControl::UpdateOver};
    const Plat::Event<>::Handler sel{this, &SelControl::UpdateSel};
    srcOverBody_->change -= over;
    srcOverStar_->change -= over;
    srcOverConst_->change -= over;
    srcSelBody_->change -= sel;
    srcSelStar_->change -= sel;
    srcSelConst_->change -= sel;
    subscribed_ = on;
    if (!on) return;
    srcOverBody_->change += over;
    srcOverStar_->change += over;
    srcOverConst_->change += over;
    srcSelBody_->change += sel;
    srcSelStar_->change += sel;
    srcSelConst_->change += sel;
}

void SelControl::SetBodySources(SolarBodyValue& sel, SolarBodyValue& over)
{
    // Before Awake the hub is not subscribed and stays so here; the two direct calls below still
    // bring the mirrors in line with the new holders.
    const bool was = subscribed_;
    Subscribe(false);
    srcSelBody_ = &sel;
    srcOverBody_ = &over;
    if (was) Subscribe(true);
    UpdateOver();
    UpdateSel();
}

void SelControl::SetStarSources(StarValue& sel, StarValue& over, ConstValue& constSel, ConstValue& constOver)
{
    const bool was = subscribed_;
    Subscribe(false);
    srcSelStar_ = &sel;
    srcOverStar_ = &over;
    srcSelConst_ = &constSel;
    srcOverConst_ = &constOver;
    if (was) Subscribe(true);
    UpdateOver();
    UpdateSel();
}

void SelControl::ResetBodySources() { SetBodySources(ownSelBody_, ownOverBody_); }

void SelControl::ResetStarSources() { SetStarSources(ownSelStar_, ownOverStar_, ownSelConst_, ownOverConst_); }

void SelControl::ClearOverAndSel()
{
    srcSelBody_->v(nullptr);
    srcOverBody_->v(nullptr);
    srcSelStar_->v(nullptr);
    srcOverStar_->v(nullptr);
    srcSelConst_->v(nullptr);
    srcOverConst_->v(nullptr);
}

void SelControl::FindObject(const Target& target)
{
    // Clearing comes before the action because the action may select something itself; in the
    // other order that new selection would be wiped. Listeners therefore see the empty state
    // first.
    ClearOverAndSel();
    if (findObjectAction) findObjectAction(target);
}

void SelControl::PlaySound(bool click)
{
    AudioManager* audio = AudioManager::InstanceIfExists();
    if (audio == nullptr || audio->sfx == nullptr) return;
    if (click) {
        audio->sfx->Play(AudioSFX::SoundType::ButtonClick, AudioSFX::SoundPriorityButtonClick);
    } else {
        audio->sfx->Play(AudioSFX::SoundType::ButtonOver, AudioSFX::SoundPriorityButtonOver);
    }
}

void SelControl::UpdateOver()
{
    SolarBody* body = srcOverBody_->v().get();
    // A hovered body masks both other kinds, yet a star and a constellation do not mask each
    // other: with no body, both mirrors can be filled at once.
    const StarInfo* star = body != nullptr ? nullptr : srcOverStar_->v();
    const ConstellationInfo* constellation = body != nullptr ? nullptr : srcOverConst_->v();
    // A source write that leaves the outcome unchanged, such as a new star under a hovered body,
    // stops here without event or sound. All three mirrors are written before the events, so
    // listeners of those events never read a half-updated set.
    if (overBody.v().get() == body && overStar.v() == star && overConst.v() == constellation) return;
    overBody.v(body);
    overStar.v(star);
    overConst.v(constellation);
    changeOver();
    change();
    // Losing the hover raises the events but plays nothing.
    if (body != nullptr || star != nullptr || constellation != nullptr) PlaySound(false);
}

void SelControl::UpdateSel()
{
    SolarBody* body = srcSelBody_->v().get();
    const StarInfo* star = body != nullptr ? nullptr : srcSelStar_->v();
    const ConstellationInfo* constellation = body != nullptr ? nullptr : srcSelConst_->v();
    if (selBody.v().get() == body && selStar.v() == star && selConst.v() == constellation) return;
    selBody.v(body);
    selStar.v(star);
    selConst.v(constellation);
    changeSel();
    change();
    if (body != nullptr || star != nullptr || constellation != nullptr) PlaySound(true);
}

void SelControl::Update()
{
    // Any touch counts as the primary button, and the first touch then supplies the position in
    // place of the mouse.
    const bool touch = Plat::Input::touchCount() > 0;
    const bool down = Plat::Input::GetMouseButton(0) || touch;
    const Plat::Vector2 position = touch ? Plat::Input::GetTouch(0).position : Plat::Input::mousePosition();
    CheckPointer(down, position, Plat::Time::time());
}

void SelControl::CheckPointer(bool down, const Plat::Vector2& position, float time)
{
    // Only the change from up to down goes further, so a held button counts as one press however
    // many frames it lasts.
    if (down == pointerDown) return;
    pointerDown = down;
    if (!down) return;
    // A negative pointerDownTime means no press yet. Every press becomes the reference for the
    // next: presses on one spot at 1.0, 1.2 and 1.4 s make two doubles, while a gap of 0.5 s makes
    // none.
    const bool isDouble = pointerDownTime >= 0.0f && time - pointerDownTime < kDoublePressSeconds &&
                          (position - pointerDownPosition).magnitude() < kDoublePressPixels;
    pointerDownTime = time;
    pointerDownPosition = position;
    if (!isDouble || onEmptyDoubleClick.Empty()) return;
    if (overBody.v().get() != nullptr || overStar.v() != nullptr || overConst.v() != nullptr) return;
    const auto& overInterface = OverInterfaceTest();
    // An empty test function counts as no interface under the pointer.
    if (overInterface && overInterface(position)) return;
    onEmptyDoubleClick();
}

void SelControl::AnnounceLate()
{
    bool any = false;
    SolarBody* ob = overBody.v().get();
    // The comparison is with the last announced state, so a hover that goes from one body to
    // another and back between two calls announces nothing. The late copies are stored before the
    // event, so its listeners read the new values.
    if (lateOverBody.get() != ob || lateOverStar != overStar.v() || lateOverConst != overConst.v()) {
        lateOverBody = ob;
        lateOverStar = overStar.v();
        lateOverConst = overConst.v();
        lateChangeOver();
        any = true;
    }
    SolarBody* sb = selBody.v().get();
    if (lateSelBody.get() != sb || lateSelStar != selStar.v() || lateSelConst != selConst.v()) {
        lateSelBody = sb;
        lateSelStar = selStar.v();
        lateSelConst = selConst.v();
        lateChangeSel();
        any = true;
    }
    // Hover and selection changing together still give a single lateChange, after both specific
    // events.
    if (any) lateChange();
}

}  // namespace CaelixControl
