#pragma once

#include "platform/sgp4/UtcTime.h"

#include <string>
#include <string_view>

namespace Plat::Sgp4 {

// What made an element set unreadable (None when it was read).
enum class TleError : int {
    None = 0,
    LineLength,         // a data line is not 69 characters (after trailing white space is cut)
    BadCharacter,       // a data line holds a character outside printable ASCII
    LineNumber,         // line 1 does not start with "1 " or line 2 with "2 "
    SatelliteNumber,    // catalogue number unreadable
    SatelliteMismatch,  // the two lines carry different catalogue numbers
    Epoch,              // epoch year or day unreadable, or day outside [1, 367)
    MeanMotionDot,      // first derivative of the mean motion unreadable
    MeanMotionDdot,     // second derivative of the mean motion unreadable
    Bstar,              // drag term unreadable
    EphemerisType,      // ephemeris type or element set number unreadable
    Inclination,        // unreadable or outside [0, 180] degrees
    RightAscension,     // unreadable or outside [0, 360] degrees
    Eccentricity,       // unreadable
    ArgumentOfPerigee,  // unreadable or outside [0, 360] degrees
    MeanAnomaly,        // unreadable or outside [0, 360] degrees
    MeanMotion,         // unreadable or negative
    RevolutionNumber,   // unreadable
    Checksum,           // a checksum is wrong and the caller asked for valid ones
};

// Short English description of a parse error, for log lines.
const char* TleErrorText(TleError error);

// How Tle::Parse treats the modulo-10 checksum in column 69.
enum class TleChecksum {
    Report,  // a wrong checksum is reported in checksumValid1/2; the set is still read
    Require  // a wrong checksum makes the parse fail with TleError::Checksum
};

// A two-line element set: the optional name line and the two 69-character
// data lines, with their fields read. Angles in degrees, mean motion in
// revolutions per day (as in the set), epoch in UTC.
struct Tle {
    std::string name;   // the name line, trimmed ("0 " prefix kept as given); may be empty
    std::string line1;  // the data lines as read (trailing white space cut)
    std::string line2;

    int satelliteNumber = 0;              // catalogue number (letter-prefixed forms decoded: A0000 = 100000)
    char classification = ' ';            // 'U', 'C', 'S' or as given
    std::string internationalDesignator;  // trimmed; may be empty

    int epochYear = 0;             // four digits: 57..99 -> 1957..1999, 00..56 -> 2000..2056
    double epochDay = 0.0;         // day of the year with fraction; 1.0 is 1 January 00:00 UTC
    double epochJdDay = 0.0;       // Julian date of 00:00 UTC of the epoch's day (ends in .5)
    double epochJdFraction = 0.0;  // fraction of that day, [0, 1)

    double meanMotionDot = 0.0;   // first derivative of mean motion / 2 (rev/day^2), as given
    double meanMotionDdot = 0.0;  // second derivative / 6 (rev/day^3), as given
    double bstar = 0.0;           // drag term (1/Earth radii)
    int ephemerisType = 0;
    int elementNumber = 0;

    double inclination = 0.0;        // degrees
    double rightAscension = 0.0;     // of the ascending node, degrees
    double eccentricity = 0.0;       // [0, 1)
    double argumentOfPerigee = 0.0;  // degrees
    double meanAnomaly = 0.0;        // degrees
    double meanMotion = 0.0;         // revolutions per day
    int revolutionNumber = 0;        // at epoch

    bool checksumValid1 = false;
    bool checksumValid2 = false;

    // Epoch as a single Julian date (UTC); about 0.05 ms resolution.
    double EpochJd() const { return epochJdDay + epochJdFraction; }
    // Epoch as a UTC calendar date and time.
    UtcTime EpochUtc() const;

    // Reads an element set. name may be empty; it is trimmed and a leading
    // "0 " is kept. The data lines may end in white space or "\r". On failure
    // returns the error and leaves out untouched; never reads past the views.
    static TleError Parse(std::string_view name, std::string_view line1, std::string_view line2, Tle& out,
                          TleChecksum checksum = TleChecksum::Report);

    // The modulo-10 checksum of the first 68 characters (digits count their
    // value, '-' counts 1); -1 when the line is shorter than 68 characters.
    static int Checksum(std::string_view line);

    // Two-digit epoch year to the full year (57..99 -> 19xx, 0..56 -> 20xx).
    static int FullYear(int twoDigitYear) { return twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }
};

}  // namespace Plat::Sgp4
