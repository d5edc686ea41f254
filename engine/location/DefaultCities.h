#pragma once
// The fixed table of 29 cities both front ends offer as places: name,
// country, latitude and longitude in degrees (north and east positive).
// The coordinates are single-precision values; lists that mark the city at
// the observer's place compare them exactly, so they are handed on as these
// very floats.

#include <span>

namespace Caelix {

struct DefaultCity {
    const char* city;
    const char* country;
    float lat;
    float lon;
};

// The 29 rows, in display order.
std::span<const DefaultCity> DefaultCities();

}  // namespace Caelix
