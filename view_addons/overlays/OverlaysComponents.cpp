/*
 * Binds each overlay component type to the full name under which the registry knows it. The single
 * function only fills the registry passed in and keeps no state of its own.
 */
#include "view_addons/overlays/OverlaysComponents.h"

#include "platform/canvas/ScreenRect.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gfx/draw/LensFlareBatch.h"
#include "view_addons/overlays/GroundGrid.h"
#include "view_addons/overlays/LensFlares.h"
#include "view_addons/overlays/OverlayMesh.h"
#include "view_addons/overlays/PositionLines.h"
#include "view_addons/overlays/SearchPointer.h"
#include "view_addons/overlays/SelectionBox.h"
#include "view_addons/overlays/SphereGridAddon.h"

namespace Caelix {

// The strings are separate from the C++ names: renaming or moving a class does not change its
// string, and a scene file that uses the string depends on it staying the same. A new component of
// these overlays needs its own line here to be known by name.
void RegisterViewAddonsOverlaysComponents(Plat::ComponentRegistry& r)
{
    using namespace ViewAddons;
    r.Register<SphereGrid::SphereGridAddon>("Caelix.ViewAddons.SphereGrid.SphereGridAddon");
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
    // A different type from the LensFlare registered just above; the namespace prefix in the
    // string keeps the two entries apart.
    r.Register<Plat::LensFlare>("Plat.LensFlare");
    r.Register<Plat::LensFlareBatch>("Plat.LensFlareBatch");
    r.Register<OverlayMesh>("Caelix.ViewAddons.OverlayMesh");
    r.Register<PositionLines::PositionLinesAddon>("Caelix.ViewAddons.PositionLines.PositionLinesAddon");
    r.Register<PositionLines::PositionLinesElement>("Caelix.ViewAddons.PositionLines.PositionLinesElement");
}

}  // namespace Caelix
