#pragma once
// Caelix::LatLonElement: an element standing on the surface of its parent
// body at a latitude and longitude (degrees, north and east positive) and an
// altitude above (or, with altitudeInverse, below) the surface. With `geo`
// set it follows the observer location, which puts it at the observer's
// standpoint on the Earth.
//
// Placement: `position` takes the parent radius's exponent and lies on the
// sphere at angle -lon, elevation lat and radius = the parent radius (times
// the parent body's radiusScale per axis, an ellipsoid), lengthened by the
// altitude; `rotation` stands the element upright on the surface there. It
// turns with its parent (includeParentRotation). Nothing is recomputed while
// the coordinates, the parent radius, the altitude and its direction are the
// same as at the last placement.
//
// Without a parent the message "lat lon element must have parent element" is
// logged (once until a parent appears) and the placement is left as it is.
// NaN or infinite coordinates are logged once and leave it as it is too.
// An altitude below the surface deeper than the radius stops at the centre.
// Main thread only.

#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "platform/core/Ref.h"

#include <limits>

namespace Plat {
class FieldList;
}

namespace Caelix {

class Geo;

class LatLonElement : public Element {
public:
    // ---- Fields, in declaration order ------------------------------------
    float lat = 0.0f;
    float lon = 0.0f;
    MDist altitude;
    bool altitudeInverse = false;
    // While following `geo`, the altitude is cleared at every update.
    bool clearAltitudeOnSourceGeo = true;
    // Observer location to follow; null: the element's own lat and lon.
    Plat::Ref<Geo> geo;
    MDist lastParentRadius;
    float lastLat = std::numeric_limits<float>::quiet_NaN();
    float lastLon = std::numeric_limits<float>::quiet_NaN();
    MDist lastAltitude;
    bool lastAltitudeInverse = false;

    // ---- Element overrides -------------------------------------------------
    using Element::UpdatePositionRotationAndRadius;
    void UpdatePositionRotationAndRadius(View& view) override;
    bool FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position, Plat::Quaternion& rotation,
                                                  const Target* from, double jd) override;

    // Places the element on its parent's surface when anything changed.
    void UpdateLatLon();

    // Scene-file fields: the element's, then lat, lon, altitude
    // ({"_size": s, "_space": e}), altitudeInverse, clearAltitudeOnSourceGeo, geo.
    static void Describe(Plat::FieldList& fields);

private:
    // Steps shared by both overrides: turn with the parent, follow `geo`, place.
    void FollowAndPlace();

    bool parentMissingLogged_ = false;
    bool badCoordinatesLogged_ = false;
};

}  // namespace Caelix
