#pragma once
// Caelix::View::Camera: the view's camera geometry, kept apart from the
// platform cameras. Camera space: the camera at the origin looking along +z,
// x right, y up (an element stands at its negated view position). Angles in
// degrees; a screen share is a size as a fraction of the screen height.
//
// It holds the vertical and horizontal field of view with their half-angle
// tangents, the screen size in pixels, the projection centre offset and the
// four side planes of the frustum, both for the current field of view and for
// a fixed vertical 60 degrees. Planes pass through the origin with normals
// pointing inside: 0 left, 1 right, 2 bottom, 3 top. Corner directions run
// top-left, top-right, bottom-right, bottom-left and belong to whichever set
// was computed last.
//
// Sphere shares from inside the sphere (d <= r) and for NaN input are 0, so
// no comparison meets NaN. Main thread only; nothing allocates.

#include "engine/View.h"
#include "engine/base/CameraControlSizes.h"
#include "engine/base/MDist.h"
#include "platform/math/Plane.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Caelix {

// The four side planes of a frustum side by side, one lane per plane, for
// sphere tests of many centres against the same planes. Each lane does the
// same operations in the same order as the single-plane test (the centre
// pushed out by the radius along the normal, its dot product with the
// normal plus the distance), so the answers are those of the planes one by
// one.
struct FrustumSides {
    using Lanes = float __attribute__((vector_size(16)));
    using LaneMask = int __attribute__((vector_size(16)));

    Lanes nx, ny, nz, d;

    void Load(const std::array<Plat::Plane, 4>& planes)
    {
        nx = Lanes{planes[0].normal.x, planes[1].normal.x, planes[2].normal.x, planes[3].normal.x};
        ny = Lanes{planes[0].normal.y, planes[1].normal.y, planes[2].normal.y, planes[3].normal.y};
        nz = Lanes{planes[0].normal.z, planes[1].normal.z, planes[2].normal.z, planes[3].normal.z};
        d = Lanes{planes[0].distance, planes[1].distance, planes[2].distance, planes[3].distance};
    }
    // True when the sphere around `center` reaches inside every side; a centre
    // inside the sphere is always on screen, one behind the camera never.
    bool SphereOnScreen(const Plat::Vector3& center, float radius) const
    {
        if (radius > center.magnitude()) return true;
        if (!(center.z + radius > 0.0f)) return false;
        const Lanes px = center.x + nx * radius;
        const Lanes py = center.y + ny * radius;
        const Lanes pz = center.z + nz * radius;
        const Lanes side = nx * px + ny * py + nz * pz + d;
        const LaneMask positive = side > 0.0f;
#if defined(__SSE__)
        // All four sign bits of the lane mask in one test.
        return _mm_movemask_ps(reinterpret_cast<__m128>(positive)) == 0xF;
#else
        return positive[0] && positive[1] && positive[2] && positive[3];
#endif
    }
};

class View::Camera {
public:
    static constexpr float tan60 = 0.57735026f;
    static constexpr float cos60 = 0.8660254f;

    // The view may be null (tests); the screen size is read at once.
    explicit Camera(View* view = nullptr);

    View* view = nullptr;
    float fov = 60.0f;
    float fovh = 60.0f;
    float fov2 = 30.0f;
    float fov2h = 30.0f;
    float fovh60 = 60.0f;
    float tan = tan60;
    float tanh = tan60;
    float tanh60 = tan60;
    float cos = cos60;
    float screenWidth = 1.0f;
    float screenHeight = 1.0f;
    std::array<Plat::Plane, 4> frustumPlanes;
    std::array<Plat::Plane, 4> frustumPlanesFOV60;
    std::array<Plat::Vector3, 4> frustumCornerVectors;
    Plat::Vector2 centerPoint;

