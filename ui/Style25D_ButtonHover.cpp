/*
 * Turns the button's hover progress into a depth each frame and passes it to the hover objects.
 */
#include "ui/Style25D_ButtonHover.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Caelix::UI::Style25D {

void Style25D_ButtonHover::LateUpdate()
{
    UpdateStatObjects();
    const float z = overPercent() * hoverZ;
    // Both start at zero depth, so nothing is moved until the first hover; the objects keep their
    // authored depth until then.
    if (z == hoverZAct) return;
    hoverZAct = z;
    for (const auto& o : hoverObjects) {
        if (!o) continue;
        if (auto* rt = o->GetComponent<Plat::RectTransform>()) {
            const Plat::Vector2 at = rt->anchoredPosition();
            rt->anchoredPosition3D({at.x, at.y, -hoverZAct});
        } else {
            o->transform().localPosition({0.0f, 0.0f, -hoverZAct});
        }
    }
}

}  // namespace Caelix::UI::Style25D
