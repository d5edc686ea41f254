#pragma once
// The interface marks of the cube satellite: TessorSelMarker stands on the
// cube where the view camera shows it (within 60 degrees of the camera's
// axis and inside the screen), TessorSelPointer points toward it from a
// border 5 % inside the screen's edge whenever the marker's test fails (off
// screen, or on it but more than 60 degrees off the axis). Both redraw
// after each frame's updates on their canvas (their parent's rectangle) and
// leave `onScreen` (and the marker `occluded`) for the scene; the marker
// does not hide itself. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Plat {
class Camera;
class RectTransform;
class Transform;
}  // namespace Plat

namespace CaelixControl {

class TessorSelMarker : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Transform> Object3D;
    // The view camera the object is seen through.
    Plat::Ref<Plat::Camera> camera;
    bool OccludedByUI = false;
    bool OccludedBy3D = true;
    bool onScreen = false;
    bool occluded = false;

    void Redraw();

protected:
    void LateUpdate() override { Redraw(); }
};

class TessorSelPointer : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Transform> Object3D;
    Plat::Ref<Plat::Camera> camera;
    bool onScreen = false;
    // The last turn about z (degrees) and the direction before the border.
    float angle = 0.0f;

    void Redraw();

protected:
    void LateUpdate() override { Redraw(); }
};

}  // namespace CaelixControl
