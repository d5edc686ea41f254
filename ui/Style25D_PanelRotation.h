#pragma once
// Caelix::UI::Style25D::Style25D_PanelRotation: a panel turned and squeezed
// toward the screen's centre. Vertical: turned `angle` degrees about the
// right axis and scaled (1, scale, 1). Horizontal: turned (angle + 12 x)
// degrees about the up axis and its width scaled by scale x
// 0.75^(x sign(angle)), x being the panel's centre from the screen's
// centre in half screen heights; updated when the screen's aspect changes
// (or every frame with updatePerFrame). An interface object takes the turn
// and scale on its RectTransform, which the canvas draws in perspective
// (and casts the pointer into as drawn); another object on its Transform.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class Camera;
}

namespace Caelix::UI::Style25D {

class Style25D_PanelRotation : public Plat::Behaviour {
public:
    enum class Align25D { Horizontal = 0, Vertical = 1 };

    Align25D align = Align25D::Horizontal;
    bool updatePerFrame = false;
    bool firstUpdate = true;
    float screenAsp = -1.0f;
    float angle = 0.0f;
    float scale = 1.0f;
    // The camera a world-space canvas is seen through (screen canvases need none).
    Plat::Ref<Plat::Camera> cameraUI;

    void Update25D();

protected:
    void LateUpdate() override;
};

}  // namespace Caelix::UI::Style25D
