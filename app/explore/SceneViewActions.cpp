#include "app/explore/SceneViewActions.h"

#include "app/SKV3Engine.h"
#include "app/SKV3UIControl.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace {

SKV3Engine* EngineOf(SKV3UIControl* ui) { return ui ? ui->engine.get() : nullptr; }

}  // namespace

// The engine's action tables and actions; the enumerations share values.
TargetActionType GetTargetSelPanelActionType(SKV3UIControl* ui, const Element::Target& target)
{
    SKV3Engine* e = EngineOf(ui);
    if (!e) return TargetActionType::None;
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
    // The view selection screen's picking modes come with that screen; until
    // then it opens on its own list.
    (void)target;
    (void)mode;
    if (ui) ui->SetScreen(SKV3UIControl::Managed::ViewSelectList);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
