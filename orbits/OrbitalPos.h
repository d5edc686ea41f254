#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// A position record: the rectangular vector V and its latitude, longitude
// (degrees) and distance R, kept in step on request. Lat is measured from the
// horizontal plane towards +y; Lon in the horizontal plane from +x towards +z.
// Units of V and R are the caller's. NaN components give NaN angles.
class OrbitalPos {
public:
    Plat::Vector3 V = Plat::Vector3::zero;
    float Lat = 0.0f;
    float Lon = 0.0f;
    float R = 0.0f;

    // V = (x, y, z), then R, Lat and Lon from it (Lon folded into [0, 360)).
    void UpdateFromRec(float x, float y, float z);
    void UpdateFromRec();
    // Stores the angles and the distance, then V from them.
    void UpdateFromSph(float latitude, float longitude, float distance);
    void UpdateFromSph();

    // (longitude, latitude) of a vector, longitude in [-180, 180].
    static Plat::Vector2 GetLLFromRec(float x, float y, float z);

    void copyFrom(const OrbitalPos& other);
};
