#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Caelix {

class CalcElliptic;
class CalcParabolic;
class CalcEphemeris;
class CalcTle;

// The calculation component of a body: where the body stands relative to its
// parent at an engine day number (days since 1999-12-31 00:00 UTC, double),
// how it is turned, and whether it may be shown at that date.
//
// Positions are MSpace values in engine axes: ecliptic x as x, the north
// ecliptic pole as y, ecliptic y as z. Angles are degrees. The base computes
// no position of its own; the kinds override CalcJDPosition. The body calls
// SetJD when the day number changed and IsJDAllowed agrees; orbit paths use the
// vector queries, which share one scratch position (tempPosition), so a result
// is valid only until the next query on the same component.
// Main thread only.
class Calc : public Plat::Component {
public:
    // Hook run after every position computation with the component, the day
    // number the computation used and the position just filled; a hook may
    // change the position in place. Shared between components by CopyFrom.
    using OverrideHook = Plat::Event<Calc&, double, MSpace&>;

    Calc() { NoteChange(); }
    ~Calc() override { NoteChange(); }

    // Raised whenever a calculation component is made or destroyed, or the
    // days one accepts may have changed. What a caller keeps from a component
    // (the pointer, its window of days) holds while the count stands still.
    static std::uint64_t ChangeCount() { return changeCount_; }
    static void NoteChange() { ++changeCount_; }

    MDist::MType calcMetrics = MDist::MType::AU;
    float calcMetricsMultiply = 1.0f;
    MDist radius;
    MDist radiusEqatorial;
    MDist radiusPolar;
    Plat::Vector3 radiusScale = Plat::Vector3::one;
    float axialTilt = 0.0f;
    Plat::Vector3 axialTiltAxis = Plat::Vector3::right;
    double rotationPeriod = 0.0;
    double rotationStart = 0.0;
    double jdPlus = 0.0;
    MSpace position;
    Plat::Quaternion rotation = Plat::Quaternion::identity;
    double jd = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<OverrideHook> overrideCalcJDPosition;
    MSpace tempPosition;

    // Type probes: the component itself when it is of that kind, else null.
    virtual CalcElliptic* elliptic() { return nullptr; }
    virtual CalcParabolic* parabolic() { return nullptr; }
    virtual CalcTle* tle() { return nullptr; }
    virtual CalcEphemeris* ephemeris() { return nullptr; }

    // Stores the day number; the elliptic, near-parabolic and ephemeris kinds
    // compute `position` there; with a spin period `rotation` follows. A NaN
    // day number asks for the current placement: nothing changes.
    virtual void SetJD(double dayNumber);
    // Forgets the cached day number so the next update recomputes.
    void ResetJD() { jd = std::numeric_limits<double>::quiet_NaN(); }

    // Fills `result` for the day number. The base logs an error and leaves it.
    virtual void CalcJDPosition(double dayNumber, MSpace& result);

    // Vector queries through tempPosition: the vector in the position's own
    // exponent, or re-expressed at `space`.
    void CalcJDPosition(double dayNumber, Plat::Vector3& out);
    Plat::Vector3 CalcJDPosition(double dayNumber);
    void CalcJDPosition(double dayNumber, Plat::Vector3& out, int space);
    Plat::Vector3 CalcJDPosition(double dayNumber, int space);

    // Spin angle in degrees, in (-360, 360): 0 without a period.
    virtual float CalcJDRotationBase(double dayNumber);
    // Tilt about the tilt axis times the spin (+270) about up; identity
    // without a period.
    virtual Plat::Quaternion CalcJDRotation(double dayNumber);

    // Logs missing scene data; runs once at start.
    virtual void ValidateCalc() {}
    // The name of the first scene field whose value this kind cannot compute
    // with (a negative or non-finite radius, an element out of the range the
    // kind's solution allows, a number that is not finite), or null when all
    // are usable. Checked by the engine when a scene is set up.
    virtual const char* FindBadField() const;
    virtual bool IsJDAllowed(double dayNumber);
    virtual void CopyFrom(Calc& other);
    virtual void Clear();

    // Adds or removes an owner's hook handler, creating the list on first use.
    void AddOverrideHook(const OverrideHook::Handler& handler);
    void RemoveOverrideHook(const OverrideHook::Handler& handler);

    // Runs the hook list, when there is one.
    void RunOverrideHook(double dayNumber, MSpace& result);

    // The rotation by (tilt about axis) * (spinDegrees + 270 about up).
    Plat::Quaternion RotationFromSpin(float spinDegrees) const;

    // Name used in log lines: the scene object's name, or empty.
    std::string LogName() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline std::uint64_t changeCount_ = 1;
};

}  // namespace Caelix
