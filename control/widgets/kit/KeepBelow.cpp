#include "control/widgets/kit/KeepBelow.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <array>

namespace CaelixControl {

float KeepBelow::ScaleUnder(float bottom, float height, float limit, float minScale)
{
    if (!(height > 0.0f)) return 1.0f;
    const float s = (limit - bottom) / height;
    if (!(s < 1.0f)) return 1.0f;
    return std::max(s, minScale);
}

void KeepBelow::LateUpdate()
{
    auto* self = GetComponent<Plat::RectTransform>();
    const Plat::RectTransform* other = above.get();
    if (!self || !other || !other->sceneObject().activeInHierarchy()) return;
    std::array<Plat::Vector3, 4> a, b;
    self->GetWorldCorners(a);
    other->GetWorldCorners(b);
    // Screen pixels: corners 0 bottom-left, 2 top-right.
    const bool columns = a[0].x < b[2].x && b[0].x < a[2].x;
    const float height = (a[2].y - a[0].y) / scale_;
    const Plat::Canvas* canvas = self->canvas();
    const float pixels = canvas ? canvas->scaleFactor() : 1.0f;
    const float scale = columns ? ScaleUnder(a[0].y, height, b[0].y - margin * pixels, minScale) : 1.0f;
    if (scale == scale_) return;
    scale_ = scale;
    self->localScale({scale, scale});
}

}  // namespace CaelixControl
