/*
 * Reads the two fixed-column data lines of an element set into a Tle and turns its epoch back into
 * calendar time. Parse first passes both lines through CheckLine, whose length check is what lets
 * the later column slices index without bounds tests. Each slice goes to a small reader that
 * reports success as a bool, and Parse maps the first failure to the TleError of that field.
 * Fields collect in a local Tle that is moved to the caller after the last check. The epoch stays
 * split into day and fraction, which EpochUtc relies on.
 */
#include "platform/sgp4/Tle.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Plat::Sgp4 {

namespace {

constexpr std::size_t lineLength = 69;

// Written out because std::isspace depends on the locale and is undefined for negative char
// values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimEnd(std::string_view s)
{
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimEnd(s);
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

// Columns first..last, counted from 1, of a line already checked to be 69 long.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last)
{
    // Columns 3 to 7 become substr(2, 5).
    return line.substr(first - 1, last - first + 1);
}

// A whole number in blank padding. An all-blank field is blankValue when
// blankAllowed, an error otherwise.
bool ReadInt(std::string_view field, bool blankAllowed, int& out)
{
    field = Trim(field);
    if (field.empty()) {
        // A blank field writes 0 even when the result is false, so callers must go by the return
        // value.
        out = 0;
        return blankAllowed;
    }
    // from_chars would take a leading minus sign; this loop refuses it, along with blanks between
    // digits.
    for (char c : field) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    int value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    // Digits alone can still exceed int, which from_chars reports through ec.
    if (result.ec != std::errc() || result.ptr != field.data() + field.size()) {
        return false;
    }
    out = value;
    return true;
}

// Exactly the characters of a decimal number: optional sign, digits, at most
// one point and at least one digit. No exponent, no "inf" or "nan".
bool ReadDecimalText(std::string_view text, double& out)
{
    // The sign is taken off here because from_chars does not accept '+'. A second sign then fails
    // the character loop below.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int digits = 0;
    int points = 0;
    for (char c : text) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    // Refuses an empty text, a lone sign and a lone point, while "5." and ".5" pass.
    if (digits == 0 || points > 1) {
        return false;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

bool ReadDecimal(std::string_view field, double& out) { return ReadDecimalText(Trim(field), out); }

// Implied leading point and a one-digit exponent: " 12345-3" is 0.12345e-3,
// "-30915-6" is -0.30915e-6; " 00000+0" and an all-blank field are 0.
bool ReadImpliedDecimal(std::string_view field, double& out)
{
    field = Trim(field);
    if (field.empty()) {
        out = 0.0;
        return true;
    }
    bool negative = false;
    if (field.front() == '-' || field.front() == '+') {
        negative = field.front() == '-';
        field.remove_prefix(1);
        // Blanks between the sign and the mantissa are allowed.
        field = Trim(field);
    }
    // Mantissa digits, then an exponent sign and one digit.
    if (field.size() < 3) {
        return false;
    }
    // Sign and exponent are located from the end of the field, so the mantissa may have fewer than
    // five digits.
    const char expSign = field[field.size() - 2];
    const char expDigit = field.back();
    if ((expSign != '-' && expSign != '+') || !IsDigit(expDigit)) {
        return false;
    }
    const std::string_view mantissa = field.substr(0, field.size() - 2);
    // Eight digits behind "0." fill 10 of the 16 characters in text; the limit keeps the copy loop
    // inside the buffer.
    if (mantissa.empty() || mantissa.size() > 8) {
        return false;
    }
    char text[16] = "0.";
    std::size_t n = 2;
    for (char c : mantissa) {
        if (!IsDigit(c)) {
            return false;
        }
        text[n++] = c;
    }
    double value = 0.0;
    if (!ReadDecimalText(std::string_view(text, n), value)) {
        return false;
    }
    // For "28098-4" text is "0.28098" and the exponent is -4, giving 0.000028098.
    const int exponent = (expDigit - '0') * (expSign == '-' ? -1 : 1);
    value *= std::pow(10.0, exponent);
    out = negative ? -value : value;
    return true;
}

// Seven digits with an implied leading point ("1859667" is 0.1859667).
bool ReadImpliedFraction(std::string_view field, double& out)
{
    field = Trim(field);
    if (field.empty() || field.size() > 8) {
        return false;
    }
    char text[16] = "0.";
    std::size_t n = 2;
    // Digits are copied straight behind the point, so leading zeros keep their weight: "0006703"
    // gives 0.0006703. A sign or a point in the field is refused.
    for (char c : field) {
        if (!IsDigit(c)) {
            return false;
        }
        text[n++] = c;
    }
    return ReadDecimalText(std::string_view(text, n), out);
}

// Five-column catalogue number: five digits (blank padded), or a letter
// (I and O skipped) standing for 10..33 followed by four digits.
bool ReadSatelliteNumber(std::string_view field, int& out)
{
    const char first = field.front();
    if (first >= 'A' && first <= 'Z') {
        if (first == 'I' || first == 'O') {
            return false;
        }
        // Each skipped letter lowers the later ones by one: 'H' gives 17, 'J' gives 19 - 1 = 18,
        // 'P' gives 25 - 2 = 23 and 'Z' gives 35 - 2 = 33.
        int lead = 10 + (first - 'A');
        if (first > 'I') {
            --lead;
        }
        if (first > 'O') {
            --lead;
        }
        const std::string_view rest = field.substr(1);
        // ReadInt trims its field, so without this loop a letter followed by blanks and fewer than
        // four digits would pass.
        for (char c : rest) {
            if (!IsDigit(c)) {
                return false;
            }
        }
        int value = 0;
        if (!ReadInt(rest, false, value)) {
            return false;
        }
        // "B1234" has lead 11 and value 1234, giving 111234.
        out = lead * 10000 + value;
        return true;
    }
    return ReadInt(field, false, out);
}

// Both limits are inclusive, so 360 degrees is accepted and stored as 360, not wrapped to 0. out
// is written on success only.
bool ReadAngle(std::string_view field, double maximum, double& out)
{
    double value = 0.0;
    if (!ReadDecimal(field, value) || value < 0.0 || value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// Cuts trailing white space and checks length and characters.
TleError CheckLine(std::string_view& line, char number)
{
    // line is a reference, so the caller's view is shortened too and Parse goes on with exactly 69
    // characters.
    line = TrimEnd(line);
    if (line.size() != lineLength) {
        return TleError::LineLength;
    }
    for (char c : line) {
        // A byte above 0x7f fails either way: it is negative where char is signed and above 0x7e
        // where it is not.
        if (c < 0x20 || c > 0x7e) {
            return TleError::BadCharacter;
        }
    }
    if (line[0] != number || line[1] != ' ') {
        return TleError::LineNumber;
    }
    return TleError::None;
}

}  // namespace

const char* TleErrorText(TleError error)
{
    switch (error) {
    case TleError::None: return "no error";
    case TleError::LineLength: return "data line is not 69 characters long";
    case TleError::BadCharacter: return "data line holds a character outside printable ASCII";
    case TleError::LineNumber: return "data line does not start with its line number";
    case TleError::SatelliteNumber: return "catalogue number unreadable";
    case TleError::SatelliteMismatch: return "catalogue numbers of the two lines differ";
    case TleError::Epoch: return "epoch unreadable";
    case TleError::MeanMotionDot: return "first derivative of mean motion unreadable";
    case TleError::MeanMotionDdot: return "second derivative of mean motion unreadable";
    case TleError::Bstar: return "drag term unreadable";
    case TleError::EphemerisType: return "ephemeris type or element set number unreadable";
    case TleError::Inclination: return "inclination unreadable or out of range";
    case TleError::RightAscension: return "right ascension of the node unreadable or out of range";
    case TleError::Eccentricity: return "eccentricity unreadable";
    case TleError::ArgumentOfPerigee: return "argument of perigee unreadable or out of range";
    case TleError::MeanAnomaly: return "mean anomaly unreadable or out of range";
    case TleError::MeanMotion: return "mean motion unreadable or negative";
    case TleError::RevolutionNumber: return "revolution number unreadable";
    case TleError::Checksum: return "checksum wrong";
    }
    // Reached only by a value that is not one of the enumerators.
    return "unknown error";
}

int Tle::Checksum(std::string_view line)
{
    // 68 characters are enough, since column 69 holds the checksum itself and is not summed.
    if (line.size() < lineLength - 1) {
        return -1;
    }
    int sum = 0;
    // Letters, blanks, points and '+' add nothing. A sum of 137, for instance, gives the checksum
    // 7.
    for (std::size_t i = 0; i < lineLength - 1; ++i) {
        const char c = line[i];
        if (IsDigit(c)) {
            sum += c - '0';
        } else if (c == '-') {
            sum += 1;
        }
    }
    return sum % 10;
}

// Takes the date from noon of the epoch's day, half a day from either midnight, so rounding cannot
// move it to a neighbouring date. The noon time that FromJulianDate sets is then overwritten. If
// the epoch is unusable the result is the default UtcTime, 2000-01-01 00:00; the negated range
// test also catches a NaN fraction.
UtcTime Tle::EpochUtc() const
{
    UtcTime t;
    if (!(epochJdFraction >= 0.0 && epochJdFraction < 1.0) || !UtcTime::FromJulianDate(epochJdDay + 0.5, t)) {
        return t;
    }
    // Time of day straight from the fraction, without the Julian date's rounding.
    double seconds = epochJdFraction * 86400.0;
    // A fraction of 0.52 is 44928 s: 12 h leaves 1728 s, 28 min leaves 48 s.
    t.hour = static_cast<int>(seconds / 3600.0);
    seconds -= t.hour * 3600.0;
    t.minute = static_cast<int>(seconds / 60.0);
    seconds -= t.minute * 60.0;
    t.second = seconds < 0.0 ? 0.0 : seconds;
    return t;
}

TleError Tle::Parse(std::string_view name, std::string_view line1, std::string_view line2, Tle& out,
                    TleChecksum checksum)
{
    if (TleError e = CheckLine(line1, '1'); e != TleError::None) {
        return e;
    }
    if (TleError e = CheckLine(line2, '2'); e != TleError::None) {
        return e;
    }

    Tle t;
    t.name = std::string(Trim(name));
    t.line1 = std::string(line1);
    t.line2 = std::string(line2);

    // Line 1.
    if (!ReadSatelliteNumber(Columns(line1, 3, 7), t.satelliteNumber)) {
        return TleError::SatelliteNumber;
    }
    t.classification = line1[7];
    t.internationalDesignator = std::string(Trim(Columns(line1, 10, 17)));

    int year = 0;
    const std::string_view yearField = Columns(line1, 19, 20);
    // ReadInt alone would trim "7 " to 7. The second column must be a digit; the first may be
    // blank, so " 7" is year 7, or 2007.
    if (!IsDigit(yearField[1]) || !(IsDigit(yearField[0]) || yearField[0] == ' ') || !ReadInt(yearField, false, year)) {
        return TleError::Epoch;
    }
    double day = 0.0;
    if (!ReadDecimal(Columns(line1, 21, 32), day) || !(day >= 1.0 && day < 367.0)) {
        return TleError::Epoch;
    }
    t.epochYear = FullYear(year);
    t.epochDay = day;
    const double wholeDay = std::floor(day);
    // Day 1 is 1 January itself, hence the minus 1. For 2024 and day 60.25: 19723 + 2440587.5 + 59
    // = 2460369.5 with fraction 0.25, which is 29 February 06:00 UTC.
    t.epochJdDay = static_cast<double>(UtcTime::DaysFromCivil(t.epochYear, 1, 1)) + 2440587.5 + (wholeDay - 1.0);
    t.epochJdFraction = day - wholeDay;

    if (!ReadDecimal(Columns(line1, 34, 43), t.meanMotionDot)) {
        return TleError::MeanMotionDot;
    }
    if (!ReadImpliedDecimal(Columns(line1, 45, 52), t.meanMotionDdot)) {
        return TleError::MeanMotionDdot;
    }
    if (!ReadImpliedDecimal(Columns(line1, 54, 61), t.bstar)) {
        return TleError::Bstar;
    }
    if (!ReadInt(Columns(line1, 63, 63), true, t.ephemerisType) ||
        !ReadInt(Columns(line1, 65, 68), true, t.elementNumber)) {
        return TleError::EphemerisType;
    }

    // Line 2.
    int number2 = 0;
    if (!ReadSatelliteNumber(Columns(line2, 3, 7), number2)) {
        return TleError::SatelliteNumber;
    }
    // Compares decoded numbers, so blank and zero padding of the same number agree.
    if (number2 != t.satelliteNumber) {
        return TleError::SatelliteMismatch;
    }
    if (!ReadAngle(Columns(line2, 9, 16), 180.0, t.inclination)) {
        return TleError::Inclination;
    }
    if (!ReadAngle(Columns(line2, 18, 25), 360.0, t.rightAscension)) {
        return TleError::RightAscension;
    }
    // Digits behind an implied point cannot be negative or reach 1, so no range test is needed.
    if (!ReadImpliedFraction(Columns(line2, 27, 33), t.eccentricity)) {
        return TleError::Eccentricity;
    }
    if (!ReadAngle(Columns(line2, 35, 42), 360.0, t.argumentOfPerigee)) {
        return TleError::ArgumentOfPerigee;
    }
    if (!ReadAngle(Columns(line2, 44, 51), 360.0, t.meanAnomaly)) {
        return TleError::MeanAnomaly;
    }
    // Zero is accepted here, although Orbit::Init reports a mean motion that is not positive as an
    // error.
    if (!ReadDecimal(Columns(line2, 53, 63), t.meanMotion) || t.meanMotion < 0.0) {
        return TleError::MeanMotion;
    }
    if (!ReadInt(Columns(line2, 64, 68), true, t.revolutionNumber)) {
        return TleError::RevolutionNumber;
    }

    // The digit test makes a blank or letter in column 69 count as invalid.
    t.checksumValid1 = IsDigit(line1[68]) && Checksum(line1) == line1[68] - '0';
    t.checksumValid2 = IsDigit(line2[68]) && Checksum(line2) == line2[68] - '0';
    if (checksum == TleChecksum::Require && !(t.checksumValid1 && t.checksumValid2)) {
        return TleError::Checksum;
    }

    // The only write to out, which is why every earlier return leaves it untouched.
    out = std::move(t);
    return TleError::None;
}

}  // namespace Plat::Sgp4
