#pragma once
// TechUI_25D_PanelRotate: tilts a side panel toward the centre of the view
// for a two-and-a-half-dimensional look. Top and bottom panels are turned
// once, at creation, Rotation25D degrees about the world left (top) or right
// (bottom) axis. Left and right panels face the world origin, turned a
// further Rotation25D degrees outward, their yaw kept within -89.9..89.9
// degrees, and their width corrected for the interface camera's aspect
// (scale x = 1.25 / (horizontal FOV / vertical FOV)); they are re-turned only
// when the screen size changes. The result is on the object's transform
// (drawn by a canvas seen through the interface camera). Without an
// interface camera nothing happens. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class Camera;
}

namespace CaelixControl {

class TechUI_25D_PanelRotate : public Plat::Behaviour {
public:
    enum class Align25D { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    Align25D Align = Align25D::Left;
    float Rotation25D = 25.0f;
    float cameraHorizontalFOV = 0.0f;
    float cameraFOVAspect = 1.0f;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    // The interface camera (the hub's camera set's, once it has one).
    Plat::Ref<Plat::Camera> cameraUI;

    void Update25D();
    // The yaw of a side panel at `position` looking at the origin, in degrees.
    static float SideYaw(float yawToOrigin, Align25D align, float rotation25D);

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace CaelixControl
