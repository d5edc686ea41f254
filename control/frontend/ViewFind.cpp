/*
 * Resolves a find target to a body or a point in space, then uses dynamic casts to hand it to the
 * concrete type of the given view. A target that can't be resolved ends the call without touching
 * the view.
 */
#include "control/frontend/ViewFind.h"

#include "control/render/sky/StarsList.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewStarsNear.h"
#include "orbits/control/CalcOrbital.h"

namespace CaelixControl {

void FindInControlView(ViewConstruct& view, const ControlShellLink::FindTarget& target)
{
    using Kind = ControlShellLink::FindTarget::Kind;
    if (target.kind == Kind::Body) {
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        // A missing solar system, an empty name and an unknown name all give null here and end the
        // find quietly.
        CalcOrbital* body = root && !target.bodyName.empty() ? root->Find(target.bodyName) : nullptr;
        if (!body) return;
        if (auto* h = dynamic_cast<ViewHeliocentric*>(&view)) h->FindObject(*body);
        else if (auto* p = dynamic_cast<ViewPlanetSystem*>(&view)) p->FindObject(*body);
        return;
    }
    if (!target.record) return;
    // The kind alone decides the cast: Constellation needs a ConstellationInfo behind the record,
    // and any other kind reaching this line is read as a StarInfo.
    const Plat::Vector3 point = target.kind == Kind::Constellation
                                    ? static_cast<const ConstellationInfo*>(target.record)->LineStarsCenterN
                                    : static_cast<const StarInfo*>(target.record)->Pos3D;
    if (auto* h = dynamic_cast<ViewHeliocentric*>(&view)) h->FindPoint(point);
    else if (auto* p = dynamic_cast<ViewPlanetSystem*>(&view)) p->FindPoint(point);
    else if (auto* n = dynamic_cast<ViewStarsNear*>(&view)) n->FindPoint(point);
}

}  // namespace CaelixControl
