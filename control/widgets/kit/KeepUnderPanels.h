#pragma once
// KeepUnderPanels: a caption of the scene (the time-play speed) drawn on a
// canvas of its own, below every interface canvas, that gives way to the
// panels: while a visible panel surface of a canvas drawn above its own
// covers any part of its rectangle, its opacity group is set to 0, so none
// of it shows through the panel's translucency; when the panel goes it
// shows again. Read where both were drawn last; the group is touched only
// on a change. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class CanvasGroup;
}

namespace CaelixControl {

class KeepUnderPanels : public Plat::Behaviour {
public:
    // The group hidden under a panel (made on the object when unset).
    Plat::Ref<Plat::CanvasGroup> group;

    bool hidden() const { return hidden_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool hidden_ = false;
};

}  // namespace CaelixControl
