/*
 * Computes a satellite's position from a two-line element set. UpdateTLELines fetches lines from
 * the updater service and rebuilds the orbit when they differ, then Propagate fills tle_e and
 * tle_g, from which the CalcJDPosition overloads write direction and radius. The orbit is built
 * lazily: SetTLE, CopyFrom and Clear only drop it, and the next position or date query builds it
 * from l0 and l1. The validity window jdMin to jdMax starts at the epoch of the lines. A load
 * callback makes the next query ask the service again.
 */
#include "orbits/CalcTle.h"

#include <charconv>
#include <cmath>

#include "engine/base/Date.h"
#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTLEUpdaterISS.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/sgp4/Error.h"
#include "platform/time/TimeSpan.h"

namespace Caelix {

namespace {

// Julian date of 0001-01-01 00:00 UTC, the zero of the 100-ns ticks.
constexpr double kJdOfTickZero = 1721425.5;

std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

bool AllDigits(std::string_view s)
{
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Whole days and the remainder are split in integers first, which keeps the time of day exact
// until the final addition. One and a half days after tick zero gives 1721425.5 + 1 + 0.5 =
// 1721427.0.
double JulianDateOf(const Plat::DateTime& utc)
{
    const long long ticks = utc.Ticks();
    const long long days = ticks / Plat::TimeSpan::TicksPerDay;
    const long long rest = ticks % Plat::TimeSpan::TicksPerDay;
    return (kJdOfTickZero + static_cast<double>(days)) +
           static_cast<double>(rest) / static_cast<double>(Plat::TimeSpan::TicksPerDay);
}

}  // namespace

CalcTle::ElementIdLookup& CalcTle::Lookup()
{
    // One look-up function is shared by all components; being a function-local static, it exists
    // before its first use in any start-up order.
    static ElementIdLookup lookup;
    return lookup;
}

void CalcTle::SetElementIdLookup(ElementIdLookup lookup) { Lookup() = std::move(lookup); }

CalcTle::CalcTle() = default;
CalcTle::~CalcTle() = default;

void CalcTle::OnDestroy()
{
    if (loadHandler_) {
        // InstanceIfExists is used so that tearing down does not create a new service. The handler
        // may wait in both lists, since a query for "iss" registers with the main updater and the
        // station history.
        if (CalcTLEUpdater* updater = CalcTLEUpdater::InstanceIfExists()) {
            updater->onLoad.Remove(*loadHandler_);
            if (updater->iss) {
                updater->iss->onLoad.Remove(*loadHandler_);
            }
        }
    }
    CalcElliptic::OnDestroy();
}

const Plat::Event<>::Handler& CalcTle::LoadHandler()
{
    // Built once and reused, so that the service's Remove finds the same handler it was given
    // before.
    if (!loadHandler_) {
        // The reference guard keeps a late call from reaching a destroyed
        // component (the service outlives scenes).
        Plat::Ref<CalcTle> self(this);
        loadHandler_.emplace(this, [self]() {
            if (CalcTle* c = self.get()) {
                c->LoadTLEFinished();
            }
        });
    }
    return *loadHandler_;
}

const std::string& CalcTle::LookupID()
{
    // An empty answer is not final: the look-up is asked again on each call until it gives an id.
    if (elementID.empty()) {
        const ElementIdLookup& lookup = Lookup();
        if (lookup) {
            elementID = lookup(gameObject());
        }
    }
    return elementID;
}

void CalcTle::SetTLE(std::string_view line1, std::string_view line2)
{
    // Setting the same lines again keeps the built orbit, so callers may repeat this cheaply.
    if (l0 == line1 && l1 == line2) {
        return;
    }
    l0.assign(line1);
    l1.assign(line2);
    tle_t.reset();
    tle_o.reset();
    // Clearing the flag lets UpdateTLELines try to build again after a failure with the old lines.
    buildFailed_ = false;
    NoteChange();
}

void CalcTle::BuildElementSet()
{
    NoteChange();
    buildFailed_ = false;
    auto set = std::make_unique<Plat::Sgp4::Tle>();
    const Plat::Sgp4::TleError parse = Plat::Sgp4::Tle::Parse("", l0, l1, *set);
    if (parse != Plat::Sgp4::TleError::None) {
        Plat::Log::Error("CalcTle element set unreadable for ID[{}]: {}", elementID, Plat::Sgp4::TleErrorText(parse));
        tle_t.reset();
        tle_o.reset();
        // Remembers the failure, so that the same unreadable lines are not parsed and logged on
        // every query.
        buildFailed_ = true;
    } else {
        auto orbit = std::make_unique<Plat::Sgp4::Orbit>();
        const Plat::Sgp4::Error init = orbit->Init(*set);
        // The orbit is kept even when Init fails: the non-null tle_t prevents a rebuild on each
        // call, and Propagate and IsJDAllowed test IsInitialised.
        if (init != Plat::Sgp4::Error::None) {
            Plat::Log::Error("CalcTle orbit not usable for ID[{}]: {}", elementID, Plat::Sgp4::ErrorText(init));
        }
        tle_t = std::move(set);
        tle_o = std::move(orbit);
    }
    double epoch = 0.0;
    if (GetTLEEpochJD(l0, epoch)) {
        jdMin = epoch;
        jdMax = epoch + ValidDays;
    } else {
        Plat::Log::Error("error while parsing epoch from TLE");
    }
}

void CalcTle::UpdateTLELines(double dayNumber)
{
    const std::string& id = LookupID();
    bool changed = false;
    if (!id.empty()) {
        CalcTLEUpdater* updater = CalcTLEUpdater::Instance();
        if (updater != nullptr) {
            // The main list changes only with its revision; the station's
            // record changes with the date, so "iss" always asks.
            const bool unchanged = id != "iss" && seenAny_ && updater->revision() == seenRevision_ &&
                                   updater->status != CalcTLEUpdater::Status::None &&
                                   updater->status != CalcTLEUpdater::Status::Loading;
            // For an unchanged main list the whole service query is skipped, which matters because
            // this runs on every position request.
            if (!unchanged) {
                const bool finished = updater->CheckIfLoadFinishedAndLoadIfNot(id, LoadHandler());
                if (finished) {
                    seenAny_ = true;
                    seenRevision_ = updater->revision();
                    // Equal lines do not count as a change, so the orbit is not rebuilt. When the
                    // service has no record, the lines already held stay in use.
                    if (updater->Get(id, scratch1_, scratch2_, dayNumber) && (scratch1_ != l0 || scratch2_ != l1)) {
                        l0 = scratch1_;
                        l1 = scratch2_;
                        changed = true;
                    }
                }
            }
        }
    }
    // With unchanged lines, a set already built or already known to fail needs no further work.
    if (!changed && (tle_t || buildFailed_)) {
        return;
    }
    if (l0.empty() && l1.empty()) {
        return;  // no lines yet: nothing to build
    }
    BuildElementSet();
}

void CalcTle::LoadTLEFinished()
{
    jd = std::numeric_limits<double>::quiet_NaN();
    // A failed download leaves the revision as it was, so this flag is what makes the next query
    // ask the service again.
    seenAny_ = false;
    NoteChange();
}

bool CalcTle::Propagate(double dayNumber)
{
    if (!tle_o || !tle_o->IsInitialised()) {
        return false;
    }
    // The day number is turned into a UTC date and then a Julian date, the scale PropagateJd
    // takes. The same instant goes to the geodetic conversion, so that both results belong
    // together.
    const Plat::DateTime utc = Date::CalcDateFromJDDate(dayNumber);
    const double jdUtc = JulianDateOf(utc);
    if (tle_o->PropagateJd(jdUtc, tle_e) != Plat::Sgp4::Error::None) {
        return false;
    }
    tle_g = Plat::Sgp4::Geodetic::FromTeme(tle_e.position, jdUtc);
    // Non-finite coordinates count as a failure, which keeps them out of the caller's position.
    return std::isfinite(tle_g.latitude) && std::isfinite(tle_g.longitude) && std::isfinite(tle_g.altitude);
}

void CalcTle::CalcJDPosition(double dayNumber, MSpace& result)
{
    if (std::isnan(dayNumber)) {
        return;
    }
    UpdateTLELines(dayNumber);
    if (Propagate(dayNumber)) {
        const Plat::Sgp4::Vector3d& p = tle_e.position;
        // The radius is the length of the position vector from the Earth's centre, not the
        // altitude above ground.
        const double radiusKm = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        result.SetLatLonMetrics(calcMetrics, static_cast<float>(tle_g.latitude), static_cast<float>(tle_g.longitude),
                                static_cast<float>(radiusKm));
    }
    // The hook runs even when propagation failed, with the result as the caller passed it; only a
    // NaN day skips it.
    RunOverrideHook(dayNumber, result);
}

void CalcTle::CalcJDPosition(double dayNumber, MSpace& result, float& outLatitude, float& outLongitude,
                             float& outAltitude)
{
    if (std::isnan(dayNumber)) {
        return;
    }
    // The day is clamped into the window of the current lines first; the
    // lines are then brought up to date for the clamped day.
    if (!std::isnan(jdMin) && !std::isnan(jdMax)) {
        // A day before the window is moved to jdMin and a later one to jdMax. Before the first
        // build both limits are NaN and the day passes unchanged.
        dayNumber = dayNumber < jdMin ? jdMin : (dayNumber > jdMax ? jdMax : dayNumber);
    }
    UpdateTLELines(dayNumber);
    // On failure the position and the three outputs keep their previous values.
    if (!Propagate(dayNumber)) {
        return;
    }
    const Plat::Sgp4::Vector3d& p = tle_e.position;
    const double radiusKm = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    outLatitude = static_cast<float>(tle_g.latitude);
    outLongitude = static_cast<float>(tle_g.longitude);
    outAltitude = static_cast<float>(tle_g.altitude);
    result.SetLatLonMetrics(calcMetrics, outLatitude, outLongitude, static_cast<float>(radiusKm));
}

void CalcTle::SetJD(double dayNumber)
{
    if (std::isnan(dayNumber)) {
        return;
    }
    // Stores the day that was asked for, although the position may be computed for a day clamped
    // into the window.
    jd = dayNumber;
    CalcJDPosition(dayNumber, position, latitude, longitude, altitude);
    rotation = position.GetSphereGroundRotation();
}

Plat::Quaternion CalcTle::CalcJDRotation(double dayNumber)
{
    // Works in positionTemp so that a query for another day does not disturb the position set by
    // SetJD. This overload does not clamp the day.
    CalcJDPosition(dayNumber, positionTemp);
    return positionTemp.GetSphereGroundRotation();
}

void CalcTle::ValidateCalc()
{
    if (l0.empty() || l1.empty()) {
        std::string id;
        const ElementIdLookup& lookup = Lookup();
        if (lookup) {
            id = lookup(gameObject());
        }
        Plat::Log::Error("CalcTle lines missing for ID[" + id + "]!");
    }
    CalcElliptic::ValidateCalc();
}

bool CalcTle::IsJDAllowed(double dayNumber)
{
    // Must come first, because new lines bring a new window.
    UpdateTLELines(dayNumber);
    // An orbit that cannot be propagated shows at no date.
    if (!tle_o || !tle_o->IsInitialised()) {
        return false;
    }
    // Both ends are included, and a NaN day or limit makes the comparison false.
    return jdMin <= dayNumber && dayNumber <= jdMax;
}

void CalcTle::CopyFrom(Calc& other)
{
    if (&other == this) {
        return;
    }
    CalcElliptic::CopyFrom(other);
    if (CalcTle* source = other.tle()) {
        l0 = source->l0;
        l1 = source->l1;
        latitude = source->latitude;
        longitude = source->longitude;
        altitude = source->altitude;
        jdMin = source->jdMin;
        jdMax = source->jdMax;
        elementID = source->elementID;
        // The built set and orbit are not copied; the next query builds them afresh from the
        // copied lines.
        tle_t.reset();
        tle_o.reset();
        buildFailed_ = false;
        NoteChange();
    }
}

void CalcTle::Clear()
{
    CalcElliptic::Clear();
    tle_t.reset();
    tle_o.reset();
    tle_e = Plat::Sgp4::TemeState{};
    tle_g = Plat::Sgp4::Geodetic{};
    l0.clear();
    l1.clear();
    latitude = 0.0f;
    longitude = 0.0f;
    altitude = 0.0f;
    jdMin = std::numeric_limits<double>::quiet_NaN();
    jdMax = std::numeric_limits<double>::quiet_NaN();
    buildFailed_ = false;
    seenAny_ = false;
    NoteChange();
}

bool CalcTle::GetTLEEpoch(std::string_view line1, int& year, double& day)
{
    // The day field ends at index 20 + 12 = 32, so a shorter line cannot be read.
    if (line1.size() < 32) {
        return false;
    }
    const std::string_view yearText = TrimSpaces(line1.substr(18, 2));
    const std::string_view dayText = TrimSpaces(line1.substr(20, 12));
    if (!AllDigits(yearText) || dayText.empty()) {
        return false;
    }
    int twoDigits = 0;
    std::from_chars(yearText.data(), yearText.data() + yearText.size(), twoDigits);
    // Only digits and points pass, which rules out signs, exponents and the words "inf" and "nan"
    // that from_chars would accept.
    for (char c : dayText) {
        if (!((c >= '0' && c <= '9') || c == '.')) {
            return false;
        }
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(dayText.data(), dayText.data() + dayText.size(), value);
    // Days count from 1, and the limit of 367 admits the whole of day 366 in a leap year.
    if (ec != std::errc() || end != dayText.data() + dayText.size() || !std::isfinite(value) || value < 1.0 ||
        value >= 367.0) {
        return false;
    }
    // Two-digit years from 57 up belong to the 1900s: 98 gives 1998, 57 gives 1957 and 56 gives
    // 2056.
    year = twoDigits < 57 ? 2000 + twoDigits : 1900 + twoDigits;
    day = value;
    return true;
}

bool CalcTle::GetTLEEpoch(std::string_view line1, Plat::DateTime& result)
{
    int year = 0;
    double day = 0.0;
    if (!GetTLEEpoch(line1, year, day)) {
        result = Plat::DateTime();
        return false;
    }
    // Day 1.0 is midnight on 1 January, hence the subtraction of 1 below. Year 2024 with day 123.5
    // is 122.5 days later, 2 May at 12:00.
    const Plat::DateTime start(year, 1, 1, Plat::DateTimeKind::Utc);
    // day is in [1, 367), so the product stays far inside the tick range.
    const double ticks = std::round((day - 1.0) * static_cast<double>(Plat::TimeSpan::TicksPerDay));
    result = start.AddTicks(static_cast<long long>(ticks));
    return true;
}

bool CalcTle::GetTLEEpochJD(std::string_view line1, double& dayNumber)
{
    Plat::DateTime epoch;
    if (!GetTLEEpoch(line1, epoch)) {
        dayNumber = std::numeric_limits<double>::quiet_NaN();
        return false;
    }
    dayNumber = Date::CalcJDDateFromDate(epoch);
    return true;
}

double CalcTle::GetTLEEpochJD(std::string_view line1)
{
    // The starting 0.0 is never returned: the overload writes either the epoch or NaN, so callers
    // test for NaN.
    double dayNumber = 0.0;
    GetTLEEpochJD(line1, dayNumber);
    return dayNumber;
}

}  // namespace Caelix
