#pragma once
// Caelix::SKV3::UI::Screens::Components::MessierSelectList::MessierListRow:
// one row view of the Messier grid's recycled scroll list: `colCount`
// buttons side by side, made on first use under `buttonsParent` (the row
// itself when unset). Main thread only.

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

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

class MessierListButton;
class MessierPictures;

class MessierListRow : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Transform> buttonsParent;
    std::vector<Plat::Ref<MessierListButton>> buttons;

    // Button i shows Messier number col0 + i.
    void SetMessierCol0(int col0, View* view, int buttonsCount, const std::function<void(MessierListButton&)>& action,
                        const MessierPictures* pictures = nullptr);
    void SetMessierIDSel(int messierIDSel);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
