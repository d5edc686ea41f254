#pragma once
// Caelix::UI::Style25D::Style25D_ButtonHover: a button whose hover lifts
// parts of it in depth: after each frame's updates it recolours its state
// objects and, when the depth overPercent x hoverZ changed, sets the local
// position of every hover object to (0, 0, -depth) on its Transform (with
// the default -10 a hovered part moves 10 units toward positive z). The
// interface canvas draws flat, so the lift shows where the parts are drawn
// in 3D (world-space canvases read by the stereo edition). Main thread only.

#include "platform/core/Ref.h"
#include "ui/base/UIButton.h"

#include <vector>

namespace Caelix::UI::Style25D {

class Style25D_ButtonHover : public UIButton {
public:
    float hoverZ = -10.0f;
    std::vector<Plat::Ref<Plat::SceneObject>> hoverObjects;
    float hoverZAct = 0.0f;

protected:
    void LateUpdate() override;
};

}  // namespace Caelix::UI::Style25D
