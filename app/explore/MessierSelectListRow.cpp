/*
 * Fills one grid row with consecutive Messier numbers, creating its buttons on demand and reusing
 * them on later calls.
 */
#include "app/explore/MessierSelectListRow.h"

#include "app/explore/MessierSelectListButton.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

void MessierListRow::SetMessierCol0(int col0, View* view, int buttonsCount,
                                    const std::function<void(MessierListButton&)>& action,
                                    const MessierPictures* pictures)
{
    Plat::SceneObject& parent = buttonsParent ? buttonsParent->sceneObject() : sceneObject();
    const float gap = Caelix::UI::Kit::Step;
    // Only missing buttons are made; surplus ones are kept and still filled below.
    while (static_cast<int>(buttons.size()) < buttonsCount) {
        const int i = static_cast<int>(buttons.size());
        Plat::SceneObject* o = Plat::SceneObject::Create("ButtonMessier_Empty", &parent);
        auto* rt = o->AddComponent<Plat::RectTransform>();
        const float n = static_cast<float>(buttonsCount);
        // Each button spans 1/n of the width: with 4 buttons, button 1 runs from 0.25 to 0.5. Half
        // a gap on each side leaves one full gap between neighbours.
        rt->Set({i / n, 0.0f}, {(i + 1) / n, 1.0f}, {gap * 0.5f, gap * 0.5f}, {-gap * 0.5f, -gap * 0.5f});
        MessierListButton* b = o->AddComponent<MessierListButton>();
        b->BuildContent();
        buttons.emplace_back(b);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (MessierListButton* b = buttons[i].get()) b->SetMessier(col0 + static_cast<int>(i), view, action, pictures);
}

void MessierListRow::SetMessierIDSel(int messierIDSel)
{
    // The test for a number of at least 0 keeps a button at -1 unselected when messierIDSel is
    // also -1.
    for (Plat::Ref<MessierListButton>& r : buttons)
        if (MessierListButton* b = r.get()) b->sel().v(b->messierID >= 0 && b->messierID == messierIDSel);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
