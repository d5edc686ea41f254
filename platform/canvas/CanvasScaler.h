#pragma once
// Plat::CanvasScaler: on a screen-space canvas's object, how many screen
// pixels one canvas unit (reference pixel) takes (scaleFactor) and how many
// sprite pixels make a canvas unit for native sizes (referencePixelsPerUnit).
// The interface's own scaler (Caelix::UI::CanvasUtils_Scaler) computes both
// from the screen and writes them here. A factor that is not a positive
// finite number reads as 1. Main thread only.

#include "platform/canvas/CanvasElement.h"

namespace Plat {

class FieldList;

class CanvasScaler : public CanvasElement {
public:
    CanvasElementKind canvasKind() const override { return CanvasElementKind::Scaler; }

    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float v) { SetField(scaleFactor_, v); }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void referencePixelsPerUnit(float v) { SetField(referencePixelsPerUnit_, v); }

    static void Describe(FieldList& fields);

private:
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace Plat
