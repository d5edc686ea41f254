#pragma once
// Caelix::SKV3::UI::Screens::Components::StarSelectList::StarListRow: one row
// view of the star grid's recycled scroll list: `colCount` star buttons side
// by side, made on first use under `buttonsParent` (the row itself when
// unset). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace Plat {
class Transform;
}

namespace Caelix {
class View;
}

namespace Caelix::SKV3::UI::Screens::Components::StarSelectList {

class StarListButton;

class StarListRow : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Transform> buttonsParent;
    std::vector<Plat::Ref<StarListButton>> buttons;

    // Fills the row: button i shows ids[i], or nothing past the row's end.
    void SetStarIDs(View* view, int buttonsCount, const std::function<void(StarListButton&)>& action,
                    const std::vector<int>& starIDs);
    // Marks the button that shows `starIDSel`.
    void SetStarIDSel(int starIDSel);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::StarSelectList
