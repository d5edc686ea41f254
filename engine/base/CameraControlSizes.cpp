/*
 * Computes on-screen sizes and distances for a perspective camera by looking up tan(fov / 2) and
 * handing it to the header's OfTan formulas. The tangents sit in one list shared by all callers,
 * filled when an angle is first used. The pixel forms multiply the share forms by the screen
 * height.
 */
#include "engine/base/CameraControlSizes.h"

#include <cmath>
#include <vector>

namespace Caelix {

namespace {

struct TangentEntry {
    float fov;
    float tangent;
};

// Few distinct angles are ever used, so a short list beats a map; the
// comparison is exact (bitwise-equal floats), never ordered.
std::vector<TangentEntry>& Tans()
{
    static std::vector<TangentEntry> tans;
    return tans;
}

}  // namespace

float CameraControlSizes::CameraTangentAngle::Get(float fov)
{
    std::vector<TangentEntry>& tans = Tans();
    for (const TangentEntry& entry : tans) {
        if (entry.fov == fov) return entry.tangent;
    }
    const float tangent = std::tan(fov * 0.5f * 0.017453292f);
    // NaN equals nothing, itself included, so a stored NaN would never be found and each call
    // would add another.
    if (std::isfinite(fov) && tans.size() < kMaxCachedTangents) tans.push_back({fov, tangent});
    return tangent;
}

std::size_t CameraControlSizes::CameraTangentAngle::CachedCount() { return Tans().size(); }

float CameraControlSizes::CameraSphereSizePer(float fov, float d, float r)
{
    return SphereSizePerOfTan(d, r, CameraTangentAngle::Get(fov));
}

float CameraControlSizes::CameraQuadSizePer(float fov, float d)
{
    return QuadSizePerOfTan(d, CameraTangentAngle::Get(fov));
}

float CameraControlSizes::CameraSphereDistance(float fov, float r, float s)
{
    return SphereDistanceOfTan(r, s, CameraTangentAngle::Get(fov));
}

float CameraControlSizes::CameraQuadDistance(float fov, float s)
{
    return QuadDistanceOfTan(s, CameraTangentAngle::Get(fov));
}

float CameraControlSizes::CameraSphereSizePX(float fov, float d, float r, float screenHeight)
{
    return CameraSphereSizePer(fov, d, r) * screenHeight;
}

float CameraControlSizes::CameraQuadSizePX(float fov, float d, float screenHeight)
{
    // With fov 90 the tangent is about 1, so d = 2 gives a share of 0.25, or 270 pixels at height
    // 1080.
    return CameraQuadSizePer(fov, d) * screenHeight;
}

}  // namespace Caelix
