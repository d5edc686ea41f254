// Caelix::View: the canvas scalers the view drives with its density factor.

#include "engine/Engine.h"
#include "engine/View.h"
#include "platform/core/SceneObject.h"
#include "ui/base/CanvasUtils_Scaler.h"

#include <vector>

namespace Caelix {

void View::CollectCanvasScalers()
{
    // Cleared before the engine check, so a view without an engine ends with an empty list, not
    // that of an earlier call.
    canvasScalers.clear();
    Engine* e = engine.get();
    if (!e) return;
    std::vector<UI::CanvasUtils_Scaler*> found;
    for (const Plat::Ref<Plat::SceneObject>& special : e->engineSpecials) {
        if (Plat::SceneObject* object = special.get())
            object->GetComponentsInChildren<UI::CanvasUtils_Scaler>(true, found);
    }
    for (UI::CanvasUtils_Scaler* scaler : found) canvasScalers.emplace_back(scaler);
}

void View::UpdateCanvasScalers()
{
    // Reaches only the scalers found by the last CollectCanvasScalers; one created later has to
    // wait for the next collection. Refs that give null are skipped.
    for (const Plat::Ref<UI::CanvasUtils_Scaler>& scaler : canvasScalers) {
        if (UI::CanvasUtils_Scaler* s = scaler.get()) s->manualScaleFromView = scaleDPIAll;
    }
}

}  // namespace Caelix
