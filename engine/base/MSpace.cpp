/*
 * Stores a scaled 3D position as a vector and as angle, elevation and radius, and converts between
 * the two only when a stale one is read. A setter writes one form, updates the cached size where
 * the length changes, and sets the pending flags so that at most one form is stale. Operations on
 * two positions first bring both vectors to one exponent. Text input is split and parsed into
 * locals, and reaches the position only once all four parts have been read.
 */
#include "engine/base/MSpace.h"

#include "engine/base/Deg.h"
#include "platform/core/Log.h"
#include "platform/format/Format.h"

#include <cmath>
#include <cstring>

namespace Caelix {

namespace {

// Hashes the bit pattern, after folding values that must count as one: 0 and -0 both give 0, and
// NaNs are replaced by a single quiet NaN.
int HashFloat(float value)
{
    if (value == 0.0f) {
        return 0;
    }
    if (std::isnan(value)) {
        value = std::numeric_limits<float>::quiet_NaN();
    }
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

int RoundHalfEvenToInt(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    return Plat::Mathf::RoundToInt(value);
}

bool SameExactly(const Plat::Vector3& a, float x, float y, float z) { return a.x == x && a.y == y && a.z == z; }

// Splits "x|y|z|e" into exactly four parts.
bool SplitFour(std::string_view text, std::string_view (&parts)[4])
{
    // For "1|2|3" the search at i = 2 finds no bar and fails; for "1|2|3|4|5" the fourth part
    // still has a bar after it and fails too.
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t bar = text.find('|', start);
        if (i < 3) {
            if (bar == std::string_view::npos) {
                return false;
            }
            parts[i] = text.substr(start, bar - start);
            start = bar + 1;
        } else {
            if (bar != std::string_view::npos) {
                return false;
            }
            // If the text ends with the third bar, start equals the length; substr accepts that
            // and yields an empty part, which is left for the number parser to judge.
            parts[i] = text.substr(start);
        }
    }
    return true;
}

enum class ReadResult { Ok, Shape, Value };

// On Value, v may already hold the parts that parsed before the bad one, so callers pass locals
// and drop them on failure.
ReadResult Read(std::string_view text, Plat::Vector3& v, int& space)
{
    std::string_view parts[4];
    if (text.empty() || !SplitFour(text, parts)) {
        return ReadResult::Shape;
    }
    if (!Plat::Format::TryParse(parts[0], v.x) || !Plat::Format::TryParse(parts[1], v.y) ||
        !Plat::Format::TryParse(parts[2], v.z) || !Plat::Format::TryParse(parts[3], space)) {
        return ReadResult::Value;
    }
    return ReadResult::Ok;
}

void LogReadError(ReadResult result)
{
    Plat::Log::Error(result == ReadResult::Shape ? "MSpace Deserialization Error" : "MSpace DeserializeValue Error");
}

}  // namespace

void MSpace::size(float value)
{
    if (value == _size) {
        return;
    }
    // Clearing also resets the exponent to 0, so code that needs a particular exponent on a zero
    // position must write it afterwards.
    if (value == 0.0f) {
        Clear();
        return;
    }
    _size = value;
    if (!_vectorPending) {
        // The length is measured from the vector itself. With (3,4,0) and a new size of 10 the
        // ratio is 10 / 5, giving (6,8,0).
        const float length = _vector.magnitude();
        if (length > 0.0f) {
            // Scaled by the ratio rather than through a unit vector, so very
            // short vectors keep their direction.
            _vector = _vector * (value / length);
            _spherePending = true;
            return;
        }
        // A zero vector has no direction to scale, so the length goes into the sphere radius.
        // Angles already stored there are kept; if the sphere is stale it becomes all zeros, and
        // the position then points along +z.
        UpdateSphere();
    }
    if (_sphere.z != value) {
        _sphere.z = value;
    }
    _vectorPending = true;
    _spherePending = false;
}

void MSpace::Clear()
{
    _space = 0;
    _size = 0.0f;
    _sphere = Plat::Vector3(0.0f, 0.0f, 0.0f);
    _vector = Plat::Vector3(0.0f, 0.0f, 0.0f);
    _vectorPending = false;
    _spherePending = false;
}

void MSpace::CopyFrom(const Metrics& other)
{
    // The size is read before the exponent is written, so the result does not depend on what that
    // write does when other is this same object.
    const float s = other.size();
    space(other.space());
    size(s);
}

void MSpace::SetVector(float x, float y, float z)
{
    // An exact test, unlike the tolerant one in vector(), so tiny changes are stored. While the
    // vector is stale its old coordinates prove nothing, and the write must go ahead.
    if (SameExactly(_vector, x, y, z) && !_vectorPending) {
        return;
    }
    _vector = Plat::Vector3(x, y, z);
    _size = _vector.magnitude();
    _vectorPending = false;
    _spherePending = true;
}

void MSpace::StoreSphere(float angle, float elevation, float radius, bool approximate, bool keepSize)
{
    const auto same = [&](float a, float e) {
        // A stale sphere never counts as unchanged, since its stored angles belong to an earlier
        // position. The lambda takes the angles as arguments because it runs both before and after
        // folding.
        if (_spherePending) {
            return false;
        }
        return approximate ? Plat::Vector3(a, e, radius) == _sphere : SameExactly(_sphere, a, e, radius);
    };
    if (same(angle, elevation)) {
        return;
    }
    // The first test catches stored angles above 360, which folding would alter: a stored 540
    // written back unchanged would otherwise become 180. The second catches other spellings of the
    // same angle, such as 370 when 10 is stored.
    NormalizeSphereAngles(angle, elevation);
    if (same(angle, elevation)) {
        return;
    }
    _sphere = Plat::Vector3(angle, elevation, radius);
    if (!keepSize) {
        _size = radius;
    }
    _vectorPending = true;
    _spherePending = false;
}

void MSpace::SetSphere(float angle, float elevation, float radius)
{
    StoreSphere(angle, elevation, radius, false, false);
}

void MSpace::SetSphere(float angle, float elevation)
{
    // The radius is about to be reused, so a sphere left stale by a vector write has to be
    // recomputed first. At size 0 the angles are still stored, and a later size() call gives them
    // a length.
    UpdateSphere();
    StoreSphere(angle, elevation, _sphere.z, false, true);
}

void MSpace::sphere(const Plat::Vector3& value) { StoreSphere(value.x, value.y, value.z, true, false); }

void MSpace::NormalizeSphereAngles(float& angle, float& elevation)
{
    if (angle < 0.0f || angle > 360.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) {
            angle += 360.0f;
        }
    }
    // The elevation is first brought into [-180, 180], then folded over the pole. For example -200
    // becomes 160, which is above 90, so it ends as 20 with the angle turned by 180.
    if (elevation > 360.0f || elevation < -360.0f) {
        elevation = std::fmod(elevation, 360.0f);
    }
    if (elevation < -180.0f) {
        elevation += 360.0f;
    }
    if (elevation > 180.0f) {
        elevation -= 360.0f;
    }
    if (elevation > 90.0f) {
        elevation = 180.0f - elevation;
        angle += 180.0f;
    } else if (elevation < -90.0f) {
        elevation = -180.0f - elevation;
        angle += 180.0f;
    }
}

