#pragma once
// KeepBelow: keeps a rectangle that stands at the bottom of the screen
// under another one above it (the selected-body panel under the zoom bar
// at the right edge). Each frame, when the two share columns on screen and
// the rectangle's top reaches above `margin` canvas units below the other's
// bottom, it is scaled down about its pivot until it clears; when that would
// take it below `minScale` (a large interface size on a low screen) it keeps
// its size and moves left, out of the other's columns, instead. When there
// is room again it goes back to its own size and place. Both are read where
// they were drawn last; scale and place are set only when they change.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Plat {
class RectTransform;
}

namespace CaelixControl {

class KeepBelow : public Plat::Behaviour {
public:
    Plat::Ref<Plat::RectTransform> above;
    float margin = 8.0f;
    float minScale = 0.5f;

    // The scale that puts a rectangle standing at `bottom`, `height` high at
    // full size, under `limit` (screen pixels, y up).
    static float ScaleUnder(float bottom, float height, float limit, float minScale);

protected:
    void LateUpdate() override;

private:
    float scale_ = 1.0f;
    float shift_ = 0.0f;
    bool placed_ = false;
    Plat::Vector2 place_;
};

}  // namespace CaelixControl
