#pragma once
// Caelix::View::Camera: the view's camera geometry in camera space (camera at
// the origin looking along +z, x right, y up).
//
// Minimal form: the field of view with its side planes and the on-screen and
// plane tests the elements use. Sizes on screen and the fixed 60 degree set
// come with the full class. Angles in degrees.

#include "engine/View.h"
#include "platform/math/Plane.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>

namespace Caelix {

class View::Camera {
public:
    static constexpr float tan60 = 0.57735026f;

    Camera();

    float fov = 60.0f;
    float tan = tan60;
    float tanh = tan60;
    float screenWidth = 1.0f;
    float screenHeight = 1.0f;
    Plat::Vector2 centerPoint;
    // Left, right, bottom, top; normals point into the frustum.
    std::array<Plat::Plane, 4> frustumPlanes;
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<Plat::Vector3, 4> frustumCornerVectors;

    // Sets the screen size in pixels (non-positive sizes are ignored).
    void SetScreenSize(float width, float height);
    void UpdateFOV();
    void UpdateFrustumPlanes();

    // A point: z above 0.001 and inside the four side planes.
    bool CheckOnScreen(const Plat::Vector3& point) const;
    // A sphere: true when the camera is inside it or it reaches into the frustum.
    bool CheckOnScreen(const Plat::Vector3& center, float radius) const;
    // Where a plane meets the frustum's corner rays; false when the camera lies
    // in the plane or no ray meets it in front.
    bool FindNearFarFrustumPoints(const Plat::Plane& plane, Plat::Vector3& nearPoint, Plat::Vector3& farPoint,
                                  float& nearDistance, float& farDistance) const;
    // The nearest and farthest points of a disc lying in the plane; false
    // when the disc is not on screen.
    bool FindNearFar(const Plat::Plane& plane, const Plat::Vector3& discCenter, float discRadius,
                     Plat::Vector3& nearPoint, Plat::Vector3& farPoint, float& nearDistance,
                     float& farDistance) const;
};

}  // namespace Caelix
