/*
 * Computes the cube's place on its orbit from a day number and, in the Tessor functions, turns
 * viewport points and a zoom value into marker, pointer and camera figures. CalcJDPosition takes
 * the angle along the orbit from OrbitAngle and the turn of its plane from the Earth's rotation,
 * and leaves both in _orbital, where the orbit line reads them. The Tessor functions keep no
 * state.
 */
#include "control/render/cubesat/TessorCalc.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;
float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }
}  // namespace

TessorCalc::TessorCalc()
{
    smAxis = SemiMajorAxis;
    orbitalPeriod = Period;
}

float TessorCalc::OrbitAngle(double dayNumber, float periodYears)
{
    // One turn at the default period takes 0.00019393109 * 365.25 = 0.0708 days; day 0.05 gives 0
    // degrees and half a period later gives 180.
    const double t = (dayNumber - 0.05) / (static_cast<double>(periodYears) * 365.25);
    // The whole turns taken off in single precision, as the orbit always did.
    double angle = (t - static_cast<double>(std::floor(static_cast<float>(t)))) * 360.0;
    angle = std::fmod(angle, 360.0);
    // Single precision can round t up to a whole turn: 141176.995 becomes 141177, leaving -0.005
    // turns or -1.8 degrees, which this brings back to 358.2.
    if (angle < 0.0) angle += 360.0;
    return static_cast<float>(angle);
}

Plat::Vector3 TessorCalc::PositionAt(float latDegrees, float lonDegrees, float r)
{
    const double lat = latDegrees * kDeg;
    const double lon = lonDegrees * kDeg;
    return {static_cast<float>(r * std::cos(lat) * std::cos(lon)), static_cast<float>(r * std::sin(lat)),
            static_cast<float>(r * std::cos(lat) * std::sin(lon))};
}

Plat::Vector3 TessorCalc::CalcJDPosition(double dayNumber)
{
    const float lat = OrbitAngle(dayNumber, orbitalPeriod);
    const CalcOrbital* e = earth.get();
    const float lon = e ? e->rotation : 0.0f;
    _orbital.Lat = lat;
    _orbital.Lon = lon;
    _orbital.R = smAxis;
    const Plat::Vector3 p = PositionAt(lat, lon, smAxis);
    _orbital.V = p;
    return p;
}

namespace Tessor {

bool MarkerOnScreen(float forwardDot, const Plat::Vector3& v)
{
    return forwardDot > 0.5f && v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

Plat::Vector2 MarkerPosition(const Plat::Vector3& v, const Plat::Vector2& canvas)
{
    return {(v.x - 0.5f) * canvas.x, (v.y - 0.5f) * canvas.y};
}

PointerPlacement PlacePointer(const Plat::Vector3& v, const Plat::Vector2& canvas)
{
    if (v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) {
        PointerPlacement p;
        p.onScreen = true;
        return p;
    }
    return PlacePointerOff(v, canvas);
}

PointerPlacement PlacePointerOff(const Plat::Vector3& v, const Plat::Vector2& canvas)
{
    PointerPlacement p;
    float vx = v.x, vy = v.y;
    if (v.z < 0.0f) {
        vx = -vx;
        vy = -vy;
    }
    float x = 2.0f * vx - 1.0f;
    float y = 2.0f * vy - 1.0f;
    p.direction = {x, y};
    const float aspect = canvas.y != 0.0f ? canvas.x / canvas.y : 1.0f;
    p.angle = static_cast<float>(std::atan2(-x * aspect, y) / kDeg);
    // The larger component goes to the border and the other shrinks in proportion. A point at the
    // exact centre has no direction, so the test for zero avoids 0 / 0 and the pointer goes to the
    // right edge.
    if (std::fabs(x) >= std::fabs(y)) {
        if (x != 0.0f) y = y / std::fabs(x);
        x = x < 0.0f ? -1.0f : 1.0f;
    } else {
        x = x / std::fabs(y);
        y = y < 0.0f ? -1.0f : 1.0f;
    }
    p.position = {x * 0.5f * 0.9f * canvas.x, y * 0.5f * 0.9f * canvas.y};
    return p;
}

OrbitViewRig OrbitRigAt(float z, float s)
{
    OrbitViewRig r;
    r.a = Clamp01(z / 0.3f);
    r.b = Clamp01((z - 0.3f) / 0.7f);
    r.showMesh = z <= 0.3f;
    r.showOrbit = z >= 0.3f;
    r.rotationToCube = 0.9f + 0.1f * (1.0f - z);
    const float near = std::log(3.0f * s), far = std::log(180.0f * s);
    // Interpolated in the logarithm, so equal zoom steps multiply the distance equally: halfway
    // (zoom 0.15) gives sqrt(3 * 180) = 23.2 times s. The scale s must be above 0.
    r.observerDistance = std::exp(near + r.a * (far - near));
    r.g = std::exp(5.7071104f * r.b - 4.6051702f);
    // An interpolation: its share never leaves 0..1 (at zoom 1 the sum
    // comes to a little over 1).
    r.centreToEarth = Clamp01(std::pow(std::max(0.0f, (r.g - 0.01f) / 2.99f), 1.5f));
    // Runs from 0 at zoom 0 through 0.01 at zoom 0.3 to about 3.01 at zoom 1.
    r.planetSystemDistance = r.g - 0.01f * (1.0f - r.a * r.a * r.a);
    return r;
}

Plat::Vector3 KeepOutsideEarth(const Plat::Vector3& camera, const Plat::Vector3& centre)
{
    const Plat::Vector3 d = camera - centre;
    const float len = d.magnitude();
    if (len >= MinCameraDistanceToEarth) return camera;
    // At the centre itself there is no line to push along, so the -z side is chosen.
    if (len <= 0.0f) return centre + Plat::Vector3{0.0f, 0.0f, -MinCameraDistanceToEarth};
    return centre + d * (MinCameraDistanceToEarth / len);
}

}  // namespace Tessor

}  // namespace CaelixControl
