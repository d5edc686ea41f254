#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_Search: the search screen. The
// typed search on the left (a text field and the best matches below it)
// and the browse columns on the right; both hand the chosen object to the
// scene view. Its sub-screen for the analytics is "Input" while the field
// has the focus, else the path of the open columns ("Panels-Planets-mars").
// Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "platform/core/Ref.h"

namespace Caelix::SKV3::UI::Screens {

namespace Components::Search::Input {
class Control;
}
namespace Components::Search::Panels {
class Control;
}

class SKV3UIScreen_Search : public SKV3UIScreen {
public:
    Plat::Ref<Components::Search::Panels::Control> searchPanels;
    Plat::Ref<Components::Search::Input::Control> searchInput;

    std::string GetScreenID() const override { return "Search"; }
    std::string GetSubScreenID() const override;
    void Init(SKV3UIControl* manager) override;

protected:
    void Build() override;
};

}  // namespace Caelix::SKV3::UI::Screens
