#pragma once
// Caelix::CameraControlSizes: the static screen-size arithmetic of a
// perspective camera, shared by both front ends. The second front end's
// camera class derives from it, so `CameraControl::CameraSphereSizePer`
// and the others name these functions.
//
// Angles are vertical fields of view in degrees; distances and radii are in
// any one unit; a share is a size as a fraction of the screen height.
//
// The functions do not guard their inputs: a sphere share with d == r is
// infinite, with d < r not a number; a zero distance or share gives an
// infinite result. Callers that may stand inside a sphere test the distance
// first (the view camera and the screen objects do).
//
// The tangent cache keeps one entry per exact field of view; NaN is never a
// key and the cache stops growing at kMaxCachedTangents (further angles are
// computed each time). Main thread only.

#include <cmath>
#include <cstddef>

namespace Caelix {

struct CameraControlSizes {
    // The formulas on a given tangent t = tan(fov / 2), for callers that keep
    // their own tangent (the main front end's view camera holds one per
    // camera). Every size and distance function below is one of these.
    static float SphereSizePerOfTan(float d, float r, float t) { return r / std::sqrt(d * d - r * r) / t; }
    static float QuadSizePerOfTan(float d, float t) { return 1.0f / (2.0f * t * d); }
    static float SphereDistanceOfTan(float r, float s, float t)
    {
        const float k = r / (t * s);
        return std::sqrt(r * r + k * k);
    }
    static float QuadDistanceOfTan(float s, float t) { return 1.0f / (2.0f * s * t); }

    class CameraTangentAngle {
    public:
        static constexpr std::size_t kMaxCachedTangents = 256;
        // tan(fov / 2), from the cache, computed and stored on a miss.
        static float Get(float fov);
        // Entries held (for tests).
        static std::size_t CachedCount();
    };

    // r / sqrt(d^2 - r^2) / tan(fov / 2).
    static float CameraSphereSizePer(float fov, float d, float r);
    // 1 / (2 tan(fov / 2) d): the share of a unit-tall square at distance d.
    static float CameraQuadSizePer(float fov, float d);
    // sqrt(r^2 + (r / (tan(fov / 2) s))^2): where a sphere covers share s.
    static float CameraSphereDistance(float fov, float r, float s);
    // 1 / (2 s tan(fov / 2)): where a unit-tall square covers share s.
    static float CameraQuadDistance(float fov, float s);
    // The share forms times a screen height in pixels.
    static float CameraSphereSizePX(float fov, float d, float r, float screenHeight);
    static float CameraQuadSizePX(float fov, float d, float screenHeight);
};

}  // namespace Caelix
