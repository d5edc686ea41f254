#include "app/explore/ExploreComponents.h"

#include "app/explore/EncyclopediaBodyParamsRow.h"
#include "app/explore/EncyclopediaBodyParamsTable.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterExploreComponents(Plat::ComponentRegistry& registry)
{
    // One line per screen or part, grouped by screen.
    {
        // The encyclopedia contents of the explore menu.
        namespace Params = SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams;
        registry.Register<Params::Row>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.EncyclopediaBodyParams.Row",
            &Params::Row::Describe);
        registry.Register<Params::Table>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.EncyclopediaBodyParams.Table",
            &Params::Table::Describe);
    }
}

}  // namespace Caelix
