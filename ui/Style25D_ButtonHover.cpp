#include "ui/Style25D_ButtonHover.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Caelix::UI::Style25D {

void Style25D_ButtonHover::LateUpdate()
{
    UpdateStatObjects();
    const float z = overPercent() * hoverZ;
    if (z == hoverZAct) return;
    hoverZAct = z;
    for (const auto& o : hoverObjects)
        if (o) o->transform().localPosition({0.0f, 0.0f, -hoverZAct});
}

}  // namespace Caelix::UI::Style25D
