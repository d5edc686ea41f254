#pragma once
// Caelix::UI::AspectRatioToLayoutElementSize: turns an aspect ratio into the
// size requests of the layout element on its object, from its parent's
// rectangle (W x H, the last layout) after each frame's updates:
//   mode 1 (width controls height)  height = W / a
//   mode 2 (height controls width)  width = H x a
//   mode 3 (fit in parent)          W / H > a: H x a by H, else W by W / a
//   mode 4 (envelope parent)        W / H > a: W by W / a, else H x a by H
// mode 0 or any other sets nothing. With `Min` the values go to the
// element's minimum width and height, with `Preferred` to its preferred
// ones; a side a mode leaves alone keeps its value. Without a layout
// element, a parent rectangle, or with a ratio or parent size that is not a
// positive number, nothing is set. Main thread only.

#include "platform/core/Behaviour.h"

#include <cstdint>

namespace Plat {
class FieldList;
}

namespace Caelix::UI {

class AspectRatioToLayoutElementSize : public Plat::Behaviour {
public:
    enum class LayoutElementSizeType : std::int32_t { Min = 0, Preferred = 1 };

    int aspectMode = 0;
    float aspectRatio = 1.0f;
    LayoutElementSizeType layoutElementSizeType = LayoutElementSizeType::Min;

    void UpdateLayoutElementSize();

    static void Describe(Plat::FieldList& f);

protected:
    void LateUpdate() override { UpdateLayoutElementSize(); }
};

}  // namespace Caelix::UI
