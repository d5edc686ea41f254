// Caelix::Body: visible edge, edge distance, line-of-sight radius and surface
// distance, ground point, nearer-point test and light occlusion.
//
// The body frame is the planet model's own frame, in which the body is the
// unit sphere at the origin; the camera stands at the scene origin.

#include "engine/Body.h"

#include "engine/ModelPlanet.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "orbits/Calc.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool ModelShown(Body::DisplayType t)
{
    return t == Body::DisplayType::Model || t == Body::DisplayType::ModelAndParticle;
}

// Scales a camera-space vector onto the plane z = 1, so that lengths there compare as they would
// on screen. Needs a non-zero z: (2, 4, 2) becomes (1, 2, 1).
Plat::Vector3 OnPlaneZ1(const Plat::Vector3& v) { return v / v.z; }

}  // namespace

Plat::Matrix4x4 Body::BodyFrame(const MSpace& viewPosition, const Plat::Quaternion& viewRotation) const
{
    // The radius is taken at the position's exponent so that translation and scale share one unit.
    // A zero radius would give a frame that cannot be inverted.
    const float r = _radius.GetSize(viewPosition.space());
    const Plat::Vector3 scale = _calc ? _calc->radiusScale : Plat::Vector3::one;
    return Plat::Matrix4x4::TRS(-viewPosition.vector(), viewRotation, scale * r);
}

// Works in the body frame: p is the camera, u the ray direction, local the result. The visible
// edge is a circle in a plane across the line from centre to camera; the ray is cut with that
// plane and the hit is pushed out, or pulled in, to the circle.
bool Body::EdgePoint(const Plat::Vector3& p, const Plat::Vector3& u, Plat::Vector3& local)
{
    const float L = p.magnitude();
    // Inside the body or within 0.5 % of its surface there is no usable edge. The negated
    // comparison also turns away a NaN length.
    if (!(L > 1.005f)) return false;
    const float d2 = L * L - 1.0f;
    const float d = std::sqrt(d2);
    // m is the centre of the edge circle, at 1 / L from the body's centre; the circle's radius is
    // d / L. With L = 2, m lies at 0.5 and the radius is 0.866, and 0.25 + 0.75 = 1 puts the
    // circle on the unit sphere.
    const Plat::Vector3 m = p - (p / L) * (d2 / L);
    const float up = Plat::Vector3::Dot(u, p);
    // A ray parallel to the circle's plane does not cut it, and the division below would blow up.
    if (up == 0.0f || !std::isfinite(up)) return false;
    const Plat::Vector3 x = p + u * (Plat::Vector3::Dot(m - p, p) / up);
    local = m + Plat::Vector3::Normalize(x - m) * (d / L);
    return std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z);
}

bool Body::GetNearestPointOnEdgeFromRay(const Plat::Vector3& ray, Plat::Vector3& point)
{
    point = Plat::Vector3::zero;
    ModelPlanet* planet = modelPlanet.get();
    if (!planet || !ModelShown(_displayType)) return false;
    const Plat::Transform& t = planet->transform();
    const Plat::Vector3 p = t.InverseTransformPoint(Plat::Vector3::zero);
    const Plat::Vector3 u = Plat::Vector3::Normalize(t.InverseTransformVector(ray));
    Plat::Vector3 local;
    if (!EdgePoint(p, u, local)) return false;
    point = t.TransformPoint(local);
    return true;
}

bool Body::GetNearestPointOnEdgeFromRay(const MSpace& viewPosition, const Plat::Quaternion& viewRotation,
                                        const Plat::Vector3& ray, Plat::Vector3& point)
{
    point = Plat::Vector3::zero;
    if (!modelPlanet) return false;
    // Called for its lookup: BodyFrame is const and reads the _calc field as it stands, so without
    // this the radiusScale could be missed.
    calc();
    const Plat::Matrix4x4 frame = BodyFrame(viewPosition, viewRotation);
    const Plat::Matrix4x4 inverse = frame.inverse();
    const Plat::Vector3 p = inverse.MultiplyPoint3x4(Plat::Vector3::zero);
    const Plat::Vector3 u = Plat::Vector3::Normalize(inverse.MultiplyVector(ray));
    Plat::Vector3 local;
    if (!EdgePoint(p, u, local)) return false;
    point = frame.MultiplyPoint3x4(local);
    return true;
}

float Body::CalculateEdgeDistancePercentFromRay(const Plat::Vector3& ray)
{
    Plat::Vector3 edge;
    if (!GetNearestPointOnEdgeFromRay(ray, edge)) return kNaN;
    const Plat::Vector3 o = OnPlaneZ1(modelPlanet->transform().position());
    // The ratio is 0 at the centre, 1 on the edge and 2 at twice the apparent radius, so the
    // result runs -1, 0, 1.
    return (o - OnPlaneZ1(ray)).magnitude() / (o - OnPlaneZ1(edge)).magnitude() - 1.0f;
}

