/*
 * Fills a component registry with the explore screens, their lists and their parts, pairing each
 * C++ type with its full dotted name. A call may also pass a Describe function, which lists a
 * component's fields by name, as MessierList::Describe does. Some calls pass the type's own
 * function, some that of another class, some a null pointer, and the rest leave the argument out.
 * The registry belongs to the caller, and nothing is kept here.
 */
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
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/TRButtons.h"
#include "app/explore/Zoombar.h"
#include "app/explore/SKV3UIScreen_Search.h"
#include "app/explore/SearchInputCell.h"
#include "app/explore/SearchInputControl.h"
#include "app/explore/SearchPanelsCellButton.h"
#include "app/explore/SearchPanelsControl.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

// The name strings are written by hand and the compiler does not compare them with the type beside
// them. Whoever renames or moves a class has to change its string separately, and a name that
// scene files already use has to stay as it is for them to find the type. A new component needs
// its include above and one call here.
void RegisterExploreComponents(Plat::ComponentRegistry& registry)
{
    // One line per screen or part, grouped by screen.
    (void)registry;
    // The view selection screen and its lists.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_ViewSelectList>(
        "Caelix.SKV3.UI.Screens.SKV3UIScreen_ViewSelectList", &SKV3::UI::Screens::SKV3UIScreen::Describe);
    // With no second argument, the choice of field description is left to Register's default; the
    // screen above names the shared SKV3UIScreen::Describe instead.
    registry.Register<SKV3::UI::Screens::Components::ViewSelectList::ViewsList>(
        "Caelix.SKV3.UI.Screens.Components.ViewSelectList.ViewsList");
    registry.Register<SKV3::UI::Screens::Components::ViewSelectList::PlanetsList>(
        "Caelix.SKV3.UI.Screens.Components.ViewSelectList.PlanetsList");
    // The class is just called Button, so the ViewSelectList part of the name is what tells it
    // from other buttons.
    registry.Register<SKV3::UI::Screens::Components::ViewSelectList::Button>(
        "Caelix.SKV3.UI.Screens.Components.ViewSelectList.Button");
    registry.Register<SKV3::UI::Screens::Components::StarSelectList::StarList>(
        "Caelix.SKV3.UI.Screens.Components.StarSelectList.StarList");
    // Row and button both pass an explicit null in place of a Describe function, so no field list
    // is named for them here.
    registry.Register<SKV3::UI::Screens::Components::StarSelectList::StarListRow>(
        "Caelix.SKV3.UI.Screens.Components.StarSelectList.StarListRow", nullptr);
    registry.Register<SKV3::UI::Screens::Components::StarSelectList::StarListButton>(
        "Caelix.SKV3.UI.Screens.Components.StarSelectList.StarListButton", nullptr);
    registry.Register<SKV3::UI::Screens::Components::MessierSelectList::MessierList>(
        "Caelix.SKV3.UI.Screens.Components.MessierSelectList.MessierList");
    // MessierList::CellView adds this component itself when a dequeued cell lacks one, so a cell
    // works whether or not it came with a row.
    registry.Register<SKV3::UI::Screens::Components::MessierSelectList::MessierListRow>(
        "Caelix.SKV3.UI.Screens.Components.MessierSelectList.MessierListRow", nullptr);
    // The holder, picture and labels are made in code by BuildContent, so they need no field
    // entries to be filled.
    registry.Register<SKV3::UI::Screens::Components::MessierSelectList::MessierListButton>(
        "Caelix.SKV3.UI.Screens.Components.MessierSelectList.MessierListButton", nullptr);
    {
        // The encyclopedia contents of the explore menu.
        namespace Params = SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams;
        // The alias shortens only the C++ side. The string has to spell out the whole path, since
        // an alias has no effect inside it.
        registry.Register<Params::Row>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.EncyclopediaBodyParams.Row",
            &Params::Row::Describe);
        // Table::Describe hands straight on to ItemsListInstancer<Row>::Describe. A field added to
        // Table itself stays out of the list until Table::Describe adds it.
        registry.Register<Params::Table>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.EncyclopediaBodyParams.Table",
            &Params::Table::Describe);
        namespace Addons = SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons;
        registry.Register<Addons::ContentPlanetEncyclopedia>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentPlanetEncyclopedia",
            &Addons::ContentPlanetEncyclopedia::Describe);
        // The description comes from DictionaryTopicsAndTextsInstancer, so a field declared in
        // ContentPlanetStructure alone needs a Describe of its own to be listed.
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
        // The scope here is ContentStarsEncyclopedia, with an s, while the class registered just
        // before is ContentStarEncyclopedia. Code and string both keep the difference.
        registry.Register<Addons::ContentStarsEncyclopedia::StarNodeTable>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentStarsEncyclopedia.StarNodeTable",
            &Addons::ContentStarsEncyclopedia::StarNodeTable::Describe);
    }
    {
        // The interior-layer boxes beside an opened planet.
        namespace SV = SKV3::UI::Screens::Components::SceneView;
        registry.Register<SV::StructureLayers>("Caelix.SKV3.UI.Screens.Components.SceneView.StructureLayers",
                                               &SV::StructureLayers::Describe);
        // The boxes sit one scope deeper than StructureLayers, in StructureLayersAddons, and their
        // names carry that extra part.
        registry.Register<SV::StructureLayersAddons::StructureLayerBoxes>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.StructureLayersAddons.StructureLayerBoxes",
            &SV::StructureLayersAddons::StructureLayerBoxes::Describe);
        registry.Register<SV::StructureLayersAddons::StructureLayerBox>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.StructureLayersAddons.StructureLayerBox",
            &SV::StructureLayersAddons::StructureLayerBox::Describe);
    }
    // The scene view.
    {
        using namespace SKV3::UI::Screens;
        namespace SV = Components::SceneView;
        // The using directive and the SV alias end with this block, so the short names do not
        // reach the calls after it.
        registry.Register<SKV3UIScreen_SceneView>("Caelix.SKV3.UI.Screens.SKV3UIScreen_SceneView");
        registry.Register<SV::Controls>("Caelix.SKV3.UI.Screens.Components.SceneView.Controls");
        registry.Register<SV::LeftPanel>("Caelix.SKV3.UI.Screens.Components.SceneView.LeftPanel");
        registry.Register<SV::TimePanel>("Caelix.SKV3.UI.Screens.Components.SceneView.TimePanel");
        registry.Register<SV::ScreenTopics>("Caelix.SKV3.UI.Screens.Components.SceneView.ScreenTopics");
        registry.Register<SV::SelPanel>("Caelix.SKV3.UI.Screens.Components.SceneView.SelPanel");
        registry.Register<SV::PlanetMenu>("Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenu");
        // PlanetMenuAddons is the scope that an earlier block called Addons; that alias ended with
        // its block, so the path is written through SV here.
        registry.Register<SV::PlanetMenuAddons::ContentPlanetMenu>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.PlanetMenuAddons.ContentPlanetMenu");
        registry.Register<SV::TRButtons>("Caelix.SKV3.UI.Screens.Components.SceneView.TRButtons");
        registry.Register<SV::Zoombar>("Caelix.SKV3.UI.Screens.Components.SceneView.Zoombar");
        registry.Register<SV::ZoombarAddons::ZoombarTopics>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.ZoombarAddons.ZoombarTopics");
        registry.Register<SV::ZoombarAddons::ZoombarTopicCell>(
            "Caelix.SKV3.UI.Screens.Components.SceneView.ZoombarAddons.ZoombarTopicCell");
    }
    // Search.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Search>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Search",
                                                              &SKV3::UI::Screens::SKV3UIScreen::Describe);
    {
        namespace S = SKV3::UI::Screens::Components::Search;
        // Input and Panels each have a class called Control. The scope in the string is what keeps
        // the two entries apart, so it cannot be shortened to Search.Control.
        registry.Register<S::Input::Control>("Caelix.SKV3.UI.Screens.Components.Search.Input.Control",
                                             &S::Input::Control::Describe);
        registry.Register<S::Input::Cell>("Caelix.SKV3.UI.Screens.Components.Search.Input.Cell",
                                          &S::Input::Cell::Describe);
        registry.Register<S::Panels::Control>("Caelix.SKV3.UI.Screens.Components.Search.Panels.Control",
                                              &S::Panels::Control::Describe);
        registry.Register<S::Panels::Panel>("Caelix.SKV3.UI.Screens.Components.Search.Panels.Panel",
                                            &S::Panels::Panel::Describe);
        // Each of the three cell types passes its own Describe, so a field added to one has to be
        // listed in that one's function.
        registry.Register<S::Panels::CellText>("Caelix.SKV3.UI.Screens.Components.Search.Panels.CellText",
                                               &S::Panels::CellText::Describe);
        registry.Register<S::Panels::CellTitle>("Caelix.SKV3.UI.Screens.Components.Search.Panels.CellTitle",
                                                &S::Panels::CellTitle::Describe);
        registry.Register<S::Panels::CellButton>("Caelix.SKV3.UI.Screens.Components.Search.Panels.CellButton",
                                                 &S::Panels::CellButton::Describe);
    }
}

}  // namespace Caelix
