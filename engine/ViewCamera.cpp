/*
 * Builds the viewing frustum of a camera at the origin from field of view, screen size and centre
 * offset, then answers visibility, plane and screen-size queries against it. Changes flow one way:
 * UpdateFOV turns angle and aspect ratio into half-angle tangents, and UpdateFrustumPlanes turns
 * those into side planes, corner rays and the lane copy read by the sphere test. The queries
 * change no camera state, so they answer for whatever the last update left. The fixed 60 degree
 * set has its own planes but writes the same corner rays.
 */
#include "engine/ViewCamera.h"

#include "engine/ViewScreen.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <limits>

namespace Caelix {

using Plat::Plane;
using Plat::Vector2;
using Plat::Vector3;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool OnPositiveSides(const std::array<Plane, 4>& planes, const Vector3& point)
{
    for (const Plane& p : planes) {
        if (!p.GetSide(point)) return false;
    }
    return true;
}

// Rebuilds the lanes on each call, because only frustumPlanes has a lane copy kept ready in
// sides_.
bool SphereOnScreen(const std::array<Plane, 4>& planes, const Vector3& center, float radius)
{
    FrustumSides sides;
    sides.Load(planes);
    return sides.SphereOnScreen(center, radius);
}

}  // namespace

View::Camera::Camera(View* owner) : view(owner)
{
    float w = 0.0f;
    float h = 0.0f;
    // The size must be stored before the angles are worked out, since UpdateFOV and fovh60 both
    // use the aspect ratio.
    ViewScreen::Size(w, h);
    screenWidth = w;
    screenHeight = h;
    UpdateFOV();
    fovh60 = 2.0f * std::atan(tan60 * screenWidth / screenHeight) * Plat::Mathf::Rad2Deg;
    tanh60 = std::tan(fovh60 * 0.5f * Plat::Mathf::Deg2Rad);
    UpdateFrustumPlanesFOV60();
}

void View::Camera::UpdateFOV()
{
    tan = std::tan(fov * 0.5f * Plat::Mathf::Deg2Rad);
    cos = std::cos(fov * 0.5f * Plat::Mathf::Deg2Rad);
    // The aspect ratio scales the tangent, not the angle: 90 degrees vertical at 1920x1080 has tan
    // 1, so tanh is 1.778 and fovh about 121.3 degrees, not 160.
    fovh = 2.0f * std::atan(tan * screenWidth / screenHeight) * Plat::Mathf::Rad2Deg;
    fov2 = fov * 0.5f;
    fov2h = fovh * 0.5f;
    tanh = std::tan(fovh * 0.5f * Plat::Mathf::Deg2Rad);
    UpdateFrustumPlanes();
}

// Angle and centre are judged separately: a rejected angle keeps the previous one while a valid
// centre is still taken over.
void View::Camera::SetFOVAndCenterPoint(float fieldOfView, const Vector2& center)
{
    // A broken angle would spread NaN through every plane.
    if (std::isfinite(fieldOfView) && fieldOfView > 0.0f && fieldOfView < 180.0f && fieldOfView != fov) {
        fov = fieldOfView;
        UpdateFOV();
    }
    if (std::isfinite(center.x) && std::isfinite(center.y) &&
        (center.x != centerPoint.x || center.y != centerPoint.y)) {
        centerPoint = center;
        UpdateFrustumPlanes();
    }
    UpdateFrustumPlanesFOV60();
}

void View::Camera::CheckUpdateResolution()
{
    float w = 0.0f;
    float h = 0.0f;
    ViewScreen::Size(w, h);
    CheckUpdateResolution(w, h);
}

void View::Camera::CheckUpdateResolution(float width, float height)
{
    // The negated comparisons also catch NaN. A size that got through as zero or infinity would
    // ruin the aspect ratio and with it every plane.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
    if (width == screenWidth && height == screenHeight) return;
    screenWidth = width;
    screenHeight = height;
    UpdateFOV();
}

void View::Camera::UpdateFrustumPlanes()
{
    UpdateFrustumPlanes(frustumPlanes, frustumCornerVectors, centerPoint, tan, tanh);
    // sides_ is a copy, so it must be reloaded whenever frustumPlanes changes; otherwise sphere
    // tests would use the old planes while point tests use the new ones.
    sides_.Load(frustumPlanes);
}

void View::Camera::UpdateFrustumPlanesFOV60()
{
    UpdateFrustumPlanes(frustumPlanesFOV60, frustumCornerVectors, centerPoint, tan60, tanh60);
}

