/*
 * Each frame the object's world corners become an upright box, Canvas::CoversBox answers for that
 * box and the canvas's sorting order, and the answer goes into the group's alpha. hidden_ holds
 * the last answer written, which lets LateUpdate skip equal frames and tells OnDisable whether
 * there is anything to undo.
 */
#include "control/widgets/kit/KeepUnderPanels.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <array>

namespace CaelixControl {

void KeepUnderPanels::LateUpdate()
{
    const auto* self = GetComponent<Plat::RectTransform>();
    if (self == nullptr) return;
    if (group.get() == nullptr) {
        Plat::CanvasGroup* g = GetComponent<Plat::CanvasGroup>();
        group = g != nullptr ? g : sceneObject().AddComponent<Plat::CanvasGroup>();
    }
    const Plat::Canvas* canvas = self->canvas();
    bool hide = false;
    if (canvas != nullptr && sceneObject().activeInHierarchy()) {
        std::array<Plat::Vector3, 4> c;
        self->GetWorldCorners(c);
        // Opposite corners are put in order, so a mirrored rectangle still gives minima below
        // maxima.
        const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        hide = Plat::Canvas::CoversBox(Plat::CanvasRect::MinMax(x0, y0, x1, y1), canvas->sortingOrder());
    }
    if (hide == hidden_) return;
    hidden_ = hide;
    if (Plat::CanvasGroup* g = group.get()) g->alpha(hide ? 0.0f : 1.0f);
}

void KeepUnderPanels::OnDisable()
{
    // LateUpdate stops with the disabling, so an alpha left at 0 would stay.
    if (!hidden_) return;
    hidden_ = false;
    if (Plat::CanvasGroup* g = group.get()) g->alpha(1.0f);
}

}  // namespace CaelixControl
