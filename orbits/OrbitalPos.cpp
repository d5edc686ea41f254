/*
 * Converts a position between its rectangular and spherical forms. Writing V or the angles
 * directly leaves the other form stale until the matching update runs.
 */
#include "orbits/OrbitalPos.h"

#include <cmath>

#include "engine/base/Deg.h"

void OrbitalPos::UpdateFromRec(float x, float y, float z)
{
    V = Plat::Vector3(x, y, z);
    UpdateFromRec();
}

void OrbitalPos::UpdateFromRec()
{
    R = V.magnitude();
    Lat = Deg::atan2(V.y, std::sqrt(V.x * V.x + V.z * V.z));
    // atan2 is negative for z below 0: V = (0, 0, -1) gives -90, stored as 270.
    Lon = Deg::normalize(Deg::atan2(V.z, V.x));
}

void OrbitalPos::UpdateFromSph(float latitude, float longitude, float distance)
{
    Lat = latitude;
    Lon = longitude;
    R = distance;
    UpdateFromSph();
}

void OrbitalPos::UpdateFromSph()
{
    const float cosLat = Deg::cos(Lat);
    V = Plat::Vector3(R * cosLat * Deg::cos(Lon), R * Deg::sin(Lat), R * cosLat * Deg::sin(Lon));
}

Plat::Vector2 OrbitalPos::GetLLFromRec(float x, float y, float z)
{
    float lon = Deg::normalize180(Deg::atan2(z, x));
    float lat = Deg::normalize180(Deg::atan2(y, std::sqrt(x * x + z * z)));
    if (lat > 90.0f || lat < -90.0f) {
        lat = lat > 90.0f ? 180.0f - lat : -180.0f - lat;
        lon += 180.0f;
        if (lon > 180.0f) {
            lon -= 360.0f;
        }
    }
    return Plat::Vector2(lon, lat);
}

// Copies all four values without recomputing, so a record that is out of step stays so.
void OrbitalPos::copyFrom(const OrbitalPos& other)
{
    V = other.V;
    Lat = other.Lat;
    Lon = other.Lon;
    R = other.R;
}