void MSpace::Invert()
{
    // Whichever form is current is inverted in place, so no conversion is needed. _size is left
    // alone because the length does not change.
    if (!_vectorPending) {
        _vector = -_vector;
        _spherePending = true;
        return;
    }
    // The opposite direction is half a turn round with the elevation negated: (350, 30) becomes
    // (530, -30) and folds to (170, -30). The vector stays marked stale.
    float angle = _sphere.x + 180.0f;
    float elevation = -_sphere.y;
    NormalizeSphereAngles(angle, elevation);
    _sphere.x = angle;
    _sphere.y = elevation;
}

float MSpace::Distance(const MSpace& a, const MSpace& b, MDist& result)
{
    // Using the larger position's exponent keeps its mantissa as stored and scales the smaller one
    // down to match.
    const int e = a > b ? a.space() : b.space();
    const float length = (a.GetVector(e) - b.GetVector(e)).magnitude();
    result.space(e);
    result.size(length);
    return result.size();
}

void MSpace::Lerp(const MSpace& from, const MSpace& to, float fraction)
{
    if (fraction == 1.0f) {
        CopyFrom(to);
        return;
    }
    if (fraction == 0.0f || std::isnan(fraction)) {
        CopyFrom(from);
        return;
    }
    const float f = Plat::Mathf::Clamp01(fraction);
    const int fromSpace = from.space();
    // The exponents are subtracted in 64 bits so that far apart values cannot overflow. Exponents
    // 3 and 6 at fraction 0.5 give 4.5, which rounds to 4.
    const float spaceF =
        static_cast<float>(fromSpace) + static_cast<float>(static_cast<std::int64_t>(to.space()) - fromSpace) * f;
    const int e = RoundHalfEvenToInt(spaceF);
    // Both vectors are taken before anything is written, because from or to may be this object and
    // CopyFrom would overwrite it.
    const Plat::Vector3 a = from.GetVector(e);
    const Plat::Vector3 b = to.GetVector(e);
    CopyFrom(from);
    vector(Plat::Vector3::LerpUnclamped(a, b, f));
    // Written last, since the interpolated vector is a mantissa at e while CopyFrom has just put
    // the exponent of from in place.
    _space = e;
}