float Body::CalculateEdgeDistancePercentFromRay(const MSpace& viewPosition, const Plat::Quaternion& viewRotation,
                                                const Plat::Vector3& ray, Plat::Vector3& edgePoint)
{
    if (!GetNearestPointOnEdgeFromRay(viewPosition, viewRotation, ray, edgePoint)) return kNaN;
    // View positions point from the body to the camera, so the body's centre in camera space is
    // the negated vector.
    const Plat::Vector3 o = OnPlaneZ1(-viewPosition.vector());
    return (o - OnPlaneZ1(ray)).magnitude() / (o - OnPlaneZ1(edgePoint)).magnitude() - 1.0f;
}

// ---- Line of sight -------------------------------------------------------------------

void Body::CalculateViewRadiusFromViewTarget(const View::Target& target, float& size, int& space)
{
    Plat::Vector3 v;
    int vSpace = 0;
    Plat::Quaternion q;
    View::Target::FindElementViewPositonAndRotation(target, selfTarget(), v, vSpace, q, std::nan(""));
    // Turns the line of sight into the body's own axes, where radiusScale applies.
    const Plat::Vector3 dir = Plat::Quaternion::Inverse(q) * -Plat::Vector3::Normalize(v);
    const Plat::Vector3 s = RadiusScale();
    const float dirLength = dir.magnitude();
    float k = 1.0f;
    // With a scale of (1, 0.9, 1), a line of sight along y gives k = 0.9 and one along x gives 1.
    // A zero direction keeps k at 1, the plain radius.
    if (dirLength > 0.0f) k = Plat::Vector3(dir.x * s.x, dir.y * s.y, dir.z * s.z).magnitude() / dirLength;
    size = k * _radius.size();
    space = _radius.space();
}

