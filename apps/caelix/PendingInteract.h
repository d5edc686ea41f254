#pragma once
// Caelix::Program::PendingInteract: a stand-in interaction mode of the view's
// add-on list for a mode the program does not have yet. Switched on, it only
// runs the base reset (field of view 60 degrees) and leaves the view target
// where it is. It is named in the active add-ons text under `typeName`; an
// empty one reads as "Caelix.Program.PendingInteract". Main thread only.

#include "view_addons/ViewInteract.h"

#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix::Program {

class PendingInteract : public ViewAddons::ViewInteract {
public:
    // Full type name of the mode this one stands in for.
    std::string typeName;

    std::string_view FullTypeName() const override;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::Program
