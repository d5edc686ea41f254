#pragma once
// Plat::ContentSizeFitter: sizes its rectangle on each axis by its fit:
// Unconstrained (0) leaves the axis to the RectTransform; MinSize (1) and
// PreferredSize (2) take the object's own minimum or preferred size there
// (a layout group's from its children, a text's from its lines at its
// wrapped width), about the rectangle's pivot. The content of a scroll view
// that grows with what it holds is the usual user. The RectTransform's own
// sizeDelta is left as it is. Main thread only.

#include "platform/canvas/CanvasElement.h"

#include <cstdint>

namespace Plat {

class FieldList;

class ContentSizeFitter : public CanvasElement {
public:
    enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    CanvasElementKind canvasKind() const override { return CanvasElementKind::SizeFitter; }

    FitMode horizontalFit() const { return horizontalFit_; }
    void horizontalFit(FitMode m) { SetField(horizontalFit_, m); }
    FitMode verticalFit() const { return verticalFit_; }
    void verticalFit(FitMode m) { SetField(verticalFit_, m); }

    static void Describe(FieldList& fields);

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace Plat
