/*
 * Carries out a choice from the search: it changes the screen first, then either offers dates for
 * a body unavailable at the displayed date or moves the view to the target.
 */
#include "app/explore/SearchAction.h"

#include "app/SKV3Engine.h"
#include "app/SKV3UIControl.h"
#include "app/SKV3UIScreen.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "platform/core/Log.h"

namespace Caelix::SKV3::UI::Screens::Components::Search {

void SearchAction::Run(SKV3Engine* engine, const Element::TargetIncludingConstellation& target)
{
    if (!engine) {
        Plat::Log::Error("SKV3Engine Missing!");
        return;
    }
    if (SKV3UIControl* ui = engine->ui.get()) {
        if (ui->Get(SKV3UIControl::Managed::SceneView)) {
            ui->SetScreen(SKV3UIControl::Managed::SceneView);
        } else if (SKV3UIControl::Screen* current = ui->screen()) {
            // A scene without the scene-view screen: the current screen
            // closes and the scene shows bare.
            ui->screenHistory.pop_back();
            current->TweenClose();
        }
    }
    // Checked after the screen change, so an empty target still leaves the search.
    if (target.IsEmpty()) return;
    View* view = engine->view.get();
    if (!view) return;
    if (Date* date = engine->date.get()) {
        // Skipped when the engine has no date; the target is then selected unchecked.
        if (const Element::Target* refused = Engine::FindUnavailableJDateTargetInHierarchy(date->jd, &target)) {
            // Copied, so the call below does not depend on what the returned pointer refers to.
            const Element::Target copy(*refused);
            engine->ShowBodyDatesOnJDUnavailable(copy);
            return;
        }
    }
    view->SelectAndLookAt(target, false, true);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search
