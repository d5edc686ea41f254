#pragma once
// Caelix::UI::Style25D::Style25D_ButtonHover: a button whose hover lifts
// parts of it in depth: after each frame's updates it recolours its state
// objects and, when the depth overPercent x hoverZ changed, moves every
// hover object to depth -depth along its local z (with the default -10 a
// hovered part moves 10 units toward positive z, away from the viewer).
// An interface object takes the depth on its RectTransform (its place in
// its parent's rectangle is kept), which the canvas draws in perspective;
// another object takes the local position (0, 0, -depth) on its Transform.
// Main thread only.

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
