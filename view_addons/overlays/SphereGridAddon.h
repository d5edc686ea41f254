#pragma once
// Caelix::ViewAddons::SphereGrid::SphereGridAddon: shows the sky-sphere
// grids. While registered it lists its grid element among the view target's
// children, so the view attaches it every frame and the element orients,
// rebuilds, re-widens and layers its four grids in the finalize pass. It
// hooks no frame event. Main thread only.

#include "platform/core/Ref.h"
#include "sky/SphereGrid.h"
#include "view_addons/base/ViewAddon.h"

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons::SphereGrid {

class SphereGridAddon : public ViewAddon {
public:
    Plat::Ref<SphereGridElement> gridElement;

    // Marks the add-on registered and adds the grid element to the view
    // target's children (once).
    void Register() override;
    // Marks it unregistered and removes the grid element from them.
    void Unregister() override;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons::SphereGrid
