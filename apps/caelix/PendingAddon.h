#pragma once
// Caelix::Program::PendingAddon: a stand-in member of the view's add-on list
// for a kind of add-on the program does not have yet. It takes part in the
// list like any add-on (prepared, switched on and off, named in the active
// add-ons text under `typeName`) and hooks no frame event, so it costs
// nothing. An empty `typeName` reads as "Caelix.Program.PendingAddon".
// Main thread only.

#include "view_addons/base/ViewAddon.h"

#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix::Program {

class PendingAddon : public ViewAddons::ViewAddon {
public:
    // Full type name of the add-on this one stands in for.
    std::string typeName;

    std::string_view FullTypeName() const override;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::Program
