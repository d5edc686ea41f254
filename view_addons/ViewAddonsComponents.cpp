#include "view_addons/ViewAddonsComponents.h"

#include "engine/View.h"
#include "platform/canvas/ScreenRect.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gfx/draw/LensFlareBatch.h"
#include "view_addons/AutoAmbient.h"
#include "view_addons/Schematizer.h"
#include "view_addons/OverlayMesh.h"
#include "view_addons/PlanetStructureAddon.h"
#include "view_addons/PositionLines.h"
#include "view_addons/BodyDrag.h"
#include "view_addons/GroundGrid.h"
#include "view_addons/LensFlares.h"
#include "view_addons/SearchPointer.h"
#include "view_addons/SelectionBox.h"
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
    View::initAddons = [](View& view) {
        if (ViewAddonsList* list = ViewAddonsList::ForView(&view)) list->Init();
    };
    r.Register<Schematizer>("Caelix.ViewAddons.Schematizer");
    r.Register<ViewAddons::PlanetStructure::PlanetStructureAddon>(
        "Caelix.ViewAddons.PlanetStructure.PlanetStructureAddon");
    r.Register<SelectionBox::SelectionBoxAddon>("Caelix.ViewAddons.SelectionBox.SelectionBoxAddon");
    r.Register<SelectionBox::SelectionBoxElement>("Caelix.ViewAddons.SelectionBox.SelectionBoxElement");
    r.Register<SearchPointer::SearchPointerAddon>("Caelix.ViewAddons.SearchPointer.SearchPointerAddon");
    r.Register<SearchPointer::SearchPointerElement>("Caelix.ViewAddons.SearchPointer.SearchPointerElement");
    r.Register<Plat::ScreenRect>("Plat.ScreenRect");
    r.Register<GroundGrid::GroundGridAddon>("Caelix.ViewAddons.GroundGrid.GroundGridAddon");
    r.Register<GroundGrid::PlaneElement>("Caelix.ViewAddons.GroundGrid.PlaneElement");
    r.Register<GroundGrid::PlaneGrid>("Caelix.ViewAddons.GroundGrid.PlaneGrid");
    r.Register<GroundGrid::PlaneMeter>("Caelix.ViewAddons.GroundGrid.PlaneMeter");
    r.Register<LensFlares::LensFlaresAddon>("Caelix.ViewAddons.LensFlares.LensFlaresAddon");
    r.Register<LensFlares::LensFlare>("Caelix.ViewAddons.LensFlares.LensFlare");
    r.Register<Plat::LensFlare>("Plat.LensFlare");
    r.Register<Plat::LensFlareBatch>("Plat.LensFlareBatch");
    r.Register<OverlayMesh>("Caelix.ViewAddons.OverlayMesh");
    r.Register<PositionLines::PositionLinesAddon>("Caelix.ViewAddons.PositionLines.PositionLinesAddon");
    r.Register<PositionLines::PositionLinesElement>("Caelix.ViewAddons.PositionLines.PositionLinesElement");
}

}  // namespace Caelix
