/*
 * Adds the cut-away add-on to the component registry under its full type name, the string that
 * identifies it in scene files.
 */
#include "view_addons/cutaway/CutawayComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"

namespace Caelix {

void RegisterViewAddonsCutawayComponents(Plat::ComponentRegistry& r)
{
    using namespace ViewAddons;
    r.Register<ViewAddons::PlanetStructure::PlanetStructureAddon>(
        "Caelix.ViewAddons.PlanetStructure.PlanetStructureAddon");
}

}  // namespace Caelix
