#include "view_addons/ViewAddonsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "view_addons/AutoAmbient.h"
#include "view_addons/BodyDrag.h"
#include "view_addons/SphereGridAddon.h"
#include "view_addons/ViewAddonsList.h"
#include "view_addons/ViewInteractFirstPerson.h"
#include "view_addons/ViewInteractLook.h"
#include "view_addons/ViewInteractMove.h"
#include "view_addons/ViewInteractOrbit.h"

namespace Caelix {

void RegisterViewAddonsComponents(Plat::ComponentRegistry& r)
{
    using namespace ViewAddons;
    r.Register<ViewAddonsList>("Caelix.ViewAddons.ViewAddonsList");
    r.Register<SphereGrid::SphereGridAddon>("Caelix.ViewAddons.SphereGrid.SphereGridAddon");
    r.Register<ViewInteractLook>("Caelix.ViewAddons.ViewInteractLook");
    r.Register<ViewInteractOrbit>("Caelix.ViewAddons.ViewInteractOrbit");
    r.Register<ViewInteractFirstPerson>("Caelix.ViewAddons.ViewInteractFirstPerson");
    r.Register<ViewInteractMove>("Caelix.ViewAddons.ViewInteractMove");
    r.Register<BodyDrag>("Caelix.ViewAddons.BodyDrag");
    r.Register<AutoAmbient>("Caelix.ViewAddons.AutoAmbient");
}

}  // namespace Caelix
