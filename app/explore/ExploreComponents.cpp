#include "app/explore/ExploreComponents.h"

#include "app/explore/SKV3UIScreen_Search.h"
#include "app/explore/SearchInputCell.h"
#include "app/explore/SearchInputControl.h"
#include "app/explore/SearchPanelsCellButton.h"
#include "app/explore/SearchPanelsControl.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterExploreComponents(Plat::ComponentRegistry& registry)
{
    // One line per screen or part, grouped by screen.
    (void)registry;
    // Search.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Search>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Search",
                                                              &SKV3::UI::Screens::SKV3UIScreen::Describe);
    {
        namespace S = SKV3::UI::Screens::Components::Search;
        registry.Register<S::Input::Control>("Caelix.SKV3.UI.Screens.Components.Search.Input.Control",
                                             &S::Input::Control::Describe);
        registry.Register<S::Input::Cell>("Caelix.SKV3.UI.Screens.Components.Search.Input.Cell",
                                          &S::Input::Cell::Describe);
        registry.Register<S::Panels::Control>("Caelix.SKV3.UI.Screens.Components.Search.Panels.Control",
                                              &S::Panels::Control::Describe);
        registry.Register<S::Panels::Panel>("Caelix.SKV3.UI.Screens.Components.Search.Panels.Panel",
                                            &S::Panels::Panel::Describe);
        registry.Register<S::Panels::CellText>("Caelix.SKV3.UI.Screens.Components.Search.Panels.CellText",
                                               &S::Panels::CellText::Describe);
        registry.Register<S::Panels::CellButton>("Caelix.SKV3.UI.Screens.Components.Search.Panels.CellButton",
                                                 &S::Panels::CellButton::Describe);
    }
}

}  // namespace Caelix
