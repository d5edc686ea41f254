#include "app/explore/ExploreComponents.h"

#include "app/explore/ContentMessier.h"
#include "app/explore/ContentPlanetEncyclopedia.h"
#include "app/explore/ContentStarEncyclopedia.h"
#include "app/explore/ContentPlanetStructure.h"
#include "app/explore/DictionaryTopicsAndTextsInstancer.h"
#include "app/explore/EncyclopediaBodyParamsRow.h"
#include "app/explore/EncyclopediaBodyParamsTable.h"
#include "app/explore/StarNodeTable.h"
#include "app/explore/StructureLayerBox.h"
#include "app/explore/StructureLayerBoxes.h"
#include "app/explore/StructureLayers.h"
#include "app/explore/TitleButtonMessier.h"
#include "app/explore/TitleButtonPlanet.h"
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
        namespace Addons = SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons;
        registry.Register<Addons::ContentPlanetEncyclopedia>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentPlanetEncyclopedia",
            &Addons::ContentPlanetEncyclopedia::Describe);
        registry.Register<Addons::ContentPlanetStructure>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentPlanetStructure",
            &Addons::DictionaryTopicsAndTextsInstancer::Describe);
        registry.Register<Addons::TitleButtonPlanet>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.TitleButtonPlanet",
            &Addons::TitleButtonPlanet::Describe);
        registry.Register<Addons::ContentMessier>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentMessier",
            &Addons::ContentMessier::Describe);
        registry.Register<Addons::TitleButtonMessier>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.TitleButtonMessier",
            &Addons::TitleButtonMessier::Describe);
        registry.Register<Addons::ContentStarEncyclopedia>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentStarEncyclopedia",
            &Addons::ContentStarEncyclopedia::Describe);
        registry.Register<Addons::ContentStarsEncyclopedia::StarNodeTable>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentStarsEncyclopedia.StarNodeTable",
            &Addons::ContentStarsEncyclopedia::StarNodeTable::Describe);
    }
    {
        // The interior-layer boxes beside an opened planet.
        namespace SV = SKV3::UI::Screens::Components::SceneView;
        registry.Register<SV::StructureLayers>("Caelix.SKV3.UI.Screens.Components.SceneView.StructureLayers",
                                               &SV::StructureLayers::Describe);
        registry.Register<SV::StructureLayersAddons::StructureLayerBoxes>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.StructureLayersAddons.StructureLayerBoxes",
            &SV::StructureLayersAddons::StructureLayerBoxes::Describe);
        registry.Register<SV::StructureLayersAddons::StructureLayerBox>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.StructureLayersAddons.StructureLayerBox",
            &SV::StructureLayersAddons::StructureLayerBox::Describe);
    }
}

}  // namespace Caelix