void View::Camera::UpdateFrustumPlanes(std::array<Plane, 4>& planes, std::array<Vector3, 4>& corners,
                                       const Vector2& center, float tanV, float tanH)
{
    const float cx = center.x;
    const float cy = center.y;
    // The centre offset slides the window without resizing it: the left and right sides bound x/z
    // between -tanH * (1 - cx) and tanH * (1 + cx). With tanH 1 and cx 0.5 that is -0.5 to 1.5,
    // still 2 wide.
    const Vector3 left = Vector3(1.0f, 0.0f, tanH * (1.0f - cx)).normalized();
    const Vector3 right = Vector3(-1.0f, 0.0f, tanH * (1.0f + cx)).normalized();
    const Vector3 bottom = Vector3(0.0f, 1.0f, tanV * (1.0f - cy)).normalized();
    const Vector3 top = Vector3(0.0f, -1.0f, tanV * (1.0f + cy)).normalized();
    planes = {Plane(left, 0.0f), Plane(right, 0.0f), Plane(bottom, 0.0f), Plane(top, 0.0f)};
    // Two neighbouring sides meet in a corner ray, which is the cross product of their normals.
    // The signs are chosen so that each ray has positive z; the rays are not unit length.
    corners = {-Vector3::Cross(left, top), Vector3::Cross(right, top), -Vector3::Cross(right, bottom),
               Vector3::Cross(left, bottom)};
}

bool View::Camera::CheckOnScreen(const Vector3& point) const
{
    return point.z > 0.001f && OnPositiveSides(frustumPlanes, point);
}

// Drops only the minimum depth of 0.001. A point behind the camera still fails, because no x
// satisfies both the left and the right side when z is negative.
bool View::Camera::CheckOnScreenIgnoreZ(const Vector3& point) const { return OnPositiveSides(frustumPlanes, point); }

bool View::Camera::CheckOnScreenFOV60IgnoreZ(const Vector3& point) const
{
    return OnPositiveSides(frustumPlanesFOV60, point);
}

bool View::Camera::CheckOnScreenFOV60(const Vector3& center, float radius) const
{
    return SphereOnScreen(frustumPlanesFOV60, center, radius);
}

float View::Camera::PercentInsideScreen(const Vector3& center, float radius) const
{
    if (!CheckOnScreen(center, radius)) return 0.0f;
    // Avoids dividing by zero below; a point that passed the test counts as wholly inside.
    if (!(radius > 0.0f)) return 1.0f;
    float percent = 1.0f;
    for (const Plane& p : frustumPlanes) {
        const Vector3 farthestOut = center - p.normal * radius;
        // The overhang beyond a side is taken as a share of the diameter: with radius 2 and the
        // centre 1 inside, farthestOut lies 1 outside, so 1 / 4 is subtracted.
        if (!p.GetSide(farthestOut)) percent -= -p.GetDistanceToPoint(farthestOut) / (2.0f * radius);
    }
    return percent;
}

bool View::Camera::FindNearFarFrustumPoints(const Plane& plane, Vector3& nearPoint, Vector3& farPoint,
                                            float& nearDistance, float& farDistance) const
{
    nearPoint = Vector3::zero;
    farPoint = Vector3::zero;
    nearDistance = kInfinity;
    farDistance = 0.0f;
    if (!(std::fabs(plane.distance) >= 0.0001f)) return false;

    int validHits = 0;
    bool previousValid = false;
    Vector3 previous;
    // The edges between consecutive corners; the closing edge from the last
    // corner back to the first is not examined.
    for (const Vector3& corner : frustumCornerVectors) {
        const float q = Vector3::Dot(corner, plane.normal);
        Vector3 hit;
        bool valid = false;
        if (q != 0.0f) {
            // Solves Dot(corner * t, normal) + distance = 0 for t. For the plane y = -5 (normal
            // up, distance 5), corner (-1, -1, 1) gives q = -1 and the hit (-5, -5, 5); an upper
            // corner lands behind the camera and is not valid.
            hit = (-corner / q) * plane.distance;
            valid = hit.z > 0.0f;
        }
        // A missed ray counts as infinitely far, so it can never become the nearest point. It can
        // set farPoint, which therefore means nothing while farDistance is infinite.
        const float m = valid ? hit.magnitude() : kInfinity;
        if (valid) ++validHits;
        if (m > farDistance) {
            farDistance = m;
            farPoint = hit;
        }
        if (m < nearDistance) {
            nearDistance = m;
            nearPoint = hit;
        }
        if (valid && previousValid) {
            const Vector3 edge = hit - previous;
            const float length = edge.magnitude();
            const Vector3 u = edge.normalized();
            // The nearest point of an edge may lie between its ends. From (-3, 0, 4) to (3, 0, 4),
            // w is 3 of length 6, giving (0, 0, 4) at distance 4, though both ends are 5 away.
            const float w = Vector3::Dot(u, -previous);
            if (w > 0.0f && w < length) {
                const Vector3 closest = previous + u * w;
                const float d = closest.magnitude();
                if (d < nearDistance) {
                    nearDistance = d;
                    nearPoint = closest;
                }
            }
        }
        previous = hit;
        previousValid = valid;
    }
    if (validHits >= 1 && validHits <= 3) {
        // Some rays miss, so the visible part of the plane runs to the horizon and has no farthest
        // point.
        farDistance = kInfinity;
    } else if (farDistance < nearDistance) {
        farDistance = nearDistance;
    }
    return validHits > 0;
}

