#pragma once

#include "engine/base/MDist.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string>
#include <string_view>

namespace Caelix {

// A point or offset in 3D space whose three coordinates share one decimal
// exponent: the position is vector x 10^space metres, in the engine's axes
// (x right, y up, z forward; left-handed).
//
// It is a distance whose size is its length, so every distance operation
// applies to the length and rescales the position along its direction
// (ConvertSpace re-expresses the same point at another exponent).
//
// Besides the Cartesian vector it keeps a sphere form: x the angle about the
// up axis in degrees, from +z toward +x; y the elevation above the x-z plane
// toward +y in degrees; z the radius (a mantissa at `space`). Writing one form
// marks the other stale; it is recomputed only when read, and every reader
// brings the form it reads up to date first. Unchanged writes return early.
// Nothing allocates except the text forms.
class MSpace : public MDist {
public:
    MSpace() = default;
    MSpace(const MSpace& other) : MDist() { CopyFrom(other); }
    MSpace& operator=(const MSpace& other)
    {
        if (this != &other) {
            CopyFrom(other);
        }
        return *this;
    }

    // --- size: the length ---------------------------------------------------
    using MDist::size;
    // A value equal to the current size changes nothing; 0 clears the
    // position; otherwise a current non-zero vector is rescaled to the new
    // length, else the sphere radius takes the value.
    void size(float value) override;
    using MDist::space;

    void Clear() override;
    // Exponent, size, both forms and both stale flags.
    void CopyFrom(const MSpace& other)
    {
        if (this == &other) {
            return;
        }
        _space = other._space;
        _size = other._size;
        _sphere = other._sphere;
        _vector = other._vector;
        _vectorPending = other._vectorPending;
        _spherePending = other._spherePending;
    }
    // space = its exponent, then `size` is written with its size (keeps the
    // direction).
    void CopyFrom(const Metrics& other) override;

    // --- the two forms ------------------------------------------------------
    const Plat::Vector3& vector() const
    {
        UpdateVector();
        return _vector;
    }
    // Ignored when the new vector equals the current one within the
    // platform's vector tolerance (closer than 0.00001).
    void vector(const Plat::Vector3& value)
    {
        if (value == _vector && !_vectorPending) {
            return;
        }
        _vector = value;
        _size = value.magnitude();
        _vectorPending = false;
        _spherePending = true;
    }
    const Plat::Vector3& sphere() const
    {
        UpdateSphere();
        return _sphere;
    }
    // As SetSphere, with the platform's vector tolerance for the no-change test.
    void sphere(const Plat::Vector3& value);

    // Sets the vector; nothing happens when it equals the stored one exactly
    // and is current.
    void SetVector(float x, float y, float z);
    // Sets the sphere (angles folded: see NormalizeSphereAngles); the radius
    // is stored as given, negative values included.
    void SetSphere(float angle, float elevation, float radius);
    // Sets the angles, keeping the radius (and size).
    void SetSphere(float angle, float elevation);
    // Angles from a 2-vector, radius = size.
    void SetSphere(const Plat::Vector2& angles) { SetSphere(angles.x, angles.y, size()); }

    // Points the position the other way; the length is unchanged.
    void Invert();

    // --- offsets ------------------------------------------------------------
    // Adds an offset at exponent `space`; the result carries the larger of the
    // two exponents. A zero position simply becomes the offset.
    void AddVector(const Plat::Vector3& offset, int offsetSpace)
    {
        if (IsAboutZero(_size)) {
            vector(offset);
            _space = offsetSpace;
            return;
        }
        // The length is about zero exactly when its square is 0.
        if (offset.sqrMagnitude() == 0.0f) {
            return;
        }
        const std::int64_t k = static_cast<std::int64_t>(offsetSpace) - _space;
        const Plat::Vector3& current = vector();
        if (k >= 1) {
            const Plat::Vector3 sum = current / Pow10(k) + offset;
            vector(sum);
            _space = offsetSpace;
        } else {
            const Plat::Vector3 sum = current + offset * Pow10(k);
            vector(sum);
        }
    }
    void AddVector(const MSpace& offset) { AddVector(offset.vector(), offset.space()); }
    void AddVectorRotated(const Plat::Vector3& offset, int offsetSpace, const Plat::Quaternion& rotation)
    {
        AddVector(rotation * offset, offsetSpace);
    }
    void AddVectorRotated(const MSpace& offset, const Plat::Quaternion& rotation)
    {
        AddVector(rotation * offset.vector(), offset.space());
    }
    void SubVector(const Plat::Vector3& offset, int offsetSpace) { AddVector(-offset, offsetSpace); }
    void SubVector(const MSpace& offset) { AddVector(-offset.vector(), offset.space()); }
    void SubVectorRotated(const Plat::Vector3& offset, int offsetSpace, const Plat::Quaternion& rotation)
    {
        AddVector(rotation * -offset, offsetSpace);
    }
    void SubVectorRotated(const MSpace& offset, const Plat::Quaternion& rotation)
    {
        AddVector(rotation * -offset.vector(), offset.space());
    }

    // The vector expressed at another exponent.
    Plat::Vector3 GetVector(int targetSpace) const
    {
        const Plat::Vector3& v = vector();
        if (targetSpace == _space) {
            return v;
        }
        return v / Pow10(static_cast<std::int64_t>(targetSpace) - _space);
    }

    // The distance between two positions, at the exponent of the longer one,
    // written into `result`; returns its size.
    static float Distance(const MSpace& a, const MSpace& b, MDist& result);
    // The distance as a mantissa at `targetSpace`.
    static float Distance(const MSpace& a, const MSpace& b, int targetSpace)
    {
        return (a.GetVector(targetSpace) - b.GetVector(targetSpace)).magnitude();
    }