Plat::Vector3 MSpace::GetSphereFromVector(const Plat::Vector3& v)
{
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
        return Plat::Vector3(0.0f, 0.0f, 0.0f);
    }
    // The arguments are x then z, so the angle is 0 along +z and 90 along +x. (-1,0,0) gives -90,
    // which is shifted to 270.
    float angle = std::fmod(Deg::atan2(v.x, v.z), 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // Using the horizontal length as the second argument avoids a division, so a vector straight
    // up gives 90 instead of failing on a zero denominator.
    const float elevation = Deg::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
    return Plat::Vector3(angle, elevation, v.magnitude());
}

Plat::Vector3 MSpace::GetVectorFromSphere(const Plat::Vector3& s)
{
    const float r = s.z;
    if (r == 0.0f) {
        return Plat::Vector3(0.0f, 0.0f, 0.0f);
    }
    // cosE shrinks the horizontal part as the elevation grows. (90, 0, 5) gives (5,0,0) up to
    // rounding, matching the axes used by GetSphereFromVector.
    const float cosE = Deg::cos(s.y);
    return Plat::Vector3(Deg::sin(s.x) * cosE * r, Deg::sin(s.y) * r, Deg::cos(s.x) * cosE * r);
}

Plat::Quaternion MSpace::GetSphereViewForwardRotation(const Plat::Vector3& s)
{
    using Plat::Quaternion;
    using Plat::Vector3;
    // Each later turn uses an axis already carried along by the earlier ones: first about up, then
    // about the turned right axis, then about the resulting forward axis. The elevation is negated
    // because a positive turn about +x tips forward downwards.
    const Quaternion q1 = Quaternion::AngleAxis(s.x, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion q2 = Quaternion::AngleAxis(-s.y, q1 * Vector3(1.0f, 0.0f, 0.0f)) * q1;
    return Quaternion::AngleAxis(s.z, q2 * Vector3(0.0f, 0.0f, 1.0f)) * q2;
}

Plat::Quaternion MSpace::GetSphereGroundRotation() const
{
    using Plat::Quaternion;
    using Plat::Vector3;
    const Vector3& s = sphere();
    // The base turns local up to +z, the outward direction at angle 0 and elevation 0, and local
    // forward to +y. The two turns below then carry this frame to the position's angles.
    const Quaternion base = Quaternion::AngleAxis(-90.0f, Vector3(1.0f, 0.0f, 0.0f)) *
                            Quaternion::AngleAxis(180.0f, Vector3(0.0f, 0.0f, 1.0f));
    const Quaternion q1 = Quaternion::AngleAxis(s.x, Vector3(0.0f, 1.0f, 0.0f)) * base;
    // The base has flipped the local right axis to -x, so here a positive elevation raises the
    // frame, where the view rotation needs a negated one.
    return Quaternion::AngleAxis(s.y, q1 * Vector3(1.0f, 0.0f, 0.0f)) * q1;
}

namespace {

// Factor and exponent of a unit for the position setters; false for an
// unknown unit.
bool UnitFactor(MDist::MType type, float& factor, int& unitSpace)
{
    // One unit equals factor x 10^unitSpace metres. The outputs are written only for a known unit,
    // so callers must test the result before using them.
    switch (type) {
    case MDist::MType::m:
        factor = 1.0f;
        unitSpace = 0;
        return true;
    case MDist::MType::Km:
        factor = 1.0f;
        unitSpace = 3;
        return true;
    case MDist::MType::In:
        factor = MDist::InToMMinus2;
        unitSpace = -2;
        return true;
    case MDist::MType::Ft:
        factor = MDist::FtToMMinus1;
        unitSpace = -1;
        return true;
    case MDist::MType::Mi:
        factor = MDist::MiToM3;
        unitSpace = 3;
        return true;
    case MDist::MType::AU:
        factor = MDist::AuToM11;
        unitSpace = 11;
        return true;
    case MDist::MType::PC:
        factor = MDist::PcToM16;
        unitSpace = 16;
        return true;
    case MDist::MType::LY:
        factor = MDist::LyToM15;
        unitSpace = 15;
        return true;
    }
    return false;
}

}  // namespace

void MSpace::SetSphereMetrics(MType type, float angle, float elevation, float radius)
{
    float factor = 1.0f;
    int unitSpace = 0;
    if (!UnitFactor(type, factor, unitSpace)) {
        return;
    }
    // Only the mantissa is scaled here; the unit's exponent follows. A radius of 2 in Km is stored
    // as 2 at exponent 3. An unknown unit has already returned with the position untouched.
    SetSphere(angle, elevation, radius * factor);
    space(unitSpace);
}

void MSpace::SetVectorMetrics(MType type, float x, float y, float z)
{
    float factor = 1.0f;
    int unitSpace = 0;
    if (!UnitFactor(type, factor, unitSpace)) {
        return;
    }
    SetVector(x * factor, y * factor, z * factor);
    space(unitSpace);
}

Plat::Vector3 MSpace::ConverVectorToDefaultSpaceMetrics(MType type, const Plat::Vector3& v)
{
    // Only the mantissa is returned; the caller has to pair it with the exponent of the factor, 11
    // for AU, 16 for PC and 15 for LY.
    switch (type) {
    case MType::AU: return v * AuToM11;
    case MType::PC: return v * PcToM16;
    case MType::LY: return v * LyToM15;
    default: return v;
    }
}

bool MSpace::operator==(const MSpace& other) const
{
    const Plat::Vector3& a = vector();
    const Plat::Vector3& b = other.vector();
    // A zero length is the same at any exponent, so when either side is about zero the mantissas
    // are compared without scaling.
    if (_space == other._space || IsAboutZero(_size) || IsAboutZero(other._size)) {
        return a == b;
    }
    // Comparing (1,0,0) at 3 with (1000,0,0) at 0 multiplies the second by 10^-3, which gives
    // (1,0,0), so they are equal.
    return a == b * Pow10(static_cast<std::int64_t>(other._space) - _space);
}

bool MSpace::Equals(const Metrics& other) const
{
    const MSpace* position = dynamic_cast<const MSpace*>(&other);
    return position != nullptr && *this == *position;
}

int MSpace::GetHashCode() const
{
    const Plat::Vector3& v = vector();
    const unsigned hx = static_cast<unsigned>(HashFloat(v.x));
    const unsigned hy = static_cast<unsigned>(HashFloat(v.y));
    const unsigned hz = static_cast<unsigned>(HashFloat(v.z));
    // The differing shifts make the order of the coordinates count, and unsigned arithmetic keeps
    // the shifts well defined for negative bit patterns.
    const unsigned vectorHash = hx ^ (hy << 2) ^ (hz >> 2);
    return static_cast<int>(vectorHash) ^ _space;
}

std::string MSpace::SerializeString() const
{
    const Plat::Vector3& v = vector();
    return Plat::Format::General(v.x) + "|" + Plat::Format::General(v.y) + "|" + Plat::Format::General(v.z) + "|" +
           Plat::Format::Int(_space);
}

bool MSpace::DeserializeString(std::string_view text)
{
    Clear();
    Plat::Vector3 v;
    int e = 0;
    const ReadResult result = Read(text, v, e);
    if (result != ReadResult::Ok) {
        LogReadError(result);
        return false;
    }
    // SetVector is used because its test is exact: after Clear, the tolerant vector() would drop
    // coordinates very close to zero. The exponent is set directly beside it.
    SetVector(v.x, v.y, v.z);
    _space = e;
    return true;
}

std::optional<MSpace> MSpace::DeserializeStringMSpace(std::string_view text)
{
    // Empty text means no position here and is not logged, whereas DeserializeString reports it as
    // a shape error.
    if (text.empty()) {
        return std::nullopt;
    }
    Plat::Vector3 v;
    int e = 0;
    const ReadResult result = Read(text, v, e);
    if (result != ReadResult::Ok) {
        LogReadError(result);
        return std::nullopt;
    }
    MSpace position;
    position.SetVector(v.x, v.y, v.z);
    position._space = e;
    return position;
}

std::string MSpace::ToString() const
{
    const Plat::Vector3& v = vector();
    return "MSpace(" + Plat::Format::General(v.x) + "," + Plat::Format::General(v.y) + "," +
           Plat::Format::General(v.z) + "|" + Plat::Format::Int(_space) + "|" +
           ToStringLabel(NameType::Shortest, false, true) + ")";
}

}  // namespace Caelix
