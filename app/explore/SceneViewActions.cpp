#include "app/explore/SceneViewActions.h"

#include "app/SKV3Engine.h"
#include "app/SKV3UIControl.h"
#include "app/ViewPresets.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "engine/View.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace {

SKV3Engine* EngineOf(SKV3UIControl* ui) { return ui ? ui->engine.get() : nullptr; }

}  // namespace

TargetActionType GetTargetSelPanelActionType(SKV3UIControl* ui, const Element::Target& target)
{
    if (target.IsEmpty()) return TargetActionType::None;
    if (PlanetMenu::IsTargetValidForMenu(target)) return TargetActionType::Info;
    if (ViewPresets::IsSpacecraftTLE(target)) {
        SKV3Engine* e = EngineOf(ui);
        ViewPresets* p = e ? e->viewPresets.get() : nullptr;
        View* v = e ? e->view.get() : nullptr;
        const bool onOrbit = p && v && p->current() == ViewPresets::Type::ObjectOnOrbit &&
                             v->target().focus().EqualsCountingWithCreatedGroupChild(&target);
        return onOrbit ? TargetActionType::None : TargetActionType::Visit;
    }
    return TargetActionType::None;
}

void RunTargetAction(SKV3UIControl* ui, const Element::Target& target, TargetActionType type)
{
    SKV3Engine* e = EngineOf(ui);
    if (!e || target.IsEmpty()) return;
    switch (type) {
    case TargetActionType::Info:
    case TargetActionType::InfoAndVisit:
        if (auto* sv = dynamic_cast<SKV3UIScreen_SceneView*>(ui->sceneView.get())) {
            ui->SetScreen(sv);
            sv->OpenExploreMenu(target);
        }
        break;
    case TargetActionType::Visit:
        if (ViewPresets* p = e->viewPresets.get()) {
            if (ViewPresets::IsSpacecraftTLE(target))
                p->ScreenTweenToObjectOnOrbit(target);
            else
                p->ScreenTweenToPlanetOrbit(target);
        }
        break;
    case TargetActionType::SetTime: e->ShowBodyDatesOnJDUnavailable(target); break;
    case TargetActionType::Center:
    case TargetActionType::LookAt:
        if (View* v = e->view.get()) v->SelectAndLookAt(target, type == TargetActionType::LookAt, true);
        break;
    case TargetActionType::None: break;
    }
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
