#pragma once
// UI_VerticalListFitterFill: on the content object of a vertical list (it
// carries a vertical layout group). Few rows are stretched to fill the
// height of `fillRect`: each row gets (height - spacing x (rows - 1)) / rows,
// never less than the first row's own minimum height; many rows stay at that
// minimum and the list scrolls. The enclosing scroll view's vertical scroll
// bar shows exactly while the content overflows its viewport (by more than
// one unit). Layout work and the forced canvas update run only in frames in
// which the height, the number of active rows or the spacing changed; other
// frames only set the scroll bar's active flag. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class RectTransform;
}

namespace CaelixControl {

class UI_VerticalListFitterFill : public Plat::Behaviour {
public:
    Plat::Ref<Plat::RectTransform> fillRect;
    float height = -1.0f;
    int childCount = -1;
    float spacing = -1.0f;
    float childHeight = -1.0f;
    float minHeight = -1.0f;
    bool first = true;
    bool hasScroll = false;

protected:
    void LateUpdate() override;
};

}  // namespace CaelixControl
