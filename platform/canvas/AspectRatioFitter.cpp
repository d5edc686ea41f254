/*
 * Works out the size a rectangle should have to keep its aspect ratio, from its own size or its
 * parent's.
 */
#include "platform/canvas/AspectRatioFitter.h"

#include "platform/core/FieldList.h"

#include <cmath>

namespace Plat {

Vector2 AspectRatioFitter::Fit(Vector2 size, Vector2 parent) const
{
    const float a = aspectRatio_;
    if (!std::isfinite(a) || !(a > 0.0f)) return size;
    // A 200 x 100 parent is wider than ratio 1, so fitting gives 100 x 100 and enveloping 200 x
    // 200.
    const bool wider = parent.y > 0.0f && parent.x / parent.y > a;
    switch (aspectMode_) {
    case AspectMode::WidthControlsHeight: return {size.x, size.x / a};
    case AspectMode::HeightControlsWidth: return {size.y * a, size.y};
    case AspectMode::FitInParent: return wider ? Vector2{parent.y * a, parent.y} : Vector2{parent.x, parent.x / a};
    case AspectMode::EnvelopeParent: return wider ? Vector2{parent.x, parent.x / a} : Vector2{parent.y * a, parent.y};
    default: return size;
    }
}

void AspectRatioFitter::Describe(FieldList& f) { f.Add("aspectRatio", &AspectRatioFitter::aspectRatio_); }

}  // namespace Plat
