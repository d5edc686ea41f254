#pragma once
// Caelix::ViewAddons::FastOptions: one-off switches: show or hide every body
// of a type (also the star bodies under the star group), show or hide every
// body's orbit path; hides the comets when it registers. Main thread only.

#include "engine/Body.h"
#include "view_addons/base/ViewAddon.h"

#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

class FastOptions : public ViewAddon {
public:
    bool showBodyPathLines = true;

    void Register() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.FastOptions"; }

    void ShowBodyType(Body::BodyType type, bool show);
    // Nothing when the value is the last one given.
    void ShowBodyPathLines(bool show);

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons
