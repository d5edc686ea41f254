/*
 * Keeps an element clear of the one in `above`, late in each frame: it shrinks to fit below it, or
 * moves left at full size when it would become too small. Both decisions start from the unadjusted
 * size and place, so earlier adjustments do not feed back.
 */
#include "control/widgets/kit/KeepBelow.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <array>

namespace CaelixControl {

// With bottom 100, height 200 and limit 250 the scale is 150 / 200 = 0.75. It never exceeds 1, and
// an empty height gives 1.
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
    // The home position is taken once, before any shift is applied.
    if (!placed_) {
        placed_ = true;
        place_ = self->anchoredPosition();
    }
    std::array<Plat::Vector3, 4> a, b;
    self->GetWorldCorners(a);
    other->GetWorldCorners(b);
    const Plat::Canvas* canvas = self->canvas();
    const float pixels = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    // Where it stands at its own size and place (screen pixels: corners 0
    // bottom-left, 2 top-right; the pivot keeps the bottom where it is).
    const float right = a[2].x - shift_ * pixels;
    // Dividing by the current scale restores full width: 60 pixels at 0.5 count as 120.
    const float left = right - (a[2].x - a[0].x) / scale_;
    const float height = (a[2].y - a[0].y) / scale_;
    float scale = 1.0f, shift = 0.0f;
    if (left < b[2].x && b[0].x < right) {
        const float limit = b[0].y - margin * pixels;
        // A floor of 0 lets a result below minScale show, which selects the shift instead.
        scale = ScaleUnder(a[0].y, height, limit, 0.0f);
        if (scale < minScale) {
            scale = 1.0f;
            // Converts pixels to canvas units: an overlap of 50 at factor 2 with margin 10 gives
            // -35.
            shift = -((right - b[0].x) / pixels + margin);
        }
    }
    if (scale == scale_ && shift == shift_) return;
    scale_ = scale;
    shift_ = shift;
    self->localScale({scale, scale});
    self->anchoredPosition({place_.x + shift, place_.y});
}

}  // namespace CaelixControl
