// The star formulas of StarsData: magnitudes and distances, sky positions,
// precession, coordinate labels, temperature and radius.

#include "engine/base/Deg.h"
#include "platform/format/Format.h"
#include "platform/services/Localization.h"
#include "sky/StarsData.h"

#include <fmt/format.h>

#include <cmath>

namespace Caelix::Stars {

namespace {
// The obliquity lives in two forms: this angle feeds the float quaternions, and its cosine and
// sine below feed the double-precision conversion. Change all three together, or the float and
// double overloads of ConvertRaDeToPosition3D will disagree.
constexpr float Obliquity = 23.4393f;
constexpr double CosObliquity = 0.9174820003578724;
constexpr double SinObliquity = 0.3977772982704228;
constexpr float NaN = SpectralClass::NaN;
}  // namespace

// Turns equatorial axes into ecliptic ones about the shared +x axis, the March equinox. The
// quaternion after it has the same angle about the opposite axis, so each undoes the other.
const Plat::Quaternion StarsData::EquatorialToEclipticPlaneRotation =
    Plat::Quaternion::AngleAxis(Obliquity, Plat::Vector3(1.0f, 0.0f, 0.0f));
const Plat::Quaternion StarsData::EclipticToEquatorialPlaneRotation =
    Plat::Quaternion::AngleAxis(Obliquity, Plat::Vector3(-1.0f, 0.0f, 0.0f));

float StarsData::ComputeApparentMagnitudeFromDistanceSpace16(float absoluteMagnitude, float distanceSpace16)
{
    // The distance modulus, with the distance first brought to parsecs. At 30.856776 units (10
    // parsecs) the logarithm is 1 and the result equals the absolute magnitude; a distance of 0
    // gives minus infinity.
    return 5.0f * std::log10(distanceSpace16 / ParsecSpace16) + absoluteMagnitude - 5.0f;
}

float StarsData::ComputeAbsoluteMagnitudeFromDistanceSpace16(float apparentMagnitude, float distanceSpace16)
{
    return apparentMagnitude - 5.0f * std::log10(distanceSpace16 / ParsecSpace16) + 5.0f;
}

float StarsData::ComputeDistanceSpace16FromApparentMagnitude(float absoluteMagnitude, float apparentMagnitude)
{
    // Solves the distance modulus for the distance. Equal magnitudes give 10^1 = 10 parsecs, which
    // is 30.856776 units.
    return std::pow(10.0f, (apparentMagnitude - absoluteMagnitude + 5.0f) / 5.0f) * ParsecSpace16;
}

float StarsData::ComputeApparentMagnitudeFromDistancePC(float absoluteMagnitude, float distancePC)
{
    return 5.0f * std::log10(distancePC) + absoluteMagnitude - 5.0f;
}

float StarsData::ComputeAbsoluteMagnitudeFromDistancePC(float apparentMagnitude, float distancePC)
{
    return apparentMagnitude - 5.0f * std::log10(distancePC) + 5.0f;
}

float StarsData::ComputeDistancePCFromApparentMagnitude(float absoluteMagnitude, float apparentMagnitude)
{
    // An apparent magnitude 5 above the absolute one gives 10^2 = 100 parsecs.
    return std::pow(10.0f, (apparentMagnitude - absoluteMagnitude + 5.0f) / 5.0f);
}

float StarsData::ComputeStarLuminosityRelativeFromAbsoluteMagnitude(float absMag)
{
    // 4.83 is the Sun's absolute magnitude, so the Sun comes out as 1. Five magnitudes brighter,
    // -0.17, gives 10^2 = 100.
    return std::pow(10.0f, (absMag - 4.83f) * -0.4f);
}

// --- Temperature ----------------------------------------------------------

namespace {

// The polynomial yields the base-10 logarithm of the temperature, not the temperature itself. A
// B-V of 0 gives about 9530 K and 0.65 about 5720 K. Far outside the range of real stars the
// seventh power takes over and the result runs away.
float MainSequenceAndGiants(float x)
{
    const float p = 3.979145f - 0.65449923f * x + 1.74069f * (x * x) - 4.608815f * std::pow(x, 3.0f) +
                    6.7925997f * std::pow(x, 4.0f) - 5.3969097f * std::pow(x, 5.0f) + 2.1929703f * std::pow(x, 6.0f) -
                    0.35949573f * std::pow(x, 7.0f);
    return std::pow(10.0f, p);
}

// Same form as the curve above with its own coefficients: at a B-V of 0 it gives about 10290 K.
// Negative indices work in both, because std::pow accepts a negative base with a whole exponent.
float Supergiants(float x)
{
    const float p = 4.01256f - 1.0550431f * x + 2.1333945f * (x * x) - 2.4597697f * std::pow(x, 3.0f) +
                    1.3494239f * std::pow(x, 4.0f) - 0.28394258f * std::pow(x, 5.0f);
    return std::pow(10.0f, p);
}

}  // namespace

StarsData::Equation StarsData::ConvertColorIndexToTemperatureK_GetEquation(SpectralClass::YerkesClass yerkesClass)
{
    using YK = SpectralClass::YerkesClass;
    // Class II shares the supergiant curve. Every value not listed here falls to the main-sequence
    // and giant curve, so a new enumerator lands there unless it is added above.
    switch (yerkesClass) {
    case YK::Zero:
    case YK::IaPlus:
    case YK::Ia:
    case YK::Iab:
    case YK::I:
    case YK::II: return &Supergiants;
    default: return &MainSequenceAndGiants;
    }
}

float StarsData::ConvertColorIndexToTemperatureK(float colorIndex, const SpectralClass* specClass)
{
    // NaN stands for an unknown value throughout these formulas, so callers can pass results on
    // and test only at the end.
    if (!specClass || std::isnan(colorIndex)) return NaN;
    return ConvertColorIndexToTemperatureK_GetEquation(specClass->yerkesClass)(colorIndex);
}

bool StarsData::GetStarSurfaceTemperatureK_HasPreciseData(const SpectralClass* specClass, float colorIndex)
{
    if (!specClass) return false;
    // A B-V index counts only together with a luminosity class, since that class selects the
    // curve; without one the conversion would still answer, using the default curve. Failing that,
    // the spectral class has to carry the detail.
    return (!std::isnan(colorIndex) && specClass->HasYerkesClass()) || specClass->HasMKClassAndExt();
}

float StarsData::IterateValueToLinearEquationResult(const Equation& f, float target, float start, float step,
                                                    float accuracy, int maxIterations)
{
    const float r0 = f(start);
    float error = std::abs(r0 - target);
    if (error < accuracy) return start;
    // One probe a step away tells whether f rises or falls. The search relies on f keeping that
    // trend between the start and the solution.
    const float slope = f(start + step) > r0 ? 1.0f : -1.0f;
    if (maxIterations < 1) return start;
    // The way x must move: up when f has to grow and is rising, or has to shrink and is falling,
    // else down.
    float direction = (r0 < target ? 1.0f : -1.0f) * slope;
    float x = start;
    for (int i = 0; i < maxIterations; ++i) {
        const float y = x + step * direction;
        const float r = f(y);
        const float e = std::abs(r - target);
        if (e < accuracy) return y;
        // The needed direction has flipped, so y lies beyond the target. The step is halved, and x
        // moves to y and turns round only if y is closer; otherwise the next pass tries a shorter
        // step from the old x.
        if ((r < target ? 1.0f : -1.0f) * slope != direction) {
            step *= 0.5f;
            if (e < error) {
                direction = -direction;
                x = y;
                error = e;
            }
        } else {
            // Still short of the target: if this step removed less than half of the error, the
            // next one is doubled to cover long distances quickly.
            if (e > error * 0.5f) step *= 2.0f;
            x = y;
            error = e;
        }
    }
    // Out of steps: the last accepted x is returned even though its error is not within the
    // accuracy.
    return x;
}

float StarsData::ConvertTemperatureKToColorIndex(float temperatureK, const SpectralClass* specClass)
{
    // A NaN temperature must stop here: all comparisons with it are false, so the search would use
    // up its steps and return a meaningless index.
    if (!specClass || std::isnan(temperatureK)) return NaN;
    // Starts at B-V 0.5 with step 0.5 and stops within 10 K. For 5700 K on the main-sequence
    // curve, 0.5 gives about 6285 K, then 1.0 gives about 4850 K, which overshoots and is further
    // off, so x stays. With the step halved, 0.75 gives about 5419 K, which is closer, and the
    // search turns back from there.
    return IterateValueToLinearEquationResult(ConvertColorIndexToTemperatureK_GetEquation(specClass->yerkesClass),
                                              temperatureK, 0.5f, 0.5f, 10.0f, 50);
}

float StarsData::ComputeStarRadiusRatio(float surfaceTemperatureK, float absMag)
{
    if (std::isnan(surfaceTemperatureK) || std::isnan(absMag)) return NaN;
    // Luminosity grows with radius squared times temperature to the fourth, so the radius is the
    // root of the luminosity ratio times the inverse temperature ratio squared. At 5780 K,
    // magnitude 4.83 gives 1 and -0.17 about 10.
    const float t = 5780.0f / surfaceTemperatureK;
    return t * t * std::sqrt(std::pow(2.512f, 4.83f - absMag));
}

void StarsData::NormalizeSpace(double& value, int& space)
{
    // Zero has no leading digit to scale, and NaN or infinity cannot be scaled either; the
    // exponent is left alone as well.
    if (value == 0.0 || !std::isfinite(value)) return;
    Metrics::NormalizeSpace(value, space);
}

bool StarsData::ComputeStarRadius(float radiusRatio, float& radius, int& space)
{
    // Both outputs are set before the check, so a failed call leaves NaN and 0 rather than old
    // values.
    radius = NaN;
    space = 0;
    if (std::isnan(radiusRatio) || radiusRatio <= 0.0f) return false;
    // The Sun's radius is 695.7 x 10^6 m. A ratio of 1 becomes 6.957 with exponent 8, a ratio of
    // 10 becomes 6.957 with exponent 9.
    double value = static_cast<double>(radiusRatio) * 695.7;
    int exponent = 6;
    NormalizeSpace(value, exponent);
    radius = static_cast<float>(value);
    space = exponent;
    return true;
}

bool StarsData::ComputeStarRadius(float radiusRatio, MDist& radius)
{
    float size = NaN;
    int space = 0;
    if (!ComputeStarRadius(radiusRatio, size, space)) {
        radius.Clear();
        return false;
    }
    radius.size(size);
    radius.space(space);
    return true;
}

void StarsData::ComputeSizeFromAngleSecAndDistance(float angleSec, const MDist& distance, float& size, int& space)
{
    double mantissa = distance.size();
    int exponent = distance.space();
    NormalizeSpace(mantissa, exponent);
    // Arc seconds become degrees, then radians. One arc second at one parsec (3.0856776, exponent
    // 16) gives about 1.496e-5, which the second normalisation turns into 1.496 with exponent 11.
    double value = std::tan(angleSec / 3600.0 * 0.017453292519943295) * mantissa;
    NormalizeSpace(value, exponent);
    size = static_cast<float>(value);
    space = exponent;
}

void StarsData::ComputeSizeFromAngleSecAndDistance(float angleSec, const MDist& distance, MDist& size)
{
    float s = 0.0f;
    int e = 0;
    ComputeSizeFromAngleSecAndDistance(angleSec, distance, s, e);
    size.size(s);
    size.space(e);
}

void StarsData::ComputeRelativePosition3DBetweenTwoRaDePositions(double raTo, double deTo, double raFrom, double deFrom,
                                                                 const MDist& distTo, const MDist& distFrom,
                                                                 Plat::Vector3& relativeVector, int& relativeSpace)
{
    // Directions stay in double because two neighbouring positions are nearly equal vectors, and
    // their difference would keep few correct digits in float.
    double to[3];
    double from[3];
    ConvertRaDeToPosition3D(raTo, deTo, to[0], to[1], to[2]);
    ConvertRaDeToPosition3D(raFrom, deFrom, from[0], from[1], from[2]);
    // Both distances need one exponent before they can be subtracted. The midpoint keeps either
    // mantissa from growing extreme: exponents 16 and 18 meet at 17.
    const int common = (distTo.GetNormalizedSpace() + distFrom.GetNormalizedSpace()) / 2;
    const double a = distTo.GetSize(common);
    const double b = distFrom.GetSize(common);
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = to[i] * a - from[i] * b;
    const double r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    double mantissa = r;
    int exponent = common;
    NormalizeSpace(mantissa, exponent);
    // Two identical positions would divide by zero below. They, and non-finite input, give the
    // zero vector at the common exponent.
    if (r == 0.0 || !std::isfinite(r)) {
        relativeVector = {0.0f, 0.0f, 0.0f};
        relativeSpace = common;
        return;
    }
    // Rescales the vector so that its length, not each component, is the normalised mantissa: a
    // length of 0.25 at exponent 17 becomes 2.5 at 16.
    relativeVector = {static_cast<float>(v[0] / r * mantissa), static_cast<float>(v[1] / r * mantissa),
                      static_cast<float>(v[2] / r * mantissa)};
    relativeSpace = exponent;
}

void StarsData::ComputeRelativePosition3DBetweenTwoRaDePositions(double raTo, double deTo, double raFrom, double deFrom,
                                                                 const MDist& distTo, const MDist& distFrom,
                                                                 MSpace& relative)
{
    Plat::Vector3 v;
    int space = 0;
    ComputeRelativePosition3DBetweenTwoRaDePositions(raTo, deTo, raFrom, deFrom, distTo, distFrom, v, space);
    relative.SetVector(v.x, v.y, v.z);
    relative.space(space);
}

void StarsData::ConvertRaDeToPosition3D(double ra, double de, const MDist& distance, MSpace& position)
{
    double mantissa = distance.size();
    int exponent = distance.space();
    NormalizeSpace(mantissa, exponent);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ConvertRaDeToPosition3D(ra, de, x, y, z);
    // Only the mantissa scales the direction; the exponent goes to the position separately, so
    // large distances do not strain the float components.
    position.SetVector(static_cast<float>(x * mantissa), static_cast<float>(y * mantissa),
                       static_cast<float>(z * mantissa));
    position.space(exponent);
}

// --- Sky positions --------------------------------------------------------

Plat::Vector3 StarsData::ConvertRaDeToPosition3D(float ra, float de)
{
    // Turns right ascension into an angle measured from +z towards +x. 0h gives 90 degrees, hence
    // +x, the equinox; 6h gives 0 degrees, hence +z, before the turn into the ecliptic frame.
    const float a = -(ra / 24.0f * 360.0f - 90.0f);
    const Plat::Vector3 v(Deg::sin(a) * Deg::cos(de), Deg::sin(de), Deg::cos(a) * Deg::cos(de));
    return EquatorialToEclipticPlaneRotation * v;
}

void StarsData::ConvertRaDeToPosition3D(double ra, double de, double& posX, double& posY, double& posZ)
{
    const double a = (ra / 24.0 * 360.0 - 90.0) * -Deg::DEG2RADDouble;
    const double d = de * Deg::DEG2RADDouble;
    posX = std::sin(a) * std::cos(d);
    // The equatorial-to-ecliptic turn written out in double instead of going through the float
    // quaternion. The celestial north pole, declination 90, comes out at y 0.9175 and z 0.3978.
    posY = std::sin(d) * CosObliquity - std::cos(a) * std::cos(d) * SinObliquity;
    posZ = std::sin(d) * SinObliquity + std::cos(a) * std::cos(d) * CosObliquity;
}

Plat::Vector3 StarsData::ConvertRaDeToPosition3D(double ra, double de)
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ConvertRaDeToPosition3D(ra, de, x, y, z);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Plat::Vector2 StarsData::ConvertPosition3DToRaDe(Plat::Vector3 position)
{
    const Plat::Vector3 w = EclipticToEquatorialPlaneRotation * position;
    // Recovers the angle used by ConvertRaDeToPosition3D and brings it into [0, 360). An angle of
    // 180 then gives -6 hours, wrapped to 18h.
    float lambda = std::fmod(std::atan2(w.x, w.z) * Deg::RAD2DEG, 360.0f);
    if (lambda < 0.0f) lambda += 360.0f;
    float ra = (90.0f - lambda) / 360.0f * 24.0f;
    if (ra < 0.0f) ra += 24.0f;
    // A tiny negative value plus 24 can round to exactly 24, which has to read as 0h.
    if (ra >= 24.0f) ra -= 24.0f;
    // Dividing height by horizontal length inside atan2 makes the result independent of the
    // vector's length, so positions need not be normalised.
    const float de = std::atan2(w.y, std::sqrt(w.x * w.x + w.z * w.z)) * Deg::RAD2DEG;
    return {ra, de};
}

void StarsData::ConvertPosition3DToRaDe(Plat::Vector3 position, double& ra, double& de)
{
    // The turned vector is still float; double arithmetic after it avoids adding further error but
    // cannot make the result finer than the position given.
    const Plat::Vector3 w = EclipticToEquatorialPlaneRotation * position;
    double lambda =
        std::fmod(std::atan2(static_cast<double>(w.x), static_cast<double>(w.z)) * Deg::RAD2DEGDouble, 360.0);
    if (lambda < 0.0) lambda += 360.0;
    ra = (90.0 - lambda) / 360.0 * 24.0;
    if (ra < 0.0) ra += 24.0;
    if (ra >= 24.0) ra -= 24.0;
    const double x = w.x;
    const double z = w.z;
    de = std::atan2(static_cast<double>(w.y), std::sqrt(x * x + z * z)) * Deg::RAD2DEGDouble;
}

// --- Precession -----------------------------------------------------------

void StarsData::Precess(float ra1, float dec1, float epoch1, float epoch2, float& ra2, float& dec2)
{
    const float px = std::cos(dec1) * std::cos(ra1);
    const float py = std::cos(dec1) * std::sin(ra1);
    const float pz = std::sin(dec1);
    // Both times are in thousands of years: t is the span, T the starting epoch counted from 1900.
    // With equal epochs t is 0, all three angles vanish and the direction is unchanged.
    const float t = (epoch2 - epoch1) * 0.001f;
    const float T = (epoch1 - 1900.0f) * 0.001f;
    const float A = t * 4.848137e-6f;
    // The polynomials are in arc seconds, and A carries both the span and the factor to radians.
    // From 1950 to 2000, t and T are both 0.05 and zeta is about 1152.6 arc seconds, or 0.32
    // degrees.
    const float zeta = A * (T * (T * 0.06f + 139.75f) + 23042.53f + t * (T * -0.27f + 30.23f + t * 18.0f));
    const float z = t * A * (T * 0.66f + 79.27f + t * 0.32f) + zeta;
    const float theta = A * (20046.85f - T * (T * 0.37f + 85.33f) + t * (-42.67f - T * 0.37f + t * -41.8f));
    const float cz = std::cos(zeta), sz = std::sin(zeta);
    const float cZ = std::cos(z), sZ = std::sin(z);
    const float ct = std::cos(theta), st = std::sin(theta);
    // The three rows of one rotation matrix, combining turns by zeta, theta and z. The sines and
    // cosines of zeta and z are not interchangeable, although the two angles are almost equal.
    const float qx = (cz * cZ * ct - sz * sZ) * px + (-sZ * cz - sz * cZ * ct) * py + (-st * cZ) * pz;
    const float qy = (sz * cZ + sZ * cz * ct) * px + (cz * cZ - sz * sZ * ct) * py + (-sZ * st) * pz;
    const float qz = (st * cz) * px + (-sz * st) * py + ct * pz;
    ra2 = std::atan2(qy, qx);
    if (ra2 < 0.0f) ra2 += 6.2831855f;
    // Rounding can push qz slightly past 1 near a pole, where asin would return NaN.
    dec2 = std::asin(std::clamp(qz, -1.0f, 1.0f));
}

void StarsData::PrecessHrDeg(float ra1, float de1, float epoch1, float epoch2, float& ra2, float& de2)
{
    float r = 0.0f;
    float d = 0.0f;
    Precess(ra1 / 24.0f * 360.0f * 0.017453292f, de1 * 0.017453292f, epoch1, epoch2, r, d);
    // 3.8197188 is 24 divided by two pi, radians to hours.
    ra2 = r * 3.8197188f;
    de2 = d * 57.29578f;
}

Plat::Vector2 StarsData::PrecessHrDeg(Plat::Vector2 raDe, float epoch1, float epoch2)
{
    Plat::Vector2 out;
    PrecessHrDeg(raDe.x, raDe.y, epoch1, epoch2, out.x, out.y);
    return out;
}

// --- Coordinate labels ----------------------------------------------------

void StarsData::ConvertAngleToVars(double angle, float& sign, int& whole, int& minutes, double& seconds)
{
    // The parts below come from the absolute value, so the sign is reported separately; -0.5 has a
    // whole part of 0, which could not show it.
    sign = angle > 0.0 ? 1.0f : (angle < 0.0 ? -1.0f : 0.0f);
    const double a = std::abs(angle);
    // Converting a non-finite or oversized double to int is undefined, so such angles yield zero
    // parts.
    if (!std::isfinite(a) || a > 1.0e9) {
        whole = 0;
        minutes = 0;
        seconds = 0.0;
        return;
    }
    // Each part is cut off, not rounded, and the remainder is passed down: 5.5125 becomes 5, 30
    // and 45.
    whole = static_cast<int>(a);
    const double minutesAll = (a - whole) * 60.0;
    minutes = static_cast<int>(minutesAll);
    seconds = (minutesAll - minutes) * 60.0;
}

namespace {

// Seconds as already rounded for display: 60 is carried into the minutes
// and 60 minutes into the whole unit.
void Carry(int& whole, int& minutes, double& seconds)
{
    // Seconds go first because their carry can raise the minutes to 60. One subtraction each is
    // enough, as rounding takes neither above 60.
    if (seconds >= 60.0) {
        seconds -= 60.0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
}

struct Split {
    bool negative = false;
    int whole = 0;
    int minutes = 0;
    double seconds = 0.0;
};

Split SplitRounded(double angle, double perSecond)
{
    Split s;
    float sign = 0.0f;
    StarsData::ConvertAngleToVars(angle, sign, s.whole, s.minutes, s.seconds);
    s.negative = sign < 0.0f;
    // perSecond is the number of display steps in a second. With 4, 5h 59m 59.9s rounds to 60
    // seconds and carries to 6h 0m 0s; with 100 it stays at 59.90.
    s.seconds = std::nearbyint(s.seconds * perSecond) / perSecond;
    Carry(s.whole, s.minutes, s.seconds);
    return s;
}

struct UnitWords {
    std::string lang;
    std::string hour;
    std::string minute;
    std::string second;
};

const UnitWords& Words()
{
    // One shared cache: the returned reference stays valid, but its words are replaced by the
    // first call after a language change.
    static UnitWords words;
    static bool filled = false;
    const Plat::Localization& loc = Plat::Localization::Instance();
    if (!filled || words.lang != loc.CurrentLanguageCode()) {
        filled = true;
        words.lang = loc.CurrentLanguageCode();
        words.hour = loc.GetTranslation("basics/time/hour");
        words.minute = loc.GetTranslation("basics/time/minute");
        words.second = loc.GetTranslation("basics/time/second");
    }
    return words;
}

// The first character (a whole UTF-8 sequence) of a word.
std::string FirstCharacter(const std::string& word)
{
    if (word.empty()) return {};
    // UTF-8 continuation bytes look like 10xxxxxx, so counting goes on past the lead byte until
    // another character starts. Cutting after one byte would break a letter such as "é", which
    // takes two.
    std::size_t n = 1;
    while (n < word.size() && (static_cast<unsigned char>(word[n]) & 0xC0) == 0x80) ++n;
    return word.substr(0, n);
}

}  // namespace

void StarsData::ConvertRaDeToLabels(double ra, double de, std::string& raLabel, std::string& deLabel)
{
    // Cleared first, so a non-finite coordinate leaves its own label empty without affecting the
    // other.
    raLabel.clear();
    deLabel.clear();
    if (std::isfinite(ra)) {
        Split s = SplitRounded(ra, 4.0);
        // Rounding can carry 23h 59m 59.9s up to 24h, shown as 0h. Only one turn is taken off.
        if (!s.negative && s.whole >= 24) s.whole -= 24;
        raLabel = (s.negative ? "-" : "") + std::to_string(s.whole) + "h " + std::to_string(s.minutes) + "m " +
                  Plat::Format::General(s.seconds) + "s";
    }
    if (std::isfinite(de)) {
        const Split s = SplitRounded(de, 4.0);
        deLabel = (s.negative ? "-" : "") + std::to_string(s.whole) + "° " + std::to_string(s.minutes) + "′ " +
                  Plat::Format::General(s.seconds) + "″";
    }
}

std::string StarsData::ConvertRaDeToLabels(double ra, double de)
{
    std::string raLabel;
    std::string deLabel;
    ConvertRaDeToLabels(ra, de, raLabel, deLabel);
    return raLabel + ", " + deLabel;
}

std::string StarsData::ConvertRaToLabelsLocalizedGlyphon(double ra)
{
    if (!std::isfinite(ra)) return {};
    const UnitWords& w = Words();
    // Rounded to hundredths and carried before formatting; otherwise the two-decimal format would
    // itself print 59.999 as 60.00.
    Split s = SplitRounded(ra, 100.0);
    if (!s.negative && s.whole >= 24) s.whole -= 24;
    return fmt::format(
        "<nobr>{}{:02d}<sup><b>{}</b></sup> {:02d}<sup><b>{}</b></sup> {:05.2f}<sup><b>{}</b></sup></nobr>",
        s.negative ? "-" : "", s.whole, FirstCharacter(w.hour), s.minutes, FirstCharacter(w.minute), s.seconds,
        FirstCharacter(w.second));
}

std::string StarsData::ConvertDeToLabelsLocalizedGlyphon(double de)
{
    if (!std::isfinite(de)) return {};
    const Split s = SplitRounded(de, 100.0);
    // Declination shows its sign in both directions, unlike right ascension. Seconds are padded to
    // five characters, so 5.25 prints as 05.25.
    return fmt::format("<nobr>{}{:02d}<sup><b>O</b></sup> {:02d}<b>′</b> {:05.2f}<b>″</b></nobr>",
                       s.negative ? "-" : "+", s.whole, s.minutes, s.seconds);
}

}  // namespace Caelix::Stars
