#include "control/scene/CometDatesCreator.h"

#include <cmath>
#include <limits>

#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"

namespace CaelixControl {

namespace {

using Kind = CometDatesList::Date::Type;

Plat::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return Plat::DateTime(y, mo, d, h, mi, s, Plat::DateTimeKind::Utc);
}

// A date plus a day fraction as published (orbit solutions give perihelion
// times as fractional days), rounded to the second.
Plat::DateTime UtcDayFraction(int y, int mo, int d, double fraction)
{
    const long long seconds = std::llround(fraction * 86400.0);
    return Utc(y, mo, d).AddTicks(seconds * 10'000'000LL);
}

double DistanceFromSun(CalcOrbital& calc, double dayNumber)
{
    return static_cast<double>(calc.CalcJDPosition(dayNumber).magnitude());
}

}  // namespace

CometDatesCreator::CometDatesCreator(SCSolarSystem& root) : root_(root)
{
    if (root_.Bodies.empty()) root_.CollectBodies();
    for (const Plat::Ref<CalcOrbital>& body : root_.Bodies) {
        CalcOrbital* b = body.get();
        if (b != nullptr && b->name().rfind("Comet", 0) == 0) comets_.emplace_back(b);
    }
}

CometDatesList* CometDatesCreator::ListOf(CalcOrbital& comet) { return comet.GetComponent<CometDatesList>(); }

bool CometDatesCreator::Has(CalcOrbital& comet, Kind kind)
{
    const CometDatesList* list = ListOf(comet);
    return list != nullptr && list->GetDateOfType(kind) != nullptr;
}

void CometDatesCreator::ClearDates()
{
    for (const Plat::Ref<CalcOrbital>& c : comets_) {
        if (CalcOrbital* comet = c.get()) {
            if (CometDatesList* list = ListOf(*comet)) list->dates.clear();
        }
    }
}

void CometDatesCreator::AddDate(CalcOrbital* comet, Kind kind, Plat::DateTime utc)
{
    if (comet == nullptr) return;
    CometDatesList* list = ListOf(*comet);
    if (list == nullptr) list = comet->gameObject().AddComponent<CometDatesList>();
    list->dates.emplace_back(kind, utc);
}

void CometDatesCreator::AddDate(CalcOrbital* comet, Kind kind, double dayNumber)
{
    AddDate(comet, kind, DateControl::CalcDateFromJDDate(dayNumber));
}

void CometDatesCreator::WriteFixedDates()
{
    // C/2012 S1: discovery from the Minor Planet Electronic Circular
    // MPEC 2012-S63; perihelion time from the orbit solution of the Minor
    // Planet Center (T = 2013 Nov. 28.7786583 TT).
    CalcOrbital* ison = root_.Find("CometISON");
    AddDate(ison, Kind::Discovery, Utc(2012, 9, 21));
    AddDate(ison, Kind::Perihelion, UtcDayFraction(2013, 11, 28, 0.7786583));

    // C/2011 W3: discovery announced in CBET 2930 (2011 Nov. 27); perihelion
    // from the Minor Planet Center's orbit (T = 2011 Dec. 16.011809 TT).
    CalcOrbital* lovejoy2011 = root_.Find("CometLovejoy2011");
    AddDate(lovejoy2011, Kind::Discovery, Utc(2011, 11, 27));
    AddDate(lovejoy2011, Kind::Perihelion, UtcDayFraction(2011, 12, 16, 0.011809));

    // C/2013 R1: discovery in CBET 3649 (2013 Sept. 7); closest to the Earth
    // 2013 Nov. 19 (0.40 AU) and perihelion (T = 2013 Dec. 22.7354360 TT)
    // from the Minor Planet Center's ephemeris and orbit.
    CalcOrbital* lovejoy2013 = root_.Find("CometLovejoy2013");
    AddDate(lovejoy2013, Kind::Discovery, Utc(2013, 9, 7));
    AddDate(lovejoy2013, Kind::ClosestToEarth, Utc(2013, 11, 19));
    AddDate(lovejoy2013, Kind::Perihelion, UtcDayFraction(2013, 12, 22, 0.7354360));

    // 2P: the 2013 return's perihelion from the JPL Small-Body Database
    // orbit (T = 2013 Nov. 21.6944949 TDB).
    AddDate(root_.Find("CometEncke"), Kind::PerihelionLast, UtcDayFraction(2013, 11, 21, 0.6944949));

    // C/2013 A1: discovery at Siding Spring Observatory, CBET 3368 (2013
    // Jan. 3); the Mars encounter as the Mars missions' campaign timed it
    // (2014 Oct. 19, 18:45 UT by our stored value; the JPL solution puts the
    // closest approach itself at 18:28 UT).
    CalcOrbital* sidingSpring = root_.Find("CometSidingSpring");
    AddDate(sidingSpring, Kind::Discovery, Utc(2013, 1, 3));
    AddDate(sidingSpring, Kind::EncounterWithMars, Utc(2014, 10, 19, 18, 45, 0));

    // 1P: the 1986 perihelion, T = 1986 Feb. 9.46 (IAU Circular 4121 and the
    // JPL Small-Body Database).
    AddDate(root_.Find("CometHalley"), Kind::PerihelionLast, UtcDayFraction(1986, 2, 9, 0.46));

    // C/2011 L4: discovery by the Pan-STARRS 1 survey, MPEC 2011-L33 (2011
    // June 6); closest to the Earth 2013 Mar. 5 and perihelion (T = 2013 Mar.
    // 10.1699165 TT) from the Minor Planet Center's ephemeris and orbit.
    CalcOrbital* panStarrs = root_.Find("CometPanStarrs");
    AddDate(panStarrs, Kind::Discovery, Utc(2011, 6, 6));
    AddDate(panStarrs, Kind::ClosestToEarth, Utc(2013, 3, 5));
    AddDate(panStarrs, Kind::Perihelion, UtcDayFraction(2013, 3, 10, 0.1699165));

    // 67P: the 2015 perihelion from the JPL Small-Body Database orbit used
    // by the mission planning of that return (T = 2015 Aug. 12.9640382).
    AddDate(root_.Find("Comet67P"), Kind::PerihelionLast, UtcDayFraction(2015, 8, 12, 0.9640382));

    // 209P: the 2014 perihelion (JPL Small-Body Database, 2014 May 7) and
    // the predicted peak of the May Camelopardalids from the International
    // Meteor Organization's 2014 shower calendar (May 24, 07:30 UT).
    CalcOrbital* linear209p = root_.Find("CometLinear209p");
    AddDate(linear209p, Kind::PerihelionLast, Utc(2014, 5, 7));
    AddDate(linear209p, Kind::MeteorShower, UtcDayFraction(2014, 5, 24, 0.3125));
}

