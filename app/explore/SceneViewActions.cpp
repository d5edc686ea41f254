/*
 * Passes selection-card taps and view-picking requests on to the engine and the screen manager,
 * keeping no state of its own. The action type is asked for first and handed back later with the
 * target to be run. A null manager makes each call do nothing or yield None.
 */
#include "app/explore/SceneViewActions.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/explore/SKV3UIScreen_ViewSelectList.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace {

SKV3Engine* EngineOf(SKV3UIControl* ui) { return ui ? ui->engine.get() : nullptr; }

}  // namespace

// The engine's action tables and actions; the enumerations share values.
TargetActionType GetTargetSelPanelActionType(SKV3UIControl* ui, const Element::Target& target)
{
    SKV3Engine* e = EngineOf(ui);
    if (!e) return TargetActionType::None;
    // The cast goes by number, so both enumerations must change together.
    return static_cast<TargetActionType>(e->GetTargetSelPanelActionType(target));
}

void RunTargetAction(SKV3UIControl* ui, const Element::Target& target, TargetActionType type)
{
    SKV3Engine* e = EngineOf(ui);
    if (!e || target.IsEmpty()) return;
    e->ActionElementTarget(target, static_cast<SKV3Engine::TargetActionType>(type));
}

void OpenViewSelection(SKV3UIControl* ui, const Element::Target& target, ViewSelectMode mode)
{
    if (!ui) return;
    using Content = Screens::SKV3UIScreen_ViewSelectList::ContentType;
    // Stays in force if mode holds none of the three listed values.
    Content content = Content::SelectPlanetExplore;
    switch (mode) {
    case ViewSelectMode::SelectPlanetExplore: content = Content::SelectPlanetExplore; break;
    case ViewSelectMode::SelectStarExplore: content = Content::SelectStarExplore; break;
    case ViewSelectMode::SelectMessierObject: content = Content::SelectMessierObject; break;
    }
    // The list is set before the screen opens, so it opens on that list.
    if (auto* screen =
            dynamic_cast<Screens::SKV3UIScreen_ViewSelectList*>(ui->Get(SKV3UIControl::Managed::ViewSelectList))) {
        // The pointer passed below is good only until this block ends.
        const Element::Target copy = target;
        screen->SetContentType(content, &copy);
    }
    // Runs even when the cast above gives null; the list is then left as it was.
    ui->SetScreen(SKV3UIControl::Managed::ViewSelectList);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