    using MDist::Lerp;
    // Fraction exactly 1 copies `to`; otherwise copies `from`, and exactly 0
    // (or NaN) stops there. Else the exponent is interpolated and rounded
    // (halves to even) and the vectors at it are interpolated.
    void Lerp(const MSpace& from, const MSpace& to, float fraction);

    static Plat::Vector3 ConvertVector(const MSpace& position, int targetSpace)
    {
        return Metrics::ConvertSize(position.vector(), position.space(), targetSpace);
    }
    static Plat::Vector3 ConvertVector(const Plat::Vector3& vector, int space, int targetSpace)
    {
        return Metrics::ConvertSize(vector, space, targetSpace);
    }

    // --- sphere helpers ---------------------------------------------------------
    // (angle in [0, 360), elevation in [-90, 90], radius); zero for a zero vector.
    static Plat::Vector3 GetSphereFromVector(const Plat::Vector3& vector);
    // The sphere of the rotation's forward direction.
    static Plat::Vector3 GetSphereFromVector(const Plat::Quaternion& rotation)
    {
        return GetSphereFromVector(rotation * Plat::Vector3(0.0f, 0.0f, 1.0f));
    }
    // The Cartesian form; zero when the radius is exactly 0.
    static Plat::Vector3 GetVectorFromSphere(const Plat::Vector3& sphere);
    // The orientation whose forward axis points along (angle, elevation),
    // rolled by the third component.
    static Plat::Quaternion GetSphereViewForwardRotation(const Plat::Vector3& sphere);
    // The orientation of a frame standing on a sphere at this position's
    // angle and elevation (an observer on a body's surface).
    Plat::Quaternion GetSphereGroundRotation() const;
    // The fold every sphere setter applies: angle into [0, 360) when outside
    // [0, 360]; elevation into [-180, 180], then over a pole (elevation above
    // 90 becomes 180 - elevation and the angle turns by 180, which may leave
    // it up to 540).
    static void NormalizeSphereAngles(float& angle, float& elevation);

    // --- units ------------------------------------------------------------------------
    // Sphere form with the radius in a unit (imperial units convert with the
    // distance factors too).
    void SetSphereMetrics(MType type, float angle, float elevation, float radius);
    // Sphere form from geographic coordinates: angle = -longitude.
    void SetLatLonMetrics(MType type, float latitude, float longitude, float radius)
    {
        SetSphereMetrics(type, -longitude, latitude, radius);
    }
    // latitude = elevation, longitude = -angle.
    void GetLatLon(float& latitude, float& longitude) const
    {
        const Plat::Vector3& s = sphere();
        latitude = s.y;
        longitude = -s.x;
    }
    void SetVectorMetrics(MType type, float x, float y, float z);
    // The vector times the AU, PC or LY factor; unchanged for other units.
    static Plat::Vector3 ConverVectorToDefaultSpaceMetrics(MType type, const Plat::Vector3& vector);
    void SetSphereAU(float angle, float elevation, float radius)
    {
        SetSphere(angle, elevation, radius * AuToM11);
        space(11);
    }
    void SetSphereLY(float angle, float elevation, float radius)
    {
        SetSphere(angle, elevation, radius * LyToM15);
        space(15);
    }
    void SetVectorAU(float x, float y, float z)
    {
        SetVector(x * AuToM11, y * AuToM11, z * AuToM11);
        space(11);
    }

    // --- equality ---------------------------------------------------------------------
    // The vectors after bringing the other to this exponent, within the
    // platform's vector tolerance.
    bool operator==(const MSpace& other) const;
    bool operator!=(const MSpace& other) const { return !(*this == other); }
    using Metrics::operator==;
    using Metrics::operator!=;
    // Null-aware: both absent equal, one absent unequal.
    static bool Equal(const MSpace* a, const MSpace* b)
    {
        if (a == nullptr || b == nullptr) {
            return a == nullptr && b == nullptr;
        }
        return *a == *b;
    }
    static bool NotEqual(const MSpace* a, const MSpace* b) { return !Equal(a, b); }
    // operator== when the other is a position, else false.
    bool Equals(const Metrics& other) const override;
    int GetHashCode() const override;

    // --- text form --------------------------------------------------------------------
    // "x|y|z|space" with the vector brought up to date.
    std::string SerializeString() const override;
    // Clears, then reads the text form ("MSpace Deserialization Error" unless
    // exactly four parts, "MSpace DeserializeValue Error" when one does not
    // parse; both leave a zero position).
    bool DeserializeString(std::string_view text) override;
    static std::optional<MSpace> DeserializeStringMSpace(std::string_view text);
    // "MSpace(x,y,z|space|label)".
    std::string ToString() const override;

    // Stale flags, for callers that inspect the deferred conversion.
    bool vectorPending() const { return _vectorPending; }
    bool spherePending() const { return _spherePending; }

private:
    void UpdateVector() const
    {
        if (_vectorPending) {
            _vector = GetVectorFromSphere(_sphere);
            _vectorPending = false;
            _spherePending = false;
        }
    }
    void UpdateSphere() const
    {
        if (_spherePending) {
            _sphere = GetSphereFromVector(_vector);
            _vectorPending = false;
            _spherePending = false;
        }
    }
    void StoreSphere(float angle, float elevation, float radius, bool approximate, bool keepSize);

    mutable Plat::Vector3 _sphere;
    mutable Plat::Vector3 _vector;
    mutable bool _vectorPending = false;
    mutable bool _spherePending = false;
};

}  // namespace Caelix
