#include "app/explore/ExploreComponents.h"

#include "app/explore/MessierSelectList.h"
#include "app/explore/MessierSelectListButton.h"
#include "app/explore/MessierSelectListRow.h"
#include "app/explore/SKV3UIScreen_ViewSelectList.h"
#include "app/explore/StarSelectList.h"
#include "app/explore/StarSelectListButton.h"
#include "app/explore/StarSelectListRow.h"
#include "app/explore/ViewSelectListButton.h"
#include "app/explore/ViewSelectListPlanetsList.h"
#include "app/explore/ViewSelectListViewsList.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterExploreComponents(Plat::ComponentRegistry& registry)
{
    // One line per screen or part, grouped by screen.
    (void)registry;
    // The view selection screen and its lists.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_ViewSelectList>(
        "Caelix.SKV3.UI.Screens.SKV3UIScreen_ViewSelectList", &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::Components::ViewSelectList::ViewsList>(
        "Caelix.SKV3.UI.Screens.Components.ViewSelectList.ViewsList");
    registry.Register<SKV3::UI::Screens::Components::ViewSelectList::PlanetsList>(
        "Caelix.SKV3.UI.Screens.Components.ViewSelectList.PlanetsList");
    registry.Register<SKV3::UI::Screens::Components::ViewSelectList::Button>(
        "Caelix.SKV3.UI.Screens.Components.ViewSelectList.Button");
    registry.Register<SKV3::UI::Screens::Components::StarSelectList::StarList>(
        "Caelix.SKV3.UI.Screens.Components.StarSelectList.StarList");
    registry.Register<SKV3::UI::Screens::Components::StarSelectList::StarListRow>(
        "Caelix.SKV3.UI.Screens.Components.StarSelectList.StarListRow", nullptr);
    registry.Register<SKV3::UI::Screens::Components::StarSelectList::StarListButton>(
        "Caelix.SKV3.UI.Screens.Components.StarSelectList.StarListButton", nullptr);
    registry.Register<SKV3::UI::Screens::Components::MessierSelectList::MessierList>(
        "Caelix.SKV3.UI.Screens.Components.MessierSelectList.MessierList");
    registry.Register<SKV3::UI::Screens::Components::MessierSelectList::MessierListRow>(
        "Caelix.SKV3.UI.Screens.Components.MessierSelectList.MessierListRow", nullptr);
    registry.Register<SKV3::UI::Screens::Components::MessierSelectList::MessierListButton>(
        "Caelix.SKV3.UI.Screens.Components.MessierSelectList.MessierListButton", nullptr);
}

}  // namespace Caelix