    // ---- Settings ---------------------------------------------------------
    void SetFOVAndCenterPoint(float fieldOfView, const Plat::Vector2& center);
    // Reads the screen size; recomputes when it changed.
    void CheckUpdateResolution();
    // The same with a given size in pixels (non-positive or NaN sizes ignored).
    void CheckUpdateResolution(float width, float height);
    void UpdateFOV();
    void UpdateFrustumPlanes();
    void UpdateFrustumPlanesFOV60();
    static void UpdateFrustumPlanes(std::array<Plat::Plane, 4>& planes, std::array<Plat::Vector3, 4>& corners,
                                    const Plat::Vector2& center, float tanV, float tanH);

    // ---- On-screen tests ------------------------------------------------------
    bool CheckOnScreen(const Plat::Vector3& point) const;
    bool CheckOnScreenIgnoreZ(const Plat::Vector3& point) const;
    bool CheckOnScreenFOV60IgnoreZ(const Plat::Vector3& point) const;
    // A sphere: true when the camera is inside it or it reaches into the
    // frustum (the side planes as UpdateFrustumPlanes made them last).
    bool CheckOnScreen(const Plat::Vector3& center, float radius) const { return sides_.SphereOnScreen(center, radius); }
    bool CheckOnScreenFOV60(const Plat::Vector3& center, float radius) const;
    // 0..1: the part of the sphere's diameter inside the side planes.
    float PercentInsideScreen(const Plat::Vector3& center, float radius) const;

    // ---- Planes ------------------------------------------------------------------
    // Where a plane meets the corner rays; false when the camera lies in the
    // plane or no ray meets it in front.
    bool FindNearFarFrustumPoints(const Plat::Plane& plane, Plat::Vector3& nearPoint, Plat::Vector3& farPoint,
                                  float& nearDistance, float& farDistance) const;
    // The nearest and farthest points of a disc lying in the plane.
    bool FindNearFar(const Plat::Plane& plane, const Plat::Vector3& discCenter, float discRadius,
                     Plat::Vector3& nearPoint, Plat::Vector3& farPoint, float& nearDistance, float& farDistance) const;

    // ---- Sizes on screen ------------------------------------------------------------
    // The shared screen-size formulas (CameraControlSizes) on this camera's
    // own tangent. Unlike those, the sphere share is 0 from inside the sphere
    // (d <= r) instead of infinite or NaN, since the view's callers may stand
    // inside a body.
    static float SphereScreenSizePerTan(float d, float r, float t);
    float SphereScreenSizePer(float d, float r) const { return SphereScreenSizePerTan(d, r, tan); }
    static float SphereScreenSizePer(float d, float r, float fieldOfView);
    float SphereScreenSizeAngle(float d, float r) const { return SphereScreenSizePer(d, r) * fov; }
    static float SphereDistanceTan(float r, float s, float t);
    float SphereDistance(float r, float s) const { return SphereDistanceTan(r, s, tan); }
    static float SphereDistance(float r, float s, float fieldOfView);
    static void SphereDistance(const MDist& radius, float s, MDist& distance, float fieldOfView);
    static float QuadScreenSizePerTan(float d, float t) { return CameraControlSizes::QuadSizePerOfTan(d, t); }
    float QuadScreenSizePer(float d) const { return QuadScreenSizePerTan(d, tan); }
    static float QuadScreenSizePer(float d, float fieldOfView);
    static float QuadDistanceTan(float s, float t) { return CameraControlSizes::QuadDistanceOfTan(s, t); }
    float QuadDistance(float s) const { return QuadDistanceTan(s, tan); }
    static float QuadDistance(float s, float fieldOfView);
    float GetScreenSizeOnePer(float d) const { return 1.0f / (tan * d); }
    float GetScreenSizeOnePX(float d) const { return screenHeight / (tan * d); }

    // Where the ray from the camera through rayPoint touches the visible rim
    // of a sphere at spherePosition; false (edge point zero) when it misses
    // the rim's plane in front, or the camera is inside the sphere.
    static bool SphereEdge(const Plat::Vector3& spherePosition, float radius, const Plat::Vector3& rayPoint,
                           Plat::Vector3& edgePoint);

    // Tangent of half a field of view; tan60 for exactly 60.
    static float TanOfHalf(float fieldOfView);

private:
    // frustumPlanes side by side, for the sphere test of every element.
    FrustumSides sides_;
};

}  // namespace Caelix
