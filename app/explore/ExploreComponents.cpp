#include "app/explore/ExploreComponents.h"

#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/TRButtons.h"
#include "app/explore/Zoombar.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterExploreComponents(Plat::ComponentRegistry& registry)
{
    // One line per screen or part, grouped by screen.
    // The scene view.
    {
        using namespace SKV3::UI::Screens;
        namespace SV = Components::SceneView;
        registry.Register<SKV3UIScreen_SceneView>("Caelix.SKV3.UI.Screens.SKV3UIScreen_SceneView");
        registry.Register<SV::Controls>("Caelix.SKV3.UI.Screens.Components.SceneView.Controls");
        registry.Register<SV::LeftPanel>("Caelix.SKV3.UI.Screens.Components.SceneView.LeftPanel");
        registry.Register<SV::TimePanel>("Caelix.SKV3.UI.Screens.Components.SceneView.TimePanel");
        registry.Register<SV::ScreenTopics>("Caelix.SKV3.UI.Screens.Components.SceneView.ScreenTopics");
        registry.Register<SV::SelPanel>("Caelix.SKV3.UI.Screens.Components.SceneView.SelPanel");
        registry.Register<SV::PlanetMenu>("Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenu");
        registry.Register<SV::PlanetMenuAddons::ContentPlanetMenu>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentPlanetMenu");
        registry.Register<SV::TRButtons>("Caelix.SKV3.UI.Screens.Components.SceneView.TRButtons");
        registry.Register<SV::Zoombar>("Caelix.SKV3.UI.Screens.Components.SceneView.Zoombar");
        registry.Register<SV::ZoombarAddons::ZoombarTopics>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.ZoombarAddons.ZoombarTopics");
        registry.Register<SV::ZoombarAddons::ZoombarTopicCell>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.ZoombarAddons.ZoombarTopicCell");
    }
}

}  // namespace Caelix
