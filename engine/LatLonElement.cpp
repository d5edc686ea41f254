/*
 * Places an element on its parent's surface from latitude, longitude and altitude. Both overrides
 * go through FollowAndPlace before the base class does its work; that step copies the coordinates
 * from `geo` when one is set and then calls UpdateLatLon. UpdateLatLon compares its inputs with
 * the last* members and, on a difference, writes _position and _rotation. The end of the file
 * lists the scene-file fields, with a reader of its own for the altitude.
 */
#include "engine/LatLonElement.h"

#include "engine/Body.h"
#include "engine/location/Geo.h"
#include "orbits/Calc.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Caelix {

void LatLonElement::UpdatePositionRotationAndRadius(View& view)
{
    FollowAndPlace();
    Element::UpdatePositionRotationAndRadius(view);
}

bool LatLonElement::FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position,
                                                             Plat::Quaternion& rotation, const Target* from, double jd)
{
    // Refreshed here too, so a query made before this frame's update does not answer from old
    // coordinates.
    FollowAndPlace();
    return Element::FindRelativePositionAndRotationOfElement(target, position, rotation, from, jd);
}

void LatLonElement::FollowAndPlace()
{
    includeParentRotation = true;
    if (const Geo* g = geo.get()) {
        lat = g->lat();
        lon = g->lon();
        if (clearAltitudeOnSourceGeo) {
            altitude.Clear();
            altitudeInverse = false;
        }
    }
    UpdateLatLon();
}

void LatLonElement::UpdateLatLon()
{
    Element* parent = parentTarget().GetElementOrCreatedGroupKeyElement();
    if (parent == nullptr) {
        if (!parentMissingLogged_) Plat::Log::Error("lat lon element must have parent element");
        parentMissingLogged_ = true;
        return;
    }
    parentMissingLogged_ = false;
    // Must come before the comparison with the last values: NaN is unequal even to itself, so it
    // would pass as a change on every call and end up in _position.
    if (!std::isfinite(lat) || !std::isfinite(lon)) {
        if (!badCoordinatesLogged_) {
            Plat::Log::Error("lat lon element coordinates are not numbers [" + id + "]");
        }
        badCoordinatesLogged_ = true;
        return;
    }
    badCoordinatesLogged_ = false;

    const MDist& parentRadius = parent->radius();
    // lastLat and lastLon start as NaN, so the first call gets past this test even for an element
    // at 0, 0.
    if (lat == lastLat && lon == lastLon && parentRadius == lastParentRadius && altitude == lastAltitude &&
        altitudeInverse == lastAltitudeInverse) {
        return;
    }
    lastLat = lat;
    lastLon = lon;
    lastParentRadius.CopyFrom(parentRadius);
    lastAltitude.CopyFrom(altitude);
    lastAltitudeInverse = altitudeInverse;

    // The surface point: a unit direction at (angle -lon, elevation lat),
    // scaled per axis to the parent's shape.
    const int space = parentRadius.space();
    const Plat::Vector3 direction = MSpace::GetVectorFromSphere(Plat::Vector3(-lon, lat, 1.0f));
    Plat::Vector3 surface = direction * parentRadius.size();
    // Without a body or its calc the surface stays a sphere of the parent's radius.
    if (Body* b = parent->body()) {
        if (Calc* c = b->calc()) {
            const Plat::Vector3& s = c->radiusScale;
            surface = Plat::Vector3(surface.x * s.x, surface.y * s.y, surface.z * s.z);
        }
    }
    const float surfaceLength = surface.magnitude();
    // Asked for in the radius's exponent so that the two sizes can be added. With a radius of 6.4
    // at exponent 6 and an altitude of 4 at exponent 5, extra is 0.4 and length 6.8, or 6.0 when
    // altitudeInverse is set.
    float extra = altitude.GetSize(space);
    // An altitude that has no finite size at this exponent counts as zero, leaving the element on
    // the surface.
    if (!std::isfinite(extra)) extra = 0.0f;
    if (altitudeInverse) extra = -extra;
    float length = surfaceLength + extra;
    // Written as a negated test so that NaN also becomes 0.
    if (!(length > 0.0f)) length = 0.0f;
    // A parent of radius 0 has a surface vector of no length; the unit direction replaces it and
    // avoids dividing by zero.
    const Plat::Vector3 along = surfaceLength > 0.0f ? surface / surfaceLength : direction;

    _position.Clear();
    _position.space(space);
    const Plat::Vector3 v = along * length;
    _position.SetVector(v.x, v.y, v.z);
    if (length > 0.0f) {
        _rotation = _position.GetSphereGroundRotation();
    } else {
        // At the centre the position has no direction: stand as on the
        // surface point above it.
        MSpace onSurface;
        onSurface.SetVector(along.x, along.y, along.z);
        _rotation = onSurface.GetSphereGroundRotation();
    }
}

namespace {

using Json = nlohmann::json;

// Both parts are checked before `out` changes. Exponents outside -1000 to 1000 are refused, a
// tighter range than ReadDistance allows.
bool ReadAltitude(const Json& j, MDist& out)
{
    if (!j.is_object()) return false;
    float size = 0.0f;
    int space = 0;
    if (j.contains("_size")) {
        const Json& s = j["_size"];
        if (!s.is_number()) return false;
        const double v = s.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
        size = static_cast<float>(v);
    }
    if (j.contains("_space")) {
        const Json& e = j["_space"];
        if (!e.is_number_integer()) return false;
        const auto v = e.get<std::int64_t>();
        if (v < -1000 || v > 1000) return false;
        space = static_cast<int>(v);
    }
    out.space(space);
    out.size(size);
    return true;
}

Plat::FieldInfo AltitudeField()
{
    Plat::FieldInfo f;
    f.name = "altitude";
    // On a component of another type the cast gives null: reading then fails, writing yields a
    // null JSON value and copying does nothing.
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext&) {
        auto* e = dynamic_cast<LatLonElement*>(&c);
        return e && ReadAltitude(j, e->altitude);
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const LatLonElement*>(&c);
        return e ? Json{{"_size", e->altitude.size()}, {"_space", e->altitude.space()}} : Json();
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<LatLonElement*>(&dst);
        auto* s = dynamic_cast<const LatLonElement*>(&src);
        if (d && s) d->altitude.CopyFrom(s->altitude);
    };
    return f;
}

}  // namespace

void LatLonElement::Describe(Plat::FieldList& f)
{
    // The last* members are left out of the list, so a newly loaded element still holds NaN in
    // them and is placed at its first update.
    Element::Describe(f);
    f.Add("lat", &LatLonElement::lat);
    f.Add("lon", &LatLonElement::lon);
    f.Custom(AltitudeField());
    f.Add("altitudeInverse", &LatLonElement::altitudeInverse);
    f.Add("clearAltitudeOnSourceGeo", &LatLonElement::clearAltitudeOnSourceGeo);
    f.Add("geo", &LatLonElement::geo);
}

}  // namespace Caelix
