/*
 * Grows a row of star buttons on demand and refills the same buttons each time the row is given
 * other stars. SetStarIDs has to run before SetStarIDSel has anything to mark, since it creates
 * the buttons and hands them their ids.
 */
#include "app/explore/StarSelectListRow.h"

#include "app/explore/StarSelectListButton.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::StarSelectList {

void StarListRow::SetStarIDs(View* view, int buttonsCount, const std::function<void(StarListButton&)>& action,
                             const std::vector<int>& starIDs)
{
    Plat::SceneObject& parent = buttonsParent ? buttonsParent->sceneObject() : sceneObject();
    const float gap = Caelix::UI::Kit::Step;
    while (static_cast<int>(buttons.size()) < buttonsCount) {
        const int i = static_cast<int>(buttons.size());
        Plat::SceneObject* o = Plat::SceneObject::Create("ButtonStar_Empty", &parent);
        auto* rt = o->AddComponent<Plat::RectTransform>();
        const float n = static_cast<float>(buttonsCount);
        // Column i of n spans i/n to (i+1)/n of the width: with four columns, button 1 runs from
        // 0.25 to 0.5. Half a gap of inset on each side makes one whole gap between neighbours.
        rt->Set({i / n, 0.0f}, {(i + 1) / n, 1.0f}, {gap * 0.5f, gap * 0.5f}, {-gap * 0.5f, -gap * 0.5f});
        StarListButton* b = o->AddComponent<StarListButton>();
        b->BuildContent();
        buttons.emplace_back(b);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        StarListButton* b = buttons[i].get();
        if (!b) continue;
        if (b->holder) b->holder->SetActive(true);
        b->SetStar(i < starIDs.size() ? starIDs[i] : -1, view, action);
    }
}

void StarListRow::SetStarIDSel(int starIDSel)
{
    // Ids below zero stand for empty slots, so a selection of -1 must not light them.
    for (Plat::Ref<StarListButton>& r : buttons)
        if (StarListButton* b = r.get()) b->sel().v(b->starID >= 0 && b->starID == starIDSel);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::StarSelectList
