/*
 * Holds one body's state for a date: the date itself, its position and its rotation. SetJD drives
 * the update, and the CalcJDPosition overloads that return vectors all go through the MSpace one,
 * which orbit types replace with their own calculation. Spin is worked out separately from
 * rotationPeriod, rotationStart and the axial tilt. The FindBadField chain lets a caller check the
 * input fields before asking for a date.
 */
#include "orbits/Calc.h"

#include "orbits/CalcEarth.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcParabolic.h"

#include "platform/core/Log.h"

namespace Caelix {

// A NaN date is ignored, so jd, position and rotation keep their last values.
void Calc::SetJD(double dayNumber)
{
    if (std::isnan(dayNumber)) {
        return;
    }
    jd = dayNumber;
    // A plain Calc has no orbit, and the base calculation would log an error at every update, so
    // position is left as it was.
    if (elliptic() != nullptr || parabolic() != nullptr || ephemeris() != nullptr) {
        CalcJDPosition(dayNumber, position);
    }
    // With a zero period, rotation is left alone here, not reset to identity.
    if (rotationPeriod != 0.0) {
        rotation = CalcJDRotation(dayNumber);
    }
}

void Calc::CalcJDPosition(double, MSpace&) { Plat::Log::Error("Requesting Empty JD Position for " + LogName()); }

// tempPosition is scratch space shared with the overload that takes a space, so each call
// overwrites it and two calls on one object must not overlap.
void Calc::CalcJDPosition(double dayNumber, Plat::Vector3& out)
{
    CalcJDPosition(dayNumber, tempPosition);
    out = tempPosition.vector();
}

Plat::Vector3 Calc::CalcJDPosition(double dayNumber)
{
    Plat::Vector3 v;
    CalcJDPosition(dayNumber, v);
    return v;
}

void Calc::CalcJDPosition(double dayNumber, Plat::Vector3& out, int space)
{
    CalcJDPosition(dayNumber, tempPosition);
    // Converts the scratch value in place; the stored position keeps its own space.
    tempPosition.ConvertSpace(space);
    out = tempPosition.vector();
}

Plat::Vector3 Calc::CalcJDPosition(double dayNumber, int space)
{
    Plat::Vector3 v;
    CalcJDPosition(dayNumber, v, space);
    return v;
}

// Gives the spin in degrees, negated. With period 2, start 10 and day 3: 3 / 2 * 360 + 10 = 550,
// fmod leaves 190, and the result is -190. The wrap is done in double, before narrowing, so large
// day numbers don't lose the angle to float rounding. A negative period turns the other way.
float Calc::CalcJDRotationBase(double dayNumber)
{
    if (rotationPeriod == 0.0) {
        return 0.0f;
    }
    const double turn = std::fmod(dayNumber / rotationPeriod * 360.0 + rotationStart, 360.0);
    return static_cast<float>(-turn);
}

// The factor order matters: spin is about the untilted up axis, and the tilt then carries the
// result over. A spin of -190 enters as 80 degrees.
Plat::Quaternion Calc::RotationFromSpin(float spinDegrees) const
{
    return Plat::Quaternion::AngleAxis(axialTilt, axialTiltAxis) *
           Plat::Quaternion::AngleAxis(spinDegrees + 270.0f, Plat::Vector3::up);
}

Plat::Quaternion Calc::CalcJDRotation(double dayNumber)
{
    // Without this test a zero period would still yield the tilt and the 270 degree offset;
    // identity leaves out both.
    if (rotationPeriod == 0.0) {
        return Plat::Quaternion::identity;
    }
    return RotationFromSpin(CalcJDRotationBase(dayNumber));
}

bool Calc::IsJDAllowed(double) { return true; }

void Calc::OnDestroy()
{
    // Pointers kept from it go stale from here (its references die with it).
    NoteChange();
    Plat::Component::OnDestroy();
}

void Calc::CopyFrom(Calc& other)
{
    if (&other == this) {
        return;
    }
    calcMetrics = other.calcMetrics;
    calcMetricsMultiply = other.calcMetricsMultiply;
    radius.CopyFrom(other.radius);
    radiusEqatorial.CopyFrom(other.radiusEqatorial);
    radiusPolar.CopyFrom(other.radiusPolar);
    radiusScale = other.radiusScale;
    axialTilt = other.axialTilt;
    axialTiltAxis = other.axialTiltAxis;
    rotationPeriod = other.rotationPeriod;
    rotationStart = other.rotationStart;
    jdPlus = other.jdPlus;
    position.CopyFrom(other.position);
    rotation = other.rotation;
    jd = other.jd;
    // This copies a shared pointer, so both objects then hold the same hook list, if there is one.
    overrideCalcJDPosition = other.overrideCalcJDPosition;
}

void Calc::Clear()
{
    calcMetrics = MDist::MType::AU;
    calcMetricsMultiply = 1.0f;
    radius.Clear();
    radiusEqatorial.Clear();
    radiusPolar.Clear();
    radiusScale = Plat::Vector3::one;
    axialTilt = 0.0f;
    axialTiltAxis = Plat::Vector3::right;
    rotationStart = 0.0;
    jdPlus = 0.0;
    rotationPeriod = 0.0;
    position.Clear();
    rotation = Plat::Quaternion::identity;
    // NaN means no date is set; it compares unequal to every day number.
    jd = std::numeric_limits<double>::quiet_NaN();
    overrideCalcJDPosition.reset();
}

void Calc::AddOverrideHook(const OverrideHook::Handler& handler)
{
    if (!overrideCalcJDPosition) {
        overrideCalcJDPosition = std::make_shared<OverrideHook>();
    }
    *overrideCalcJDPosition += handler;
}

void Calc::RemoveOverrideHook(const OverrideHook::Handler& handler)
{
    if (overrideCalcJDPosition) {
        *overrideCalcJDPosition -= handler;
    }
}

void Calc::RunOverrideHook(double dayNumber, MSpace& result)
{
    if (overrideCalcJDPosition) {
        // Keep the list alive while it runs, even if a hook drops it.
        const std::shared_ptr<OverrideHook> hooks = overrideCalcJDPosition;
        (*hooks)(*this, dayNumber, result);
    }
}

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(double v) { return std::isfinite(v); }
bool Finite(const Plat::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A length: finite and not negative.
bool Length(const MDist& d) { return std::isfinite(d.size()) && d.size() >= 0.0f; }

}  // namespace

// Returns the name of the first field that fails, or null when all pass. The names are string
// literals, so callers may keep the pointer.
const char* Calc::FindBadField() const
{
    if (!Length(radius)) return "radius";
    if (!Length(radiusEqatorial)) return "radiusEqatorial";
    if (!Length(radiusPolar)) return "radiusPolar";
    if (!Finite(radiusScale)) return "radiusScale";
    if (!Finite(calcMetricsMultiply)) return "calcMetricsMultiply";
    if (!Finite(axialTilt)) return "axialTilt";
    if (!Finite(axialTiltAxis)) return "axialTiltAxis";
    if (!Finite(rotationPeriod)) return "rotationPeriod";
    if (!Finite(rotationStart)) return "rotationStart";
    if (!Finite(jdPlus)) return "jdPlus";
    return nullptr;
}

const char* CalcElliptic::FindBadField() const
{
    if (const char* bad = Calc::FindBadField()) return bad;
    if (!Length(smAxis)) return "smAxis";
    if (!Finite(orbitalPeriod)) return "orbitalPeriod";
    const struct {
        const char* name;
        float value;
    } rates[] = {{"N0", N0}, {"N1", N1}, {"i0", i0}, {"i1", i1}, {"w0", w0}, {"w1", w1},
                 {"a0", a0}, {"a1", a1}, {"e0", e0}, {"e1", e1}, {"M0", M0}, {"M1", M1}};
    for (const auto& r : rates)
        if (!Finite(r.value)) return r.name;
    // The range limits below matter only for mean elements; otherwise finite values are enough.
    if (!UsesMeanElements()) return nullptr;
    // An ellipse: 0 <= e < 1 and a positive semi-major axis.
    if (!(e0 >= 0.0f && e0 < 1.0f)) return "e0";
    if (!(a0 > 0.0f)) return "a0";
    return nullptr;
}

const char* CalcEarth::FindBadField() const
{
    // Unlike the elliptic check, this one limits e0 whether or not mean elements are used.
    if (const char* bad = CalcElliptic::FindBadField()) return bad;
    if (!(e0 >= 0.0f && e0 < 1.0f)) return "e0";
    return nullptr;
}

const char* CalcParabolic::FindBadField() const
{
    if (const char* bad = Calc::FindBadField()) return bad;
    // The series in the parabolic anomaly holds for (1 - e) / (1 + e) near
    // 0 only: about 0.9 <= e <= 1.1.
    if (!(e >= 0.9f && e <= 1.1f)) return "e";
    // The negated comparison also catches NaN, while infinity passes it and needs the Finite test.
    if (!(q > 0.0f) || !Finite(q)) return "q";
    const struct {
        const char* name;
        float value;
    } values[] = {{"i", i}, {"N", N}, {"w", w}, {"tp", tp}, {"keq", keq}};
    for (const auto& v : values)
        if (!Finite(v.value)) return v.name;
    return nullptr;
}

const char* CalcEphemeris::FindBadField() const
{
    if (const char* bad = Calc::FindBadField()) return bad;
    if (!Length(furthestDist)) return "furthestDist";
    return nullptr;
}

std::string Calc::LogName() const { return name(); }

void Calc::Start() { ValidateCalc(); }

}  // namespace Caelix
