/*
 * Keeps the city rows in a compile-time constant array and hands them out through one function as
 * a read-only view, so callers get the very floats written in the table. The array's length
 * follows from its rows: adding or removing one changes what callers iterate over without a count
 * to adjust in the code.
 */
#include "engine/location/DefaultCities.h"

namespace Caelix {

namespace {

// North and east positive, degrees.
constexpr DefaultCity Table[] = {
    {"Moscow", "Russia", 55.752224f, 37.615555f},
    {"St. Petersburg", "Russia", 59.894f, 30.264f},
    {"Los Angeles", "USA", 34.052223f, -118.242775f},
    {"New York", "USA", 40.71417f, -74.006386f},
    {"Vancouver", "Canada", 49.2505f, -123.1119f},
    {"Mexico City", "Mexico", 19.683332f, -99.21667f},
    {"Bogota", "Colombia", 4.6f, -74.083336f},
    {"Lima", "Peru", -12.05f, -77.05f},
    {"Buenos Aires", "Argentina", -34.5875f, -58.6725f},
    {"Rio de Janeiro", "Brazil", -22.9f, -43.233334f},
    {"London", "UK", 51.5f, -0.1166667f},
    {"Madrid", "Spain", 40.4f, -3.6833f},
    {"Vienna", "Austria", 48.2088f, 16.3726f},
    {"Lagos", "Nigeria", 6.4530554f, 3.3958333f},
    {"Johannesburg", "South Africa", -26.204103f, 28.047304f},
    {"Cairo", "Egypt", 30.05f, 31.25f},
    {"Istanbul", "Turkey", 41.018612f, 28.964722f},
    {"Nairobi", "Kenya", -1.2833f, 36.8167f},
    {"Tehran", "Iran", 35.671944f, 51.424446f},
    {"Delhi", "India", 28.666666f, 77.21667f},
    {"Mumbai", "India", 18.975f, 72.825836f},
    {"Dhaka", "Bangladesh", 23.723055f, 90.40861f},
    {"Bangkok", "Thailand", 13.75f, 100.4833f},
    {"Jakarta", "Indonesia", -6.174444f, 106.829445f},
    {"Manila", "Philippines", 14.604167f, 120.98222f},
    {"Beijing", "China", 39.92889f, 116.388336f},
    {"Shanghai", "China", 31.005f, 121.40861f},
    {"Tokyo", "Japan", 35.685f, 139.75139f},
    {"Sydney", "Australia", -33.8683f, 151.2086f},
};

}  // namespace

// The span points straight at Table, which lives as long as the program, so a caller may keep it.
std::span<const DefaultCity> DefaultCities() { return Table; }

}  // namespace Caelix
