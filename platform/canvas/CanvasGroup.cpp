/*
 * Keeps a group's opacity within 0 to 1, answers whether an object's groups let it react, and
 * lists the fields by name.
 */
#include "platform/canvas/CanvasGroup.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Plat {

void CanvasGroup::alpha(float v)
{
    // Clamping would let NaN through, and as it never equals itself SetField would mark a change
    // each time.
    if (std::isnan(v)) v = 1.0f;
    SetField(alpha_, std::clamp(v, 0.0f, 1.0f));
}

// Climbs from the object: the first active group that forbids input or ignores its parents settles
// the answer.
bool CanvasGroup::Interactable(const SceneObject& object)
{
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) return true;
    }
    return true;
}

void CanvasGroup::Describe(FieldList& f)
{
    f.Add("alpha", &CanvasGroup::alpha_);
    f.Add("interactable", &CanvasGroup::interactable_);
    f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    f.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace Plat
