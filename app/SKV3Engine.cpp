#include "app/SKV3Engine.h"

#include "engine/View.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/Time.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"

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
    if (viewChanged || dateChanged) return true;
    // Before any change (-1) the window is closed; a time that is not a
    // number never holds the gate open.
    return changedFlagTime >= 0.0f && std::isfinite(changedFlagTime) && now < changedFlagTime + ChangeWindowSeconds;
}

void SKV3Engine::Update()
{
    const bool pass = CheckFrameGate();
    if (!pass || !isActiveAndEnabled() || Instance() != this) return;
    if (UI::CanvasUtils* c = canvasUtils.get())
        if (UI::CanvasUtils_Scaler* s = c->canvasScaler.get()) s->UpdateCanvasScale();
    // The view may always update until the screens can hold it back (the
    // frame of the core set-up is always allowed).
    Engine::Update();
}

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
    f.Add("canvasUtils", &SKV3Engine::canvasUtils);
}

}  // namespace Caelix::SKV3
