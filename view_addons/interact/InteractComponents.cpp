/*
 * Connects the interaction add-ons to the engine at start-up. Each class is registered under its
 * full type name, and a hook stored on View lets the engine prepare a view's add-ons without
 * depending on this module.
 */
#include "view_addons/interact/InteractComponents.h"

#include "engine/View.h"
#include "platform/core/ComponentRegistry.h"
#include "view_addons/interact/AutoAmbient.h"
#include "view_addons/interact/BodyDrag.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractMove.h"
#include "view_addons/interact/ViewInteractOrbit.h"

namespace Caelix {

void RegisterViewAddonsInteractComponents(Plat::ComponentRegistry& r)
{
    using namespace ViewAddons;
    r.Register<ViewAddonsList>("Caelix.ViewAddons.ViewAddonsList");
    r.Register<ViewInteractLook>("Caelix.ViewAddons.ViewInteractLook");
    r.Register<ViewInteractOrbit>("Caelix.ViewAddons.ViewInteractOrbit");
    r.Register<ViewInteractFirstPerson>("Caelix.ViewAddons.ViewInteractFirstPerson");
    r.Register<ViewInteractMove>("Caelix.ViewAddons.ViewInteractMove");
    r.Register<BodyDrag>("Caelix.ViewAddons.BodyDrag");
    r.Register<AutoAmbient>("Caelix.ViewAddons.AutoAmbient");
    // The hook is shared by the views and captures nothing; it looks the list up at each call. A
    // view without a list is passed over.
    View::initAddons = [](View& view) {
        if (ViewAddonsList* list = ViewAddonsList::ForView(&view)) list->Init();
    };
}

}  // namespace Caelix
