#include "engine/ViewCamera.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <limits>

namespace Caelix {

using Plat::Plane;
using Plat::Vector3;

View::Camera::Camera() { UpdateFOV(); }

void View::Camera::SetScreenSize(float width, float height)
{
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    if (width == screenWidth && height == screenHeight) return;
    screenWidth = width;
    screenHeight = height;
    UpdateFOV();
}

void View::Camera::UpdateFOV()
{
    tan = std::tan(fov * 0.5f * Plat::Mathf::Deg2Rad);
    tanh = tan * screenWidth / screenHeight;
    UpdateFrustumPlanes();
}

void View::Camera::UpdateFrustumPlanes()
{
    const float cx = centerPoint.x;
    const float cy = centerPoint.y;
    const Vector3 left = Vector3(1.0f, 0.0f, tanh * (1.0f - cx)).normalized();
    const Vector3 right = Vector3(-1.0f, 0.0f, tanh * (1.0f + cx)).normalized();
    const Vector3 bottom = Vector3(0.0f, 1.0f, tan * (1.0f - cy)).normalized();
    const Vector3 top = Vector3(0.0f, -1.0f, tan * (1.0f + cy)).normalized();
    frustumPlanes = {Plane(left, 0.0f), Plane(right, 0.0f), Plane(bottom, 0.0f), Plane(top, 0.0f)};
    frustumCornerVectors = {-Vector3::Cross(left, top), Vector3::Cross(right, top), -Vector3::Cross(right, bottom),
                            Vector3::Cross(left, bottom)};
}

bool View::Camera::CheckOnScreen(const Vector3& point) const
{
    if (!(point.z > 0.001f)) return false;
    for (const Plane& p : frustumPlanes) {
        if (!p.GetSide(point)) return false;
    }
    return true;
}

bool View::Camera::CheckOnScreen(const Vector3& center, float radius) const
{
    if (radius > center.magnitude()) return true;
    if (!(center.z + radius > 0.0f)) return false;
    for (const Plane& p : frustumPlanes) {
        if (!p.GetSide(center + p.normal * radius)) return false;
    }
    return true;
}

bool View::Camera::FindNearFarFrustumPoints(const Plane& plane, Vector3& nearPoint, Vector3& farPoint,
                                            float& nearDistance, float& farDistance) const
{
    const float infinity = std::numeric_limits<float>::infinity();
    nearPoint = Vector3::zero;
    farPoint = Vector3::zero;
    nearDistance = infinity;
    farDistance = 0.0f;
    if (std::fabs(plane.distance) < 0.0001f) return false;

    int validHits = 0;
    bool previousValid = false;
    Vector3 previous;
    for (const Vector3& corner : frustumCornerVectors) {
        const float q = Vector3::Dot(corner, plane.normal);
        Vector3 hit;
        bool valid = false;
        if (q != 0.0f) {
            hit = (-corner / q) * plane.distance;
            valid = hit.z > 0.0f;
        }
        const float m = valid ? hit.magnitude() : infinity;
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
        farDistance = infinity;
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
        nearPoint = discCenter + (nearPoint - discCenter).normalized() * discRadius;
        if (!(nearPoint.z > 0.0f) || !CheckOnScreen(nearPoint)) return false;
    }
    if (std::isinf(farDistance) || (farPoint - discCenter).magnitude() > discRadius) {
        Vector3 from = plane.ClosestPointOnPlane(Vector3::zero);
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

}  // namespace Caelix
