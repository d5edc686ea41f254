#include "app/SKV3Engine.h"

#include "engine/View.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"

#include <cmath>

namespace Caelix::SKV3 {

void SKV3Engine::InitEngine(bool start)
{
    Engine::InitEngine(false);
    if (start) StartEngine();
}

void SKV3Engine::StartEngine() { Engine::StartEngine(); }

bool SKV3Engine::CheckFrameGate()
{
    clockOnlyPass_ = false;
    if (autoUpdate && !autoUpdateOnlyOnChange) return true;
    View* v = view.get();
    Date* d = date.get();
    // The clock only moves in a stepped frame, and its change is what opens
    // the gate: step it here (once per frame; the core step's call is then
    // free), else a playing clock would never open a closed gate.
    if (d && autoUpdate && isActiveAndEnabled() && Instance() == this && d->playType != Date::PlayType::Pause)
        d->Frame();
    const bool viewChanged = v && v->GetAndResetChanged();
    const bool dateChanged = d && d->GetAndResetChanged();
    const float now = Plat::Time::time();
    if (viewChanged) changedFlagTime = now;
    // Before any change (-1) the window is closed; a time that is not a
    // number never holds the gate open.
    const bool inWindow =
        changedFlagTime >= 0.0f && std::isfinite(changedFlagTime) && now < changedFlagTime + ChangeWindowSeconds;
    clockOnlyPass_ = dateChanged && !viewChanged && !inWindow;
    return viewChanged || dateChanged || inWindow;
}

void SKV3Engine::Update()
{
    const bool pass = CheckFrameGate();
    const bool live = isActiveAndEnabled() && Instance() == this;
    // The live engine stepping change-only decides which frames are drawn:
    // those its gate lets through.
    if (live && autoUpdate && autoUpdateOnlyOnChange) {
        Plat::Redraw::Claim(this);
    } else {
        Plat::Redraw::Release(this);
    }
    if (!pass || !live) {
        if (pass) Plat::Redraw::Request();
        return;
    }
    // The view may always update until the screens can hold it back (the
    // frame of the core set-up is always allowed).
    Engine::Update();
    // A step the clock alone opened is drawn only when it moved something by
    // a visible amount (at real time, mostly not); every other pass is drawn.
    View* v = view.get();
    if (clockOnlyPass_ && v && !motion_.Moved(*v)) return;
    Plat::Redraw::Request();
    if (v) {
        motion_.Capture(*v);
    } else {
        motion_.Clear();
    }
}

void SKV3Engine::OnDisable() { Plat::Redraw::Release(this); }

void SKV3Engine::OnDestroy() { Plat::Redraw::Release(this); }

bool SKV3Engine::ValidateDate(Plat::DateTime dt)
{
    const Element::Target* found = FindUnavailableJDateTarget(Date::CalcJDDateFromDate(dt));
    if (!found) return true;
    // Copied first: the offer may change the focus or the selection.
    const Element::Target refused(*found);
    ShowBodyDatesOnJDUnavailable(refused);
    return false;
}

void SKV3Engine::ShowBodyDatesOnJDUnavailable(const Element::Target& target) { (void)target; }

void SKV3Engine::Describe(Plat::FieldList& f)
{
    Engine::Describe(f);
    f.Add("autoUpdateOnlyOnChange", &SKV3Engine::autoUpdateOnlyOnChange);
}

}  // namespace Caelix::SKV3
