/*
 * Registers the view addon components by passing one registry in turn to the four group functions:
 * interact, enablers, cutaway and overlays.
 */
#include "view_addons/ViewAddonsComponents.h"

#include "view_addons/cutaway/CutawayComponents.h"
#include "view_addons/enablers/EnablersComponents.h"
#include "view_addons/interact/InteractComponents.h"
#include "view_addons/overlays/OverlaysComponents.h"

namespace Caelix {

void RegisterViewAddonsComponents(Plat::ComponentRegistry& r)
{
    RegisterViewAddonsInteractComponents(r);
    RegisterViewAddonsEnablersComponents(r);
    RegisterViewAddonsCutawayComponents(r);
    RegisterViewAddonsOverlaysComponents(r);
}

}  // namespace Caelix