bool View::Camera::FindNearFar(const Plane& plane, const Vector3& discCenter, float discRadius, Vector3& nearPoint,
                               Vector3& farPoint, float& nearDistance, float& farDistance) const
{
    if (!FindNearFarFrustumPoints(plane, nearPoint, farPoint, nearDistance, farDistance)) return false;
    if ((nearPoint - discCenter).magnitude() > discRadius) {
        // Pulls the point back to the rim of the disc, which may move it out of view, hence the
        // new screen test.
        nearPoint = discCenter + (nearPoint - discCenter).normalized() * discRadius;
        if (!(nearPoint.z > 0.0f) || !CheckOnScreen(nearPoint)) return false;
    }
    if (std::isinf(farDistance) || (farPoint - discCenter).magnitude() > discRadius) {
        // The farthest rim point lies opposite the foot of the perpendicular from the camera. For
        // the plane y = -5, disc centre (0, -5, 10) and radius 2, the foot is (0, -5, 0) and the
        // result (0, -5, 12) at distance 13.
        Vector3 from = plane.ClosestPointOnPlane(Vector3::zero);
        // With the foot at the disc centre there is no direction to take, and all rim points are
        // equally far.
        if (from == discCenter) from = nearPoint;
        Vector3 dir = (discCenter - from).normalized();
        if (dir.z == 0.0f) dir = (discCenter - nearPoint).normalized();
        if (dir.z < 0.0f) dir = -dir;
        farPoint = discCenter + dir * discRadius;
        farDistance = farPoint.magnitude();
        if (farPoint.z < 0.0f) return false;
    }
    return true;
}

float View::Camera::TanOfHalf(float fieldOfView)
{
    return fieldOfView == 60.0f ? tan60 : std::tan(fieldOfView * 0.5f * Plat::Mathf::Deg2Rad);
}

float View::Camera::SphereScreenSizePerTan(float d, float r, float t)
{
    // From inside the sphere (or with NaN input) the sphere has no share.
    if (!(d > r)) return 0.0f;
    return CameraControlSizes::SphereSizePerOfTan(d, r, t);
}

float View::Camera::SphereScreenSizePer(float d, float r, float fieldOfView)
{
    return SphereScreenSizePerTan(d, r, TanOfHalf(fieldOfView));
}

float View::Camera::SphereDistanceTan(float r, float s, float t) { return CameraControlSizes::SphereDistanceOfTan(r, s, t); }

float View::Camera::SphereDistance(float r, float s, float fieldOfView)
{
    return SphereDistanceTan(r, s, TanOfHalf(fieldOfView));
}

void View::Camera::SphereDistance(const MDist& radius, float s, MDist& distance, float fieldOfView)
{
    // The share s has no unit, so the result is in the radius's own space.
    distance.space(radius.space());
    distance.size(SphereDistance(radius.size(), s, fieldOfView));
}

float View::Camera::QuadScreenSizePer(float d, float fieldOfView)
{
    return QuadScreenSizePerTan(d, TanOfHalf(fieldOfView));
}

float View::Camera::QuadDistance(float s, float fieldOfView) { return QuadDistanceTan(s, TanOfHalf(fieldOfView)); }

bool View::Camera::SphereEdge(const Vector3& spherePosition, float radius, const Vector3& rayPoint, Vector3& edgePoint)
{
    edgePoint = Vector3::zero;
    const float m = spherePosition.magnitude();
    if (!(m > radius) || !(m > 0.0f)) return false;
    const Vector3 n = spherePosition / m;
    const float t2 = m * m - radius * radius;
    // Tangents from the camera touch the sphere in a circle, whose plane lies h along n. With m =
    // 5 and radius 3, t2 is 16, h is 3.2 and the circle's radius rho is 2.4.
    const float h = t2 / m;
    const float denom = Vector3::Dot(n, rayPoint);
    if (!(denom != 0.0f)) return false;
    const float along = h / denom;
    // Zero or negative means that rayPoint leads away from the rim's plane.
    if (!(along > 0.0f) || !std::isfinite(along)) return false;
    const Vector3 hit = rayPoint * along;
    const Vector3 k = n * h;
    // For a tiny sphere, rounding can push the difference below zero, and the root would be NaN.
    const float rho = std::sqrt(std::fmax(0.0f, t2 - h * h));
    // The hit only supplies a direction from the circle's centre k, so the result lies on the rim
    // even when the ray passes inside or outside it.
    edgePoint = k + (hit - k).normalized() * rho;
    return true;
}

}  // namespace Caelix
