/*
 * Polls for a double tap once per frame and turns it into one camera flight. Update hands over to
 * CheckDoubleTap, which looks up the list, view, pointer and move interaction afresh, asks FliesTo
 * about the touched body, then takes the presets' route or the plain one.
 */
#include "apps/caelix/DoubleTapFlight.h"

#include "app/ViewPresets.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "view_addons/ViewAddonsList.h"
#include "view_addons/ViewInteractMove.h"

#include <cmath>

namespace Caelix::Program {

// Body types not listed here, later additions included, get no flight.
bool DoubleTapFlight::FliesTo(const Body& body)
{
    switch (body.type) {
    case Body::BodyType::Planet:
    case Body::BodyType::Moon:
    case Body::BodyType::Dwarf:
    case Body::BodyType::Star: return true;
    default: return false;
    }
}

bool DoubleTapFlight::CheckDoubleTap()
{
    ViewAddons::ViewAddonsList* list = addons.get();
    View* view = list ? list->view.get() : nullptr;
    PointerEvents* pointer = view ? view->pointerEvents.get() : nullptr;
    // The move interaction is required even when the presets do the flight; one of another type
    // casts to null and counts as missing.
    auto* move = list ? dynamic_cast<ViewAddons::ViewInteractMove*>(list->interactMove.get()) : nullptr;
    if (!pointer || !move) {
        if (!missingLogged_) Plat::Log::Error("DoubleTapFlight: add-on list, view or move interaction missing");
        missingLogged_ = true;
        return false;
    }
    if (!pointer->doubleClick || !list->initDone) return false;
    Body* body = pointer->GetElementDown().GetBody();
    if (!body || !FliesTo(*body)) return false;
    if (SKV3::ViewPresets* visit = presets.get()) {
        visit->ScreenTweenToPlanetOrbit(body->selfTarget());
        return true;
    }
    const float share =
        std::isfinite(screenSizePer) && screenSizePer > 0.0f && screenSizePer <= 1.0f ? screenSizePer : 0.5f;
    // SetInteract resets the mode it activates, so it has to come before the flight starts.
    list->SetInteract(move);
    move->MoveFromCurrentToElementScreenSize(body->selfTarget(), share);
    return move->moving();
}

void DoubleTapFlight::Update() { CheckDoubleTap(); }

void DoubleTapFlight::Describe(Plat::FieldList& f)
{
    f.Add("addons", &DoubleTapFlight::addons);
    f.Add("presets", &DoubleTapFlight::presets);
    f.Add("screenSizePer", &DoubleTapFlight::screenSizePer);
}

}  // namespace Caelix::Program
