#pragma once
// The cube satellite of the Control front end's cube-satellite scene: a
// small cube on a circular polar orbit around the Earth of about 102
// minutes, whose orbit plane turns with the Earth's rotation. Positions are
// relative to the Earth in its radii (the Earth's radius is 1).
//
// Beside the orbit, the screen geometry of the marks that follow it (the
// marker on screen, the pointer at the screen's edge) and the camera
// distances of its orbit view, whose zoom runs from the cube's close-up
// (0) over the whole cube with its orbit (0.3) out to the Earth with the
// orbit (1). Main thread only.

#include "orbits/control/CalcOrbital.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace CaelixControl {

class TessorCalc : public CalcOrbital {
public:
    // Scene units (Earth radii) and years (about 102 minutes).
    static constexpr float SemiMajorAxis = 1.1f;
    static constexpr float Period = 0.00019393109f;

    TessorCalc();

    // The Earth's orbit calculation, whose spin angle turns the orbit plane
    // (no turn without one).
    Plat::Ref<CalcOrbital> earth;

    // Lat: the angle along the orbit (0..360), Lon: the Earth's spin, R.
    Plat::Vector3 CalcJDPosition(double dayNumber) override;

    // The orbit angle at a day number, 0..360 degrees.
    static float OrbitAngle(double dayNumber, float periodYears);
    // The position on the orbit: y = R sin(lat), z = R cos(lat) sin(lon),
    // x = R cos(lat) cos(lon), angles in degrees.
    static Plat::Vector3 PositionAt(float latDegrees, float lonDegrees, float r);
};

namespace Tessor {

// The marker is on screen when the direction to the object is within 60
// degrees of the camera's forward axis (dot above 0.5) and its viewport
// point (x, y in 0..1, z the depth) lies on the screen in front.
bool MarkerOnScreen(float forwardDot, const Plat::Vector3& viewport);
// The marker's anchored position on its canvas.
Plat::Vector2 MarkerPosition(const Plat::Vector3& viewport, const Plat::Vector2& canvas);

// The pointer toward an object off the screen: its turn about z in
// degrees and its anchored position on a border 5 % inside the canvas.
struct PointerPlacement {
    bool onScreen = false;
    float angle = 0.0f;
    Plat::Vector2 direction;  // before it is pushed onto the border
    Plat::Vector2 position;
};
PointerPlacement PlacePointer(const Plat::Vector3& viewport, const Plat::Vector2& canvas);
// The pointer of a mark that is not shown (the marker's test failed): on the
// border toward the object even when its point lies on the screen (more than
// 60 degrees off the axis of a wide view).
PointerPlacement PlacePointerOff(const Plat::Vector3& viewport, const Plat::Vector2& canvas);

// The orbit view's cameras at a zoom for a cube of local scale s.
struct OrbitViewRig {
    float a = 0.0f;  // 0..1 over zoom 0..0.3
    float b = 0.0f;  // 0..1 over zoom 0.3..1
    bool showMesh = true;
    bool showOrbit = false;
    float observerDistance = 0.0f;
    float g = 0.0f;
    // Where the planet-system camera's centre lies between the cube (0)
    // and the Earth (1).
    float centreToEarth = 0.0f;
    float planetSystemDistance = 0.0f;
    // The share of the way from the Earth-facing to the cube-facing
    // rotation.
    float rotationToCube = 1.0f;
};
OrbitViewRig OrbitRigAt(float zoom, float cubeScale);
// The planet-system camera never comes closer than this to the Earth's
// centre (Earth radii).
inline constexpr float MinCameraDistanceToEarth = 1.08f;
// A camera position pushed out of that sphere along the line from the
// centre.
Plat::Vector3 KeepOutsideEarth(const Plat::Vector3& camera, const Plat::Vector3& earthCentre);

}  // namespace Tessor

}  // namespace CaelixControl
