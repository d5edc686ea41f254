#pragma once
// Plat::AspectRatioFitter: keeps its rectangle at aspectRatio (width over
// height) by the mode: None (0) leaves it; WidthControlsHeight (1) sets the
// height from the width; HeightControlsWidth (2) the width from the height;
// FitInParent (3) makes it the largest rectangle of that aspect inside the
// parent's, EnvelopeParent (4) the smallest that covers it; both centred on
// the anchor box's pivot point. Any other mode (or a ratio that is not a
// positive number) leaves the rectangle alone. Main thread only.

#include "platform/canvas/CanvasElement.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace Plat {

class FieldList;

class AspectRatioFitter : public CanvasElement {
public:
    enum class AspectMode : std::int32_t {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    CanvasElementKind canvasKind() const override { return CanvasElementKind::Fitter; }

    AspectMode aspectMode() const { return aspectMode_; }
    void aspectMode(AspectMode m) { SetField(aspectMode_, m); }
    float aspectRatio() const { return aspectRatio_; }
    void aspectRatio(float v) { SetField(aspectRatio_, v); }

    // The size for a rectangle of `size` in a parent of `parentSize`.
    Vector2 Fit(Vector2 size, Vector2 parentSize) const;

    static void Describe(FieldList& fields);

private:
    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
};

}  // namespace Plat
