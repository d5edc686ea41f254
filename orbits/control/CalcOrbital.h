#pragma once

#include <functional>
#include <limits>

#include "orbits/OrbitalPos.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

// The Control front end's orbit components. Each body has a subclass whose
// constructor holds its constants; the kinds compute with the same methods as
// the main front end's orbit kinds (shared through orbits/OrbitMath.h), in
// single precision with plain vectors: astronomical units for the bodies
// around the Sun, radii of the planet for the moons. Axes: ecliptic x as x,
// the north ecliptic pole as y, ecliptic y as z. Day numbers count days from
// 1999-12-31 00:00 UTC.
//
// The stars stand in the ecliptic and equinox of J2000. The mean elements of
// the planets, the Earth, the Moon and Pluto's series are of the ecliptic
// and equinox of the date: those bodies (eclipticOfDate) turn their
// positions, and the Earth its placement, into the J2000 frame (the
// precession from the date back to J2000), so that bodies and stars share
// one sky. The comets', dwarf planets' and moons' elements are of a fixed
// frame and stay as they are. Main thread only.
namespace CaelixControl {

// Places its scene object at an engine day number: SetJD computes the
// position (relative to the parent) and the spin, and writes them into the
// object's placement. While the component is inactive a date or a scale
// change is only recorded and applied when it is enabled again.
class CalcOrbital : public Plat::Behaviour {
public:
    using PositionOverride = std::function<Plat::Vector3(const Plat::Vector3&, CalcOrbital&)>;
    using ScaleOverride = std::function<Plat::Vector3(CalcOrbital&)>;

    CalcOrbital() = default;
    ~CalcOrbital() override = default;

    float radius = 0.0f;  // AU
    float radiusRelative = 0.0f;
    float radiusScaleX = 1.0f;
    float radiusScaleY = 1.0f;
    float smAxis = 0.0f;     // AU
    float axialTilt = 0.0f;  // degrees
    Plat::Vector3 axialTiltAxis = Plat::Vector3::right;
    float orbitalPeriod = 0.0f;   // years
    float rotationStart = 0.0f;   // degrees at day 0
    float rotationPeriod = 0.0f;  // days; 0 no spin, negative the other way
    Plat::Vector3 position = Plat::Vector3::zero;
    float rotation = 0.0f;  // degrees
    OrbitalPos _orbital;
    double jd = 0.0;
    double jdPlus = 0.0;
    PositionOverride OverridePosition;
    ScaleOverride OverrideScale;
    // Receives scale and rotation; the component's own object when unset.
    Plat::Ref<Plat::Transform> ScaleAndRotateObject;
    bool updatePendingJD = false;
    double updatePendingJDVal = 0.0;
    bool updatePendingScale = false;
    // The position comes from elements of the date's ecliptic and equinox:
    // CalcJDPosition turns it into the J2000 frame.
    bool eclipticOfDate = false;
    Plat::Event<> OnDateChange;

    // Places the object at the day number when active and enabled (or when
    // alsoDisabled), then raises OnDateChange; otherwise records it.
    void SetJD(double dayNumber, bool alsoDisabled = false);
    // The scale from OverrideScale or the radius, when active and enabled;
    // otherwise recorded.
    virtual void UpdateScale();

    void SetScale(const Plat::Vector3& scale);
    Plat::Vector3 GetScale() const;
    float GetScaleMax() const;
    Plat::Vector3 GetScaleVectorRadius() const { return GetScaleVectorRadius(*this); }
    Plat::Vector3 GetScaleVectorOne() const { return GetScaleVectorOne(*this); }
    static Plat::Vector3 GetScaleVectorRadius(const CalcOrbital& other);
    static Plat::Vector3 GetScaleVectorOne(const CalcOrbital& other);

    // The position relative to the parent; zero in the base.
    virtual Plat::Vector3 CalcJDPosition(double dayNumber);
    // The spin angle in degrees: 0 without a period.
    virtual float CalcJDRotation(double dayNumber);

    // The spin as a placement: the tilt about its axis times (spin + 270)
    // about up.
    Plat::Quaternion RotationFromSpin(float spinDegrees) const;

