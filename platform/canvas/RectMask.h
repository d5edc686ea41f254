#pragma once
// Plat::RectMask: clips everything below its object (not its own object's
// graphic) to its rectangle, like a scissor: to the screen-space bounding
// box of the rectangle (the rectangle itself unless it is turned). Nested
// masks clip to the common part. Clipped quads are cut on the CPU with their
// texture coordinates, so masks do not break batches; the event system's
// ray casts miss what a mask hides. Main thread only.

#include "platform/canvas/CanvasElement.h"

namespace Plat {

class RectMask : public CanvasElement {
public:
    CanvasElementKind canvasKind() const override { return CanvasElementKind::Mask; }
};

}  // namespace Plat