void Body::CalculateViewDistanceFromRadius(const View::Target& target, float& size, int& space)
{
    Plat::Vector3 v;
    int vSpace = 0;
    Plat::Quaternion q;
    View::Target::FindElementViewPositonAndRotation(target, selfTarget(), v, vSpace, q, std::nan(""));
    Metrics::NormalizeSpace(v, vSpace);
    size = v.magnitude();
    space = vSpace;
    float radiusSize = 0.0f;
    int radiusSpace = 0;
    CalculateViewRadiusFromViewTarget(target, radiusSize, radiusSpace);
    const int radiusNormal = Metrics::GetNormalizedSpace(radiusSize, radiusSpace);
    // Exponents more than 2 apart return the distance to the centre unchanged: 9 against 6 skips
    // the radius, 9 against 7 still subtracts it.
    if (std::abs(radiusNormal - vSpace) > 2) return;
    // Converted first, since sizes at different exponents cannot be subtracted. The result is
    // negative when the target is below the surface.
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

// ---- Ground -----------------------------------------------------------------------------

void Body::CalculateViewPositionOnGround(const MSpace& viewPosition, const Plat::Quaternion& viewRotation,
                                         Plat::Vector3& vector, int& space)
{
    space = viewPosition.space();
    vector = viewPosition.vector();
    // Leaves the centre position in place when the direction is undefined, the body has no size,
    // or the radius is negligible beside the distance.
    if (vector.sqrMagnitude() == 0.0f || _radius.size() == 0.0f || Metrics::LogDist(viewPosition, _radius) >= 5) {
        return;
    }
    calc();
    const Plat::Matrix4x4 frame = BodyFrame(viewPosition, viewRotation);
    const Plat::Vector3 p = frame.inverse().MultiplyPoint3x4(Plat::Vector3::zero);
    const float length = p.magnitude();
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    // p / length is where the line from the centre through the camera meets the unit sphere; the
    // frame maps it back to the position's exponent.
    vector = frame.MultiplyPoint3x4(p / length);
}

void Body::CalculateDistanceFromGround(const MSpace& viewPosition, const Plat::Quaternion& viewRotation, float& size,
                                       int& space)
{
    Plat::Vector3 v;
    CalculateViewPositionOnGround(viewPosition, viewRotation, v, space);
    // A length, so it stays positive below the surface, unlike CalculateViewDistanceFromRadius.
    size = v.magnitude();
}

void Body::CalculateDistanceFromGround(const MSpace& viewPosition, const Plat::Quaternion& viewRotation,
                                       MDist& distance)
{
    float size = 0.0f;
    int space = 0;
    CalculateDistanceFromGround(viewPosition, viewRotation, size, space);
    distance.space(space);
    distance.size(size);
}

// ---- Nearer point -------------------------------------------------------------------------

bool Body::IsPointNearer(const MSpace& bodyViewPosition, const Plat::Quaternion& bodyViewRotation, const MSpace& point)
{
    const int space = std::max(bodyViewPosition.space(), point.space());
    const Plat::Vector3 s = bodyViewPosition.GetVector(space);
    const Plat::Vector3 p = point.GetVector(space);
    const float r = _radius.GetSize(space);
    const float p2 = p.sqrMagnitude();
    const float s2 = s.sqrMagnitude();
    // A point farther away than the body's centre is never nearer; NaN input ends here too.
    if (!(p2 <= s2)) return false;
    // The body is tiny at this distance, so comparing with its centre is enough and the frame is
    // not needed.
    if (r * 10000.0f < std::fabs(s.z)) return p2 < s2;
    const Plat::Vector3 scale = RadiusScale();
    const float m = std::max({scale.x, scale.y, scale.z});
    // Uses the largest semi-axis, so a point that passes is in front of the surface whichever way
    // the body is turned.
    if (std::sqrt(p2) < std::sqrt(s2) - r * m) return true;
    const Plat::Matrix4x4 inverse = Plat::Matrix4x4::TRS(-s, bodyViewRotation, scale * r).inverse();
    const Plat::Vector3 l = inverse.MultiplyPoint3x4(Plat::Vector3::zero);
    const Plat::Vector3 t = inverse.MultiplyPoint3x4(-p);
    const float l2 = l.sqrMagnitude();
    const float t2 = t.sqrMagnitude();
    // The camera is inside the body: just the points that are inside with it count as nearer.
    if (l2 < 1.0f) return t2 < 1.0f;
    if (t2 < 1.0f) return false;
    const float d2 = l2 - 1.0f;
    const float bound = d2 / std::sqrt(l2);
    return t2 < bound * bound;
}

// ---- Light occlusion ----------------------------------------------------------------------

float Body::CalculateLightOcclusionIntensity(const MSpace& lightViewPosition)
{
    ModelPlanet* planet = modelPlanet.get();
    // A body farther away than the light cannot cover it.
    if (!enableLightOcclusion || !planet || !ModelShown(_displayType) || _viewPosition > lightViewPosition) {
        return 0.0f;
    }
    View* v = view.get();
    const float fov = v ? v->camera().fov : 60.0f;
    const float s =
        View::Camera::SphereScreenSizePer(_viewPosition.size(), _radius.GetSize(_viewPosition.space()), fov);
    if (!(s >= 0.005f)) return 0.0f;
    // Fades the effect in with screen size, so that it does not pop: 0.005 gives 0, 0.0125 gives
    // 0.5, and 0.02 or more gives 1.
    const float fade = s < 0.02f ? Clamp01((s - 0.005f) / 0.015f) : 1.0f;
    const Plat::Transform& t = planet->transform();
    const Plat::Vector3 p = t.InverseTransformPoint(Plat::Vector3::zero);
    float L = p.magnitude();
    if (!std::isfinite(L)) return 0.0f;
    if (L < 1.0f) {
        // Rounding can put a camera on the ground slightly inside the unit sphere; that counts as
        // on the surface, while deeper means full occlusion.
        if (L > 0.999f) {
            L = 1.0f;
        } else {
            return 1.0f;
        }
    }
    // a is the body's angular radius seen from the camera, 90 degrees on the surface; b below is
    // the angle between the body's centre and the light.
    const float a = std::asin(std::min(1.0f, 1.0f / L)) * Plat::Mathf::Rad2Deg;
    const Plat::Vector3 toLight = t.InverseTransformVector(-Plat::Vector3::Normalize(lightViewPosition.vector()));
    const float b = Plat::Vector3::Angle(-p, toLight);
    float w = 1.0f;
    float o = -0.35f;
    if (PlanetAtmosphere* atmosphere = planet->GetAtmosphere();
        atmosphere && atmosphere->groundScattering && L - 1.0f < 0.1f) {
        // e rises from 0 at a height of 0.1 radii to 1 on the ground. At L = 1.05, e * e = 0.25,
        // so w = 5.75 and o = -2.76.
        const float e = (L - 1.0f) / -0.1f + 1.0f;
        w = std::lerp(1.0f, 20.0f, e * e);
        o = std::lerp(-0.35f, -10.0f, e * e);
    }
    // Full occlusion up to b - a = o, none from o + w on. Without the atmosphere that is -0.35 to
    // 0.65 degrees around the edge; on the ground with it, -10 to 10.
    return fade * (1.0f - Clamp01((b - a - o) / w));
}

}  // namespace Caelix