    // A vector in these axes, of the ecliptic and equinox of the day
    // number, in the J2000 ecliptic frame (the IAU 1976 precession of the
    // ecliptic: the general precession in longitude and the ecliptic's own
    // turn).
    static Plat::Vector3 EclipticOfDateToJ2000(const Plat::Vector3& v, double dayNumber);
    // The same turn as a rotation.
    static Plat::Quaternion PrecessionToJ2000(double dayNumber);

protected:
    void OnEnable() override;
    // The record's vector, or OverridePosition of it.
    Plat::Vector3 Result();
    // The record turned into the J2000 frame when eclipticOfDate.
    void RecordToJ2000(double dayNumber);
    // The turn of the whole placement (spin and tilt) into the stars' frame:
    // identity; the Earth, whose spin and tilt are of the date, the
    // precession.
    virtual Plat::Quaternion FrameRotation(double dayNumber) const;
    Plat::Transform& Target() const;
};

// A Keplerian orbit from six mean elements, each a value at day 0 plus a
// daily rate. Newton's method stops after the same step cap as the main
// front end's elliptic kind, so bad elements never hang a frame.
class CalcElliptic : public CalcOrbital {
public:
    static constexpr float kNewtonTolerance = 0.001f;
    static constexpr int kNewtonStepCap = 1000;

    float N0 = 0, i0 = 0, w0 = 0, a0 = 0, e0 = 0, M0 = 0;
    float N1 = 0, i1 = 0, w1 = 0, a1 = 0, e1 = 0, M1 = 0;
    float N = 0, i = 0, w = 0, a = 0, e = 0, M = 0, L = 0, E = 0, v = 0, r = 0;

    Plat::Vector3 CalcJDPosition(double dayNumber) override;

protected:
    // The orbit at the day number as given (no jdPlus).
    Plat::Vector3 Solve(double d);
};

// A moon: the elliptic position turned into its planet's equatorial frame.
// The day offset jdPlus is applied once.
class CalcElliptic2 : public CalcElliptic {
public:
    Plat::Matrix4x4 AxialMatrix = Plat::Matrix4x4::identity;

    void InitAxialMatrix(float angle, const Plat::Vector3& axis);
    Plat::Vector3 CalcJDPosition(double dayNumber) override;
};

// The Earth's Moon: it turns with its orbit.
class CalcMoon : public CalcElliptic {
public:
    CalcMoon();
    float orbitalLon = 0.0f;

    Plat::Vector3 CalcJDPosition(double dayNumber) override;
    float CalcJDRotation(double dayNumber) override;
};

// The Earth, from the Sun's apparent orbit; the spin follows the mean
// longitude and the UTC day fraction, the tilt is the obliquity of the date.
class CalcEarth : public CalcOrbital {
public:
    CalcEarth();
    float w0 = 0, e0 = 0, M0 = 0;
    float w1 = 0, e1 = 0, M1 = 0;
    float w = 0, e = 0, M = 0, L = 0, E = 0, v = 0;

    Plat::Vector3 CalcJDPosition(double dayNumber) override;
    // Uses L of the last position computed (0 before any).
    float CalcJDRotation(double dayNumber) override;

protected:
    Plat::Quaternion FrameRotation(double dayNumber) const override;
};

// A comet on a near-parabolic orbit; the day number is held inside
// [jd_min, jd_max], the dates it may be shown at are [jd_available_min,
// jd_available_max].
class CalcParabolic : public CalcOrbital {
public:
    static constexpr float kMaxSingle = std::numeric_limits<float>::max();
    // The Julian date of day 0.
    static constexpr double TPM = 2451543.5;

    float e = 0, q = 0, i = 0, N = 0, w = 0, v = 0, r = 0, tp = 0;
    float jd_min = -kMaxSingle, jd_max = kMaxSingle;
    float jd_available_min = -kMaxSingle, jd_available_max = kMaxSingle;
    float k = 0.0172021f;
    float keq = 0;

    void updateKEQ();
    // Four years either side of the perihelion, inside [jd_min, jd_max].
    void UpdateJDAvailables();
    static float cbrt(float x);
    Plat::Vector3 CalcJDPosition(double dayNumber) override;

protected:
    // The constructors' step: tp from the perihelion Julian date, then the
    // window and keq.
    void SetPerihelion(float perihelionJulianDate);
};

// Pluto from its periodic series.
class CalcPluto : public CalcOrbital {
public:
    CalcPluto();
    Plat::Vector3 CalcJDPosition(double dayNumber) override;
};

// The Sun: no position of its own, the spin of the base.
class CalcSun : public CalcOrbital {
public:
    CalcSun();
};

}  // namespace CaelixControl