void CometDatesCreator::AddPerihelia(double now)
{
    for (const Plat::Ref<CalcOrbital>& c : comets_) {
        CalcOrbital* comet = c.get();
        if (comet == nullptr) continue;
        if (auto* parabolic = dynamic_cast<CalcParabolic*>(comet)) {
            if (!Has(*comet, Kind::Perihelion)) AddDate(comet, Kind::Perihelion, static_cast<double>(parabolic->tp));
            continue;
        }
        // A comet without a period has no perihelia to compute; it is left
        // out alone, so that the comets after it still get theirs.
        if (comet->orbitalPeriod == 0.0f) {
            Plat::Log::Warning("Comet dates: {} has no orbital period; no perihelia computed", comet->name());
            continue;
        }
        const double period = static_cast<double>(comet->orbitalPeriod) * 365.25;
        const double start = static_cast<double>(static_cast<float>(now));
        const double p = CalculateNearestPerihelion(*comet, start, kPerihelionLoops, false);
        if (std::isnan(p)) continue;
        double last = p;
        double next = p;
        if (p < now) {
            next = CalculateNearestPerihelion(*comet, p + period, kPerihelionLoops, false);
        } else if (p > now) {
            last = CalculateNearestPerihelion(*comet, p - period, kPerihelionLoops, false);
        } else {
            last = CalculateNearestPerihelion(*comet, p - period, kPerihelionLoops, false);
            next = CalculateNearestPerihelion(*comet, p + period, kPerihelionLoops, false);
        }
        if (!Has(*comet, Kind::PerihelionLast)) AddDate(comet, Kind::PerihelionLast, last);
        if (!Has(*comet, Kind::PerihelionNext)) AddDate(comet, Kind::PerihelionNext, next);
    }
}

void CometDatesCreator::CreateDates(std::optional<double> nowDayNumber)
{
    ClearDates();
    WriteFixedDates();
    AddPerihelia(nowDayNumber.value_or(DateControl::CalcJDDateFromDate(Plat::Clock::UtcNow())));
}

double CometDatesCreator::CalculateNearestPerihelion(CalcOrbital& calc, std::optional<double> start, int loops,
                                                     bool stopAtMinimumStep)
{
    if (auto* parabolic = dynamic_cast<CalcParabolic*>(&calc)) return static_cast<double>(parabolic->tp);
    if (calc.orbitalPeriod == 0.0f) return std::numeric_limits<double>::quiet_NaN();

    const double firstStep = static_cast<double>(calc.orbitalPeriod) * 365.25 / 10.0;
    double t = start.value_or(calc.jd);
    double step = firstStep;
    double dist = DistanceFromSun(calc, t);
    // Towards decreasing distance: the side of the first step that is nearer.
    double dir = DistanceFromSun(calc, t + firstStep * 1e-3) <= DistanceFromSun(calc, t - firstStep * 1e-3) ? 1.0 : -1.0;
    for (int i = 0; i < loops; ++i) {
        if (stopAtMinimumStep && step < firstStep * 1e-3) break;
        const double probe = t + dir * step;
        const double d = DistanceFromSun(calc, probe);
        if (d < dist) {
            t = probe;
            dist = d;
        } else {
            // Overshot the minimum (or stepped away from it): turn and halve.
            dir = -dir;
            step *= 0.5;
        }
    }
    return t;
}

}  // namespace CaelixControl
