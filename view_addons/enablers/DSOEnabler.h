#pragma once
// Caelix::ViewAddons::DSOEnabler: before each attach, enables every deep-sky
// object except, with disableMessierObjects, those with a Messier record;
// turns the listed ids back on and keeps the selected object (and the last
// selected one) enabled, as the body enabler does. The batch of the
// catalogue's other objects (`field`) is shown with the Messier objects.
// Main thread only.

#include "platform/core/Ref.h"
#include "sky/DSO.h"
#include "sky/DSOField.h"
#include "view_addons/base/ViewAddon.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

class DSOEnabler : public ViewAddon {
public:
    bool disableMessierObjects = false;
    bool showLastSelDSO = true;
    Plat::Ref<DeepSpace::DSO> lastSelDSO;
    std::vector<std::string> reemnableIDs;
    Plat::Ref<DeepSpace::DSOField> field;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.DSOEnabler"; }

    void ClearOverrides() { reemnableIDs.clear(); }
    void ReenableIDs(const std::string& id, bool enable);
    void BeforeElementsAttach();

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons
