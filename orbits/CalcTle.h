#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orbits/CalcElliptic.h"
#include "platform/core/Event.h"
#include "platform/sgp4/Geodetic.h"
#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/TemeState.h"
#include "platform/sgp4/Tle.h"
#include "platform/time/DateTime.h"

namespace Plat {
class SceneObject;
}

namespace Caelix {

// An Earth satellite placed from a two-line element set with the SGP4/SDP4
// propagator. The position is in sphere form relative to the Earth's centre
// in the Earth's surface frame: geodetic latitude and longitude (degrees) and
// the distance from the centre (km, in the unit `calcMetrics`).
//
// The lines come from the element-set service (CalcTLEUpdater) under
// `elementID` (taken from the element on the same object when empty), or
// from SetTLE. Dates are allowed from the set's epoch for 365.25 days; the
// per-frame position is clamped into that window. The elliptic elements of
// the base are not used. When there are no lines, or they cannot be read, or
// the propagation fails (a decayed orbit), the position stays as it was and
// no date is allowed. Main thread only.
class CalcTle : public CalcElliptic {
public:
    // Days an element set is used after its epoch.
    static constexpr double ValidDays = 365.25;

    // Finds the id of the element on a scene object; installed by the layer
    // that owns the elements (an empty text when there is none).
    using ElementIdLookup = std::function<std::string(const Plat::SceneObject&)>;
    static void SetElementIdLookup(ElementIdLookup lookup);

    CalcTle();
    ~CalcTle() override;

    // ---- Fields, in declaration order ------------------------------------
    std::unique_ptr<Plat::Sgp4::Tle> tle_t;
    std::unique_ptr<Plat::Sgp4::Orbit> tle_o;
    Plat::Sgp4::TemeState tle_e;
    Plat::Sgp4::Geodetic tle_g;
    std::string l0;
    std::string l1;
    float latitude = 0.0f;   // degrees
    float longitude = 0.0f;  // degrees
    float altitude = 0.0f;   // km above the ellipsoid
    double jdMin = std::numeric_limits<double>::quiet_NaN();
    double jdMax = std::numeric_limits<double>::quiet_NaN();
    std::string elementID;
    // Scratch position of CalcJDRotation, shared by every component.
    static inline MSpace positionTemp;

    CalcTle* tle() override { return this; }

    // Stores the lines when they differ from the current ones; the element
    // set is rebuilt from them on next need.
    void SetTLE(std::string_view line1, std::string_view line2);
    // jd, position (clamped per-frame form, also latitude, longitude and
    // altitude) and the surface-frame rotation of that position.
    void SetJD(double dayNumber) override;
    void CalcJDPosition(double dayNumber, MSpace& result) override;
    using CalcElliptic::CalcJDPosition;
    // The per-frame form: the day number clamped into [jdMin, jdMax]; no hook.
    void CalcJDPosition(double dayNumber, MSpace& result, float& outLatitude, float& outLongitude, float& outAltitude);
    Plat::Quaternion CalcJDRotation(double dayNumber) override;
    void ValidateCalc() override;
    // The element sets carry the orbit.
    bool UsesMeanElements() const override { return false; }
    bool IsJDAllowed(double dayNumber) override;
    void CopyFrom(Calc& other) override;
    void Clear() override;

    // Takes new lines from the service when it has different ones, and builds
    // the propagator's element set and the date window when needed.
    void UpdateTLELines(double dayNumber);
    // Called by the service when a download ends: the body recomputes.
    void LoadTLEFinished();

    // Epoch of line 1: the full year (two digits in characters 19-20: below
    // 57 is 20xx, else 19xx) and the day of the year with its fraction
    // (characters 21-32; 1.0 is 1 January 00:00 UTC). False when either part
    // does not read or the day lies outside [1, 367).
    static bool GetTLEEpoch(std::string_view line1, int& year, double& day);
    // The epoch as a UTC date-time; false and the zero date-time when unreadable.
    static bool GetTLEEpoch(std::string_view line1, Plat::DateTime& result);
    // The epoch as an engine day number; NaN when unreadable.
    static bool GetTLEEpochJD(std::string_view line1, double& dayNumber);
    static double GetTLEEpochJD(std::string_view line1);

    // The id under which lines are looked up (elementID, else the element's).
    const std::string& LookupID();

protected:
    void OnDestroy() override;

private:
    // Propagates at the day number into tle_e and tle_g; false on failure.
    bool Propagate(double dayNumber);
    void BuildElementSet();
    const Plat::Event<>::Handler& LoadHandler();

    static ElementIdLookup& Lookup();

    std::optional<Plat::Event<>::Handler> loadHandler_;
    std::string scratch1_;
    std::string scratch2_;
    std::uint64_t seenRevision_ = 0;
    bool seenAny_ = false;
    bool buildFailed_ = false;
};

}  // namespace Caelix
