#include "engine/Body.h"

#include "engine/ElementTarget.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

bool Body::IsJDAllowed(double jd)
{
    (void)jd;
    return true;
}

bool Body::IsPointNearer(const MSpace& bodyViewPosition, const Plat::Quaternion& bodyViewRotation,
                         const MSpace& point)
{
    (void)bodyViewRotation;
    const int space = std::max(bodyViewPosition.space(), point.space());
    const Plat::Vector3 s = bodyViewPosition.GetVector(space);
    const Plat::Vector3 p = point.GetVector(space);
    const float r = radius().GetSize(space);
    const float p2 = p.sqrMagnitude();
    const float s2 = s.sqrMagnitude();
    if (!(p2 <= s2)) return false;
    if (r * 10000.0f < std::fabs(s.z)) return p2 < s2;
    const float pLength = std::sqrt(p2);
    if (pLength < std::sqrt(s2) - r) return true;
    // The camera sees the point along -p (camera space is the negated view
    // position); the point is nearer when the ray to it meets the sphere only
    // beyond it, or not at all.
    if (!(pLength > 0.0f)) return true;
    const Plat::Vector3 dir = -p / pLength;
    const Plat::Vector3 centre = -s;
    const float along = Plat::Vector3::Dot(centre, dir);
    const float miss2 = centre.sqrMagnitude() - along * along;
    const float r2 = r * r;
    if (!(miss2 < r2)) return true;
    const float entry = along - std::sqrt(r2 - miss2);
    return pLength <= entry;
}

void Body::CalculateViewRadiusFromViewTarget(const View::Target& target, float& size, int& space)
{
    (void)target;
    size = radius().size();
    space = radius().space();
}

void Body::CalculateViewDistanceFromRadius(const View::Target& target, float& size, int& space)
{
    MSpace& viewPosition = View::Target::viewPosition;
    View::Target::FindElementViewPositonAndRotation(target, selfTarget(), viewPosition, View::Target::viewRotation,
                                                    std::nan(""));
    Plat::Vector3 v = viewPosition.vector();
    int vSpace = viewPosition.space();
    Metrics::NormalizeSpace(v, vSpace);
    size = v.magnitude();
    space = vSpace;
    float radiusSize = 0.0f;
    int radiusSpace = 0;
    CalculateViewRadiusFromViewTarget(target, radiusSize, radiusSpace);
    const int radiusNormal = Metrics::GetNormalizedSpace(radiusSize, radiusSpace);
    if (std::abs(radiusNormal - vSpace) > 2) return;
    size -= Metrics::ConvertSize(radiusSize, radiusSpace, vSpace);
}

void Body::CalculateViewDistanceFromRadius(const View::Target& target, MDist& distance)
{
    float size = 0.0f;
    int space = 0;
    CalculateViewDistanceFromRadius(target, size, space);
    distance.space(space);
    distance.size(size);
}

float Body::CalculateViewDistanceFromRadius(const View::Target& target, int space)
{
    float size = 0.0f;
    int from = 0;
    CalculateViewDistanceFromRadius(target, size, from);
    return Metrics::ConvertSize(size, from, space);
}

}  // namespace Caelix
