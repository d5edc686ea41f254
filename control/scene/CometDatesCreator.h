#pragma once
// CaelixControl::CometDatesCreator: the set-up routine that prepares the
// comets' dated events (CometDatesList) of the solar-system root: the fixed
// events from published comet histories, then the perihelia computed from
// each comet's own orbit around the day the routine runs. The running
// application never calls it; its result is stored with the scene.

#include <optional>
#include <vector>

#include "control/scene/CometDatesList.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"

namespace CaelixControl {

class CalcOrbital;
class SCSolarSystem;

class CometDatesCreator {
public:
    // Halving loops of the nearest-perihelion search in CreateDates.
    static constexpr int kPerihelionLoops = 1000;

    explicit CometDatesCreator(SCSolarSystem& root);

    // Empties the list of every comet of the root that has one.
    void ClearDates();
    // Clears, writes the fixed events, then adds the computed perihelia.
    // `nowDayNumber` stands in for the current UTC day number (tests).
    void CreateDates(std::optional<double> nowDayNumber = std::nullopt);

    // The root's comets in scene order (objects named "Comet...").
    const std::vector<Plat::Ref<CalcOrbital>>& Comets() const { return comets_; }

    // The day number of the perihelion nearest the start (the calculation's
    // own day number when none is given): the perihelion day of a
    // near-parabolic orbit; not a number for a period of 0; otherwise a
    // descent on the distance from the Sun that starts with a tenth of the
    // period and halves its step after each overshoot, for at most `loops`
    // loops, stopping early (when asked) once the step is below a thousandth
    // of the first one.
    static double CalculateNearestPerihelion(CalcOrbital& calc, std::optional<double> start = std::nullopt,
                                             int loops = 100, bool stopAtMinimumStep = true);

private:
    void AddDate(CalcOrbital* comet, CometDatesList::Date::Type kind, Plat::DateTime utc);
    void AddDate(CalcOrbital* comet, CometDatesList::Date::Type kind, double dayNumber);
    static CometDatesList* ListOf(CalcOrbital& comet);
    static bool Has(CalcOrbital& comet, CometDatesList::Date::Type kind);
    void WriteFixedDates();
    void AddPerihelia(double now);

    SCSolarSystem& root_;
    std::vector<Plat::Ref<CalcOrbital>> comets_;
};

}  // namespace CaelixControl
